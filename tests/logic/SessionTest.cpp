/*
 * Tests for the session logic. HabSummaryFor turns the current race's habitat ranges into a
 * caption and lines. CollectPlayers reads owner names from planet report files into free player
 * slots. Report fixtures are tab-separated text with CRLF line endings, written through
 * reportWithOwners or by hand. CollectPlayers takes the comma-separated list passed to
 * setSniffFiles and needs MapFile filled. A RecordingReporter collects info and error messages so
 * the tests can check what the user would be told.
 */
#include "FixtureFiles.h"
#include "RecordingReporter.h"

#include "Readers.h"
#include "Session.h"
#include "Text.h"

#include <QTemporaryDir>
#include <QTest>

using namespace korvane;
using korvane::testing::RecordingReporter;
using korvane::testing::writeFixture;

namespace {

// Builds a header line and then one row per owner, with planets named P1, P2 and so on by
// position, the owner converted with toCp1252, and a third column "x". For example, {"Alpha", ""}
// gives "P1\tAlpha\tx\r\n" and "P2\t\tx\r\n".
QByteArray reportWithOwners(const QStringList &owners)
{
    QByteArray text = "Planet\tOwner\r\n";
    int n = 0;
    for (const QString &owner : owners)
        text += "P" + QByteArray::number(++n) + "\t" + toCp1252(owner) + "\tx\r\n";
    return text;
}

} // namespace

class SessionTest : public QObject {
    Q_OBJECT
private slots:
    void habSummary_data();
    void habSummary();
    void collectPlayersTakesNewOwnersOnce();
    void collectPlayersChecksTheFields();
    void collectPlayersBeyondSixteenRaces();
    void collectPlayersUnreadableFile();
    void collectPlayersReadsOwnersAsTheReportReaderDoes();
};

void SessionTest::habSummary_data()
{
    QTest::addColumn<int>("cur");
    QTest::addColumn<bool>("habUnknown");
    QTest::addColumn<bool>("claimAdjuster");
    QTest::addColumn<bool>("gravImmune");
    QTest::addColumn<QStringList>("expected");

    const QStringList unknown = {QStringLiteral("Gravity    : unknown."), QStringLiteral("Temperature: unknown."),
                                 QStringLiteral("Radiation  : unknown.")};
    // With cur at -1 the caption asks for a race and every range reads unknown.
    QTest::newRow("no race") << -1 << false << false << false
                             << (QStringList{QStringLiteral("Select a race...")} + unknown);
    // HabUnknown hides the ranges even though they are set. The Claim Adjuster flag adds its own
    // bracket to the caption, after three spaces.
    QTest::newRow("unknown ranges") << 2 << true << true << false
                                    << (QStringList{QStringLiteral("Race stats for current race: (Bees)   (Claim Adjuster)")}
                                        + unknown);
    // Each line shows the third, fourth and sixth members of the range set in habSummary. For
    // example, Rad {10, 31, 10, 41, false, 12} gives "10mR to 41mR. [12]", and gravity is printed
    // with two decimals.
    QTest::newRow("ranges") << 2 << false << false << false
                            << QStringList{QStringLiteral("Race stats for current race: (Bees)"),
                                           QStringLiteral("Gravity    : 0.50g to 2.00g. [10]"),
                                           QStringLiteral("Temperature: -120\u00B0C to 120\u00B0C. [15]"),
                                           QStringLiteral("Radiation  : 10mR to 41mR. [12]")};
    // A true fifth member turns only the gravity line into "immune."; the temperature and
    // radiation lines stay as they were.
    QTest::newRow("immune") << 2 << false << false << true
                            << QStringList{QStringLiteral("Race stats for current race: (Bees)"),
                                           QStringLiteral("Gravity    : immune."),
                                           QStringLiteral("Temperature: -120\u00B0C to 120\u00B0C. [15]"),
                                           QStringLiteral("Radiation  : 10mR to 41mR. [12]")};
}

void SessionTest::habSummary()
{
    QFETCH(int, cur);
    QFETCH(bool, habUnknown);
    QFETCH(bool, claimAdjuster);
    QFETCH(bool, gravImmune);
    QFETCH(QStringList, expected);

    Workspace ws;
    // Slot 2 is always filled, but only rows whose cur is 2 make it the current race.
    TPlayer &p = ws.Players[2];
    p.Name = QStringLiteral("Bees");
    p.HabUnknown = habUnknown;
    p.ClaimAdjuster = claimAdjuster;
    p.Grav = {25, 50, 0.50, 2.00, gravImmune, 10};
    p.Temp = {20, 60, -120, 120, false, 15};
    p.Rad = {10, 31, 10, 41, false, 12};
    ws.curPlayer = cur;
    const HabSummary s = HabSummaryFor(ws);
    // The caption and lines are compared as one list, caption first.
    QCOMPARE(QStringList{s.caption} + s.lines, expected);
}

void SessionTest::collectPlayersTakesNewOwnersOnce()
{
    QTemporaryDir dir;
    // The empty owner is skipped and the second Alpha is not taken again.
    writeFixture(dir.filePath("a.p1"), reportWithOwners({"Alpha", "", "Beta", "Alpha"}));
    writeFixture(dir.filePath("b.p2"), reportWithOwners({"alpha"}));
    Workspace ws;
    // Two report files joined by a comma, the form setSniffFiles takes.
    ws.setSniffFiles(dir.filePath("a.p1") + "," + dir.filePath("b.p2"));
    // x.map does not exist, yet CollectPlayers still succeeds here, so this field only has to be
    // filled.
    ws.MapFile = QStringLiteral("x.map");
    RecordingReporter reporter;

    QVERIFY(CollectPlayers(ws, reporter));
    // New names fill slots from 1 in order of first appearance: Alpha and Beta from a.p1, then
    // alpha from b.p2.
    QCOMPARE(ws.Players[1].Name, QStringLiteral("Alpha"));
    QCOMPARE(ws.Players[2].Name, QStringLiteral("Beta"));
    // Letter case makes another race.
    QCOMPARE(ws.Players[3].Name, QStringLiteral("alpha"));
    QCOMPARE(ws.Players[4].Name, FreeSlotName);
    // A newly taken slot gets Relation 2, BColor White, FColor Black and HabUnknown set.
    QCOMPARE(ws.Players[1].Relation, 2);
    QCOMPARE(ws.Players[1].BColor, Colors::White);
    QCOMPARE(ws.Players[1].FColor, Colors::Black);
    QVERIFY(ws.Players[1].HabUnknown);

    // A second run finds every owner already named, so slot 4 stays free and nothing is reported.
    QVERIFY(CollectPlayers(ws, reporter));
    QCOMPARE(ws.Players[4].Name, FreeSlotName);
    QVERIFY(reporter.infos.isEmpty());
}

void SessionTest::collectPlayersChecksTheFields()
{
    Workspace ws;
    RecordingReporter reporter;
    // With no sniff files the call stops at the first message. After they are set, the empty
    // MapFile gives the second message, so the two infos come one per call.
    QVERIFY(!CollectPlayers(ws, reporter));
    ws.setSniffFiles(QStringLiteral("a.p1"));
    QVERIFY(!CollectPlayers(ws, reporter));
    QCOMPARE(reporter.infos,
             (QStringList{QStringLiteral("You must select one or more planet information files to access one of these "
                                         "options:\n\r\n\rEdit player data and Sniff >>."),
                          QStringLiteral("You must select a universe definition file for your game.")}));
}

void SessionTest::collectPlayersBeyondSixteenRaces()
{
    QTemporaryDir dir;
    QStringList owners;
    // Eighteen owners, two more than the slots that take them.
    for (int i = 1; i <= 18; ++i)
        owners << QStringLiteral("Race%1").arg(i);
    writeFixture(dir.filePath("a.p1"), reportWithOwners(owners));
    Workspace ws;
    ws.setSniffFiles(dir.filePath("a.p1"));
    ws.MapFile = QStringLiteral("x.map");
    RecordingReporter reporter;
    QVERIFY(CollectPlayers(ws, reporter));
    // Race1 to Race16 fill the slots, and the two left over are named together in a single info.
    QCOMPARE(ws.Players[16].Name, QStringLiteral("Race16"));
    QCOMPARE(reporter.infos, QStringList{QStringLiteral("There is no free player slot left for: Race17, Race18.")});
}

void SessionTest::collectPlayersUnreadableFile()
{
    QTemporaryDir dir;
    writeFixture(dir.filePath("a.p1"), reportWithOwners({"Alpha"}));
    Workspace ws;
    ws.setSniffFiles(dir.filePath("a.p1") + "," + dir.filePath("missing.p2"));
    ws.MapFile = QStringLiteral("x.map");
    RecordingReporter reporter;
    // The missing second file throws EFileError, and slot 1 keeps the Alpha taken from the first
    // file before the throw.
    QVERIFY_THROWS_EXCEPTION(EFileError, CollectPlayers(ws, reporter));
    QCOMPARE(ws.Players[1].Name, QStringLiteral("Alpha"));
}

void SessionTest::collectPlayersReadsOwnersAsTheReportReaderDoes()
{
    // Lines cut right after the owner, with and without the tab, and lines
    // without an owner field.
    QTemporaryDir dir;
    // A universe file: a "#" line, then one tab-separated line per planet ending with its name
    // Alpha, Beta or Gamma.
    writeFixture(dir.filePath("game.map"), "#\r\n1\t10\t10\tAlpha\r\n2\t20\t20\tBeta\r\n3\t30\t30\tGamma\r\n");
    // The Elves row ends right after the owner and the Orcs row with a trailing tab. The first
    // Gamma row has no owner field and the second an empty one, so only Elves and Orcs become
    // races.
    writeFixture(dir.filePath("a.p1"), "Planet\tOwner\r\nAlpha\tElves\r\nBeta\tOrcs\t\r\nGamma\r\nGamma\t\r\n");
    Workspace ws;
    ws.setSniffFiles(dir.filePath("a.p1"));
    ws.MapFile = dir.filePath("game.map");
    RecordingReporter reporter;

    QVERIFY(CollectPlayers(ws, reporter));
    QCOMPARE(ws.Players[1].Name, QStringLiteral("Elves"));
    QCOMPARE(ws.Players[2].Name, QStringLiteral("Orcs"));
    QCOMPARE(ws.Players[3].Name, FreeSlotName);

    // The report reader then knows every owner of the file.
    ws.curPlayer = 1;
    QVERIFY(ReadUniverseFile(ws, ws.MapFile, reporter));
    QVERIFY(ReadPlanetReport(ws, dir.filePath("a.p1"), reporter));
    // No errors: every owner the report reader meets already has a slot, and Gamma's missing owner
    // reads as unoccupied.
    QCOMPARE(reporter.errors, QStringList());
    QCOMPARE(ws.Planets[1].Owner, QStringLiteral("Elves"));
    QCOMPARE(ws.Planets[2].Owner, QStringLiteral("Orcs"));
    QCOMPARE(ws.Planets[3].Owner, UnoccupiedName);
}

QTEST_GUILESS_MAIN(SessionTest)
#include "SessionTest.moc"
