/*
 * Tests ReadUniverseFile against map files written into a temporary directory. Each test writes
 * its bytes through the read helper, then checks three things: the planet slots, the name index
 * behind FindPlanet, and the messages the recording reporter caught. Qt runs init before every
 * test slot, so each test starts with a fresh Workspace and reporter, while the directory and its
 * game.map path stay the same for the whole run. The cases cover slot numbering by line,
 * line-ending forms, header rules, name decoding and case-insensitive lookup. They also cover
 * which fields a reread resets, the two failure messages, conversion exceptions and the MaxPlanets
 * limit on planet lines.
 */
#include "UniverseReader.h"
#include "TestSupport.h"
#include "Text.h"

#include <QTemporaryDir>
#include <QTest>

using namespace korvane;
using namespace korvane::testing;

class UniverseReaderTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void readsPlanetsIntoSlotsByLine();
    void lineEndings_data();
    void lineEndings();
    void headerOnlyFile();
    void blankLineSkipsASlotAndLeavesItUntouched();
    void nameKeepsTrailingBlanksAndTabs();
    void nameInWindows1252();
    void duplicateNamesFindTheFirst();
    void findPlanetIgnoresCase();
    void rereadClearsReportMarksOfItsSlotsOnly();
    void missingFile();
    void badHeader_data();
    void badHeader();
    void malformedNumber_data();
    void malformedNumber();
    void thousandPlanetLinesFit();
    void moreThanThousandPlanetLinesRefused();

private:
    bool read(const QByteArray &bytes);
    QString path() const { return m_dir.filePath(QStringLiteral("game.map")); }

    // Lives as long as the test object; every read writes game.map inside it, so path() names the
    // same file in all tests.
    QTemporaryDir m_dir;
    Workspace m_ws;
    RecordingReporter m_reporter;
};

// Reassigning both members drops whatever the previous test left behind, such as the slot 6 values
// planted by blankLineSkipsASlotAndLeavesItUntouched.
void UniverseReaderTest::init()
{
    m_ws = Workspace();
    m_reporter = RecordingReporter();
}

// Returns ReadUniverseFile's boolean, so callers can check success while m_ws and m_reporter hold
// the side effects to inspect.
bool UniverseReaderTest::read(const QByteArray &bytes)
{
    writeFixture(m_dir.path(), QStringLiteral("game.map"), bytes);
    return ReadUniverseFile(m_ws, path(), m_reporter);
}

// The header line takes no slot: the first planet line fills slot 1 and the second fills slot 2.
// Each line is read as number, X, Y and name, separated by tabs.
void UniverseReaderTest::readsPlanetsIntoSlotsByLine()
{
    QVERIFY(read(crlfLines({"#Planet\tX\tY\tName", "17\t1020\t1300\tAlpha", "3\t-5\t0\tBeta Prime"})));
    QVERIFY(m_reporter.messages.isEmpty());

    const TPlanet &a = m_ws.Planets[1];
    QCOMPARE(a.Id, 17);
    QCOMPARE(a.X, 1020);
    QCOMPARE(a.Y, 1300);
    QCOMPARE(a.Name, QStringLiteral("Alpha"));
    // A freshly read slot carries no report data: Age is Unknown, Source is 0 and HasReport is
    // false.
    QCOMPARE(a.Age, Unknown);
    QCOMPARE(a.Source, 0);
    QVERIFY(!a.HasReport);

    const TPlanet &b = m_ws.Planets[2];
    QCOMPARE(b.Id, 3);
    QCOMPARE(b.X, -5);
    QCOMPARE(b.Name, QStringLiteral("Beta Prime"));

    // The index holds one entry per planet line, in file order, pairing the name with its slot.
    QCOMPARE(int(m_ws.PlanetIndex.size()), 2);
    QCOMPARE(m_ws.PlanetIndex[0].name, QStringLiteral("Alpha"));
    QCOMPARE(m_ws.PlanetIndex[0].slot, 1);
    QCOMPARE(m_ws.PlanetIndex[1].name, QStringLiteral("Beta Prime"));
    QCOMPARE(m_ws.PlanetIndex[1].slot, 2);
    QCOMPARE(m_ws.FindPlanet(QStringLiteral("Beta Prime")), 2);
}

// LF, bare CR and CR LF all split lines, with or without a final break, and a header of just "#"
// is accepted.
void UniverseReaderTest::lineEndings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("LF") << QByteArray("#\n1\t0\t0\tA\n2\t0\t0\tB");
    QTest::newRow("CR") << QByteArray("#\r1\t0\t0\tA\r2\t0\t0\tB\r");
    QTest::newRow("CR LF without final break") << QByteArray("#\r\n1\t0\t0\tA\r\n2\t0\t0\tB");
}

void UniverseReaderTest::lineEndings()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(read(bytes));
    QCOMPARE(m_ws.Planets[1].Name, QStringLiteral("A"));
    QCOMPARE(m_ws.Planets[2].Name, QStringLiteral("B"));
    QCOMPARE(m_ws.FindPlanet(QStringLiteral("B")), 2);
}

// Slot 1 is indexed as "Old" before the read; a file with only a header still succeeds and empties
// the index, so the old name misses and FindPlanet gives -1.
void UniverseReaderTest::headerOnlyFile()
{
    m_ws.addToPlanetIndex(QStringLiteral("Old"), "Old", 1);
    QVERIFY(read("#Planet\tX\tY\tName\r\n"));
    QVERIFY(m_reporter.messages.isEmpty());
    QVERIFY(m_ws.PlanetIndex.empty());
    QCOMPARE(m_ws.FindPlanet(QStringLiteral("Old")), -1);
}

// An empty line still uses up a slot. P1 to P5 fill slots 1 to 5, the blank line takes slot 6, and
// the line for planet 6 lands in slot 7. The index then has 6 entries.
void UniverseReaderTest::blankLineSkipsASlotAndLeavesItUntouched()
{
    // A reference into m_ws.Planets, so after the read it still shows whatever slot 6 holds.
    TPlanet &six = m_ws.Planets[6];
    six.Id = 99;
    six.Name = QStringLiteral("Leftover");
    six.HasReport = true;
    six.Age = 4;

    QVERIFY(read(crlfLines({"#", "1\t0\t0\tP1", "2\t0\t0\tP2", "3\t0\t0\tP3", "4\t0\t0\tP4", "5\t0\t0\tP5", "",
                            "6\t60\t70\tP6"})));
    QCOMPARE(m_ws.Planets[7].Name, QStringLiteral("P6"));
    QCOMPARE(m_ws.Planets[7].Id, 6);
    QCOMPARE(m_ws.FindPlanet(QStringLiteral("P6")), 7);
    // The skipped slot is neither written, reset nor indexed, so its planted values survive but
    // its name cannot be found.
    QCOMPARE(six.Id, 99);
    QCOMPARE(six.Name, QStringLiteral("Leftover"));
    QVERIFY(six.HasReport);
    QCOMPARE(six.Age, 4);
    QCOMPARE(m_ws.FindPlanet(QStringLiteral("Leftover")), -1);
    QCOMPARE(int(m_ws.PlanetIndex.size()), 6);
}

// The name is everything after the third tab. Trailing blanks are kept, and later tabs belong to
// the name. Lookup ignores case but not blanks, so "Vega" without the two spaces misses.
void UniverseReaderTest::nameKeepsTrailingBlanksAndTabs()
{
    QVERIFY(read(crlfLines({"#", "1\t0\t0\tVega  ", "2\t0\t0\tRigel\tB"})));
    QCOMPARE(m_ws.Planets[1].Name, QStringLiteral("Vega  "));
    QCOMPARE(m_ws.FindPlanet(QStringLiteral("VEGA  ")), 1);
    QCOMPARE(m_ws.FindPlanet(QStringLiteral("Vega")), -1);
    QCOMPARE(m_ws.Planets[2].Name, QStringLiteral("Rigel\tB"));
}

// As the test name and the expected text show, the single-byte name is decoded as Windows-1252.
// Case-insensitive lookup then also works on the accented capital.
void UniverseReaderTest::nameInWindows1252()
{
    QVERIFY(read(crlfLines({"#", "1\t0\t0\tSol\xE8ne \x80"})));
    QCOMPARE(m_ws.Planets[1].Name, QStringLiteral("Sol\u00E8ne \u20AC"));
    QCOMPARE(m_ws.FindPlanet(QStringLiteral("SOL\u00C8NE \u20AC")), 1);
}

// Both "Twin" lines are stored in their slots, but lookup returns the lowest slot, 1.
void UniverseReaderTest::duplicateNamesFindTheFirst()
{
    QVERIFY(read(crlfLines({"#", "1\t0\t0\tTwin", "2\t0\t0\tOther", "3\t0\t0\tTwin"})));
    QCOMPARE(m_ws.Planets[3].Name, QStringLiteral("Twin"));
    QCOMPARE(m_ws.FindPlanet(QStringLiteral("Twin")), 1);
}

void UniverseReaderTest::findPlanetIgnoresCase()
{
    QVERIFY(read(crlfLines({"#", "1\t0\t0\tAlpha Centauri"})));
    QCOMPARE(m_ws.FindPlanet(QStringLiteral("ALPHA CENTAURI")), 1);
    QCOMPARE(m_ws.FindPlanet(QStringLiteral("alpha centauri")), 1);
}

// Slots 1 and 2 both get report-like values before a one-line file is read.
void UniverseReaderTest::rereadClearsReportMarksOfItsSlotsOnly()
{
    for (int k : {1, 2}) {
        TPlanet &p = m_ws.Planets[k];
        p.HasReport = true;
        p.Age = 3;
        p.Source = 5;
        p.Owner = QStringLiteral("Elves");
        p.Population = 1200;
    }
    QVERIFY(read(crlfLines({"#", "1\t0\t0\tOnly"})));

    const TPlanet &read1 = m_ws.Planets[1];
    // Only the slot the file writes gets its report marks reset: HasReport, Age and Source.
    QVERIFY(!read1.HasReport);
    QCOMPARE(read1.Age, Unknown);
    QCOMPARE(read1.Source, 0);
    // The report reader overwrites these when it merges a line.
    QCOMPARE(read1.Owner, QStringLiteral("Elves"));
    QCOMPARE(read1.Population, 1200);

    // Slot 2 lies past the single planet line and keeps all its planted values.
    const TPlanet &beyond = m_ws.Planets[2];
    QVERIFY(beyond.HasReport);
    QCOMPARE(beyond.Age, 3);
    QCOMPARE(beyond.Source, 5);
}

// A file that cannot be opened yields false and one Information message ending in the path. It
// carries no "Illegal file format." part.
void UniverseReaderTest::missingFile()
{
    const QString missing = m_dir.filePath(QStringLiteral("nowhere.map"));
    QVERIFY(!ReadUniverseFile(m_ws, missing, m_reporter));
    QCOMPARE(m_reporter.messages.size(), 1);
    QCOMPARE(m_reporter.messages[0].kind, RecordingReporter::Kind::Information);
    QCOMPARE(m_reporter.messages[0].text, QStringLiteral("Error reading Map file: ") + missing);
}

// The first line must start with '#' as its very first character; an empty file, an empty first
// line, a missing hash and a leading blank all fail.
void UniverseReaderTest::badHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("empty first line") << QByteArray("\r\n1\t0\t0\tA\r\n");
    QTest::newRow("no hash") << QByteArray("Planet\tX\tY\tName\r\n1\t0\t0\tA\r\n");
    QTest::newRow("blank before hash") << QByteArray(" #\r\n1\t0\t0\tA\r\n");
}

// The index entry "Kept" for slot 4 is added first to show that a rejected header leaves the index
// as it was.
void UniverseReaderTest::badHeader()
{
    QFETCH(QByteArray, bytes);
    m_ws.addToPlanetIndex(QStringLiteral("Kept"), "Kept", 4);
    QVERIFY(!read(bytes));
    QCOMPARE(m_reporter.messages.size(), 1);
    QCOMPARE(m_reporter.messages[0].kind, RecordingReporter::Kind::Information);
    QCOMPARE(m_reporter.messages[0].text, QStringLiteral("Error reading Map file: ") + path() + MessageBreak
                                              + MessageBreak + QStringLiteral("Illegal file format."));
    QCOMPARE(m_ws.FindPlanet(QStringLiteral("Kept")), 4);
    // Slot 1 still shows the Name a fresh Workspace gives it, so nothing was written.
    QCOMPARE(m_ws.Planets[1].Name, QStringLiteral("-1"));
}

// An empty message means the exception is expected but its text is not compared.
void UniverseReaderTest::malformedNumber_data()
{
    QTest::addColumn<QByteArray>("badLine");
    QTest::addColumn<QString>("message");

    QTest::newRow("planet number") << QByteArray("x2\t0\t0\tB") << "'x2' is not a valid integer value";
    QTest::newRow("X coordinate") << QByteArray("2\t1.5\t0\tB") << "'1.5' is not a valid integer value";
    QTest::newRow("Y coordinate") << QByteArray("2\t0\t\tB") << "'' is not a valid integer value";
    QTest::newRow("no tab at all") << QByteArray("Beta") << "'Beta' is not a valid integer value";
    QTest::newRow("no name field") << QByteArray("2\t0\t0") << QString();
}

// ReadUniverseFile is called directly, not through read(), because a bad number surfaces as an
// EConvertError exception rather than a false result.
void UniverseReaderTest::malformedNumber()
{
    QFETCH(QByteArray, badLine);
    QFETCH(QString, message);

    writeFixture(m_dir.path(), QStringLiteral("game.map"), crlfLines({"#", "1\t10\t20\tAlpha", badLine, "3\t0\t0\tC"}));
    try {
        ReadUniverseFile(m_ws, path(), m_reporter);
        // Reached only when the read returned without throwing.
        QFAIL("no EConvertError");
    } catch (const EConvertError &e) {
        if (!message.isEmpty())
            QCOMPARE(e.message(), message);
    }
    // Slots written before the bad line keep their new values.
    QCOMPARE(m_ws.Planets[1].Name, QStringLiteral("Alpha"));
    QCOMPARE(m_ws.Planets[1].X, 10);
    QCOMPARE(m_ws.Planets[3].Name, QStringLiteral("-1"));
    QVERIFY(m_reporter.messages.isEmpty());
}

// Exactly MaxPlanets planet lines are accepted. Since line k is named Pk, the last one, P1000,
// lands in slot MaxPlanets.
void UniverseReaderTest::thousandPlanetLinesFit()
{
    QByteArrayList lines{"#"};
    for (int k = 1; k <= MaxPlanets; ++k)
        lines << QByteArray::number(k) + "\t" + QByteArray::number(k) + "\t0\tP" + QByteArray::number(k);
    QVERIFY(read(crlfLines(lines)));
    QCOMPARE(m_ws.Planets[MaxPlanets].Name, QStringLiteral("P1000"));
    QCOMPARE(m_ws.FindPlanet(QStringLiteral("p1000")), MaxPlanets);
    QCOMPARE(int(m_ws.PlanetIndex.size()), MaxPlanets);
}

// One line past MaxPlanets fails the whole file with the same message as a bad header.
void UniverseReaderTest::moreThanThousandPlanetLinesRefused()
{
    QByteArrayList lines{"#"};
    for (int k = 1; k <= MaxPlanets + 1; ++k)
        lines << QByteArray::number(k) + "\t0\t0\tP" + QByteArray::number(k);
    QVERIFY(!read(crlfLines(lines)));
    QCOMPARE(m_reporter.informationTexts(), QStringList{QStringLiteral("Error reading Map file: ") + path() + MessageBreak
                                                        + MessageBreak + QStringLiteral("Illegal file format.")});
    // Nothing written.
    QCOMPARE(m_ws.Planets[1].Name, QStringLiteral("-1"));
    QVERIFY(m_ws.PlanetIndex.empty());
}

// Builds main without a GUI application. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(UniverseReaderTest)
#include "UniverseReaderTest.moc"
