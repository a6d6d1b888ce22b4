/*
 * A modeless, always-on-top dialog that searches either the map or the grid through the FindTarget
 * interface. openFor records which target the next search goes to and places the dialog beside
 * that window when it is not already up; btnFindClick passes the text to that target's FindNext.
 * Targets report what they found through keepClear, which moves the dialog off those areas,
 * gathering every area passed during one pass of the event loop.
 */
#include "TdfmFind.h"

#include "UserDialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace korvane {

TdfmFind::TdfmFind(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("dfmFind"));
    setWindowTitle(QStringLiteral("Korvane - Find planet"));

    auto *label = new QLabel(QStringLiteral("F&ind what:"), this);
    findEdit = new QLineEdit(this);
    findEdit->setObjectName(QStringLiteral("edtFind"));
    label->setBuddy(findEdit);
    findNextButton = new QPushButton(QStringLiteral("&Find Next..."), this);
    findNextButton->setObjectName(QStringLiteral("btnFind"));
    findNextButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("btnCancel"));

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(findEdit, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(findNextButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addLayout(buttons);
    setFixedSize(392, 71);

    connect(findNextButton, &QPushButton::clicked, this, &TdfmFind::btnFindClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::hide);
}

void TdfmFind::openFor(FindTarget *target, bool searchMap)
{
    findEdit->clear();
    // openFor sets exactly one of the two flags, so a search goes to the window that opened the
    // dialog last; the other target's pointers are kept but unused until that window opens it
    // again.
    SearchMap = searchMap;
    SearchGrid = !searchMap;
    // The QPointer on the QObject side becomes null when the window is destroyed, which is what
    // btnFindClick checks; the raw FindTarget pointer alone could not show that.
    auto *object = dynamic_cast<QObject *>(target);
    if (searchMap) {
        m_map = target;
        m_mapWindow = object;
    } else {
        m_grid = target;
        m_gridWindow = object;
    }
    // Placed only when not already up, so a dialog the user has moved stays put when the other
    // window reopens it.
    if (!isVisible())
        placeBeside(dynamic_cast<const QWidget *>(target));
    show();
    raise();
    activateWindow();
}

void TdfmFind::placeBeside(const QWidget *window)
{
    // At the top right of the searched window, under its bars: the middle
    // is where the map centres the planet it finds.
    if (!window || !window->isVisible())
        return;
    QRect frame = frameGeometry();
    // 16 pixels in from the window's right frame edge and 56 below the top of its client area;
    // centreWindowOn, given a rect that is already where the dialog should be, only pulls it back
    // onto the screen.
    frame.moveTopRight(QPoint(window->frameGeometry().right() - 16, window->geometry().top() + 56));
    centreWindowOn(this, frame);
}

void TdfmFind::keepClear(const QRect &area)
{
    if (!isVisible())
        return;
    // The first area of a batch schedules clearing the list for the next event-loop pass, so areas
    // from one user action (map and grid) accumulate and the next action starts fresh.
    if (m_clearAreas.isEmpty())
        QTimer::singleShot(0, this, [this] { m_clearAreas.clear(); });
    m_clearAreas << area;
    const QRect frame = frameGeometry();
    // Only the area just given can trigger a move; earlier areas merely constrain where the dialog
    // goes.
    if (!frame.intersects(area))
        return;
    auto coversNone = [this](const QRect &place) {
        for (const QRect &kept : std::as_const(m_clearAreas))
            if (place.intersects(kept))
                return false;
        return true;
    };
    const QScreen *screen = QGuiApplication::screenAt(area.center());
    // No screen under the area yields an invalid rect, and then every place counts as on screen.
    const QRect free = screen ? screen->availableGeometry() : QRect();
    const int gap = 12;
    const QPoint places[] = {
        {frame.left(), area.top() - gap - frame.height()}, // above
        {frame.left(), area.bottom() + gap},               // below
        {area.right() + gap, frame.top()},                 // right
        {area.left() - gap - frame.width(), frame.top()},  // left
    };
    // A place that leaves every area clear; else one clear of this area.
    for (const bool all : {true, false}) {
        // Each place lies 12 pixels outside the area, so the second pass is clear of it by
        // construction; e.g. a 392x71 frame at (100,100) covering an area at (120,150) tries
        // (100,67) first. If no place fits the screen in either pass, the dialog does not move.
        for (const QPoint &place : places) {
            const QRect moved(place, frame.size());
            if ((!free.isValid() || free.contains(moved)) && (!all || coversNone(moved))) {
                move(place);
                return;
            }
        }
    }
}

void TdfmFind::btnFindClick()
{
    const QString text = findEdit->text();
    // An empty text beeps instead of searching.
    if (text.isEmpty()) {
        dialogs().beep();
        return;
    }
    // A window that no longer exists is skipped.
    if (SearchMap && m_mapWindow && m_map)
        m_map->FindNext(text);
    if (SearchGrid && m_gridWindow && m_grid)
        m_grid->FindNext(text);
}

void TdfmFind::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the text on every show, so typing can begin at once after openFor.
    findEdit->setFocus();
}

} // namespace korvane
