/*
 * Qt Test suite for the player-data dialog TdfmPlayer. Before each test, init seeds a Workspace
 * with a universe file written into a temporary directory, three races in slots 1, 2 and 4, and
 * race 1 as the current race. Each test drives the real widgets, which it finds by object name:
 * mouse clicks, keyboard picks in combo boxes, and polling for modal dialogs. It then checks both
 * what the widgets show and what the Workspace table holds. The FakeDialogs member collects
 * messages and beeps and answers the colour picker from a queue. tableSnapshot compares the whole
 * table before and after, which proves that selecting a race or clicking an inert control changes
 * nothing.
 */
#include "ColorShape.h"
#include "FakeDialogs.h"
#include "FindChild.h"
#include "FixtureFiles.h"
#include "HabSummaryBox.h"
#include "TdfmPlayer.h"
#include "TdfmRace.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace korvane;
using korvane::testing::FakeDialogs;

// The private slots run as test functions in the order they are declared. A slot ending in _data
// feeds rows to the slot of the same name without the suffix.
class TdfmPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void openingListsPlayersAndHomeworlds();
    void unoccupiedLeavesOnlyTheColoursActive();
    void selectingARaceShowsItAndChangesNothing();
    void numberOfAnOccupiedSlotSwapsAndKeepsTheCurrentRace_data();
    void numberOfAnOccupiedSlotSwapsAndKeepsTheCurrentRace();
    void numberOfAFreeSlotMovesTheRace();
    void relationIsWrittenAtOnce();
    void coloursComeFromThePicker();
    void colourOfUnoccupied();
    void currentRaceWithUnknownHabIsNotShown();
    void showBouncesBackForTheCurrentRace();
    void showForUnknownHabGivesTheMessage();
    void clearingCurrentRace();
    void homeworldFromTheList();
    void homeworldNotInTheIndexKeepsTheSlot();
    void habBoxOpensTheRaceDialog();
    void habBoxOfUnoccupiedBeeps();
    void raceNameShowsAsText();
    void unreadableUniverseGivesEmptyListsAndInertControls_data();
    void unreadableUniverseGivesEmptyListsAndInertControls();

private:
    // Writes the given bytes to game.map in the temporary directory and returns that path, which
    // init stores as the workspace's map file.
    QString writeUniverse(const QByteArray &bytes);
    void selectRace(TdfmPlayer &dialog, const QString &name);

    // Lives as long as the test object, so every test writes into the same directory, and init
    // overwrites game.map each time.
    QTemporaryDir dir;
    Workspace ws;
    // Its constructor hands itself to setDialogs and its destructor hands over nullptr. While the
    // test object exists, the dialog under test reports messages, beeps and colour requests here.
    FakeDialogs fakeDialogs;
};

namespace {

// A tab-separated file with a '#' header, CRLF line ends, a blank line and no id 4. "ash" and
// "ASH" differ only in case: the expected homeworld list holds one of them, sorted without regard
// to case.
const QByteArray Universe = "#\tX\tY\tName\r\n"
                            "1\t10\t10\tKestrel\r\n"
                            "2\t20\t20\tash\r\n"
                            "3\t30\t30\tSablecrest\r\n"
                            "\r\n"
                            "5\t50\t50\tASH\r\n"
                            "6\t60\t60\tbolt\r\n";

// Builds a race. With a known hab, each of the three ranges is Left 20, Width 60, which the dialog
// shows as "20mR to 80mR". An unknown hab zeroes all ranges.
TPlayer race(const QString &name, bool habUnknown, int relation)
{
    TPlayer p;
    p.Name = name;
    p.HabUnknown = habUnknown;
    p.Relation = relation;
    for (THabRange *r : {&p.Grav, &p.Temp, &p.Rad}) {
        r->Left = habUnknown ? 0 : 20;
        r->Width = habUnknown ? 0 : 60;
        r->Terraform = 0;
        r->Immune = false;
    }
    return p;
}

// Every stored field of the player table and the current race, line by line.
QStringList tableSnapshot(const Workspace &ws)
{
    // curPlayer comes first, so a change of the current race breaks the comparison even when no
    // slot changed.
    QStringList lines{QStringLiteral("curPlayer %1").arg(ws.curPlayer)};
    // The bound is inclusive, so slot 0 is compared too. It holds the unoccupied entry, whose
    // colours the dialog can change.
    for (int n = 0; n <= MaxPlayers; ++n) {
        const TPlayer &p = ws.Players[n];
        QString line = QStringLiteral("%1 %2 %3/%4 rel %5 ca %6 tt %7 unknown %8 hw %9=%10 show %11")
                           .arg(n)
                           .arg(p.Name)
                           .arg(p.FColor)
                           .arg(p.BColor)
                           .arg(p.Relation)
                           .arg(p.ClaimAdjuster)
                           .arg(p.TT)
                           .arg(p.HabUnknown)
                           .arg(p.HWName)
                           .arg(p.HWId)
                           .arg(p.Show);
        // Also records Immune and Terraform for each range, so a hab edit that touches only these
        // still shows up.
        for (const THabRange *r : {&p.Grav, &p.Temp, &p.Rad})
            line += QStringLiteral(" %1/%2/%3/%4").arg(r->Left).arg(r->Width).arg(r->Immune).arg(r->Terraform);
        lines << line;
    }
    return lines;
}

// Item texts in row order, for comparing the whole list at once.
QStringList listEntries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Item texts in index order; the count alone checks the player-number combo.
QStringList comboEntries(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Picks an entry the way a keyboard user does: open the list, move to the
// entry, press Enter.
bool choose(QComboBox *combo, const QString &text)
{
    // findText gives -1 when no entry matches; the function then returns false without opening the
    // popup.
    const int index = combo->findText(text);
    if (index < 0)
        return false;
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    view->setCurrentIndex(view->model()->index(index, 0));
    // Return in the popup view commits the highlighted row and closes it, as a user's pick would,
    // instead of setting the index directly.
    QTest::keyClick(view, Qt::Key_Return);
    // True only if the pick actually landed, so callers can wrap the call in QVERIFY.
    return combo->currentIndex() == index;
}

void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Runs action on the modal dialog the next statement opens.
void whenModalOpens(std::function<void(QWidget *)> action)
{
    // Polling is needed because the statement that opens the modal blocks in the modal's own event
    // loop. The timer fires from inside that loop.
    auto *poll = new QTimer;
    poll->setInterval(10);
    // The action gets whatever modal is active first, so callers check its type with qobject_cast.
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll->stop();
            // The timer is stopped first so the action cannot run twice. deleteLater is used
            // because the timer is being deleted from inside its own timeout handler.
            poll->deleteLater();
            action(modal);
        }
    });
    poll->start();
}

} // namespace

QString TdfmPlayerTest::writeUniverse(const QByteArray &bytes)
{
    return korvane::testing::writeFixture(dir.path(), QStringLiteral("game.map"), bytes);
}

void TdfmPlayerTest::selectRace(TdfmPlayer &dialog, const QString &name)
{
    // Finds the row by exact text, so names differing only in case are not confused.
    const auto items = child<QListWidget>(&dialog, "lbPlayer")->findItems(name, Qt::MatchExactly);
    // A failed QVERIFY returns from this helper only. The test is already marked failed, though
    // the caller goes on.
    QVERIFY(!items.isEmpty());
    const QRect rect = child<QListWidget>(&dialog, "lbPlayer")->visualItemRect(items.first());
    // Clicks the centre of the row in the viewport, as a user would. Every caller shows the dialog
    // first, so the row has a rectangle on screen.
    QTest::mouseClick(child<QListWidget>(&dialog, "lbPlayer")->viewport(), Qt::LeftButton, {}, rect.center());
    // Confirms that the click really made the named race the current item.
    QCOMPARE(child<QListWidget>(&dialog, "lbPlayer")->currentItem()->text(), name);
}

// Qt Test calls init before every test function, so each one starts from the same table and an
// empty fake.
void TdfmPlayerTest::init()
{
    QVERIFY(dir.isValid());
    fakeDialogs.infos.clear();
    fakeDialogs.errors.clear();
    fakeDialogs.beeps = 0;
    fakeDialogs.colorAnswers.clear();
    fakeDialogs.colorStarts.clear();

    // Resets first so nothing a previous test changed survives. Then the universe file is
    // rewritten, since one test removes it.
    ws.ResetWorkspace();
    ws.MapFile = writeUniverse(Universe);
    ws.Planets[40].Name = QStringLiteral("Oldworld"); // left by a longer universe file
    ws.Players[1] = race("Humanoids", false, 0);
    ws.Players[1].Show = true;
    ws.Players[1].HWName = "Sablecrest";
    ws.Players[1].HWId = 23; // not its slot in this file: a rule run by showing it would change it
    ws.Players[1].FColor = 0x0000FF;
    ws.Players[1].BColor = 0xE6D8AD;
    // Makes the title end in "(Claim Adjuster)" when the Humanoids are selected.
    ws.Players[1].ClaimAdjuster = true;
    ws.Players[2] = race("Rabbitoids", false, 1);
    ws.Players[2].Show = true;
    // Insectoids have an unknown hab, relation 2, no homeworld and no Show. Slot 3 is left free.
    ws.Players[4] = race("Insectoids", true, 2);
    // Humanoids are the current race; several tests check that curPlayer follows them or stays
    // put.
    ws.curPlayer = 1;
}

void TdfmPlayerTest::openingListsPlayersAndHomeworlds()
{
    TdfmPlayer dialog(ws);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Zenthra! Korvane - Player data"));
    // The list runs in slot order, with the unoccupied entry first.
    QCOMPARE(listEntries(child<QListWidget>(&dialog, "lbPlayer")),
             QStringList({"<Unoccupied>", "Humanoids", "Rabbitoids", "Insectoids"}));
    QCOMPARE(comboEntries(child<QComboBox>(&dialog, "cbHW")),
             QStringList({"ash", "bolt", "Kestrel", "Oldworld", "Sablecrest"}));
    QCOMPARE(comboEntries(child<QComboBox>(&dialog, "cbPlayerNo")).size(), 16);
    // At opening, the unoccupied row is selected, so selectedSlot reports 0.
    QCOMPARE(child<QListWidget>(&dialog, "lbPlayer")->currentRow(), 0);
    QCOMPARE(dialog.selectedSlot(), 0);
    QVERIFY(fakeDialogs.infos.isEmpty());
    QVERIFY(dialog.width() >= 390 && dialog.height() >= 273); // larger when the font needs it
}

void TdfmPlayerTest::unoccupiedLeavesOnlyTheColoursActive()
{
    ws.Players[0].BColor = 0x00FF00;
    TdfmPlayer dialog(ws);
    // With slot 0 selected, every race control is disabled, and so are the labels beside them.
    for (const char *name : {"cbShow", "cbHW", "cbCurrent", "cbPlayerNo", "rgPlayer", "gbHabRange", "lblPNum", "lblHW"})
        QVERIFY2(!child<QWidget>(&dialog, name)->isEnabled(), name);
    // Only the two colour shapes stay active for the unoccupied entry.
    QVERIFY(child<ColorShape>(&dialog, "shText")->isEnabled());
    QVERIFY(child<ColorShape>(&dialog, "shBack")->isEnabled());
    // The shape shows Players[0].BColor, which this test set before opening the dialog.
    QCOMPARE(child<ColorShape>(&dialog, "shBack")->color(), 0x00FF00);
    QCOMPARE(child<HabSummaryBox>(&dialog, "gbHabRange")->title(), QStringLiteral("Race stats for the ..."));
    QCOMPARE(child<QLabel>(&dialog, "lblHab_Grav")->text(), QStringLiteral("Gravity    : unknown."));
    QCOMPARE(child<QLabel>(&dialog, "lblHab_Temp")->text(), QStringLiteral("Temperature: unknown."));
    QCOMPARE(child<QLabel>(&dialog, "lblHab_Rad")->text(), QStringLiteral("Radiation  : unknown."));
}

void TdfmPlayerTest::selectingARaceShowsItAndChangesNothing()
{
    TdfmPlayer dialog(ws);
    dialog.show();
    // Taken before any click, so the final comparison covers every selection made below.
    const QStringList before = tableSnapshot(ws);

    selectRace(dialog, "Humanoids");
    QVERIFY(child<QComboBox>(&dialog, "cbPlayerNo")->isEnabled());
    QCOMPARE(child<QComboBox>(&dialog, "cbPlayerNo")->currentText(), QStringLiteral("1"));
    QCOMPARE(child<QComboBox>(&dialog, "cbHW")->currentText(), QStringLiteral("Sablecrest"));
    QVERIFY(child<QCheckBox>(&dialog, "cbCurrent")->isChecked());
    QVERIFY(child<QCheckBox>(&dialog, "cbShow")->isChecked());
    // The checked radio id equals the race's Relation: 0 for Humanoids, 2 for Insectoids.
    QCOMPARE(child<QButtonGroup>(&dialog, "rgPlayerItems")->checkedId(), 0);
    QCOMPARE(child<ColorShape>(&dialog, "shText")->color(), 0x0000FF);
    QCOMPARE(child<ColorShape>(&dialog, "shBack")->color(), 0xE6D8AD);
    QCOMPARE(child<HabSummaryBox>(&dialog, "gbHabRange")->title(),
             QStringLiteral("Race stats for the Humanoids:   (Claim Adjuster)"));
    // Left 20 and Left plus Width 60 give 20 to 80; [0] is the terraform amount.
    QCOMPARE(child<QLabel>(&dialog, "lblHab_Rad")->text(), QStringLiteral("Radiation  : 20mR to 80mR. [0]"));

    selectRace(dialog, "Insectoids");
    QCOMPARE(child<QComboBox>(&dialog, "cbPlayerNo")->currentText(), QStringLiteral("4"));
    // Insectoids have no homeworld name, so no entry matches and the combo shows nothing.
    QCOMPARE(child<QComboBox>(&dialog, "cbHW")->currentIndex(), -1);
    QVERIFY(!child<QCheckBox>(&dialog, "cbCurrent")->isChecked());
    QVERIFY(!child<QCheckBox>(&dialog, "cbShow")->isChecked());
    QCOMPARE(child<QButtonGroup>(&dialog, "rgPlayerItems")->checkedId(), 2);
    QCOMPARE(child<HabSummaryBox>(&dialog, "gbHabRange")->title(), QStringLiteral("Race stats for the Insectoids:"));
    QCOMPARE(child<QLabel>(&dialog, "lblHab_Grav")->text(), QStringLiteral("Gravity    : unknown."));

    selectRace(dialog, "<Unoccupied>");
    selectRace(dialog, "Rabbitoids");
    // Selecting four races in turn only displayed them: every stored field is as before.
    QCOMPARE(tableSnapshot(ws), before);
    QVERIFY(fakeDialogs.infos.isEmpty());
}

void TdfmPlayerTest::numberOfAnOccupiedSlotSwapsAndKeepsTheCurrentRace_data()
{
    // Either row must end in the same table, whichever of the two races is moved.
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("number");

    QTest::newRow("current race takes the other's number") << "Humanoids" << "2";
    QTest::newRow("other race takes the current race's number") << "Rabbitoids" << "1";
}

// Taking an occupied number swaps the two races. curPlayer follows the Humanoids from 1 to 2,
// whichever race was picked.
void TdfmPlayerTest::numberOfAnOccupiedSlotSwapsAndKeepsTheCurrentRace()
{
    QFETCH(QString, moved);
    QFETCH(QString, number);
    TdfmPlayer dialog(ws);
    dialog.show();
    selectRace(dialog, moved);
    QVERIFY(choose(child<QComboBox>(&dialog, "cbPlayerNo"), number));

    QCOMPARE(ws.Players[1].Name, QStringLiteral("Rabbitoids"));
    QCOMPARE(ws.Players[1].Relation, 1);
    QCOMPARE(ws.Players[2].Name, QStringLiteral("Humanoids"));
    QCOMPARE(ws.Players[2].HWName, QStringLiteral("Sablecrest"));
    QCOMPARE(ws.Players[2].BColor, 0xE6D8AD);
    QCOMPARE(ws.curPlayer, 2); // still the Humanoids
    QCOMPARE(listEntries(child<QListWidget>(&dialog, "lbPlayer")),
             QStringList({"<Unoccupied>", "Rabbitoids", "Humanoids", "Insectoids"}));
    // The selection stays on the race that was moved, now shown under its new number.
    QCOMPARE(child<QListWidget>(&dialog, "lbPlayer")->currentItem()->text(), moved);
    QCOMPARE(child<QComboBox>(&dialog, "cbPlayerNo")->currentText(), number);
    // The Current box shows the moved race's state, so it is checked only when the Humanoids
    // moved.
    QCOMPARE(child<QCheckBox>(&dialog, "cbCurrent")->isChecked(), moved == "Humanoids");
}

// Slot 5 is free, so the Rabbitoids move there and slot 2 empties. curPlayer stays 1, because the
// moved race was not current.
void TdfmPlayerTest::numberOfAFreeSlotMovesTheRace()
{
    TdfmPlayer dialog(ws);
    dialog.show();
    selectRace(dialog, "Rabbitoids");
    QVERIFY(choose(child<QComboBox>(&dialog, "cbPlayerNo"), "5"));

    QVERIFY(ws.Players[2].isFree());
    QCOMPARE(ws.Players[5].Name, QStringLiteral("Rabbitoids"));
    QCOMPARE(ws.Players[5].Relation, 1);
    QCOMPARE(ws.curPlayer, 1);
    // The list is rebuilt in slot order, so Insectoids in slot 4 now come before Rabbitoids in
    // slot 5.
    QCOMPARE(listEntries(child<QListWidget>(&dialog, "lbPlayer")),
             QStringList({"<Unoccupied>", "Humanoids", "Insectoids", "Rabbitoids"}));
    QCOMPARE(child<QListWidget>(&dialog, "lbPlayer")->currentItem()->text(), QStringLiteral("Rabbitoids"));
    QCOMPARE(dialog.selectedSlot(), 5);
    QCOMPARE(child<QComboBox>(&dialog, "cbPlayerNo")->currentText(), QStringLiteral("5"));
}

void TdfmPlayerTest::relationIsWrittenAtOnce()
{
    TdfmPlayer dialog(ws);
    dialog.show();
    selectRace(dialog, "Insectoids");
    // Each radio click writes Relation into the table at once, with no OK needed.
    click(child<QButtonGroup>(&dialog, "rgPlayerItems")->button(0));
    QCOMPARE(ws.Players[4].Relation, 0);
    click(child<QButtonGroup>(&dialog, "rgPlayerItems")->button(1));
    QCOMPARE(ws.Players[4].Relation, 1);
}

void TdfmPlayerTest::coloursComeFromThePicker()
{
    TdfmPlayer dialog(ws);
    dialog.show();
    selectRace(dialog, "Rabbitoids");
    // One answer per picker opening, in order; the std::nullopt in the middle cancels the second.
    fakeDialogs.colorAnswers = {QColor(0x12, 0x34, 0x56), std::nullopt, QColor(0xAB, 0xCD, 0xEF)};

    click(child<ColorShape>(&dialog, "shText"));
    // The stored value keeps blue in the high byte, so QColor(0x12, 0x34, 0x56) becomes 0x563412.
    QCOMPARE(ws.Players[2].FColor, 0x563412);
    QCOMPARE(child<ColorShape>(&dialog, "shText")->color(), 0x563412);

    click(child<ColorShape>(&dialog, "shBack")); // cancelled
    // A cancelled picker leaves BColor at the 0xFFFFFF it already had.
    QCOMPARE(ws.Players[2].BColor, 0xFFFFFF);

    // The Space key on a focused shape opens the picker as a click does, and takes the third
    // answer.
    QTest::keyClick(child<ColorShape>(&dialog, "shBack"), Qt::Key_Space);
    QCOMPARE(ws.Players[2].BColor, 0xEFCDAB);
    QCOMPARE(child<ColorShape>(&dialog, "shBack")->color(), 0xEFCDAB);

    // The picker starts black, then with the colour last chosen.
    QCOMPARE(fakeDialogs.colorStarts,
             QList<QColor>({QColor(Qt::black), QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)}));
}

// The unoccupied entry's colour can be changed, but its name is left as it was.
void TdfmPlayerTest::colourOfUnoccupied()
{
    TdfmPlayer dialog(ws);
    dialog.show();
    fakeDialogs.colorAnswers = {QColor(0x80, 0x80, 0x80)};
    click(child<ColorShape>(&dialog, "shBack"));
    QCOMPARE(ws.Players[0].BColor, 0x808080);
    QCOMPARE(ws.Players[0].Name, QStringLiteral("<Unoccupied>"));
}

void TdfmPlayerTest::currentRaceWithUnknownHabIsNotShown()
{
    TdfmPlayer dialog(ws);
    dialog.show();
    selectRace(dialog, "Insectoids");
    // Making the Insectoids current moves curPlayer to 4. Because their hab is unknown, Show is
    // not set, and no message is given.
    click(child<QCheckBox>(&dialog, "cbCurrent"));
    QCOMPARE(ws.curPlayer, 4);
    QVERIFY(!ws.Players[4].Show);
    QVERIFY(!child<QCheckBox>(&dialog, "cbShow")->isChecked());
    QVERIFY(fakeDialogs.infos.isEmpty());
    QVERIFY(ws.Players[1].Show); // the former current race keeps its column

    // Its Show box stays clear: the message tells why.
    click(child<QCheckBox>(&dialog, "cbShow"));
    QCOMPARE(fakeDialogs.infos,
             QStringList({"Hab range for this race is unknown. You cannot show races with unknown hab ranges in the sniff."}));
    QVERIFY(!child<QCheckBox>(&dialog, "cbShow")->isChecked());
    QVERIFY(!ws.Players[4].Show);
}

void TdfmPlayerTest::showBouncesBackForTheCurrentRace()
{
    TdfmPlayer dialog(ws);
    dialog.show();
    // Humanoids are the current race: clicking Show leaves the box checked and Show true.
    selectRace(dialog, "Humanoids");
    click(child<QCheckBox>(&dialog, "cbShow"));
    QVERIFY(child<QCheckBox>(&dialog, "cbShow")->isChecked());
    QVERIFY(ws.Players[1].Show);

    // For a race that is not current, Show toggles off and back on with each click, without any
    // message.
    selectRace(dialog, "Rabbitoids");
    click(child<QCheckBox>(&dialog, "cbShow"));
    QVERIFY(!ws.Players[2].Show);
    QVERIFY(!child<QCheckBox>(&dialog, "cbShow")->isChecked());
    click(child<QCheckBox>(&dialog, "cbShow"));
    QVERIFY(ws.Players[2].Show);
    QVERIFY(fakeDialogs.infos.isEmpty());
}

void TdfmPlayerTest::showForUnknownHabGivesTheMessage()
{
    TdfmPlayer dialog(ws);
    dialog.show();
    selectRace(dialog, "Insectoids");
    // The message is given, and both the box and Show stay clear.
    click(child<QCheckBox>(&dialog, "cbShow"));
    QCOMPARE(fakeDialogs.infos,
             QStringList({"Hab range for this race is unknown. You cannot show races with unknown hab ranges in the sniff."}));
    QVERIFY(!child<QCheckBox>(&dialog, "cbShow")->isChecked());
    QVERIFY(!ws.Players[4].Show);
}

void TdfmPlayerTest::clearingCurrentRace()
{
    TdfmPlayer dialog(ws);
    dialog.show();
    selectRace(dialog, "Humanoids");
    // Unchecking Current sets curPlayer to -1 and clears the race's Show. Checking it again
    // restores both.
    click(child<QCheckBox>(&dialog, "cbCurrent"));
    QCOMPARE(ws.curPlayer, -1);
    QVERIFY(!ws.Players[1].Show);
    QVERIFY(!child<QCheckBox>(&dialog, "cbShow")->isChecked());

    click(child<QCheckBox>(&dialog, "cbCurrent"));
    QCOMPARE(ws.curPlayer, 1);
    QVERIFY(ws.Players[1].Show);
    QVERIFY(child<QCheckBox>(&dialog, "cbShow")->isChecked());
}

void TdfmPlayerTest::homeworldFromTheList()
{
    TdfmPlayer dialog(ws);
    dialog.show();
    selectRace(dialog, "Rabbitoids");
    // Not editable, so a homeworld can only be picked from the names in the list.
    QVERIFY(!child<QComboBox>(&dialog, "cbHW")->isEditable());
    QVERIFY(choose(child<QComboBox>(&dialog, "cbHW"), "bolt"));
    QCOMPARE(ws.Players[2].HWName, QStringLiteral("bolt"));
    // HWId is taken from the id column of the file line "6\t60\t60\tbolt".
    QCOMPARE(ws.Players[2].HWId, 6);
}

void TdfmPlayerTest::homeworldNotInTheIndexKeepsTheSlot()
{
    TdfmPlayer dialog(ws);
    dialog.show();
    selectRace(dialog, "Humanoids");
    // Oldworld is not in the file, so its name is stored, but HWId keeps the old 23.
    QVERIFY(choose(child<QComboBox>(&dialog, "cbHW"), "Oldworld"));
    QCOMPARE(ws.Players[1].HWName, QStringLiteral("Oldworld"));
    QCOMPARE(ws.Players[1].HWId, 23);
}

void TdfmPlayerTest::habBoxOpensTheRaceDialog()
{
    TdfmPlayer dialog(ws);
    dialog.show();
    selectRace(dialog, "Rabbitoids");
    QString raceTitle;
    // Must be armed before the click, since the click does not return until the modal closes.
    whenModalOpens([&raceTitle](QWidget *modal) {
        auto *race = qobject_cast<TdfmRace *>(modal);
        if (!race)
            return;
        raceTitle = race->windowTitle();
        // Enlarging radiation moves Left down by one and widens by two: 20/60 becomes 19/62, shown
        // as 19 to 81.
        click(child<QPushButton>(race, "btnEnlargeRad"));
        // Button1 keeps the change; below, Button2 drops the second enlargement, so Width stays
        // 62.
        click(child<QPushButton>(race, "Button1"));
    });
    // A click on a hab line opens the race dialog just as a click on the box does.
    click(child<QLabel>(&dialog, "lblHab_Temp")); // the lines open it as well as the box
    QCOMPARE(raceTitle, QStringLiteral("Zenthra! Korvane - Hab range for the Rabbitoids"));
    QCOMPARE(ws.Players[2].Rad.Left, 19);
    QCOMPARE(ws.Players[2].Rad.Width, 62);
    QCOMPARE(child<QLabel>(&dialog, "lblHab_Rad")->text(), QStringLiteral("Radiation  : 19mR to 81mR. [0]"));

    whenModalOpens([](QWidget *modal) {
        if (auto *race = qobject_cast<TdfmRace *>(modal)) {
            click(child<QPushButton>(race, "btnEnlargeRad"));
            click(child<QPushButton>(race, "Button2"));
        }
    });
    click(child<HabSummaryBox>(&dialog, "gbHabRange"));
    QCOMPARE(ws.Players[2].Rad.Width, 62);
    // A race with a known hab opens the dialog without beeping.
    QCOMPARE(fakeDialogs.beeps, 0);
}

void TdfmPlayerTest::habBoxOfUnoccupiedBeeps()
{
    TdfmPlayer dialog(ws);
    dialog.show();
    QCOMPARE(dialog.selectedSlot(), 0);
    // Called directly with slot 0 selected: the handler beeps and opens no modal.
    dialog.gbHabRangeClick();
    QCOMPARE(fakeDialogs.beeps, 1);
    QVERIFY(!QApplication::activeModalWidget());
}

void TdfmPlayerTest::raceNameShowsAsText()
{
    ws.Players[2].Name = QStringLiteral("R&D<i>");
    TdfmPlayer dialog(ws);
    dialog.show();
    selectRace(dialog, QStringLiteral("R&D<i>"));
    // The "&" is no shortcut mark: the box shows "R&D<i>" and grabs no Alt+D.
    QCOMPARE(child<HabSummaryBox>(&dialog, "gbHabRange")->title(), QStringLiteral("Race stats for the R&&D<i>:"));
    // An empty mnemonic proves that the doubled ampersand is shown literally and binds no
    // shortcut.
    QCOMPARE(QKeySequence::mnemonic(child<HabSummaryBox>(&dialog, "gbHabRange")->title()), QKeySequence());
}

void TdfmPlayerTest::unreadableUniverseGivesEmptyListsAndInertControls_data()
{
    // A null array means no file is written at all.
    QTest::addColumn<QByteArray>("file");     // null: no file at all
    QTest::addColumn<bool>("named");           // whether the field names a file
    QTest::addColumn<QString>("information");  // %1: the path
    QTest::addColumn<QString>("error");

    // Missing and malformed files share this message; %1 is filled with the path before comparing.
    const QString read = QStringLiteral("Error reading Map file: %1");
    QTest::newRow("no universe file named")
        << QByteArray() << false << "You must select a universe definition file for your game." << QString();
    QTest::newRow("missing file") << QByteArray() << true << read << QString();
    QTest::newRow("header without #") << QByteArray("1\t2\t3\tKestrel\r\n") << true
                                      << read + "\n\r\n\rIllegal file format." << QString();
    // A bad number goes to the error list, not to the information list.
    QTest::newRow("malformed number") << QByteArray("#\r\n1\tx\t3\tKestrel\r\n") << true << QString()
                                      << "'x' is not a valid integer value";
}

void TdfmPlayerTest::unreadableUniverseGivesEmptyListsAndInertControls()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, named);
    QFETCH(QString, information);
    QFETCH(QString, error);
    // Removes game.map so that only broken.map, or no file at all, can be read.
    QFile::remove(ws.MapFile);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("broken.map"));
    if (!file.isNull())
        korvane::testing::writeFixture(path, file);
    // An empty MapFile stands for no file named at all.
    ws.MapFile = named ? path : QString();
    const QStringList before = tableSnapshot(ws);

    TdfmPlayer dialog(ws);
    dialog.show();
    if (information.contains(QLatin1String("%1")))
        information = information.arg(path);
    QCOMPARE(fakeDialogs.infos, information.isEmpty() ? QStringList() : QStringList{information});
    QCOMPARE(fakeDialogs.errors, error.isEmpty() ? QStringList() : QStringList{error});
    // Nothing could be read, so there are no races to list and no homeworlds to pick, and
    // selectedSlot is -1.
    QCOMPARE(child<QListWidget>(&dialog, "lbPlayer")->count(), 0);
    QCOMPARE(child<QComboBox>(&dialog, "cbHW")->count(), 0);
    QCOMPARE(dialog.selectedSlot(), -1);
    for (const char *name : {"cbShow", "cbHW", "cbCurrent", "cbPlayerNo", "rgPlayer", "gbHabRange", "shText", "shBack"})
        QVERIFY2(!child<QWidget>(&dialog, name)->isEnabled(), name);
    // Button1 alone stays enabled.
    QVERIFY(child<QPushButton>(&dialog, "Button1")->isEnabled());

    // Clicks, and the handlers themselves, find no race to act on.
    fakeDialogs.colorAnswers = {QColor(Qt::red), QColor(Qt::red)};
    for (const char *name : {"cbShow", "cbCurrent", "shText", "shBack", "gbHabRange"})
        click(child<QWidget>(&dialog, name));
    click(child<QButtonGroup>(&dialog, "rgPlayerItems")->button(0));
    // Direct handler calls get past the disabled widgets and must also find no race.
    dialog.cbCurrentClick();
    dialog.cbShowClick();
    dialog.cbPlayerNoChange(4);
    dialog.rgPlayerClick(0);
    dialog.shTextMouseDown();
    dialog.shBackMouseDown();
    dialog.gbHabRangeClick();
    QCOMPARE(tableSnapshot(ws), before);
    QVERIFY(fakeDialogs.colorStarts.isEmpty());
    // Disabled widgets take no mouse clicks, so the one beep comes from the direct
    // gbHabRangeClick.
    QCOMPARE(fakeDialogs.beeps, 1);
    QCOMPARE(child<HabSummaryBox>(&dialog, "gbHabRange")->title(), QStringLiteral("Race stats for the ..."));
}

// QTEST_MAIN creates the application object and runs every test slot. The .moc include is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TdfmPlayerTest)
#include "TdfmPlayerTest.moc"
