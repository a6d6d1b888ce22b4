/*
 * Tests RunSniff, which reads the universe file and every listed planet report of a workspace,
 * merges the report lines into the workspace's planets, and returns a SniffResult of header texts
 * and one row of cells, colours and classes per reported planet. Before each test, init writes the
 * fixtures into a temporary folder and loads a fresh workspace from the settings fixture. The
 * helper run wraps RunSniff and checks that every progress begin got its end. The tests cover the
 * pre-checks and their order, the merge rules, the column layout, cell texts and colours, runs
 * that stop part way through the merge, and progress steps.
 */
#include "CellColors.h"
#include "CommaList.h"
#include "SettingsFile.h"
#include "Sniff.h"
#include "TestSupport.h"
#include "Text.h"
#include "Values.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace korvane;
using namespace korvane::testing;

namespace {

// A small game: six planets, reports from the Elves (player 3, the current
// race) and the Orcs (player 2), the Orcs and Dwarves (5) compared, the
// Trolls (7) shown but with unknown ranges, the Goblins (8) not shown.
const QByteArray Universe = crlfLines({"#Zenthra! universe", "1\t100\t100\tAlpha", "2\t103\t104\tBeta",
                                       "3\t200\t50\tGamma", "4\t10\t10\tDelta", "5\t50\t60\tEpsilon",
                                       "6\t70\t80\tZeta"});

// Read as player 3's report because of its ".p3" extension. Field 5 becomes the population cell
// and field 6 the S. Value cell, so Alpha's row shows "12,345" and "100%". Gamma's line here loses
// to the Orcs' line.
const QByteArray ElvesReport = crlfLines({
    ReportHeader,
    ReportLine("Alpha", "Elves").age(0).set(5, "12345").set(6, "100%").env("1.04g", degrees(-48), mR(45))
        .orig("0.50g", degrees(0), mR(45)),
    ReportLine("Beta", "").age(1).env("1.00g", degrees(0), mR(25)).orig("1.00g", degrees(0), mR(25)),
    ReportLine("Gamma", "Orcs").age(0).set(6, "12%").env("1.00g", degrees(0), mR(25)),
});

const QByteArray OrcsReport = crlfLines({
    ReportHeader,
    // Same age as the Elves' line, but the Orcs own Gamma: theirs wins.
    ReportLine("Gamma", "Orcs").age(0).set(5, "5000").set(6, "33%").env("", degrees(100), mR(30))
        .orig("", degrees(100), mR(30)),
    ReportLine("Delta", "Orcs").age(3).set(5, "1000000").set(6, "5%").env("1.00g", degrees(0), mR(25)),
    ReportLine("Zeta", "Dwarves").age(2).env("1.00g", degrees(0), mR(25)).orig("1.00g", degrees(0), mR(25)),
    // Older than the Elves' own line: skipped.
    ReportLine("Alpha", "Elves").age(5).set(5, "1"),
});

// Races 2 and 5 are shown with known hab ranges, so they are the compared races. Race 7 is shown
// but its hab range is unknown, and race 8 is not shown, so neither gets columns. PShow3=0 is set
// although race 3 is current, so the run must switch it on itself. The quoted name in SniffFiles
// checks that a comma list may hold a name with a space.
const QByteArray Settings = crlfLines({
    "NewKVS=1",
    "SniffFiles=elves.p3,\"orc reports.p2\"",
    "MapFile=game.map",
    "curPlayer=3",
    "PName0=<Unoccupied>", "PBColor0=12345", "PFColor0=255", "PRelation0=3",
    "PName2=Orcs", "PBColor2=8388608", "PFColor2=16777215", "PRelation2=2", "PShow2=1", "PHabUnknown2=0",
    "PGrav_Left2=0", "PGrav_Width2=50", "PGrav_Immune2=1", "PTemp_Left2=0", "PTemp_Width2=100",
    "PRad_Left2=0", "PRad_Width2=100",
    "PName3=Elves", "PBColor3=65280", "PFColor3=0", "PRelation3=0", "PHWName3=Alpha", "PHWId3=1", "PShow3=0",
    "PHabUnknown3=0", "PGrav_Left3=25", "PGrav_Width3=50", "PTemp_Left3=20", "PTemp_Width3=60",
    "PRad_Left3=10", "PRad_Width3=31", "PRad_Terraform3=5",
    "PName5=Dwarves", "PBColor5=255", "PFColor5=16777215", "PRelation5=1", "PHWId5=6", "PShow5=1",
    "PHabUnknown5=0", "PGrav_Left5=0", "PGrav_Width5=10", "PTemp_Left5=0", "PTemp_Width5=10",
    "PRad_Left5=0", "PRad_Width5=10",
    "PName7=Trolls", "PBColor7=0", "PFColor7=16777215", "PRelation7=2", "PShow7=1", "PHabUnknown7=1",
    "PName8=Goblins", "PBColor8=0", "PFColor8=0", "PRelation8=2", "PShow8=0", "PHabUnknown8=0",
});

// The first member matches the race's PFColor and the second its PBColor: the Elves' PFColor3=0
// and PBColor3=65280 give {0, 65280}.
const TCellColor ElvesCell{0, 65280};
const TCellColor OrcsCell{16777215, 8388608};
const TCellColor DwarvesCell{16777215, 255};

// Black on white everywhere but in the given columns.
QList<TCellColor> colorsWith(const QList<std::pair<int, TCellColor>> &set)
{
    // ColorColumns entries, each PlainCell. It must reach past column 19 because the rows below
    // index up to there.
    QList<TCellColor> colors(ColorColumns, PlainCell);
    // A column named twice takes its last colour.
    for (const auto &[column, color] : set)
        colors[column] = color;
    return colors;
}

} // namespace

// The four members hold each test's state. init resets all of them, so no test sees another's
// merged planets or messages.
class SniffTest : public QObject {
    Q_OBJECT

private slots:
    // A fixed separator makes population cells such as "12,345" the same whatever the machine's
    // locale.
    void initTestCase();
    void init();

    void checks_data();
    void checks();
    void checksInOrder();
    void universeUnreadable();

    void headersWithComparedRaces();
    void headersWithoutComparedRaces();
    void currentRaceShowSet();
    void rowsOfReportedPlanetsInSlotOrder();
    void rowTexts_data();
    void rowTexts();
    void rowColors_data();
    void rowColors();
    void currentRaceDistancesStoredInPlanets();
    void distanceUnknownWithoutHomeworld_data();
    void distanceUnknownWithoutHomeworld();
    void headerOnlyReports();
    void fifteenComparedRacesAllColoured();
    void absolutePathsAndAnyCurrentFolder();
    void unreadableExtensionGoesOn();
    void unknownOwnerEndsTheRun();
    void conversionErrorEndsTheRun();
    void conversionErrorInALineThatWinsOnlyForAWhile_data();
    void conversionErrorInALineThatWinsOnlyForAWhile();
    void malformedNumberInASkippedLineIsNotRead();
    void faultInALaterReportStopsThere_data();
    void faultInALaterReportStopsThere();
    void progress();
    void secondRunGivesTheSameResult();
    void slotsBeyondAShorterUniverseKeepTheirReports();
    void extremeSettingsValues();
    void resultRowsCarryTheRulesNumbers_data();
    void resultRowsCarryTheRulesNumbers();
    void resultRowColoursFollowTheirClasses();

private:
    bool run();
    const SniffResult::Row *rowOf(int slot) const;

    QTemporaryDir m_dir;
    Workspace m_ws;
    RecordingReporter m_reporter;
    SniffResult m_result;
};

void SniffTest::initTestCase()
{
    setThousandsSeparator(QStringLiteral(","));
}

// The fixtures are rewritten before every test, so a test that overwrites a report or the map
// leaves the next test unaffected.
void SniffTest::init()
{
    writeFixture(m_dir.path(), QStringLiteral("game.map"), Universe);
    writeFixture(m_dir.path(), QStringLiteral("elves.p3"), ElvesReport);
    writeFixture(m_dir.path(), QStringLiteral("orc reports.p2"), OrcsReport);
    const QString kvs = writeFixture(m_dir.path(), QStringLiteral("game.kvs"), Settings);
    m_ws = Workspace();
    m_reporter = RecordingReporter();
    m_result = SniffResult();
    // If the settings cannot be loaded, the test fails here before its body runs.
    QVERIFY(LoadSettings(m_ws, kvs, m_reporter));
    // Clears LoadSettings' own messages, so a test counts only what RunSniff reports.
    m_reporter = RecordingReporter();
}

bool SniffTest::run()
{
    const bool ok = RunSniff(m_ws, m_reporter, m_result);
    // QCOMPARE ends a failing check with a plain return, which does not compile in a function that
    // returns bool. Wrapping it in a void lambda records the failure, and run still returns
    // RunSniff's result.
    [&] { QCOMPARE(m_reporter.ends, m_reporter.begins); }();
    return ok;
}

// Finds a row by a linear search over the result. It returns nullptr for a planet without a row,
// and is checked against SniffResult::rowOf below.
const SniffResult::Row *SniffTest::rowOf(int slot) const
{
    for (const SniffResult::Row &row : m_result.rows)
        if (row.slot == slot)
            return &row;
    return nullptr;
}

// Each row breaks one setting so that exactly one pre-check fails. 17 is a current player beyond
// the player slots.
void SniffTest::checks_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");

    QTest::newRow("no report files") << "reports" << "You must select at least one planet information file.";
    QTest::newRow("no current race") << "current" << "One race must be selected as \"Current race\" in Edit|Player data.";
    QTest::newRow("current race outside the slots") << "current17"
                                                    << "One race must be selected as \"Current race\" in Edit|Player data.";
    QTest::newRow("current race hab unknown") << "habUnknown"
                                              << "You must enter the hab range for your current race in Edit|Player data.";
    QTest::newRow("no universe file") << "universe" << "You must select a universe definition file for your game.";
}

// Besides the single Information message, nothing was indexed, the current race's Show flag is
// still off, and there are no rows. These pre-checks run before any file is read.
void SniffTest::checks()
{
    QFETCH(QString, change);
    QFETCH(QString, message);

    if (change == QLatin1String("reports"))
        m_ws.setSniffFiles(QString());
    else if (change == QLatin1String("current"))
        m_ws.curPlayer = -1;
    else if (change == QLatin1String("current17"))
        m_ws.curPlayer = 17;
    else if (change == QLatin1String("habUnknown"))
        m_ws.Players[3].HabUnknown = true;
    else
        m_ws.MapFile.clear();

    QVERIFY(!run());
    QCOMPARE(m_reporter.messages.size(), 1);
    QCOMPARE(m_reporter.messages[0].kind, RecordingReporter::Kind::Information);
    QCOMPARE(m_reporter.messages[0].text, message);
    QVERIFY(m_ws.PlanetIndex.empty()); // nothing read
    QVERIFY(!m_ws.Players[3].Show);
    QVERIFY(m_result.rows.empty());
}

// Each step adds one more fault and expects only the newly added, earlier check to speak. From the
// three runs, the order is: report files, then current race, then hab range, then the universe
// file. Each failing run adds exactly one message, three in all.
void SniffTest::checksInOrder()
{
    m_ws.MapFile.clear();
    m_ws.Players[3].HabUnknown = true;
    QVERIFY(!run());
    QCOMPARE(m_reporter.texts(),
             QStringList{"You must enter the hab range for your current race in Edit|Player data."});

    m_ws.curPlayer = -1;
    QVERIFY(!run());
    QCOMPARE(m_reporter.texts().last(),
             QStringLiteral("One race must be selected as \"Current race\" in Edit|Player data."));

    m_ws.setSniffFiles(QString());
    QVERIFY(!run());
    QCOMPARE(m_reporter.texts().last(), QStringLiteral("You must select at least one planet information file."));
    QCOMPARE(m_reporter.messages.size(), 3);
}

// The message has a fixed prefix and ends with the file name. Show is still off and Alpha is
// unmarked, so the universe is read before the current race is shown and before any report is
// merged.
void SniffTest::universeUnreadable()
{
    m_ws.MapFile = QStringLiteral("missing.map");
    QVERIFY(!run());
    QCOMPARE(m_reporter.messages.size(), 1);
    QVERIFY(m_reporter.messages[0].text.startsWith(QStringLiteral("Error reading Map file: ")));
    QVERIFY(m_reporter.messages[0].text.endsWith(QStringLiteral("missing.map")));
    QVERIFY(!m_ws.Players[3].Show);
    QVERIFY(!m_ws.Planets[1].HasReport);
}

// Columns 0 to 13 are fixed. Then come one "All" column for the current race and one per compared
// race, and the same again for "All/O". With two compared races that is 14 + 3 + 3 = 20, colAll =
// 14 and colAllO = 14 + 3 = 17. Compared races are listed in slot order.
void SniffTest::headersWithComparedRaces()
{
    QVERIFY(run());
    QCOMPARE(m_result.headers,
             (QStringList{"Planet Name", "Owner      ", "Grav", "Temp", "Rad ", "Grav/O", "Temp/O", "Rad/O", "Source",
                          "Age", "S. Value", "Population", "Distance", " HW ", "All (3)", "All (2)", "All (5)",
                          "All/O (3)", "All/O (2)", "All/O (5)"}));
    QCOMPARE(m_result.columnCount(), 20);
    QCOMPARE(m_result.layout.colAll, 14);
    QCOMPARE(m_result.layout.colAllO, 17);
    QCOMPARE(m_result.comparedRaces, (std::vector<int>{2, 5}));
    QCOMPARE(ComparedRaces(m_ws), (std::vector<int>{2, 5}));
}

// Hiding race 2 and making race 5's range unknown leaves no compared race, so 14 + 1 + 1 = 16
// columns. Alpha's All/O then sits in column 15.
void SniffTest::headersWithoutComparedRaces()
{
    m_ws.Players[2].Show = false;
    m_ws.Players[5].HabUnknown = true;
    QVERIFY(run());
    QCOMPARE(m_result.columnCount(), 16);
    QCOMPARE(m_result.headers.mid(14), (QStringList{"All (3)", "All/O (3)"}));
    QCOMPARE(m_result.layout.colAll, 14);
    QCOMPARE(m_result.layout.colAllO, 15);
    QCOMPARE(rowOf(1)->cells.mid(14), (QStringList{"33", "45"}));
    QCOMPARE(m_ws.Planets[1].CellColors[15], YellowCell);
}

// The run sets Show for the current race only. The Goblins' flag stays off.
void SniffTest::currentRaceShowSet()
{
    QVERIFY(!m_ws.Players[3].Show);
    QVERIFY(run());
    QVERIFY(m_ws.Players[3].Show);
    QVERIFY(!m_ws.Players[8].Show);
}

// Epsilon (slot 5) is in no report, so it gets no row and is not counted. The other five come out
// in slot order, each with as many cells as there are headers.
void SniffTest::rowsOfReportedPlanetsInSlotOrder()
{
    QVERIFY(run());
    QVERIFY(m_reporter.messages.isEmpty());
    std::vector<int> order;
    for (const SniffResult::Row &row : m_result.rows) {
        order.push_back(row.slot);
        QCOMPARE(row.cells.size(), m_result.columnCount());
    }
    QCOMPARE(order, (std::vector<int>{1, 2, 3, 4, 6}));
    QCOMPARE(m_ws.ReportedCount, 5);
    QVERIFY(!m_ws.Planets[5].HasReport);
}

// Distances are clicks from the current race's centres. Elves' radiation centre: 10 + 31 / 2 = 25,
// so Alpha's 45 mR is 20 off. Its All sum is 1 + 12 + 20 = 33 and its All/O sum 25 + 0 + 20 = 45.
// The Distance column is straight-line from the Elves' homeworld Alpha at (100, 100): Beta at
// (103, 104) is 5.00 and Gamma at (200, 50) is sqrt(100² + 50²) = 111.80. A zero distance shows
// "+++" in the per-factor cells but "0" in the All cells.
void SniffTest::rowTexts_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("Alpha: worked example, own homeworld")
        << 1 << QStringList{"Alpha", "Elves", "1", "12", "20", "25", "+++", "20", "3", "0", "100%", "12,345", "0.00",
                            "Yes", "33", "17", "119", "45", "5", "105"};
    QTest::newRow("Beta: unoccupied, at the centre")
        << 2 << QStringList{"Beta", "<Unoccupied>", "+++", "+++", "+++", "+++", "+++", "+++", "3", "1", "???", "0",
                            "5.00", "No", "0", "25", "110", "0", "25", "110"};
    QTest::newRow("Gamma: owner's report, gravity unknown")
        << 3 << QStringList{"Gamma", "Orcs", "???", "25", "5", "???", "25", "5", "2", "0", "33%", "5,000", "111.80",
                            "No", "???", "45", "???", "???", "45", "???"};
    QTest::newRow("Delta: original values missing")
        << 4 << QStringList{"Delta", "Orcs", "+++", "+++", "+++", "???", "???", "???", "2", "3", "5%", "1,000,000",
                            "127.28", "No", "0", "25", "110", "???", "???", "???"};
    // "Yes" because Zeta is race 5's HWId, not the current race's homeworld. The age 2 and source
    // 2 come from the Orcs' line.
    QTest::newRow("Zeta: another race's homeworld")
        << 6 << QStringList{"Zeta", "Dwarves", "+++", "+++", "+++", "+++", "+++", "+++", "2", "2", "???", "0", "36.06",
                            "Yes", "0", "25", "110", "0", "25", "110"};
}

void SniffTest::rowTexts()
{
    QFETCH(int, slot);
    QFETCH(QStringList, cells);
    QVERIFY(run());
    const SniffResult::Row *row = rowOf(slot);
    QVERIFY(row);
    QCOMPARE(row->cells, cells);
}

void SniffTest::rowColors_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<TCellColor>>("colors");

    // Alpha's All is yellow, the worst of its green, green and yellow parts. Rival sums are set
    // against the current race's 33: the Orcs' 17 is lower and silver, the Dwarves' 119 higher and
    // gray.
    QTest::newRow("Alpha: radiation within terraforming, others compared")
        << 1 << colorsWith({{colOwner, ElvesCell}, {colGrav, GreenCell}, {colTemp, GreenCell}, {colRad, YellowCell},
                           {colGravO, GreenCell}, {colTempO, GreenCell}, {colRadO, YellowCell}, {colSource, ElvesCell},
                           {14, YellowCell}, {15, SilverCell}, {16, GrayCell},
                           {17, YellowCell}, {18, SilverCell}, {19, GrayCell}});
    // Slot 0's colours are not used for unowned planets.
    QTest::newRow("Beta: unoccupied owner stays black on white")
        << 2 << colorsWith({{colGrav, GreenCell}, {colTemp, GreenCell}, {colRad, GreenCell}, {colGravO, GreenCell},
                           {colTempO, GreenCell}, {colRadO, GreenCell}, {colSource, ElvesCell},
                           {14, GreenCell}, {15, GrayCell}, {16, GrayCell},
                           {17, GreenCell}, {18, GrayCell}, {19, GrayCell}});
    // The current race's sums are unknown here. The Orcs' known 45 gets silver, while the Dwarves'
    // unknown sum counts as equal and gets yellow.
    QTest::newRow("Gamma: unknown gravity is black, unknown sums equal")
        << 3 << colorsWith({{colOwner, OrcsCell}, {colGrav, BlackCell}, {colTemp, GreenCell}, {colRad, GreenCell},
                           {colGravO, BlackCell}, {colTempO, GreenCell}, {colRadO, GreenCell}, {colSource, OrcsCell},
                           {14, BlackCell}, {15, SilverCell}, {16, YellowCell},
                           {17, BlackCell}, {18, SilverCell}, {19, YellowCell}});
    // With the originals missing, the current race's All/O is black. Both rivals' All/O sums are
    // unknown too, so they count as equal and get yellow.
    QTest::newRow("Delta: unknown originals")
        << 4 << colorsWith({{colOwner, OrcsCell}, {colGrav, GreenCell}, {colTemp, GreenCell}, {colRad, GreenCell},
                           {colGravO, BlackCell}, {colTempO, BlackCell}, {colRadO, BlackCell}, {colSource, OrcsCell},
                           {14, GreenCell}, {15, GrayCell}, {16, GrayCell},
                           {17, BlackCell}, {18, YellowCell}, {19, YellowCell}});
    // The owner cell takes the Dwarves' colours, and the source cell takes the colours of the
    // Orcs, who reported the planet.
    QTest::newRow("Zeta: owner's colours, reporter's source colours")
        << 6 << colorsWith({{colOwner, DwarvesCell}, {colGrav, GreenCell}, {colTemp, GreenCell}, {colRad, GreenCell},
                           {colGravO, GreenCell}, {colTempO, GreenCell}, {colRadO, GreenCell}, {colSource, OrcsCell},
                           {14, GreenCell}, {15, GrayCell}, {16, GrayCell},
                           {17, GreenCell}, {18, GrayCell}, {19, GrayCell}});
}

// The planet's colour list may be longer than ColorColumns. Only its first ColorColumns entries
// are compared.
void SniffTest::rowColors()
{
    QFETCH(int, slot);
    QFETCH(QList<TCellColor>, colors);
    QVERIFY(run());
    const auto &cellColors = m_ws.Planets[slot].CellColors;
    QVERIFY(cellColors.size() >= ColorColumns);
    QCOMPARE(cellColors.mid(0, ColorColumns), colors);
}

// The current race's six distances are also written back into the planet table: Alpha's are 1, 12,
// 20 for the current values and 25, 0, 20 for the originals. Gamma's unknown gravity is stored as
// Unknown.
void SniffTest::currentRaceDistancesStoredInPlanets()
{
    QVERIFY(run());
    const TPlanet &alpha = m_ws.Planets[1];
    QCOMPARE((QList<qint64>{alpha.GravDist, alpha.TempDist, alpha.RadDist, alpha.GravDistOrig, alpha.TempDistOrig,
                            alpha.RadDistOrig}),
             (QList<qint64>{1, 12, 20, 25, 0, 20}));
    const TPlanet &gamma = m_ws.Planets[3];
    QCOMPARE(gamma.GravDist, qint64(Unknown));
    QCOMPARE(gamma.TempDist, qint64(25));
}

// No usable homeworld: no id, slot 0, slot 7 past the six-planet universe, and 5000 past the
// planet table.
void SniffTest::distanceUnknownWithoutHomeworld_data()
{
    QTest::addColumn<int>("hwId");
    QTest::newRow("no homeworld") << -1;
    QTest::newRow("homeworld slot 0") << 0;
    QTest::newRow("beyond the universe") << 7;
    QTest::newRow("beyond the table") << 5000;
}

void SniffTest::distanceUnknownWithoutHomeworld()
{
    QFETCH(int, hwId);
    m_ws.Players[3].HWId = hwId;
    QVERIFY(run());
    for (const SniffResult::Row &row : m_result.rows)
        QCOMPARE(row.cells[colDist], QStringLiteral("???"));
    QCOMPARE(rowOf(1)->cells[colHW], QStringLiteral("No"));
}

// The Elves' header ends with a line break and the Orcs' header does not. Both count as empty
// reports, and the column layout is built in full anyway.
void SniffTest::headerOnlyReports()
{
    writeFixture(m_dir.path(), QStringLiteral("elves.p3"), ReportHeader + "\r\n");
    writeFixture(m_dir.path(), QStringLiteral("orc reports.p2"), ReportHeader);
    QVERIFY(run());
    QVERIFY(m_reporter.messages.isEmpty());
    QVERIFY(m_result.rows.empty());
    QCOMPARE(m_ws.ReportedCount, 0);
    QCOMPARE(m_result.columnCount(), 20);
}

// Every slot from 1 to MaxPlayers is shown with a known range and race 1 is current, so the other
// 15 are all compared. That gives 14 + 2 × (1 + 15) = 46 columns, with All/O starting at 14 + 16 =
// 30.
void SniffTest::fifteenComparedRacesAllColoured()
{
    QByteArrayList report{ReportHeader};
    QByteArrayList kvs{"NewKVS=1", "SniffFiles=all.p1", "MapFile=game.map", "curPlayer=1"};
    for (int n = 1; n <= MaxPlayers; ++n) {
        const QByteArray s = QByteArray::number(n);
        kvs << "PName" + s + "=Race" + s << "PBColor" + s + "=" + s << "PFColor" + s + "=0" << "PRelation" + s + "=1"
            << "PShow" + s + "=1" << "PHabUnknown" + s + "=0" << "PTemp_Left" + s + "=" + QByteArray::number(n * 4);
    }
    // Planet 1 at 0 degrees C (click 50); race n's temperature centre is 4n + 30.
    report << ReportLine("Alpha", "Race16").env("1.00g", degrees(0), mR(50)).orig("1.00g", degrees(0), mR(50));
    writeFixture(m_dir.path(), QStringLiteral("all.p1"), crlfLines(report));
    const QString path = writeFixture(m_dir.path(), QStringLiteral("all.kvs"), crlfLines(kvs));
    m_ws = Workspace();
    // The freshly built settings replace the fixture's workspace entirely.
    QVERIFY(LoadSettings(m_ws, path, m_reporter));

    QVERIFY(run());
    QCOMPARE(m_result.columnCount(), 16 + 2 * 15);
    QCOMPARE(m_result.layout.colAllO, 30);
    QCOMPARE(m_result.headers[15], QStringLiteral("All (2)"));
    QCOMPARE(m_result.headers[29], QStringLiteral("All (16)"));
    QCOMPARE(m_result.headers[30], QStringLiteral("All/O (1)"));
    QCOMPARE(m_result.headers[45], QStringLiteral("All/O (16)"));

    // Race 1: temperature centre 34, 16 clicks off. Race n: |50 - (4n + 30)|.
    const SniffResult::Row &row = m_result.rows.at(0);
    const auto &colors = m_ws.Planets[1].CellColors;
    QVERIFY(colors.size() >= 46);
    QCOMPARE(row.cells[14], QStringLiteral("16"));
    for (int k = 1; k <= 15; ++k) {
        const int n = k + 1;
        // Worked values: race 5's centre is 50, so 0 and silver. Race 9's is 66, so 16, equal to
        // race 1's, and yellow. Race 16's is 94, so 44 and gray.
        const int all = std::abs(50 - (4 * n + 30));
        const TCellColor expected = all < 16 ? SilverCell : all == 16 ? YellowCell : GrayCell;
        QCOMPARE(row.cells[14 + k], QString::number(all));
        QCOMPARE(row.cells[30 + k], QString::number(all));
        QCOMPARE(colors[14 + k], expected);
        QCOMPARE(colors[30 + k], expected);
    }
    // The owner cell takes Race16's PFColor 0 and PBColor 16.
    QCOMPARE(colors[colOwner], (TCellColor{0, 16}));
}

void SniffTest::absolutePathsAndAnyCurrentFolder()
{
    // Relative paths already resolve against the workspace's folder; run
    // from some other folder, and with absolute paths too.
    QTemporaryDir elsewhere;
    // Runs from another current folder. The relative names in the workspace must still resolve, so
    // they cannot depend on the process's current folder.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const bool relativeOk = RunSniff(m_ws, m_reporter, m_result);
    const int relativeRows = int(m_result.rows.size());

    m_ws.setSniffFiles(formatCommaList({m_dir.filePath(QStringLiteral("elves.p3")),
                                        m_dir.filePath(QStringLiteral("orc reports.p2"))}));
    // Absolute names with a BaseDir that holds no fixtures: the names must be used as they stand.
    m_ws.MapFile = m_dir.filePath(QStringLiteral("game.map"));
    m_ws.BaseDir = elsewhere.path();
    const bool absoluteOk = RunSniff(m_ws, m_reporter, m_result);
    // The folder is restored before any check, because a failing QVERIFY returns at once and would
    // leave later tests in the wrong folder.
    QDir::setCurrent(previous);

    QVERIFY(m_reporter.messages.isEmpty());
    QVERIFY(relativeOk);
    QCOMPARE(relativeRows, 5);
    QVERIFY(absoluteOk);
    QCOMPARE(int(m_result.rows.size()), 5);
}

void SniffTest::unreadableExtensionGoesOn()
{
    // Without digits after ".p", the reporting player cannot be taken from the extension.
    QFile::rename(m_dir.filePath(QStringLiteral("orc reports.p2")), m_dir.filePath(QStringLiteral("orc reports.p")));
    m_ws.setSniffFiles(QStringLiteral("elves.p3,\"orc reports.p\""));
    // The run still succeeds. The information message contains MessageBreak between its two
    // halves.
    QVERIFY(run());
    QCOMPARE(m_reporter.informationTexts(),
             QStringList{QStringLiteral("Unable to extract source player from extension of \"orc reports.p")
                         + MessageBreak + QStringLiteral("\". Assuming current player as source of this .pXX.")});
    // Read as the current race's report: Gamma (owned by the Orcs) keeps the
    // Elves' line, Delta is taken with source 3.
    QCOMPARE(rowOf(3)->cells[colSource], QStringLiteral("3"));
    QCOMPARE(rowOf(3)->cells[colSValue], QStringLiteral("12%"));
    QCOMPARE(rowOf(4)->cells[colSource], QStringLiteral("3"));
}

// The second line's owner names no player, so the run stops there with an Error message. The lines
// after it are not merged.
void SniffTest::unknownOwnerEndsTheRun()
{
    writeFixture(m_dir.path(), QStringLiteral("orc reports.p2"),
                 crlfLines({ReportHeader, ReportLine("Delta", "Orcs").age(3), ReportLine("Zeta", "Giants"),
                            ReportLine("Epsilon", "Orcs")}));
    QVERIFY(!run());
    QCOMPARE(m_reporter.messages.size(), 1);
    QCOMPARE(m_reporter.messages[0].kind, RecordingReporter::Kind::Error);
    QVERIFY(m_reporter.messages[0].text.startsWith(QStringLiteral("Owner of planet Zeta unknown: \"Giants\".")));
    QVERIFY(m_result.rows.empty());
    // Progress had begun before the fault, so the begin and end counts checked in run are not
    // vacuous.
    QVERIFY(m_reporter.begins > 0);
    // Merged so far: the whole first report and the line before the bad one.
    QVERIFY(m_ws.Planets[1].HasReport);
    // The rewritten Orcs report has no Gamma line, so Gamma keeps the Elves' source.
    QCOMPARE(m_ws.Planets[3].Source, 3);
    QVERIFY(m_ws.Planets[4].HasReport);
    QVERIFY(!m_ws.Planets[5].HasReport);
    QVERIFY(!m_ws.Planets[6].HasReport);
}

// A malformed age escapes RunSniff as an EConvertError, not as a message. The matching begin and
// end counts show that progress is closed on this path too.
void SniffTest::conversionErrorEndsTheRun()
{
    writeFixture(m_dir.path(), QStringLiteral("orc reports.p2"),
                 crlfLines({ReportHeader, ReportLine("Delta", "Orcs").age(3), ReportLine("Zeta", "Orcs").set(4, "old")}));
    try {
        RunSniff(m_ws, m_reporter, m_result);
        QFAIL("no EConvertError");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), QStringLiteral("'old' is not a valid integer value"));
    }
    QCOMPARE(m_reporter.ends, m_reporter.begins);
    QVERIFY(m_ws.Planets[4].HasReport);
    QVERIFY(!m_ws.Planets[6].HasReport);

    // A report file that vanished ends the run the same way.
    QFile::remove(m_dir.filePath(QStringLiteral("orc reports.p2")));
    // A listed report that no longer exists throws EFileError, again with progress closed.
    QVERIFY_THROWS_EXCEPTION(EFileError, RunSniff(m_ws, m_reporter, m_result));
    QCOMPARE(m_reporter.ends, m_reporter.begins);
}

// The field number is the report column overwritten in the Elves' second Beta line. The message
// quotes only the number part: "1,5g" gives "1,5", and "-mR" gives "-". 2147483648 is rejected
// because it is one past the int range.
void SniffTest::conversionErrorInALineThatWinsOnlyForAWhile_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("mines") << 8 << QByteArray("lots") << "'lots' is not a valid integer value";
    QTest::newRow("out of range") << 11 << QByteArray("2147483648") << "'2147483648' is not a valid integer value";
    QTest::newRow("gravity") << 21 << QByteArray("1,5g") << "'1,5' is not a valid floating point value";
    QTest::newRow("radiation") << 23 << QByteArray("-mR") << "'-' is not a valid integer value";
    QTest::newRow("last field") << 36 << QByteArray("x") << "'x' is not a valid integer value";
}

// Fields are stored one by one as they are converted, so those before the bad field take the new
// line's values and those from it on keep the older line's. With field 21 bad, for example,
// Factories is 3 (field 9 was read), Mines is 0, gravity stays 3.00 from the first line, and
// GateMass stays 42.
void SniffTest::conversionErrorInALineThatWinsOnlyForAWhile()
{
    // The Elves' second Beta line wins when read, though the Orcs' younger
    // one would replace it: its malformed number still ends the run, there.
    QFETCH(int, field);
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    writeFixture(m_dir.path(), QStringLiteral("elves.p3"),
                 crlfLines({ReportHeader,
                            ReportLine("Alpha", "Elves").age(0).set(7, "Mines").set(8, "12").env("1.04g", degrees(-48), mR(45)),
                            ReportLine("Beta", "").age(4).set(8, "41").set(35, "42").env("3.00g", "", ""),
                            ReportLine("Beta", "").age(2).set(7, "Bad queue").set(9, "3")
                                .env("2.00g", degrees(8), mR(9)).set(field, text),
                            ReportLine("Gamma", "Orcs").age(0).set(8, "5")}));
    writeFixture(m_dir.path(), QStringLiteral("orc reports.p2"),
                 crlfLines({ReportHeader, ReportLine("Beta", "").age(0).set(8, "77").env("1.00g", degrees(0), mR(25))}));
    try {
        RunSniff(m_ws, m_reporter, m_result);
        QFAIL("no EConvertError");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), message);
    }
    QCOMPARE(m_reporter.ends, m_reporter.begins);
    QVERIFY(m_result.rows.empty());

    // Merged so far: Alpha whole, Beta's first line, and its second up to
    // the malformed field.
    const TPlanet &alpha = m_ws.Planets[1];
    QCOMPARE(alpha.Queue, QStringLiteral("Mines"));
    QCOMPARE(alpha.Mines, 12);
    QCOMPARE(alpha.Grav, 1.04);
    QCOMPARE(alpha.Rad, 45);
    const TPlanet &beta = m_ws.Planets[2];
    QCOMPARE(beta.Age, 2);
    QCOMPARE(beta.Source, 3);
    QCOMPARE(beta.Queue, QStringLiteral("Bad queue"));
    QCOMPARE(beta.Factories, field > 9 ? 3 : 0);
    QCOMPARE(beta.Mines, field == 8 ? 41 : 0);
    QCOMPARE(beta.Grav, field > 21 ? 2.00 : 3.00);
    QCOMPARE(beta.GateMass, field == 36 ? 0 : 42);
    QVERIFY(!m_ws.Planets[3].HasReport);
}

// Because the line is skipped without being converted, its malformed mines and gravity raise
// nothing. Alpha keeps the Elves' 1.04g.
void SniffTest::malformedNumberInASkippedLineIsNotRead()
{
    // The Orcs' Alpha line is older than the Elves' own: never read.
    writeFixture(m_dir.path(), QStringLiteral("orc reports.p2"),
                 crlfLines({ReportHeader, ReportLine("Alpha", "Elves").age(5).set(8, "lots").set(21, "heavy")}));
    QVERIFY(run());
    QVERIFY(m_reporter.messages.isEmpty());
    QCOMPARE(m_ws.Planets[1].Grav, 1.04);
}

void SniffTest::faultInALaterReportStopsThere_data()
{
    // The third report's second line (or the file itself) is at fault. How
    // the run ends, with what text, and whether the line before (Epsilon,
    // only in this report) was merged; the line after (Zeta, younger than
    // the Orcs' one) never is.
    QTest::addColumn<QByteArray>("badLine"); // "": the file given by fileKind instead
    QTest::addColumn<QString>("fileKind");
    QTest::addColumn<QString>("ending"); // error, information, EConvertError, EFileError
    QTest::addColumn<QString>("message"); // %1: the report's path
    QTest::addColumn<bool>("firstLineMerged");
    QTest::addColumn<bool>("badLineWon"); // merged up to its malformed detail field

    const QString ownerAdvice = QStringLiteral("After adding new .pXX files to the list of planetary information "
                                               "files, always adjust the settings in the Edit|Player data dialog!");
    // The owner is checked first. Epsilon, the line before, is merged, and the Orcs' Delta keeps
    // source 2.
    QTest::newRow("owner unknown") << ReportLine("Delta", "Giants").age(0).bytes() << "" << "error"
                                   << "Owner of planet Delta unknown: \"Giants\"." + MessageBreak + ownerAdvice << true << false;
    // The owner is checked before the age is converted, so the unknown owner is what gets
    // reported.
    QTest::newRow("owner unknown before a malformed age")
        << ReportLine("Delta", "Giants").set(4, "old").bytes() << "" << "error"
        << "Owner of planet Delta unknown: \"Giants\"." + MessageBreak + ownerAdvice << true << false;
    QTest::newRow("age malformed") << ReportLine("Delta", "Orcs").set(4, "old").bytes() << "" << "EConvertError"
                                   << "'old' is not a valid integer value" << true << false;
    QTest::newRow("population malformed") << ReportLine("Delta", "Orcs").age(0).set(5, "lots").bytes() << ""
                                          << "EConvertError" << "'lots' is not a valid integer value" << true << false;
    // The age is converted before the planet is looked up, so the conversion error comes first.
    QTest::newRow("age malformed in a line of no known planet")
        << ReportLine("Nowhere", "Orcs").set(4, "old").bytes() << "" << "EConvertError"
        << "'old' is not a valid integer value" << true << false;
    QTest::newRow("planet not found") << ReportLine("Nowhere", "Orcs").age(0).bytes() << "" << "error"
                                      << "This should not have happened: Planet \"Nowhere\" not found!" << true << false;
    // Age 0 beats the Orcs' age 3, so the line wins and is merged up to field 8. Delta then shows
    // source 5 and age 0.
    QTest::newRow("detail number in a winning line") << ReportLine("Delta", "Orcs").age(0).set(8, "many").bytes()
                                                     << "" << "EConvertError" << "'many' is not a valid integer value"
                                                     << true << true;
    QTest::newRow("file missing") << QByteArray() << "missing" << "EFileError" << "Cannot open file %1" << false << false;
    QTest::newRow("a folder") << QByteArray() << "folder" << "EFileError" << "Cannot open file %1" << false << false;
    // The misspelt first header column makes the file unreadable. That is reported as information,
    // and none of its lines are read.
    QTest::newRow("no report") << QByteArray() << "header" << "information"
                               << "Error reading planet information file: dwarves.p5" + MessageBreak + MessageBreak
            + "Illegal file format."
                               << false << false;
}

// Each data row leaves dwarves.p5 behind in the shared folder, and init does not rewrite it. So
// any file or folder left by the previous row is removed first, and the "missing" row writes
// nothing.
void SniffTest::faultInALaterReportStopsThere()
{
    QFETCH(QByteArray, badLine);
    QFETCH(QString, fileKind);
    QFETCH(QString, ending);
    QFETCH(QString, message);
    QFETCH(bool, firstLineMerged);
    QFETCH(bool, badLineWon);

    const QString path = m_dir.filePath(QStringLiteral("dwarves.p5"));
    QFile::remove(path);
    QDir(path).removeRecursively();
    if (fileKind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (fileKind == QLatin1String("header"))
        writeFixture(path, crlfLines({"Plant Name\tOwner", ReportLine("Epsilon", "Dwarves").age(1)}));
    else if (fileKind.isEmpty())
        writeFixture(path, crlfLines({ReportHeader, ReportLine("Epsilon", "Dwarves").age(1).set(8, "7"), badLine,
                                      ReportLine("Zeta", "Dwarves").age(0).set(8, "9")}));
    // Adds the Dwarves' report as the third, after the two fixture reports.
    m_ws.setSniffFiles(QStringLiteral("elves.p3,\"orc reports.p2\",dwarves.p5"));

    QString ended = QStringLiteral("none");
    QString text;
    try {
        QVERIFY(!RunSniff(m_ws, m_reporter, m_result));
        if (!m_reporter.messages.isEmpty()) {
            const RecordingReporter::Message &last = m_reporter.messages.last();
            ended = last.kind == RecordingReporter::Kind::Error ? QStringLiteral("error") : QStringLiteral("information");
            text = last.text;
        }
    } catch (const EConvertError &e) {
        ended = QStringLiteral("EConvertError");
        text = e.message();
    } catch (const EFileError &e) {
        ended = QStringLiteral("EFileError");
        text = e.message();
    }
    QCOMPARE(ended, ending);
    QCOMPARE(text, message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    QCOMPARE(m_reporter.ends, m_reporter.begins);
    QVERIFY(m_result.rows.empty());

    // The first two reports whole; of the third, the lines before the fault.
    QCOMPARE(m_ws.Planets[1].Source, 3);
    // One step per report line read, skipped lines included: 3 Elves lines, 4 Orcs lines (the
    // older Alpha counts), plus Epsilon when it was merged.
    QCOMPARE(m_reporter.steps, 3 + 4 + (firstLineMerged ? 1 : 0));
    QCOMPARE(m_ws.Planets[4].Source, badLineWon ? 5 : 2);
    QCOMPARE(m_ws.Planets[4].Age, badLineWon ? 0 : 3);
    QCOMPARE(m_ws.Planets[5].HasReport, firstLineMerged);
    QCOMPARE(m_ws.Planets[5].Mines, firstLineMerged ? 7 : 0);
    // Zeta keeps the Orcs' line of age 2, because the Dwarves' younger Zeta line comes after the
    // fault.
    QCOMPARE(m_ws.Planets[6].Source, 2);
    QCOMPARE(m_ws.Planets[6].Age, 2);
}

// One progress run with a label per report, in list order, and a final calculating stage.
void SniffTest::progress()
{
    QVERIFY(run());
    QCOMPARE(m_reporter.begins, 1);
    const QStringList labels = m_reporter.progressLabels;
    const qsizetype reading1 = labels.indexOf(QStringLiteral("Reading: elves.p3"));
    const qsizetype reading2 = labels.indexOf(QStringLiteral("Reading: orc reports.p2"));
    const qsizetype calculating = labels.indexOf(QStringLiteral("Calculating planet values..."));
    QVERIFY(reading1 >= 0);
    QVERIFY(reading2 > reading1);
    QVERIFY(calculating > reading2);
    // The last three maxima are the line counts of the two reports (3 and 4) and the row count
    // (5).
    QCOMPARE(m_reporter.progressMaxima.mid(m_reporter.progressMaxima.size() - 3), (QList<int>{3, 4, 5}));
    QCOMPARE(m_reporter.steps, 3 + 4 + 5); // every report line, then every row
}

// A second run over the same workspace must give the same rows and colours. ReportedCount stays 5
// instead of adding up.
void SniffTest::secondRunGivesTheSameResult()
{
    QVERIFY(run());
    std::vector<QStringList> first;
    for (const SniffResult::Row &row : m_result.rows)
        first.push_back(row.cells);
    const auto firstColors = m_ws.Planets[3].CellColors;

    QVERIFY(run());
    std::vector<QStringList> second;
    for (const SniffResult::Row &row : m_result.rows)
        second.push_back(row.cells);
    QCOMPARE(second, first);
    QCOMPARE(m_ws.ReportedCount, 5);
    QCOMPARE(m_ws.Planets[3].CellColors, firstColors);
}

// The first run marks slots 1 to 6 as reported.
void SniffTest::slotsBeyondAShorterUniverseKeepTheirReports()
{
    QVERIFY(run());
    // The next game's universe has two planets; slots 3 to 6 keep what the
    // last run merged, their report marks included.
    writeFixture(m_dir.path(), QStringLiteral("game.map"), crlfLines({"#", "1\t100\t100\tAlpha", "2\t103\t104\tBeta"}));
    writeFixture(m_dir.path(), QStringLiteral("elves.p3"), crlfLines({ReportHeader, ReportLine("Beta", "Elves").age(0)}));
    m_ws.setSniffFiles(QStringLiteral("elves.p3"));
    QVERIFY(run());
    std::vector<int> order;
    for (const SniffResult::Row &row : m_result.rows)
        order.push_back(row.slot);
    // Slot 1 is inside the new two-planet universe, has no line this time, and loses its row.
    // Slots 3, 4 and 6 lie beyond the universe and keep theirs, so 4 planets are counted.
    QCOMPARE(order, (std::vector<int>{2, 3, 4, 6}));
    QCOMPARE(m_ws.ReportedCount, 4);
    QCOMPARE(rowOf(3)->cells[colName], QStringLiteral("Gamma"));
}

// Hab ranges, homeworld id and coordinates at the int limits, and an Orcs line whose age,
// population and factors are extreme too.
void SniffTest::extremeSettingsValues()
{
    // Values are taken over as read; none of them may break the run.
    TPlayer &elves = m_ws.Players[3];
    elves.Grav = THabRange{2147483647, 2147483647, 0, 0, false, 2147483647};
    elves.Temp = THabRange{-2147483647 - 1, -2147483647 - 1, 0, 0, false, -2147483647 - 1};
    elves.Rad = THabRange{-5, 1, 0, 0, false, 2147483647};
    elves.HWId = 2147483647;
    m_ws.Players[2].Rad = THabRange{2147483647, -2147483647 - 1, 0, 0, false, 0};
    // Slot 0's foreground colour cannot be a valid colour here. Unowned planets do not use slot
    // 0's colours (see the Beta colour row), so it must go unused.
    m_ws.Players[0].FColor = -1;
    writeFixture(m_dir.path(), QStringLiteral("game.map"),
                 crlfLines({"#", "1\t2147483647\t-2147483648\tAlpha", "2\t-2147483648\t2147483647\tBeta",
                            "3\t0\t0\tGamma", "4\t0\t0\tDelta", "5\t0\t0\tEpsilon", "6\t0\t0\tZeta"}));
    writeFixture(m_dir.path(), QStringLiteral("orc reports.p2"),
                 crlfLines({ReportHeader, ReportLine("Delta", "Orcs").age(-2147483647 - 1).set(5, "2147483647")
                                              .env("1e300g", "2147483647\xB0" "C", "-2147483648mR")
                                              .orig("-1e300g", "-2147483648\xB0" "C", "2147483647mR")}));
    QVERIFY(run());
    // Alpha, Beta and Gamma from the Elves, and Delta from the rewritten Orcs report.
    QCOMPARE(m_ws.ReportedCount, 4);
    for (const SniffResult::Row &row : m_result.rows) {
        QCOMPARE(row.cells.size(), m_result.columnCount());
        // HWId 2147483647 is past the planet table, so no distance is known.
        QCOMPARE(row.cells[colDist], QStringLiteral("???"));
    }
    // The population gets separators, but the age is written as a plain number.
    QCOMPARE(rowOf(4)->cells[colPop], QStringLiteral("2,147,483,647"));
    QCOMPARE(rowOf(4)->cells[colAge], QStringLiteral("-2147483648"));
}


// The owner is the player slot, or 0 when no owner is named. The value is the S. Value percentage
// as a number, or Unknown when that field was never set, as for Beta and Zeta.
void SniffTest::resultRowsCarryTheRulesNumbers_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("homeworld");
    QTest::addColumn<int>("value");

    QTest::newRow("Alpha: the Elves' homeworld") << 1 << 3 << true << 100;
    QTest::newRow("Beta: no owner named") << 2 << 0 << false << int(Unknown);
    QTest::newRow("Gamma: the Orcs'") << 3 << 2 << false << 33;
    QTest::newRow("Delta: the Orcs'") << 4 << 2 << false << 5;
    QTest::newRow("Zeta: the Dwarves' homeworld") << 6 << 5 << true << int(Unknown);
}

// Each row's stored numbers must equal what the public helpers compute again from the planet and
// the races. Its colours and classes must equal the planet table's.
void SniffTest::resultRowsCarryTheRulesNumbers()
{
    QFETCH(int, slot);
    QFETCH(int, owner);
    QFETCH(bool, homeworld);
    QFETCH(int, value);
    QVERIFY(run());
    // colAll = 14, colAllO = 17 and 20 columns, as in headersWithComparedRaces.
    QCOMPARE(m_result.layout, (ColumnLayout{colAll, 17, 20}));
    const SniffResult::Row *row = m_result.rowOf(slot);
    QVERIFY(row);
    QCOMPARE(row, rowOf(slot));
    QCOMPARE(row->slot, slot);
    QCOMPARE(m_result.rowOf(5), nullptr); // Epsilon: in no report

    const TPlanet &p = m_ws.Planets[size_t(slot)];
    const TPlayer &elves = m_ws.Players[3];
    const PlanetValues v = ComputeValues(p, elves);
    const PlanetValues &r = row->values;
    QCOMPARE(QList<qint64>({r.GravDist, r.TempDist, r.RadDist, r.GravDistOrig, r.TempDistOrig, r.RadDistOrig}),
             QList<qint64>({v.GravDist, v.TempDist, v.RadDist, v.GravDistOrig, v.TempDistOrig, v.RadDistOrig}));
    QCOMPARE(r.All, DistanceSum(v.GravDist, v.TempDist, v.RadDist));
    QCOMPARE(DistText(r.All, ZeroText::Zero), row->cells[colAll]);
    QCOMPARE(DistText(r.AllO, ZeroText::Zero), row->cells[m_result.layout.colAllO]);
    QCOMPARE(row->allAfterTerraforming, DistanceSumAfterTerraforming(r, &elves));
    const TPlayer *ownerRace = owner > 0 ? &m_ws.Players[size_t(owner)] : nullptr;
    // Without an owner, the owner's sum after terraforming is the current race's plain All.
    QCOMPARE(row->ownerAllAfterTerraforming, owner > 0 ? DistanceSumAfterTerraforming(r, ownerRace) : r.All);
    QCOMPARE(row->owner, owner);
    QCOMPARE(row->owner, OwnerSlot(m_ws, p.Owner));
    QCOMPARE(row->homeworld, homeworld);
    QCOMPARE(row->homeworld, IsHomeworld(m_ws, slot));
    QCOMPARE(row->cells[colHW], homeworld ? QStringLiteral("Yes") : QStringLiteral("No"));
    QCOMPARE(row->value, value);
    QCOMPARE(row->valueAfterTerraforming, PlanetValueAfterTerraformingNumber(p.SValue2));
    // The planet table keeps the same colours and classes as the row.
    QCOMPARE(p.CellColors, row->colors);
    QCOMPARE(p.CellClasses, row->classes);
}

// Each cell with a class must take that class's colour. Cells without a class, such as owner and
// source, may carry any colour.
void SniffTest::resultRowColoursFollowTheirClasses()
{
    QVERIFY(run());
    QCOMPARE(m_result.rows.size(), size_t(5));
    for (const SniffResult::Row &row : m_result.rows) {
        QVERIFY(row.colors.size() >= m_result.columnCount());
        QCOMPARE(row.classes.size(), row.colors.size());
        for (int c = 0; c < m_result.columnCount(); ++c) {
            const CellClass cls = row.cellClass(c);
            if (cls != CellClass::None)
                QCOMPARE(row.color(c), ColorOfClass(cls));
        }
        // The "All" cells by the worst of their parts, the rivals' by comparison.
        QCOMPARE(row.cellClass(colAll), WorstClass(row.cellClass(colGrav), row.cellClass(colTemp), row.cellClass(colRad)));
        for (int k = 0; k < int(m_result.comparedRaces.size()); ++k) {
            const PlanetValues rival = ComputeValues(m_ws.Planets[size_t(row.slot)],
                                                     m_ws.Players[size_t(m_result.comparedRaces[size_t(k)])]);
            // Rival column k is compared against the current race's All using that rival's own
            // distances, computed for the same planet.
            QCOMPARE(row.cellClass(colAll + 1 + k), CompareRace(row.values.All, rival.All));
        }
        // Beyond the columns: black on white, no class.
        QCOMPARE(row.color(1000), TCellColor{});
        QCOMPARE(row.cellClass(-1), CellClass::None);
    }
}
QTEST_GUILESS_MAIN(SniffTest)
#include "SniffTest.moc"
