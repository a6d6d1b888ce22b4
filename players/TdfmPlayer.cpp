#include "TdfmPlayer.h"

#include "BusyCursor.h"
#include "ColorShape.h"
#include "HabSummary.h"
#include "HabSummaryBox.h"
#include "PlayerTable.h"
#include "Readers.h"
#include "Scales.h"
#include "TdfmRace.h"
#include "Text.h"
#include "UserDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace korvane {

namespace {


// A message while the hourglass shows gets the ordinary pointer back.
void inform(QWidget *parent, const QString &text)
{
    const BusyCursor pointer(Qt::ArrowCursor);
    dialogs().information(parent, text);
}

void showError(QWidget *parent, const QString &text)
{
    const BusyCursor pointer(Qt::ArrowCursor);
    dialogs().error(parent, text);
}

// The universe reader's messages, shown as this dialog's message boxes.
class DialogReporter : public QuietProgress {
public:
    explicit DialogReporter(QWidget *parent) : m_parent(parent) {}
    void information(const QString &text) override { inform(m_parent, text); }
    void error(const QString &text) override { showError(m_parent, text); }

private:
    QWidget *m_parent;
};

bool isRaceSlot(int slot) { return slot >= 1 && slot <= MaxPlayers; }

} // namespace

TdfmPlayer::TdfmPlayer(Workspace &ws, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ws(ws)
{
    setObjectName(QStringLiteral("dfmPlayer"));
    setWindowTitle(QStringLiteral("Zenthra! Korvane - Player data"));
    createControls();
    // Nothing is selected until the universe file has been read.
    setRaceControlsEnabled(false);
    GroupBox1->setEnabled(false);
    refreshHabBox();

    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const BusyCursor hourglass(Qt::WaitCursor);
    readUniverse();
}

void TdfmPlayer::createControls()
{
    Label1 = new QLabel(QStringLiteral("&Player Names:"), this);
    lbPlayer = new QListWidget(this);
    lbPlayer->setObjectName(QStringLiteral("lbPlayer"));
    lbPlayer->setSelectionMode(QAbstractItemView::SingleSelection);
    lbPlayer->setMinimumWidth(150);
    Label1->setBuddy(lbPlayer);

    lblPNum = new QLabel(QStringLiteral("Player n&umber:"), this);
    cbPlayerNo = new QComboBox(this);
    cbPlayerNo->setObjectName(QStringLiteral("cbPlayerNo"));
    for (int k = 1; k <= MaxPlayers; ++k)
        cbPlayerNo->addItem(QString::number(k));
    cbPlayerNo->setCurrentIndex(-1);
    lblPNum->setBuddy(cbPlayerNo);

    lblHW = new QLabel(QStringLiteral("Homeworld:"), this);
    cbHW = new QComboBox(this); // not editable: only names from the list reach the table
    cbHW->setObjectName(QStringLiteral("cbHW"));
    cbHW->setMinimumContentsLength(12);
    lblHW->setBuddy(cbHW);

    rgPlayer = new QGroupBox(QStringLiteral("&Relation"), this);
    rgPlayer->setObjectName(QStringLiteral("rgPlayer"));
    rgPlayerItems = new QButtonGroup(rgPlayer);
    auto *relations = new QHBoxLayout(rgPlayer);
    const QStringList relationNames = {"Friendly", "Neutral", "Enemy"};
    for (int id = 0; id < relationNames.size(); ++id) {
        auto *item = new QRadioButton(relationNames[id], rgPlayer);
        rgPlayerItems->addButton(item, id);
        relations->addWidget(item);
    }

    GroupBox1 = new QGroupBox(QStringLiteral("&Colors"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *Label3 = new QLabel(QStringLiteral("Text:"), GroupBox1);
    shText = new ColorShape(GroupBox1);
    shText->setObjectName(QStringLiteral("shText"));
    shText->setFixedSize(40, 22);
    auto *Label2 = new QLabel(QStringLiteral("Background:"), GroupBox1);
    shBack = new ColorShape(GroupBox1);
    shBack->setObjectName(QStringLiteral("shBack"));
    shBack->setFixedSize(40, 22);
    auto *colors = new QHBoxLayout(GroupBox1);
    colors->addWidget(Label3);
    colors->addWidget(shText);
    colors->addStretch();
    colors->addWidget(Label2);
    colors->addWidget(shBack);

    gbHabRange = new HabSummaryBox(this);
    gbHabRange->setObjectName(QStringLiteral("gbHabRange"));

    cbCurrent = new QCheckBox(QStringLiteral("Current &race"), this);
    cbCurrent->setObjectName(QStringLiteral("cbCurrent"));
    cbShow = new QCheckBox(QStringLiteral("Show race in Sniff"), this);
    cbShow->setObjectName(QStringLiteral("cbShow"));

    Button1 = new QPushButton(QStringLiteral("Done"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);

    auto *names = new QVBoxLayout;
    names->addWidget(Label1);
    names->addWidget(lbPlayer, 1);
    auto *fields = new QGridLayout;
    fields->addWidget(lblPNum, 0, 0);
    fields->addWidget(cbPlayerNo, 0, 1);
    fields->addWidget(lblHW, 1, 0);
    fields->addWidget(cbHW, 1, 1);
    fields->setColumnStretch(1, 1);
    auto *details = new QVBoxLayout;
    details->addLayout(fields);
    details->addWidget(rgPlayer);
    details->addWidget(GroupBox1);
    details->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(names);
    top->addLayout(details, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cbCurrent);
    bottom->addWidget(cbShow);
    bottom->addStretch();
    bottom->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top, 1);
    layout->addWidget(gbHabRange);
    layout->addLayout(bottom);

    // Only user actions run the rules below: activated() and clicked() are
    // not emitted when the program sets a control.
    connect(lbPlayer, &QListWidget::currentRowChanged, this, &TdfmPlayer::lbPlayerClick);
    connect(cbPlayerNo, &QComboBox::activated, this, &TdfmPlayer::cbPlayerNoChange);
    connect(cbHW, &QComboBox::activated, this, &TdfmPlayer::cbHWChange);
    connect(rgPlayerItems, &QButtonGroup::idClicked, this, &TdfmPlayer::rgPlayerClick);
    connect(shText, &ColorShape::pressed, this, &TdfmPlayer::shTextMouseDown);
    connect(shBack, &ColorShape::pressed, this, &TdfmPlayer::shBackMouseDown);
    connect(cbCurrent, &QCheckBox::clicked, this, &TdfmPlayer::cbCurrentClick);
    connect(cbShow, &QCheckBox::clicked, this, &TdfmPlayer::cbShowClick);
    connect(gbHabRange, &HabSummaryBox::clicked, this, &TdfmPlayer::gbHabRangeClick);
    connect(Button1, &QPushButton::clicked, this, &TdfmPlayer::Button1Click);

    // The classic size, or what a larger font needs.
    setFixedSize(sizeHint().expandedTo(QSize(390, 273)));
}

void TdfmPlayer::readUniverse()
{
    // Without a readable universe file both lists stay empty and the
    // controls have nothing to act on.
    if (m_ws.MapFile.isEmpty()) {
        inform(this, QStringLiteral("You must select a universe definition file for your game."));
        return;
    }
    DialogReporter reporter(this);
    try {
        if (!ReadUniverseFile(m_ws, m_ws.universePath(), reporter))
            return;
    } catch (const KorvaneError &e) {
        showError(this, e.message());
        return;
    }
    cbHW->addItems(HomeworldNames(m_ws));
    cbHW->setCurrentIndex(-1); // until a race shows its homeworld
    GroupBox1->setEnabled(true);
    fillPlayerList(QString());
}

void TdfmPlayer::fillPlayerList(const QString &selectName)
{
    {
        const QSignalBlocker blocker(lbPlayer);
        lbPlayer->clear();
        lbPlayer->addItems(OccupiedPlayerNames(m_ws));
        const auto matches = lbPlayer->findItems(selectName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        const int row = matches.isEmpty() ? 0 : lbPlayer->row(matches.first());
        lbPlayer->setCurrentRow(row);
    }
    lbPlayerClick();
}

int TdfmPlayer::selectedSlot() const
{
    const QListWidgetItem *item = lbPlayer->currentItem();
    return item ? SlotOfEntry(m_ws, item->text()) : -1;
}

void TdfmPlayer::setRaceControlsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cbShow, cbHW, cbCurrent, cbPlayerNo, rgPlayer, gbHabRange,
                                                       lblPNum, lblHW})
        w->setEnabled(enabled);
}

void TdfmPlayer::lbPlayerClick()
{
    // Only shows the race: the rules for user changes do not run here.
    const int s = selectedSlot();
    if (isRaceSlot(s)) {
        TPlayer &race = m_ws.Players[size_t(s)];
        setRaceControlsEnabled(true);
        cbShow->setChecked(race.Show);
        cbHW->setCurrentIndex(cbHW->findText(race.HWName, Qt::MatchFixedString));
        cbCurrent->setChecked(s == m_ws.curPlayer);
        cbPlayerNo->setCurrentIndex(s - 1);
        showRelation(race.Relation);
        shText->setColor(race.FColor);
        shBack->setColor(race.BColor);
        UpdateHabRange(race);
    } else if (s == 0) {
        setRaceControlsEnabled(false);
        shText->setColor(m_ws.Players[0].FColor);
        shBack->setColor(m_ws.Players[0].BColor);
    }
    refreshHabBox();
}

void TdfmPlayer::showRelation(int relation)
{
    if (QAbstractButton *item = rgPlayerItems->button(relation)) {
        item->setChecked(true);
        return;
    }
    // A relation outside the three items shows none of them.
    rgPlayerItems->setExclusive(false);
    for (QAbstractButton *item : rgPlayerItems->buttons())
        item->setChecked(false);
    rgPlayerItems->setExclusive(true);
}

void TdfmPlayer::refreshHabBox()
{
    const int s = selectedSlot();
    if (s < 1) {
        gbHabRange->setSummary(QStringLiteral("Race stats for the ..."), UnknownHabSummaryLines());
        return;
    }
    const TPlayer &race = m_ws.Players[size_t(s)];
    QString caption = QStringLiteral("Race stats for the ") + race.Name + u':';
    if (race.ClaimAdjuster)
        caption += ClaimAdjusterSuffix;
    gbHabRange->setSummary(caption, HabSummaryLines(race));
}

void TdfmPlayer::cbPlayerNoChange(int index)
{
    const int s = selectedSlot();
    if (!isRaceSlot(s))
        return;
    const int k = index + 1;
    const QString movedName = m_ws.Players[size_t(s)].Name;
    SetPlayerNumber(m_ws, s, k);
    fillPlayerList(movedName);
}

void TdfmPlayer::cbHWChange(int index)
{
    if (index >= 0)
        SetHomeworld(m_ws, selectedSlot(), cbHW->itemText(index));
}

void TdfmPlayer::rgPlayerClick(int relation) { SetRelation(m_ws, selectedSlot(), relation); }

bool TdfmPlayer::pickColor(TColor &color)
{
    const std::optional<QColor> chosen = dialogs().chooseColor(this, toQColor(m_lastColor));
    if (!chosen)
        return false;
    m_lastColor = color = fromQColor(*chosen);
    return true;
}

void TdfmPlayer::shTextMouseDown()
{
    const int s = selectedSlot();
    TColor color;
    if (s < 0 || !pickColor(color))
        return;
    shText->setColor(color);
    m_ws.Players[size_t(s)].FColor = color;
}

void TdfmPlayer::shBackMouseDown()
{
    const int s = selectedSlot();
    TColor color;
    if (s < 0 || !pickColor(color))
        return;
    shBack->setColor(color);
    m_ws.Players[size_t(s)].BColor = color;
}

void TdfmPlayer::cbCurrentClick()
{
    const int s = selectedSlot();
    if (!isRaceSlot(s))
        return;
    SetCurrentRace(m_ws, s, cbCurrent->isChecked());
    cbShow->setChecked(m_ws.Players[size_t(s)].Show);
}

void TdfmPlayer::cbShowClick()
{
    const int s = selectedSlot();
    if (!isRaceSlot(s))
        return;
    const ShowChange change = SetShowInSniff(m_ws, s, cbShow->isChecked());
    if (change == ShowChange::RefusedUnknownHab)
        dialogs().information(this, QStringLiteral("Hab range for this race is unknown. "
                                                   "You cannot show races with unknown hab ranges in the sniff."));
    cbShow->setChecked(m_ws.Players[size_t(s)].Show);
}

void TdfmPlayer::gbHabRangeClick()
{
    const int s = selectedSlot();
    if (!isRaceSlot(s)) {
        dialogs().beep();
        return;
    }
    TdfmRace race(m_ws, s, this);
    race.exec();
    refreshHabBox();
}

void TdfmPlayer::Button1Click() { accept(); }

bool TdfmPlayer::focusNextPrevChild(bool next)
{
    // Tab into the group lands on its first (or last) item; it goes on to
    // the checked one, as the arrow keys would, so that a stray Space does
    // not change the relation. Tab from an item leaves the group.
    const bool moved = QDialog::focusNextPrevChild(next);
    auto *item = qobject_cast<QAbstractButton *>(focusWidget());
    QAbstractButton *checked = rgPlayerItems->checkedButton();
    if (moved && item && checked && item != checked && rgPlayerItems->buttons().contains(item))
        checked->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return moved;
}

} // namespace korvane
