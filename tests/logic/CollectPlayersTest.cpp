/*
 * Tests CollectPlayers, which reads the owner column of the sniff files and gives each new owner
 * name a player slot, filling slots from 1 upward. Report fixtures are written into a temporary
 * folder, and the Workspace is pointed at them through setSniffFiles and MapFile. A
 * RecordingReporter captures the info and error messages. The last case then runs ReadUniverseFile
 * and ReadPlanetReport to show that the report reader resolves every owner the collection found.
 */
#include "FixtureFiles.h"
#include "RecordingReporter.h"

#include "CollectPlayers.h"
#include "ReportReader.h"
#include "Text.h"
#include "UniverseReader.h"

#include <QTemporaryDir>
#include <QTest>

using namespace korvane;
using korvane::testing::RecordingReporter;
using korvane::testing::writeFixture;

namespace {

// Builds a report with a header line and one tab-separated line per owner, each ending in \r\n.
// For example, {"Alpha", ""} gives "P1\tAlpha\tx" and then "P2" with an empty owner field. Owners
// are converted with toCp1252.
QByteArray reportWithOwners(const QStringList &owners)
{
    QByteArray text = "Planet\tOwner\r\n";
    int n = 0;
    for (const QString &owner : owners)
        text += "P" + QByteArray::number(++n) + "\t" + toCp1252(owner) + "\tx\r\n";
    return text;
}

} // namespace

class CollectPlayersTest : public QObject {
    Q_OBJECT
private slots:
    void collectPlayersTakesNewOwnersOnce();
    void collectPlayersChecksTheFields();
    void collectPlayersBeyondSixteenRaces();
    void collectPlayersUnreadableFile();
    void collectPlayersReadsOwnersAsTheReportReaderDoes();
};

void CollectPlayersTest::collectPlayersTakesNewOwnersOnce()
{
    QTemporaryDir dir;
    // The empty owner is skipped, and the repeated Alpha takes no second slot.
    writeFixture(dir.filePath("a.p1"), reportWithOwners({"Alpha", "", "Beta", "Alpha"}));
    writeFixture(dir.filePath("b.p2"), reportWithOwners({"alpha"}));
    Workspace ws;
    ws.setSniffFiles(dir.filePath("a.p1") + "," + dir.filePath("b.p2"));
    ws.MapFile = QStringLiteral("x.map");
    RecordingReporter reporter;

    QVERIFY(CollectPlayers(ws, reporter));
    QCOMPARE(ws.Players[1].Name, QStringLiteral("Alpha"));
    QCOMPARE(ws.Players[2].Name, QStringLiteral("Beta"));
    // Letter case makes another race.
    QCOMPARE(ws.Players[3].Name, QStringLiteral("alpha"));
    // Slot 4 stays free under FreeSlotName.
    QCOMPARE(ws.Players[4].Name, FreeSlotName);
    // A new slot gets Relation 2, BColor White, FColor Black and HabUnknown set.
    QCOMPARE(ws.Players[1].Relation, 2);
    QCOMPARE(ws.Players[1].BColor, Colors::White);
    QCOMPARE(ws.Players[1].FColor, Colors::Black);
    QVERIFY(ws.Players[1].HabUnknown);

    // A second run over the same files finds no new owner, so slot 4 stays free and nothing is
    // reported.
    QVERIFY(CollectPlayers(ws, reporter));
    QCOMPARE(ws.Players[4].Name, FreeSlotName);
    QVERIFY(reporter.infos.isEmpty());
}

void CollectPlayersTest::collectPlayersChecksTheFields()
{
    Workspace ws;
    RecordingReporter reporter;
    // With no sniff files the call refuses; with files but no MapFile it refuses again. Each case
    // reports its own message, in that order.
    QVERIFY(!CollectPlayers(ws, reporter));
    ws.setSniffFiles(QStringLiteral("a.p1"));
    QVERIFY(!CollectPlayers(ws, reporter));
    QCOMPARE(reporter.infos,
             (QStringList{QStringLiteral("You must select one or more planet information files to access one of these "
                                         "options:\n\r\n\rEdit player data and Sniff >>."),
                          QStringLiteral("You must select a universe definition file for your game.")}));
}

void CollectPlayersTest::collectPlayersBeyondSixteenRaces()
{
    QTemporaryDir dir;
    QStringList owners;
    for (int i = 1; i <= 18; ++i)
        owners << QStringLiteral("Race%1").arg(i);
    writeFixture(dir.filePath("a.p1"), reportWithOwners(owners));
    Workspace ws;
    ws.setSniffFiles(dir.filePath("a.p1"));
    ws.MapFile = QStringLiteral("x.map");
    RecordingReporter reporter;
    // The call still returns true when owners are left over: slots 1 to 16 are filled, and the
    // leftover names are listed in one message.
    QVERIFY(CollectPlayers(ws, reporter));
    QCOMPARE(ws.Players[16].Name, QStringLiteral("Race16"));
    QCOMPARE(reporter.infos, QStringList{QStringLiteral("There is no free player slot left for: Race17, Race18.")});
}

void CollectPlayersTest::collectPlayersUnreadableFile()
{
    QTemporaryDir dir;
    writeFixture(dir.filePath("a.p1"), reportWithOwners({"Alpha"}));
    Workspace ws;
    ws.setSniffFiles(dir.filePath("a.p1") + "," + dir.filePath("missing.p2"));
    ws.MapFile = QStringLiteral("x.map");
    RecordingReporter reporter;
    // The unreadable second file throws EFileError, yet the owner read from the first file keeps
    // its slot.
    QVERIFY_THROWS_EXCEPTION(EFileError, CollectPlayers(ws, reporter));
    QCOMPARE(ws.Players[1].Name, QStringLiteral("Alpha"));
}

void CollectPlayersTest::collectPlayersReadsOwnersAsTheReportReaderDoes()
{
    // Lines cut right after the owner, with and without the tab, and lines
    // without an owner field.
    QTemporaryDir dir;
    // The map defines three planets. The report gives Alpha the owner Elves and Beta the owner
    // Orcs followed by a tab, and its two Gamma lines carry no owner text.
    writeFixture(dir.filePath("game.map"), "#\r\n1\t10\t10\tAlpha\r\n2\t20\t20\tBeta\r\n3\t30\t30\tGamma\r\n");
    writeFixture(dir.filePath("a.p1"), "Planet\tOwner\r\nAlpha\tElves\r\nBeta\tOrcs\t\r\nGamma\r\nGamma\t\r\n");
    Workspace ws;
    ws.setSniffFiles(dir.filePath("a.p1"));
    ws.MapFile = dir.filePath("game.map");
    RecordingReporter reporter;

    QVERIFY(CollectPlayers(ws, reporter));
    QCOMPARE(ws.Players[1].Name, QStringLiteral("Elves"));
    QCOMPARE(ws.Players[2].Name, QStringLiteral("Orcs"));
    // The Gamma lines add no player.
    QCOMPARE(ws.Players[3].Name, FreeSlotName);

    // The report reader then knows every owner of the file.
    ws.curPlayer = 1;
    QVERIFY(ReadUniverseFile(ws, ws.MapFile, reporter));
    QVERIFY(ReadPlanetReport(ws, dir.filePath("a.p1"), reporter));
    QCOMPARE(reporter.errors, QStringList());
    QCOMPARE(ws.Planets[1].Owner, QStringLiteral("Elves"));
    QCOMPARE(ws.Planets[2].Owner, QStringLiteral("Orcs"));
    // A planet with no owner in the report reads as UnoccupiedName.
    QCOMPARE(ws.Planets[3].Owner, UnoccupiedName);
}

QTEST_GUILESS_MAIN(CollectPlayersTest)
#include "CollectPlayersTest.moc"
