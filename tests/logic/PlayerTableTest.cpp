/*
 * Tests the player-table operations on a Workspace member that init() resets before each test
 * function. Slots 1, 2 and 4 hold races, with slot 4 of unknown habitat. Slot 2 has a colour and a
 * homeworld name, and race 1 is current. The tests cover occupied names, looking up an entry's
 * slot, sorted homeworld names, renumbering, the current race, the show-in-sniff rules and the
 * homeworld lookup. They also check that slots -1 and 0 change nothing.
 */
#include "PlayerTable.h"

#include <QTest>

using namespace korvane;

class PlayerTableTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void occupiedNamesInSlotOrder();
    void entryNamesTheHighestSlot();
    void homeworldNamesSortedOnceIgnoringCase();
    void numberOfAnOccupiedSlotSwapsAndKeepsTheCurrentRace_data();
    void numberOfAnOccupiedSlotSwapsAndKeepsTheCurrentRace();
    void numberOfAFreeSlotMovesTheRace();
    void currentRace_data();
    void currentRace();
    void clearingCurrentRaceOfAnotherRaceKeepsTheCurrent();
    void showInSniff_data();
    void showInSniff();
    void homeworldTakesTheSlotOnlyFromTheIndex();
    void noRaceSlotChangesNothing();

private:
    // Shared by all test functions, and init() restores the same starting table before each one.
    Workspace ws;
};

namespace {

// A race of unknown habitat gets an empty gravity range, and a known one gets 20/60.
TPlayer race(const QString &name, bool habUnknown)
{
    TPlayer p;
    p.Name = name;
    p.HabUnknown = habUnknown;
    p.Grav.Left = habUnknown ? 0 : 20;
    p.Grav.Width = habUnknown ? 0 : 60;
    return p;
}

} // namespace

void PlayerTableTest::init()
{
    ws.ResetWorkspace();
    ws.Players[1] = race("Humanoids", false);
    ws.Players[2] = race("Rabbitoids", false);
    ws.Players[4] = race("Insectoids", true);
    ws.Players[2].BColor = 0x123456;
    ws.Players[2].HWName = "Sunhaven";
    ws.curPlayer = 1;
}

void PlayerTableTest::occupiedNamesInSlotOrder()
{
    // "<Unoccupied>" comes first, then the occupied slots in ascending order. Free slot 3 is
    // skipped.
    QCOMPARE(OccupiedPlayerNames(ws), QStringList({"<Unoccupied>", "Humanoids", "Rabbitoids", "Insectoids"}));
}

void PlayerTableTest::entryNamesTheHighestSlot()
{
    // Slots 1 and 9 now match "Humanoids" exactly, and slot 10 matches only when case is ignored.
    // The expected 9 shows that the match is exact and that the highest matching slot wins.
    ws.Players[9].Name = "Humanoids";
    ws.Players[10].Name = "HUMANOIDS";
    QCOMPARE(SlotOfEntry(ws, "Humanoids"), 9);
    // "<Unoccupied>" stands for slot 0, and an unknown name gives -1.
    QCOMPARE(SlotOfEntry(ws, "<Unoccupied>"), 0);
    QCOMPARE(SlotOfEntry(ws, "Elves"), -1);
}

void PlayerTableTest::homeworldNamesSortedOnceIgnoringCase()
{
    // The list includes duplicates in other cases, "-1" and an empty name. The result drops the
    // last two and keeps the spelling that comes first in slot order, sorted without regard to
    // case.
    const QStringList names = {"kestrel", "Ash", "Kestrel", "bolt", "-1", "", "ASH", "Zenith"};
    for (int k = 0; k < names.size(); ++k)
        ws.Planets[k + 1].Name = names[k];
    ws.Planets[700].Name = "Oldworld"; // left by a longer universe file
    QCOMPARE(HomeworldNames(ws), QStringList({"Ash", "bolt", "kestrel", "Oldworld", "Zenith"}));
}

void PlayerTableTest::numberOfAnOccupiedSlotSwapsAndKeepsTheCurrentRace_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("newCurrent");

    // The current race follows the record it pointed to: moving race 1 to 2 makes 2 current, and a
    // race that is not involved stays current.
    QTest::newRow("the moved race is current") << 1 << 2;
    QTest::newRow("the other race is current") << 2 << 1;
    QTest::newRow("a third race is current") << 4 << 4;
    QTest::newRow("no current race") << -1 << -1;
}

void PlayerTableTest::numberOfAnOccupiedSlotSwapsAndKeepsTheCurrentRace()
{
    QFETCH(int, current);
    ws.curPlayer = current;
    // The whole records of slots 1 and 2 are swapped, including colour and homeworld name.
    SetPlayerNumber(ws, 1, 2);
    QCOMPARE(ws.Players[1].Name, QStringLiteral("Rabbitoids"));
    QCOMPARE(ws.Players[1].BColor, 0x123456);
    QCOMPARE(ws.Players[1].HWName, QStringLiteral("Sunhaven"));
    QCOMPARE(ws.Players[2].Name, QStringLiteral("Humanoids"));
    QTEST(ws.curPlayer, "newCurrent");
}

void PlayerTableTest::numberOfAFreeSlotMovesTheRace()
{
    // Moving into free slot 5 leaves slot 2 empty, and the current race is not touched.
    SetPlayerNumber(ws, 2, 5);
    QVERIFY(ws.Players[2].isFree());
    QCOMPARE(ws.Players[5].Name, QStringLiteral("Rabbitoids"));
    QCOMPARE(ws.Players[5].BColor, 0x123456);
    QCOMPARE(ws.curPlayer, 1);
    QCOMPARE(OccupiedPlayerNames(ws), QStringList({"<Unoccupied>", "Humanoids", "Insectoids", "Rabbitoids"}));
}

void PlayerTableTest::currentRace_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("show");

    QTest::newRow("known ranges are shown") << 2 << true;
    QTest::newRow("unknown ranges are not shown") << 4 << false;
}

void PlayerTableTest::currentRace()
{
    QFETCH(int, slot);
    // Making a race current also sets Show, but only when its habitat is known. Slot 4 is
    // HabUnknown.
    SetCurrentRace(ws, slot, true);
    QCOMPARE(ws.curPlayer, slot);
    QTEST(ws.Players[slot].Show, "show");

    ws.Players[slot].Show = true;
    // Clearing the current race sets curPlayer to -1 and hides it.
    SetCurrentRace(ws, slot, false);
    QCOMPARE(ws.curPlayer, -1);
    QVERIFY(!ws.Players[slot].Show);
}

void PlayerTableTest::clearingCurrentRaceOfAnotherRaceKeepsTheCurrent()
{
    ws.Players[2].Show = true;
    // Clearing a race that is not current only hides that race.
    SetCurrentRace(ws, 2, false);
    QCOMPARE(ws.curPlayer, 1);
    QVERIFY(!ws.Players[2].Show);
}

void PlayerTableTest::showInSniff_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("after");

    // The current race stays shown whatever is asked.
    QTest::newRow("current race cannot be hidden") << 1 << true << false << int(ShowChange::KeptForCurrentRace) << true;
    QTest::newRow("other race shown") << 2 << false << true << int(ShowChange::Taken) << true;
    QTest::newRow("other race hidden") << 2 << true << false << int(ShowChange::Taken) << false;
    // A race of unknown habitat cannot be shown, but it can still be hidden.
    QTest::newRow("unknown hab refused") << 4 << false << true << int(ShowChange::RefusedUnknownHab) << false;
    QTest::newRow("unknown hab hidden") << 4 << true << false << int(ShowChange::Taken) << false;
}

void PlayerTableTest::showInSniff()
{
    QFETCH(int, slot);
    QFETCH(bool, before);
    QFETCH(bool, asked);
    ws.Players[slot].Show = before;
    QTEST(int(SetShowInSniff(ws, slot, asked)), "change");
    QTEST(ws.Players[slot].Show, "after");
}

void PlayerTableTest::homeworldTakesTheSlotOnlyFromTheIndex()
{
    // The index holds only "Sablecrest", so only that name can supply a slot.
    ws.clearPlanetIndex();
    ws.addToPlanetIndex("Sablecrest", "Sablecrest", 23);
    ws.Players[2].HWId = 48;

    // HWName always takes the given text, but HWId stays 48 because "Nowhere" is not in the index.
    SetHomeworld(ws, 2, "Nowhere");
    QCOMPARE(ws.Players[2].HWName, QStringLiteral("Nowhere"));
    QCOMPARE(ws.Players[2].HWId, 48);

    // The index lookup ignores case, so "SABLECREST" finds slot 23.
    SetHomeworld(ws, 2, "SABLECREST");
    QCOMPARE(ws.Players[2].HWName, QStringLiteral("SABLECREST"));
    QCOMPARE(ws.Players[2].HWId, 23);
}

void PlayerTableTest::noRaceSlotChangesNothing()
{
    const auto before = ws.Players;
    // Free slot 3 is the target, so a renumbering would change the table if the bad slot were not
    // ignored.
    for (int slot : {-1, 0}) {
        SetPlayerNumber(ws, slot, 3);
        SetCurrentRace(ws, slot, true);
        SetShowInSniff(ws, slot, true);
        SetHomeworld(ws, slot, "Sablecrest");
        SetRelation(ws, slot, 0);
    }
    QCOMPARE(ws.curPlayer, 1);
    for (int n = 0; n <= MaxPlayers; ++n) {
        QCOMPARE(ws.Players[n].Name, before[n].Name);
        QCOMPARE(ws.Players[n].Relation, before[n].Relation);
        QCOMPARE(ws.Players[n].HWName, before[n].HWName);
        QCOMPARE(ws.Players[n].Show, before[n].Show);
    }
}

QTEST_APPLESS_MAIN(PlayerTableTest)
#include "PlayerTableTest.moc"
