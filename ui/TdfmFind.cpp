#include "TdfmFind.h"

#include "UserDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvane {

TdfmFind::TdfmFind(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("dfmFind"));
    setWindowTitle(QStringLiteral("Korvane - Find planet"));

    auto *label = new QLabel(QStringLiteral("F&ind what:"), this);
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    label->setBuddy(edtFind);
    btnFind = new QPushButton(QStringLiteral("&Find Next..."), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnFind->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edtFind, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnFind);
    buttons->addWidget(btnCancel);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addLayout(buttons);
    setFixedSize(392, 71);

    connect(btnFind, &QPushButton::clicked, this, &TdfmFind::btnFindClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::hide);
}

void TdfmFind::openFor(FindTarget *target, bool searchMap)
{
    edtFind->clear();
    SearchMap = searchMap;
    SearchGrid = !searchMap;
    auto *object = dynamic_cast<QObject *>(target);
    if (searchMap) {
        m_map = target;
        m_mapWindow = object;
    } else {
        m_grid = target;
        m_gridWindow = object;
    }
    show();
    raise();
    activateWindow();
}

void TdfmFind::btnFindClick()
{
    const QString text = edtFind->text();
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
    edtFind->setFocus();
}

} // namespace korvane
