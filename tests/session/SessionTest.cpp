/*
 * Checks the windowless session layer: the habitat summary text for the current race, how race
 * names are gathered from planet report files into player slots, how the settings store keeps text
 * and flag values apart, and the grid text search. Each test builds its own Workspace, store or
 * grid, often after writing tab-separated report files into a temporary directory, then calls the
 * function under test and compares the result with literal expected values. RecordingReporter
 * takes the place of the progress object so that tests can compare the exact information and error
 * messages a call raised.
 */
#include "ResultRows.h"
#include "GridSearch.h"
#include "Readers.h"
#include "Session.h"
#include "SettingsStore.h"
#include "Text.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace korvane;

namespace {

// Stores every information and error message in call order instead of showing it, so a test can
// compare the lists afterwards.
class RecordingReporter : public QuietProgress {
public:
    void information(const QString &text) override { infos << text; }
    void error(const QString &text) override { errors << text; }
    QStringList infos, errors;
};

// QVERIFY returns from this void helper on failure, so a failed open is recorded as a test failure
// while the calling test goes on; the file is closed when f goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds a minimal report: a header line, then one CRLF line per owner with planet names P1, P2
// and so on, the owner converted by toCp1252, and a third field. For {"Alpha", ""} it gives
// "Planet\tOwner\r\nP1\tAlpha\tx\r\nP2\t\tx\r\n", so an empty owner leaves an empty field.
QByteArray reportWithOwners(const QStringList &owners)
{
    QByteArray text = "Planet\tOwner\r\n";
    int n = 0;
    for (const QString &owner : owners)
        text += "P" + QByteArray::number(++n) + "\t" + toCp1252(owner) + "\tx\r\n";
    return text;
}

} // namespace

// QTest runs each private slot as one test; habSummary runs once for each row that habSummary_data
// adds.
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
    void settingsStoreKeepsKindsApart();
    void gridSearchSequence();
};

// Four cases of caption plus three habitat lines. The numbers in the expected text match the
// ranges habSummary sets: gravity 0.50g to 2.00g with 10, temperature -120 to 120 with 15,
// radiation 10 to 41 with 12, the last value shown in brackets.
void SessionTest::habSummary_data()
{
    QTest::addColumn<int>("cur");
    QTest::addColumn<bool>("habUnknown");
    QTest::addColumn<bool>("claimAdjuster");
    QTest::addColumn<bool>("gravImmune");
    QTest::addColumn<QStringList>("expected");

    // Shared by the no-race and unknown-ranges rows; the second also shows that the Claim Adjuster
    // mark follows the race name even when the ranges are unknown.
    const QStringList unknown = {QStringLiteral("Gravity    : unknown."), QStringLiteral("Temperature: unknown."),
                                 QStringLiteral("Radiation  : unknown.")};
    QTest::newRow("no race") << -1 << false << false << false
                             << (QStringList{QStringLiteral("Select a race...")} + unknown);
    QTest::newRow("unknown ranges") << 2 << true << true << false
                                    << (QStringList{QStringLiteral("Race stats for current race: (Bees)   (Claim Adjuster)")}
                                        + unknown);
    QTest::newRow("ranges") << 2 << false << false << false
                            << QStringList{QStringLiteral("Race stats for current race: (Bees)"),
                                           QStringLiteral("Gravity    : 0.50g to 2.00g. [10]"),
                                           QStringLiteral("Temperature: -120\u00B0C to 120\u00B0C. [15]"),
                                           QStringLiteral("Radiation  : 10mR to 41mR. [12]")};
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
    TPlayer &p = ws.Players[2];
    p.Name = QStringLiteral("Bees");
    p.HabUnknown = habUnknown;
    p.ClaimAdjuster = claimAdjuster;
    // The text shows only the third, fourth and sixth values of each range; the fifth, when true,
    // replaces the whole gravity line with "immune.".
    p.Grav = {25, 50, 0.50, 2.00, gravImmune, 10};
    p.Temp = {20, 60, -120, 120, false, 15};
    p.Rad = {10, 31, 10, 41, false, 12};
    // Only slot 2 is filled, so cur 2 selects Bees and -1 selects no race.
    ws.curPlayer = cur;
    const HabSummary s = HabSummaryFor(ws);
    // Caption and lines are compared as one list, so any difference shows in one message.
    QCOMPARE(QStringList{s.caption} + s.lines, expected);
}

void SessionTest::collectPlayersTakesNewOwnersOnce()
{
    QTemporaryDir dir;
    // Alpha twice and an empty owner in the first file, lower-case alpha in the second; neither
    // the repeat nor the empty owner may take a slot.
    writeFile(dir.filePath("a.p1"), reportWithOwners({"Alpha", "", "Beta", "Alpha"}));
    writeFile(dir.filePath("b.p2"), reportWithOwners({"alpha"}));
    Workspace ws;
    // Sniff files are given as one comma-separated string; MapFile only has to be non-empty here,
    // since an empty one stops the call, as collectPlayersChecksTheFields shows.
    ws.setSniffFiles(dir.filePath("a.p1") + "," + dir.filePath("b.p2"));
    ws.MapFile = QStringLiteral("x.map");
    RecordingReporter reporter;

    // Slots fill from 1 in the order owners are first met across the files, so slot 4 keeps
    // FreeSlotName.
    QVERIFY(CollectPlayers(ws, reporter));
    QCOMPARE(ws.Players[1].Name, QStringLiteral("Alpha"));
    QCOMPARE(ws.Players[2].Name, QStringLiteral("Beta"));
    // Letter case makes another race.
    QCOMPARE(ws.Players[3].Name, QStringLiteral("alpha"));
    QCOMPARE(ws.Players[4].Name, FreeSlotName);
    // A newly taken slot gets relation 2, white background, black text and unknown habitat ranges.
    QCOMPARE(ws.Players[1].Relation, 2);
    QCOMPARE(ws.Players[1].BColor, Colors::White);
    QCOMPARE(ws.Players[1].FColor, Colors::Black);
    QVERIFY(ws.Players[1].HabUnknown);

    // A second run over the same files finds every owner already present, so no slot changes and
    // no information message is raised.
    QVERIFY(CollectPlayers(ws, reporter));
    QCOMPARE(ws.Players[4].Name, FreeSlotName);
    QVERIFY(reporter.infos.isEmpty());
}

void SessionTest::collectPlayersChecksTheFields()
{
    Workspace ws;
    RecordingReporter reporter;
    // With nothing set the call fails on the sniff files; once they are set it fails next on the
    // empty map file. The nonexistent a.p1 is not read, since reading a missing file throws
    // EFileError, as collectPlayersUnreadableFile shows.
    QVERIFY(!CollectPlayers(ws, reporter));
    ws.setSniffFiles(QStringLiteral("a.p1"));
    QVERIFY(!CollectPlayers(ws, reporter));
    // Both messages are recorded in the order the checks failed, the first keeping its \n\r\n\r
    // breaks exactly.
    QCOMPARE(reporter.infos,
             (QStringList{QStringLiteral("You must select one or more planet information files to access one of these "
                                         "options:\n\r\n\rEdit player data and Sniff >>."),
                          QStringLiteral("You must select a universe definition file for your game.")}));
}

// Eighteen owners for sixteen player slots: Race1 to Race16 fill slots 1 to 16, and the two left
// over are named together in one information message while the call still succeeds.
void SessionTest::collectPlayersBeyondSixteenRaces()
{
    QTemporaryDir dir;
    QStringList owners;
    for (int i = 1; i <= 18; ++i)
        owners << QStringLiteral("Race%1").arg(i);
    writeFile(dir.filePath("a.p1"), reportWithOwners(owners));
    Workspace ws;
    ws.setSniffFiles(dir.filePath("a.p1"));
    ws.MapFile = QStringLiteral("x.map");
    RecordingReporter reporter;
    QVERIFY(CollectPlayers(ws, reporter));
    QCOMPARE(ws.Players[16].Name, QStringLiteral("Race16"));
    QCOMPARE(reporter.infos, QStringList{QStringLiteral("There is no free player slot left for: Race17, Race18.")});
}

void SessionTest::collectPlayersUnreadableFile()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a.p1"), reportWithOwners({"Alpha"}));
    Workspace ws;
    // The second file is never written, so it does not exist.
    ws.setSniffFiles(dir.filePath("a.p1") + "," + dir.filePath("missing.p2"));
    ws.MapFile = QStringLiteral("x.map");
    RecordingReporter reporter;
    // A missing file throws rather than returning false, and owners already taken from the first
    // file stay in their slots.
    QVERIFY_THROWS_EXCEPTION(EFileError, CollectPlayers(ws, reporter));
    QCOMPARE(ws.Players[1].Name, QStringLiteral("Alpha"));
}

void SessionTest::collectPlayersReadsOwnersAsTheReportReaderDoes()
{
    // Lines cut right after the owner, with and without the tab, and lines
    // without an owner field.
    QTemporaryDir dir;
    // Three planets named Alpha, Beta and Gamma, which ReadUniverseFile later places in planet
    // slots 1 to 3.
    writeFile(dir.filePath("game.map"), "#\r\n1\t10\t10\tAlpha\r\n2\t20\t20\tBeta\r\n3\t30\t30\tGamma\r\n");
    // Alpha owned by Elves with no trailing tab, Beta owned by Orcs with one, Gamma with no owner
    // field, and Gamma with an empty one; only Elves and Orcs may become races.
    writeFile(dir.filePath("a.p1"), "Planet\tOwner\r\nAlpha\tElves\r\nBeta\tOrcs\t\r\nGamma\r\nGamma\t\r\n");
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
    QCOMPARE(reporter.errors, QStringList());
    QCOMPARE(ws.Planets[1].Owner, QStringLiteral("Elves"));
    QCOMPARE(ws.Planets[2].Owner, QStringLiteral("Orcs"));
    // Gamma's lines name no owner, so planet 3 reads as unoccupied and not as a race.
    QCOMPARE(ws.Planets[3].Owner, UnoccupiedName);
}

void SessionTest::settingsStoreKeepsKindsApart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("store.conf");
    {
        // The inner block ends the first store before the second opens the same file, so the reads
        // below go through the file and not through the first object.
        SettingsStore store(file);
        // A key never written reads as empty text, but reading it as a flag throws.
        QCOMPARE(store.ReadText(QStringLiteral("Never")), QString());
        QVERIFY_THROWS_EXCEPTION(ESettingsStoreError, store.ReadFlag(QStringLiteral("Never")));
        // A backslash, an equals sign and a newline in the value must all come back unchanged.
        store.WriteText(QStringLiteral("LastKVS"), QStringLiteral("C:\\games\\a=b.kvs\nsecond"));
        store.WriteText(QStringLiteral("AsText"), QStringLiteral("1"));
        store.WriteFlag(QStringLiteral("VisibleColumns"), true);
        store.WriteFlag(QStringLiteral("VColumn_Name"), false);
    }
    SettingsStore store(file);
    QCOMPARE(store.ReadText(QStringLiteral("LastKVS")), QStringLiteral("C:\\games\\a=b.kvs\nsecond"));
    QVERIFY(store.ReadFlag(QStringLiteral("VisibleColumns")));
    QVERIFY(!store.ReadFlag(QStringLiteral("VColumn_Name")));
    // A flag stored as text, or a text stored as a flag, is an error.
    QVERIFY_THROWS_EXCEPTION(ESettingsStoreError, store.ReadFlag(QStringLiteral("AsText")));
    QVERIFY_THROWS_EXCEPTION(ESettingsStoreError, store.ReadText(QStringLiteral("VisibleColumns")));
}

void SessionTest::gridSearchSequence()
{
    // Row 0 is the header; the four names fill rows 1 to 4 with slots 1 to 4.
    test::ResultRows grid({QStringLiteral("Planet Name")});
    int slot = 0;
    for (const char *name : {"Canopus", "Deneb", "CASTOR", "Vega"})
        grid.add(++slot, QStringList{QString::fromLatin1(name)});
    GridSearch search;
    QList<int> rows;
    QList<bool> beeps;
    // Three searches for "cA" without reset: matching ignores letter case and each search starts
    // after the last hit, giving Canopus (row 1) and then CASTOR (row 3).
    for (int i = 0; i < 3; ++i) {
        const GridSearch::Hit hit = search.FindNext(grid, QStringLiteral("cA"));
        rows << hit.row;
        beeps << hit.beep;
    }
    // With no further match the hit keeps the last row and sets beep, while a text that no row
    // starts with gives -1, as "ega" shows below.
    QCOMPARE(rows, (QList<int>{1, 3, 3}));
    QCOMPARE(beeps, (QList<bool>{false, false, true}));
    // The header row takes part; a substring is no match.
    QCOMPARE(search.FindNext(grid, QStringLiteral("planet")).row, 0);
    QCOMPARE(search.FindNext(grid, QStringLiteral("ega")).row, -1);
    search.reset();
    // After reset the search starts from the top again, so "ca" finds Canopus in row 1.
    QCOMPARE(search.FindNext(grid, QStringLiteral("ca")).row, 1);
}

QTEST_GUILESS_MAIN(SessionTest)
#include "SessionTest.moc"
