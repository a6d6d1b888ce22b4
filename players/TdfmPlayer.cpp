/*
 * The player data dialog: it reads the universe file while it is built, lists the occupied players
 * and shows and edits the chosen entry's number, homeworld, relation, colours and the current-race
 * and show-in-sniff flags directly in the workspace. Every handler first asks selectedSlot, which
 * maps the list's current text back to a slot, so the list's current row is the only selection
 * state. Slots 1..MaxPlayers are races; slot 0 is an entry whose colours alone can be shown and
 * changed. lbPlayerClick only displays a slot, while the user-only signals call the workspace
 * rules, and fillPlayerList re-runs the display after a renumbering.
 */
#include "TdfmPlayer.h"

#include "BusyCursor.h"
#include "ColorShape.h"
#include "HabSummary.h"
#include "HabSummaryBox.h"
#include "PlayerTable.h"
#include "Scales.h"
#include "TdfmRace.h"
#include "Text.h"
#include "UniverseReader.h"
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
    // The parent is only borrowed; readUniverse keeps the reporter as a local, so it never
    // outlives the dialog.
    explicit DialogReporter(QWidget *parent) : m_parent(parent) {}
    void information(const QString &text) override { inform(m_parent, text); }
    void error(const QString &text) override { showError(m_parent, text); }

private:
    QWidget *m_parent;
};

// Rejects 0 and the -1 of an empty selection, so only real races reach the race rules.
bool isRaceSlot(int slot) { return slot >= 1 && slot <= MaxPlayers; }

} // namespace

// Controls start disabled and the hab box starts with its unknown text, so a failed read leaves a
// consistent, inert dialog.
TdfmPlayer::TdfmPlayer(Workspace &ws, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ws(ws)
{
    setObjectName(QStringLiteral("dfmPlayer"));
    setWindowTitle(QStringLiteral("Zenthra! Korvane - Player data"));
    createControls();
    // Nothing is selected until the universe file has been read.
    setRaceControlsEnabled(false);
    colorsGroup->setEnabled(false);
    refreshHabBox();

    // Pending non-input events are handled before the long file read; user input is held back so
    // no handler runs while the workspace is half read.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The hourglass lasts until the constructor returns, covering the read; inform and showError
    // switch to the arrow only while their boxes are open.
    const BusyCursor hourglass(Qt::WaitCursor);
    readUniverse();
}

void TdfmPlayer::createControls()
{
    namesLabel = new QLabel(QStringLiteral("&Player Names:"), this);
    namesLabel->setObjectName(QStringLiteral("Label1"));
    playerList = new QListWidget(this);
    playerList->setObjectName(QStringLiteral("lbPlayer"));
    playerList->setSelectionMode(QAbstractItemView::SingleSelection);
    playerList->setMinimumWidth(150);
    namesLabel->setBuddy(playerList);

    playerNumberLabel = new QLabel(QStringLiteral("Player n&umber:"), this);
    playerNumberLabel->setObjectName(QStringLiteral("lblPNum"));
    playerNumberBox = new QComboBox(this);
    playerNumberBox->setObjectName(QStringLiteral("cbPlayerNo"));
    // Item i holds number i+1; lbPlayerClick and cbPlayerNoChange both rely on this offset.
    for (int k = 1; k <= MaxPlayers; ++k)
        playerNumberBox->addItem(QString::number(k));
    // No number shows until a race is selected.
    playerNumberBox->setCurrentIndex(-1);
    playerNumberLabel->setBuddy(playerNumberBox);

    homeworldLabel = new QLabel(QStringLiteral("Homeworld:"), this);
    homeworldLabel->setObjectName(QStringLiteral("lblHW"));
    homeworldBox = new QComboBox(this); // not editable: only names from the list reach the table
    homeworldBox->setObjectName(QStringLiteral("cbHW"));
    homeworldBox->setMinimumContentsLength(12);
    homeworldLabel->setBuddy(homeworldBox);

    relationGroup = new QGroupBox(QStringLiteral("&Relation"), this);
    relationGroup->setObjectName(QStringLiteral("rgPlayer"));
    // Button ids 0, 1 and 2 are the relation values themselves: showRelation looks them up by id
    // and rgPlayerClick passes the clicked id on unchanged.
    relationButtons = new QButtonGroup(relationGroup);
    relationButtons->setObjectName(QStringLiteral("rgPlayerItems"));
    auto *relations = new QHBoxLayout(relationGroup);
    const QStringList relationNames = {"Friendly", "Neutral", "Enemy"};
    for (int id = 0; id < relationNames.size(); ++id) {
        auto *item = new QRadioButton(relationNames[id], relationGroup);
        relationButtons->addButton(item, id);
        relations->addWidget(item);
    }

    colorsGroup = new QGroupBox(QStringLiteral("&Colors"), this);
    colorsGroup->setObjectName(QStringLiteral("GroupBox1"));
    auto *textLabel = new QLabel(QStringLiteral("Text:"), colorsGroup);
    textColorShape = new ColorShape(colorsGroup);
    textColorShape->setObjectName(QStringLiteral("shText"));
    textColorShape->setFixedSize(40, 22);
    auto *backgroundLabel = new QLabel(QStringLiteral("Background:"), colorsGroup);
    backgroundColorShape = new ColorShape(colorsGroup);
    backgroundColorShape->setObjectName(QStringLiteral("shBack"));
    backgroundColorShape->setFixedSize(40, 22);
    auto *colors = new QHBoxLayout(colorsGroup);
    colors->addWidget(textLabel);
    colors->addWidget(textColorShape);
    colors->addStretch();
    colors->addWidget(backgroundLabel);
    colors->addWidget(backgroundColorShape);

    habSummaryBox = new HabSummaryBox(this);
    habSummaryBox->setObjectName(QStringLiteral("gbHabRange"));

    currentRaceCheck = new QCheckBox(QStringLiteral("Current &race"), this);
    currentRaceCheck->setObjectName(QStringLiteral("cbCurrent"));
    showInSniffCheck = new QCheckBox(QStringLiteral("Show race in Sniff"), this);
    showInSniffCheck->setObjectName(QStringLiteral("cbShow"));

    doneButton = new QPushButton(QStringLiteral("Done"), this);
    doneButton->setObjectName(QStringLiteral("Button1"));
    // Enter in the dialog presses Done, which only accepts; every change has already been written
    // to the workspace.
    doneButton->setDefault(true);

    auto *names = new QVBoxLayout;
    names->addWidget(namesLabel);
    names->addWidget(playerList, 1);
    auto *fields = new QGridLayout;
    fields->addWidget(playerNumberLabel, 0, 0);
    fields->addWidget(playerNumberBox, 0, 1);
    fields->addWidget(homeworldLabel, 1, 0);
    fields->addWidget(homeworldBox, 1, 1);
    fields->setColumnStretch(1, 1);
    auto *details = new QVBoxLayout;
    details->addLayout(fields);
    details->addWidget(relationGroup);
    details->addWidget(colorsGroup);
    details->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(names);
    top->addLayout(details, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(currentRaceCheck);
    bottom->addWidget(showInSniffCheck);
    bottom->addStretch();
    bottom->addWidget(doneButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top, 1);
    layout->addWidget(habSummaryBox);
    layout->addLayout(bottom);

    // Only user actions run the rules below: activated() and clicked() are
    // not emitted when the program sets a control.
    connect(playerList, &QListWidget::currentRowChanged, this, &TdfmPlayer::lbPlayerClick);
    connect(playerNumberBox, &QComboBox::activated, this, &TdfmPlayer::cbPlayerNoChange);
    connect(homeworldBox, &QComboBox::activated, this, &TdfmPlayer::cbHWChange);
    connect(relationButtons, &QButtonGroup::idClicked, this, &TdfmPlayer::rgPlayerClick);
    connect(textColorShape, &ColorShape::pressed, this, &TdfmPlayer::shTextMouseDown);
    connect(backgroundColorShape, &ColorShape::pressed, this, &TdfmPlayer::shBackMouseDown);
    connect(currentRaceCheck, &QCheckBox::clicked, this, &TdfmPlayer::cbCurrentClick);
    connect(showInSniffCheck, &QCheckBox::clicked, this, &TdfmPlayer::cbShowClick);
    connect(habSummaryBox, &HabSummaryBox::clicked, this, &TdfmPlayer::gbHabRangeClick);
    connect(doneButton, &QPushButton::clicked, this, &TdfmPlayer::Button1Click);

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
    // The reader's information and error messages become message boxes parented to this dialog.
    DialogReporter reporter(this);
    try {
        // A false return or an exception leaves both lists empty and the colours disabled.
        if (!ReadUniverseFile(m_ws, m_ws.universePath(), reporter))
            return;
    } catch (const KorvaneError &e) {
        showError(this, e.message());
        return;
    }
    // Homeworld names are added only after a successful read, so the box offers nothing otherwise.
    homeworldBox->addItems(HomeworldNames(m_ws));
    homeworldBox->setCurrentIndex(-1); // until a race shows its homeworld
    colorsGroup->setEnabled(true);
    // An empty name matches no entry, so the first row is selected.
    fillPlayerList(QString());
}

void TdfmPlayer::fillPlayerList(const QString &selectName)
{
    {
        // Blocking currentRowChanged while the list is cleared, refilled and repositioned means
        // lbPlayerClick runs exactly once, below, after the list has settled.
        const QSignalBlocker blocker(playerList);
        playerList->clear();
        playerList->addItems(OccupiedPlayerNames(m_ws));
        const auto matches = playerList->findItems(selectName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A name no longer listed falls back to row 0; on an empty list no item becomes current
        // and the slot reads as -1.
        const int row = matches.isEmpty() ? 0 : playerList->row(matches.first());
        playerList->setCurrentRow(row);
    }
    lbPlayerClick();
}

// The slot is derived from the entry text each time rather than from the row, so it follows
// whatever SlotOfEntry maps that name to; -1 when nothing is current.
int TdfmPlayer::selectedSlot() const
{
    const QListWidgetItem *item = playerList->currentItem();
    return item ? SlotOfEntry(m_ws, item->text()) : -1;
}

// The labels are switched too, so they grey out with their controls; the colours group is handled
// separately because slot 0 keeps it.
void TdfmPlayer::setRaceControlsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{showInSniffCheck, homeworldBox, currentRaceCheck, playerNumberBox,
                                                       relationGroup, habSummaryBox, playerNumberLabel, homeworldLabel})
        w->setEnabled(enabled);
}

// Any slot other than a race or 0 (such as -1) leaves the controls as they were and only resets
// the hab box.
void TdfmPlayer::lbPlayerClick()
{
    // Only shows the race: the rules for user changes do not run here.
    const int s = selectedSlot();
    if (isRaceSlot(s)) {
        TPlayer &race = m_ws.Players[size_t(s)];
        setRaceControlsEnabled(true);
        showInSniffCheck->setChecked(race.Show);
        // The match ignores case; a name not in the box gives index -1, which shows a blank
        // homeworld.
        homeworldBox->setCurrentIndex(homeworldBox->findText(race.HWName, Qt::MatchFixedString));
        currentRaceCheck->setChecked(s == m_ws.curPlayer);
        // Numbers run from 1, items from 0: slot 7 shows item 6.
        playerNumberBox->setCurrentIndex(s - 1);
        showRelation(race.Relation);
        textColorShape->setColor(race.FColor);
        backgroundColorShape->setColor(race.BColor);
        UpdateHabRange(race);
    } else if (s == 0) {
        setRaceControlsEnabled(false);
        textColorShape->setColor(m_ws.Players[0].FColor);
        backgroundColorShape->setColor(m_ws.Players[0].BColor);
    }
    refreshHabBox();
}

void TdfmPlayer::showRelation(int relation)
{
    // button() gives null for any id outside 0..2.
    if (QAbstractButton *item = relationButtons->button(relation)) {
        item->setChecked(true);
        return;
    }
    // A relation outside the three items shows none of them.
    relationButtons->setExclusive(false);
    for (QAbstractButton *item : relationButtons->buttons())
        item->setChecked(false);
    relationButtons->setExclusive(true);
}

void TdfmPlayer::refreshHabBox()
{
    const int s = selectedSlot();
    // Covers both no selection (-1) and the slot 0 entry.
    if (s < 1) {
        habSummaryBox->setSummary(QStringLiteral("Race stats for the ..."), UnknownHabSummaryLines());
        return;
    }
    const TPlayer &race = m_ws.Players[size_t(s)];
    QString caption = QStringLiteral("Race stats for the ") + race.Name + u':';
    if (race.ClaimAdjuster)
        caption += ClaimAdjusterSuffix;
    habSummaryBox->setSummary(caption, HabSummaryLines(race));
}

void TdfmPlayer::cbPlayerNoChange(int index)
{
    const int s = selectedSlot();
    if (!isRaceSlot(s))
        return;
    const int k = index + 1;
    // The name is taken before the renumbering, which can move the race to another slot; e.g. the
    // race in slot 3 given item 4 becomes number 5, and the refilled list reselects it by name.
    const QString movedName = m_ws.Players[size_t(s)].Name;
    SetPlayerNumber(m_ws, s, k);
    fillPlayerList(movedName);
}

void TdfmPlayer::cbHWChange(int index)
{
    // Index -1 comes from a box with no current item and is ignored.
    if (index >= 0)
        SetHomeworld(m_ws, selectedSlot(), homeworldBox->itemText(index));
}

void TdfmPlayer::rgPlayerClick(int relation) { SetRelation(m_ws, selectedSlot(), relation); }

bool TdfmPlayer::pickColor(TColor &color)
{
    // The picker opens on the last colour chosen in this dialog, not on the entry's current
    // colour.
    const std::optional<QColor> chosen = dialogs().chooseColor(this, toQColor(m_lastColor));
    if (!chosen)
        return false;
    // On cancel the caller's colour is untouched and false is returned; a choice also becomes the
    // starting colour of the next pick.
    m_lastColor = color = fromQColor(*chosen);
    return true;
}

void TdfmPlayer::shTextMouseDown()
{
    const int s = selectedSlot();
    TColor color;
    // Only a missing selection is refused here, so the slot 0 entry's colours can be changed as
    // well.
    if (s < 0 || !pickColor(color))
        return;
    textColorShape->setColor(color);
    m_ws.Players[size_t(s)].FColor = color;
}

void TdfmPlayer::shBackMouseDown()
{
    const int s = selectedSlot();
    TColor color;
    if (s < 0 || !pickColor(color))
        return;
    backgroundColorShape->setColor(color);
    m_ws.Players[size_t(s)].BColor = color;
}

void TdfmPlayer::cbCurrentClick()
{
    const int s = selectedSlot();
    if (!isRaceSlot(s))
        return;
    SetCurrentRace(m_ws, s, currentRaceCheck->isChecked());
    // The show flag is read back from the workspace, since setting the current race can change it.
    showInSniffCheck->setChecked(m_ws.Players[size_t(s)].Show);
}

void TdfmPlayer::cbShowClick()
{
    const int s = selectedSlot();
    if (!isRaceSlot(s))
        return;
    // Resetting the box from the workspace afterwards unticks it when the change was refused.
    const ShowChange change = SetShowInSniff(m_ws, s, showInSniffCheck->isChecked());
    if (change == ShowChange::RefusedUnknownHab)
        dialogs().information(this, QStringLiteral("Hab range for this race is unknown. "
                                                   "You cannot show races with unknown hab ranges in the sniff."));
    showInSniffCheck->setChecked(m_ws.Players[size_t(s)].Show);
}

void TdfmPlayer::gbHabRangeClick()
{
    const int s = selectedSlot();
    if (!isRaceSlot(s)) {
        // Slot 0 and an empty list have no hab range to edit, so the click only beeps.
        dialogs().beep();
        return;
    }
    // The race dialog runs modally; the summary is rebuilt afterwards to show whatever it changed.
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
    QAbstractButton *checked = relationButtons->checkedButton();
    // Focus is moved only when Tab landed on a relation item other than the checked one; with
    // nothing checked it stays where Tab put it.
    if (moved && item && checked && item != checked && relationButtons->buttons().contains(item))
        checked->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return moved;
}

} // namespace korvane
