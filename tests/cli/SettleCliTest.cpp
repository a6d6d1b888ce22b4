// korvane-cli settle as scripts see it: run as a separate process on a tiny
// game built byte by byte and on the demo game, checking its output,
// messages and exit status exactly.

#include "CliRun.h"
#include "FixtureFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace korvane::testing;

namespace {

// Header row that settle prints before its ranking, newline included; tests prefix it to the
// expected rows, and the JSON test drops the newline and splits it on tabs to get the expected
// column names.
const QByteArray Header = "Planet Name\tOwner\tAll\tAll after Terraforming\tPlanet Value\tValue after Terraforming\t"
                          "Distance\n";

// One report line: name, owner, value, the three values now (the originals
// the same) and the value after terraforming.
QByteArray reportLine(const QByteArray &name, const QByteArray &owner, const QByteArray &value,
                      const QByteArray &grav, const QByteArray &temp, const QByteArray &rad,
                      const QByteArray &valueAfter)
{
    // Builds 36 tab-separated fields: the value lands at index 5, gravity, temperature and
    // radiation at indexes 20 to 22 and again at 23 to 25, and the value after terraforming at
    // index 26; every other field is fixed filler.
    QList<QByteArray> f = {name, owner, "", "0", "0", value, "", "0", "0", ""};
    for (int i = 0; i < 10; ++i)
        f << "0";
    f << grav << temp << rad << grav << temp << rad;
    f << valueAfter << "" << "0" << "0" << "" << "0" << "" << "0" << "0" << "0";
    // No line ending is added here; init appends "\r\n" after each line.
    return f.join('\t');
}

} // namespace

// Every test starts from a fresh temporary folder holding game.map, game.p1 and game.kvs, and runs
// korvane-cli as a child process against them.
class SettleCliTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function, so every test sees the default fixture unless
    // it rewrites the workspace itself.
    void init();

    void tinyGameTsvIsExact_data();
    void tinyGameTsvIsExact();
    void tinyGameJsonIsExact();
    void outputFileGetsRanking();
    void unknownFromPlanetEndsRun();
    void wrongUsageExitsWithTwo_data();
    void wrongUsageExitsWithTwo();
    void demoAgreesWithSniff();

private:
    CliRun run(const QStringList &args) { return runCli(args); }
    // Runs "settle <folder>/game.kvs" followed by the given options.
    CliRun settle(const QStringList &extra = {})
    {
        return run(QStringList{QStringLiteral("settle"), path(QStringLiteral("game.kvs"))} + extra);
    }
    // Depends on init having created m_dir first.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes);
    void writeWorkspace(const QList<QByteArray> &extra);

    // Replaced in every init, which drops the previous folder together with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Passes the path of the named file inside the test's temporary folder to writeFixture.
void SettleCliTest::writeFile(const QString &name, const QByteArray &bytes) { writeFixture(path(name), bytes); }

// Humans (slot 1, current race, homeworld Alpha) with ranges whose centres
// are 1.00g (grav distance 1 at 1.04g), -40°C (temp distance 12 at -48°C)
// and 25mR (rad distance 20 at 45mR); terraforming 5, 10, 15 unless extra
// says otherwise. Others (slot 2) own Gamma.
void SettleCliTest::writeWorkspace(const QList<QByteArray> &extra)
{
    // SniffFiles and MapFile name the two files init writes beside the workspace. Slot 0's name,
    // "<Unoccupied>", is what the ranking shows in the owner column for planets nobody owns.
    QList<QByteArray> ws = {
        "NewKVS=1", "SniffFiles=game.p1", "MapFile=game.map", "curPlayer=1",
        "PName0=<Unoccupied>", "PBColor0=16777215", "PFColor0=0", "PRelation0=3",
        "PName1=Humans", "PBColor1=1193046", "PFColor1=255", "PRelation1=0", "PClaimAdjuster1=0", "PTT1=0",
        "PHWName1=Alpha", "PHWId1=1", "PShow1=0", "PHabUnknown1=0",
        "PGrav_Left1=25", "PGrav_Width1=50", "PGrav_Immune1=0", "PGrav_Terraform1=5",
        "PTemp_Left1=20", "PTemp_Width1=60", "PTemp_Immune1=0", "PTemp_Terraform1=10",
        "PRad_Left1=10", "PRad_Width1=31", "PRad_Immune1=0", "PRad_Terraform1=15",
        "PName2=Others", "PBColor2=16777215", "PFColor2=0", "PRelation2=2", "PShow2=0", "PHabUnknown2=0",
        "PGrav_Width2=50", "PGrav_Immune2=1", "PTemp_Width2=50", "PTemp_Immune2=1",
        "PRad_Width2=50", "PRad_Immune2=1",
    };
    // Each extra line replaces the default line with the same key. The key keeps its '=' so that
    // "PHWId1=" cannot match a longer key such as "PHWId10=". An extra line must contain '='; one
    // whose key is absent from the list is dropped rather than appended.
    for (const QByteArray &line : extra) {
        const QByteArray key = line.left(line.indexOf('=') + 1);
        for (QByteArray &old : ws)
            if (old.startsWith(key))
                old = line;
    }
    // Written with CRLF endings and a final CRLF, overwriting any earlier workspace in the folder.
    writeFile(QStringLiteral("game.kvs"), ws.join("\r\n") + "\r\n");
}

void SettleCliTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A failed QVERIFY returns from init, and QtTest then skips the test.
    QVERIFY(m_dir->isValid());
    // Planet number, X, Y, name. From Alpha (100,100), Delta lies 3 and 4 away, so 5.00, and Beta
    // lies 30 and 40 away, so 50.00. Epsilon appears only here, never in the report, so it can
    // serve only as a --from origin.
    writeFile(QStringLiteral("game.map"), "#\tX\tY\tName\r\n"
                                          "1\t100\t100\tAlpha\r\n"
                                          "2\t130\t140\tBeta\r\n"
                                          "3\t500\t500\tGamma\r\n"
                                          "4\t103\t104\tDelta\r\n"
                                          "5\t900\t900\tEpsilon\r\n");
    // The literal is split in two because C++ hex escapes take every hex digit that follows, so
    // "\xB0C" would be read as a single escape.
    const QByteArray deg = "\xB0" "C";
    writeFile(QStringLiteral("game.p1"),
              FullReportHeader + "\r\n"
                  + reportLine("Alpha", "Humans", "45%", "1.04g", "-48" + deg, "45mR", "60%") + "\r\n"
                  + reportLine("Beta", "", "", "", "0" + deg, "25mR", "") + "\r\n"
                  + reportLine("Gamma", "Others", "80%", "1.04g", "-48" + deg, "25mR", "90%") + "\r\n"
                  + reportLine("Delta", "", "-12%", "1.04g", "-48" + deg, "45mR", "30%") + "\r\n");
    // Default workspace. Data-driven rows and other tests may overwrite it with their own values
    // before running.
    writeWorkspace({});
}

// Each row gives workspace overrides, settle options and the exact output expected after the
// header. Rows ascend by the sum after terraforming, and unknown sums come last.
void SettleCliTest::tinyGameTsvIsExact_data()
{
    QTest::addColumn<QList<QByteArray>>("workspace");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("rows");

    // Delta: distances 1, 12, 20 (sum 33), after terraforming 0 + 2 + 5;
    // 5 from Alpha. Beta: gravity unknown; 50 from Alpha.
    QTest::newRow("default") << QList<QByteArray>{} << QStringList{}
                             << QByteArray("Delta\t<Unoccupied>\t33\t7\t-12%\t30%\t5.00\n"
                                           "Beta\t<Unoccupied>\t???\t???\t???\t\t50.00\n");
    // Gamma: 1, 12, 0 (sum 13), after 0 + 2 + 0: best of all.
    QTest::newRow("all owners") << QList<QByteArray>{} << QStringList{"--all-owners"}
                                << QByteArray("Gamma\tOthers\t13\t2\t80%\t90%\t565.69\n"
                                              "Delta\t<Unoccupied>\t33\t7\t-12%\t30%\t5.00\n"
                                              "Beta\t<Unoccupied>\t???\t???\t???\t\t50.00\n");
    // From Gamma (500, 500): Delta 397, 396 away; Beta 370, 360.
    QTest::newRow("from Gamma") << QList<QByteArray>{} << QStringList{"--from", "Gamma"}
                                << QByteArray("Delta\t<Unoccupied>\t33\t7\t-12%\t30%\t560.74\n"
                                              "Beta\t<Unoccupied>\t???\t???\t???\t\t516.24\n");
    // A planet no report names may be the origin too: (900, 900).
    QTest::newRow("from Epsilon") << QList<QByteArray>{} << QStringList{"--from", "Epsilon"}
                                  << QByteArray("Delta\t<Unoccupied>\t33\t7\t-12%\t30%\t1126.42\n"
                                                "Beta\t<Unoccupied>\t???\t???\t???\t\t1081.90\n");
    // A Claim Adjuster gets no terraforming reduction: After Terraforming equals All (13 for
    // Gamma, 33 for Delta), and the order still follows that column.
    QTest::newRow("claim adjuster") << QList<QByteArray>{"PClaimAdjuster1=1"} << QStringList{"--all-owners"}
                                    << QByteArray("Gamma\tOthers\t13\t13\t80%\t90%\t565.69\n"
                                                  "Delta\t<Unoccupied>\t33\t33\t-12%\t30%\t5.00\n"
                                                  "Beta\t<Unoccupied>\t???\t???\t???\t\t50.00\n");
    // No homeworld: distances unknown.
    QTest::newRow("no homeworld") << QList<QByteArray>{"PHWId1=-1", "PHWName1="} << QStringList{}
                                  << QByteArray("Delta\t<Unoccupied>\t33\t7\t-12%\t30%\t???\n"
                                                "Beta\t<Unoccupied>\t???\t???\t???\t\t???\n");
}

void SettleCliTest::tinyGameTsvIsExact()
{
    QFETCH(QList<QByteArray>, workspace);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, rows);
    // Rewrites game.kvs from the defaults plus this row's overrides, replacing the one init wrote.
    writeWorkspace(workspace);
    const CliRun r = settle(args);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    // Byte-exact, so any change to ordering, number format or line endings breaks the test.
    QCOMPARE(r.out, Header + rows);
}

// Uses --from Delta, so Delta's own distance is 0 and Beta's is measured from (103,104).
void SettleCliTest::tinyGameJsonIsExact()
{
    const CliRun r = settle({QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("--from"),
                             QStringLiteral("Delta")});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject root = doc.object();
    // QJsonObject returns its keys in sorted order, so this pins down the exact set of top-level
    // keys.
    QCOMPARE(root.keys(), QStringList({"columns", "from", "race", "rows"}));
    QCOMPARE(root.value("race").toString(), QStringLiteral("Humans"));
    QCOMPARE(root.value("from").toString(), QStringLiteral("Delta"));
    QStringList columns;
    for (const QByteArray &h : Header.chopped(1).split('\t'))
        columns << QString::fromLatin1(h);
    QCOMPARE(root.value("columns").toArray(), QJsonArray::fromStringList(columns));

    const QJsonArray rows = root.value("rows").toArray();
    // Two rows: Gamma is owned by Others and is left out without --all-owners.
    QCOMPARE(rows.size(), 2);
    const QJsonObject delta = rows[0].toObject();
    QCOMPARE(delta.keys(), QStringList({"all", "allAfterTerraforming", "cells", "colors", "distance", "slot"}));
    // The slot is the planet's number in the map file: 4 for Delta, 2 for Beta.
    QCOMPARE(delta.value("slot").toInt(), 4);
    QCOMPARE(delta.value("all").toInt(), 33);
    QCOMPARE(delta.value("allAfterTerraforming").toInt(), 7);
    // The numeric distance is exact, while the matching cell is the two-decimal text "0.00".
    QCOMPARE(delta.value("distance").toDouble(), 0.0);
    QCOMPARE(delta.value("cells").toArray(),
             QJsonArray::fromStringList({"Delta", "<Unoccupied>", "33", "7", "-12%", "30%", "0.00"}));
    // Delta's All: rad 20 lies beyond the range (half width 15) within
    // terraforming reach (15): yellow, as the grid's "All" cell.
    const QJsonArray plain{QStringLiteral("#000000"), QStringLiteral("#FFFFFF")};
    const QJsonArray yellow{QStringLiteral("#000000"), QStringLiteral("#FFFF00")};
    // One colour pair per cell, seven in all. Only the two sum cells are yellow.
    QCOMPARE(delta.value("colors").toArray(), QJsonArray({plain, plain, yellow, yellow, plain, plain, plain}));

    const QJsonObject beta = rows[1].toObject();
    QCOMPARE(beta.value("slot").toInt(), 2);
    QVERIFY(beta.value("all").isNull());
    QVERIFY(beta.value("allAfterTerraforming").isNull());
    QCOMPARE(beta.value("distance").toDouble(), 45.0); // from (103, 104) to (130, 140): 27, 36
}

// With --output the ranking goes only to the file and stdout stays empty. The rows match the
// default case.
void SettleCliTest::outputFileGetsRanking()
{
    const QString target = path(QStringLiteral("out.tsv"));
    const CliRun r = settle({QStringLiteral("--output"), target});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), Header + "Delta\t<Unoccupied>\t33\t7\t-12%\t30%\t5.00\n"
                                      "Beta\t<Unoccupied>\t???\t???\t???\t\t50.00\n");
}

// An unknown origin ends the run with exit status 1 and one message, and the test requires that
// the -o file is never created.
void SettleCliTest::unknownFromPlanetEndsRun()
{
    const QString target = path(QStringLiteral("out.tsv"));
    const CliRun r = settle({QStringLiteral("--from"), QStringLiteral("Nowhere"), QStringLiteral("-o"), target});
    QCOMPARE(r.err, QByteArray("There is no planet named \"Nowhere\" in the universe definition file.\n"));
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.exitCode, 1);
    QVERIFY(!QFile::exists(target));
}

// Every row is a misuse that must exit with 2. x.kvs does not exist, so these checks have to
// happen before the workspace is read.
void SettleCliTest::wrongUsageExitsWithTwo_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    const QString ws = QStringLiteral("x.kvs");
    QTest::newRow("sort with settle") << QStringList{"settle", ws, "--sort", "all"}
                                      << QByteArray("korvane-cli: option --sort is not used with settle\n");
    QTest::newRow("xlsx with settle") << QStringList{"settle", ws, "--xlsx", "b.xlsx"}
                                      << QByteArray("korvane-cli: option --xlsx is not used with settle\n");
    QTest::newRow("trimmed headers with settle")
        << QStringList{"settle", ws, "--trim-headers"}
        << QByteArray("korvane-cli: option --trim-headers is not used with settle\n");
    QTest::newRow("from with sniff") << QStringList{"sniff", ws, "--from", "Alpha"}
                                     << QByteArray("korvane-cli: option --from is not used with sniff\n");
    QTest::newRow("all owners with sniff") << QStringList{"sniff", ws, "--all-owners"}
                                           << QByteArray("korvane-cli: option --all-owners is not used with sniff\n");
    QTest::newRow("from without planet") << QStringList{"settle", ws, "--from"}
                                         << QByteArray("korvane-cli: option --from needs a value\n");
    QTest::newRow("no workspace") << QStringList{"settle"} << QByteArray("korvane-cli: missing workspace file\n");
    QTest::newRow("bad format") << QStringList{"settle", ws, "--format", "csv"}
                                << QByteArray("korvane-cli: unknown format 'csv'\n");
}

void SettleCliTest::wrongUsageExitsWithTwo()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const CliRun r = run(args);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    // The specific message must come first and be followed directly by the usage text. On failure,
    // stderr is printed.
    QVERIFY2(r.err.startsWith(message + "Usage: korvane-cli sniff"), r.err.constData());
}

// On the demo game the ranking agrees with the sniff's own grid: the same
// unoccupied planets, the current race's "All" and the homeworld distance,
// and (a Claim Adjuster) the same sums after terraforming, ascending.
void SettleCliTest::demoAgreesWithSniff()
{
    // DemoWorkspace comes from CliRun.h. Both runs use the same workspace, so the two outputs can
    // be compared cell by cell.
    const CliRun sniff = run({QStringLiteral("sniff"), DemoWorkspace});
    const CliRun settle = run({QStringLiteral("settle"), DemoWorkspace});
    QCOMPARE(settle.err, QByteArray());
    QCOMPARE(settle.exitCode, 0);
    QCOMPARE(sniff.exitCode, 0);

    QMap<QByteArray, QList<QByteArray>> grid; // planet -> cells
    // mid(1) skips the sniff header. Only unoccupied planets are kept, because settle without
    // --all-owners lists nothing else.
    for (const QByteArray &line : outputLines(sniff.out).mid(1)) {
        const QList<QByteArray> cells = line.split('\t');
        if (cells[1] == "<Unoccupied>")
            grid.insert(cells[0], cells);
    }
    const QList<QByteArray> rows = outputLines(settle.out);
    QCOMPARE(rows.first() + '\n', Header);
    // Equal counts together with the contains check below mean that every unoccupied planet of the
    // grid appears in the ranking.
    QCOMPARE(rows.size() - 1, grid.size());
    qint64 previous = -1;
    bool unknownSeen = false;
    for (const QByteArray &row : rows.mid(1)) {
        const QList<QByteArray> cells = row.split('\t');
        QVERIFY2(grid.contains(cells[0]), cells[0].constData());
        const QList<QByteArray> &g = grid[cells[0]];
        QCOMPARE(cells[1], g[1]);  // owner
        // Grid columns 14, 10 and 12 hold All (1), S. Value and Distance. The ranking's value
        // after terraforming, cells[5], is not compared.
        QCOMPARE(cells[2], g[14]); // All (1)
        QCOMPARE(cells[3], g[14]); // Claim Adjuster: no reduction
        QCOMPARE(cells[4], g[10]); // S. Value
        QCOMPARE(cells[6], g[12]); // Distance
        // Unknown sums must all come after the known ones; once one is seen, any later known sum
        // fails.
        if (cells[3] == "???") {
            unknownSeen = true;
            continue;
        }
        QVERIFY2(!unknownSeen, "a known sum after an unknown one");
        // Non-decreasing check; previous starts at -1 so any first sum of zero or more passes.
        QVERIFY(cells[3].toLongLong() >= previous);
        previous = cells[3].toLongLong();
    }
}

QTEST_GUILESS_MAIN(SettleCliTest)
#include "SettleCliTest.moc"
