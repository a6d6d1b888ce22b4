/*
 * Tests how planet report files are read into a Workspace. The checks run from the field splitters
 * NextField, NextIntField and ReportLineOwner up to ReadPlanetReport. ReadPlanetReport checks the
 * header, finds each line's planet by name, takes the source player from the file's extension and
 * keeps one report per planet by age and owner. PendingDetails holds a line's detail fields (7 to
 * 36), so reports read in one run, through readAll or a final apply, leave each planet with the
 * details of the line that won last. init gives every test a fresh workspace with named players
 * and a four-planet universe, and readReport writes the header and CRLF lines into a temporary
 * directory before reading. Failures show up as a false return with a RecordingReporter message,
 * or as a thrown EConvertError or EFileError.
 */
#include "ReportReader.h"
#include "TestSupport.h"
#include "Text.h"
#include "UniverseReader.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstring>

using namespace korvane;
using namespace korvane::testing;

namespace {

// One report of a planet read, and what the planet holds after it.
struct MergeStep {
    // Report file name; its extension gives the player the line is credited to.
    QString file;
    // Owner text written into Gamma's line; empty leaves the planet unoccupied.
    QByteArray owner;
    // Age and population written into the line; population is kept as field text.
    int age;
    QByteArray population;
    // What the planet must hold after this read: the source player, and the age and population of
    // whichever report was kept.
    int source;
    int keptAge;
    int keptPopulation;
};

} // namespace

// Lets QList<MergeStep> serve as a QTest data column.
Q_DECLARE_METATYPE(MergeStep)

class ReportReaderTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void nextField_data();
    void nextField();
    void nextIntField_data();
    void nextIntField();
    void nextIntFieldRejectsText_data();
    void nextIntFieldRejectsText();
    void nextIntFieldAsTheFieldAndStrToInt_data();
    void nextIntFieldAsTheFieldAndStrToInt();
    void reportLineOwner_data();
    void reportLineOwner();
    void lineCutAfterTheOwner();

    void readsEveryField();
    void emptyFieldsGiveTheirDefaults();
    void unitFields_data();
    void unitFields();
    void lastFieldWithoutTrailingTab();
    void fieldsBeyondTheThirtySixthIgnored();
    void unitFieldWithoutTabLeavesTheLine();
    void numbersInEveryFormTheReaderTakes_data();
    void numbersInEveryFormTheReaderTakes();
    void gravitiesAsStrToFloatReadsThem();
    void plainAndUncommonNumbersAlike_data();
    void plainAndUncommonNumbersAlike();
    void detailFieldFormsAsTheExactReader_data();
    void detailFieldFormsAsTheExactReader();
    void malformedDetailsStopAfterTheKeptLines();
    void detailsOfTheLineThatWonLast_data();
    void detailsOfTheLineThatWonLast();
    void namedTwiceIsTheFirstPlanetInAnyLineOrder();
    void namesAndOwnersInWindows1252();
    void crOnlyLineEnds();

    void whichReportWins_data();
    void whichReportWins();
    void whichReportWinsInOneRun_data();
    void whichReportWinsInOneRun();

    void sourcePlayerFromExtension_data();
    void sourcePlayerFromExtension();

    void headerOnlyReport();
    void badHeader_data();
    void badHeader();
    void missingFile();
    void unknownOwner_data();
    void unknownOwner();
    void planetNotFound();
    void emptyLineIsAPlanetNotFound();
    void conversionErrorKeepsEarlierLines_data();
    void conversionErrorKeepsEarlierLines();
    void progress();

private:
    QString writeReport(const QString &name, const QByteArrayList &lines);
    bool readReport(const QString &name, const QByteArrayList &lines);

    // Created once for the test object, so fixture files of earlier test functions stay until it
    // is destroyed.
    QTemporaryDir m_dir;
    Workspace m_ws;
    RecordingReporter m_reporter;
};

// Runs before every test function, so each starts from an empty workspace and reporter.
void ReportReaderTest::init()
{
    m_ws = Workspace();
    m_reporter = RecordingReporter();
    // Players 2, 3 and 5 get names for the owner lookup; player 3 is the current player, the
    // source assumed when the extension names no player.
    m_ws.Players[2].Name = QStringLiteral("Orcs");
    m_ws.Players[3].Name = QStringLiteral("Elves");
    m_ws.Players[5].Name = QStringLiteral("Zo\u00EB");
    m_ws.curPlayer = 3;

    // Four planets in slots 1 to 4; the fourth name carries a high byte for the Windows-1252 test.
    const QString map = writeFixture(m_dir.path(), QStringLiteral("game.map"),
                                     crlfLines({"#", "1\t10\t10\tAlpha", "2\t20\t20\tBeta", "3\t30\t30\tGamma",
                                                "4\t40\t40\tSol\xE8ne"}));
    // The map's own messages and progress go to a throwaway reporter, so m_reporter holds only
    // what the report reading says.
    RecordingReporter quiet;
    QVERIFY(ReadUniverseFile(m_ws, map, quiet));
}

QString ReportReaderTest::writeReport(const QString &name, const QByteArrayList &lines)
{
    // Prepends ReportHeader and ends every line with CRLF, as in a real report file.
    return writeFixture(m_dir.path(), name, crlfLines(QByteArrayList{ReportHeader} + lines));
}

bool ReportReaderTest::readReport(const QString &name, const QByteArrayList &lines)
{
    // Passes no PendingDetails, so each call is its own run and its details are on the planet when
    // it returns.
    return ReadPlanetReport(m_ws, writeReport(name, lines), m_reporter);
}

void ReportReaderTest::nextField_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("rest");

    // NextField splits at the first tab only and keeps blanks; a trailing tab leaves an empty
    // rest.
    QTest::newRow("field and rest") << QByteArray("a\tb\tc") << QByteArray("a") << QByteArray("b\tc");
    QTest::newRow("no tab: the whole line") << QByteArray("abc") << QByteArray("abc") << QByteArray("");
    QTest::newRow("empty line") << QByteArray("") << QByteArray("") << QByteArray("");
    QTest::newRow("empty field") << QByteArray("\tb") << QByteArray("") << QByteArray("b");
    QTest::newRow("trailing tab") << QByteArray("a\t") << QByteArray("a") << QByteArray("");
    QTest::newRow("blanks kept") << QByteArray(" a \tb") << QByteArray(" a ") << QByteArray("b");
    // Long fields, the tab at every place of an eight-byte step, next to
    // bytes one off the tab and to high bytes.
    for (int at = 0; at < 20; ++at) {
        // left(at) gives field lengths 0 to 19, so the tab falls at every offset across more than
        // two eight-byte blocks; the rest holds a second tab that must not be taken.
        const QByteArray field = QByteArray("\x08\x0A\x89\xC9\x19\x0B\x01\x88-name-of-a-planet").left(at);
        QTest::newRow(qPrintable(QStringLiteral("tab after %1 bytes").arg(at)))
            << field + "\t\x08rest\t" << field << QByteArray("\x08rest\t");
    }
    QTest::newRow("long field, no tab") << QByteArray("Planet of twenty-five \x89\x90") << QByteArray("Planet of twenty-five \x89\x90") << QByteArray("");
}

void ReportReaderTest::nextField()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, rest);
    QByteArrayView view(line);
    // The returned view is the text before the tab, and the view passed in is moved past that tab.
    QCOMPARE(korvane::NextField(view).toByteArray(), field);
    QCOMPARE(view.toByteArray(), rest);
}

void ReportReaderTest::reportLineOwner_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("owner");

    // The owner is the second field, whatever follows it; a line without a second field has an
    // empty owner.
    QTest::newRow("full line") << QByteArray("Alpha\tElves\tBase\t3") << QByteArray("Elves");
    QTest::newRow("cut after the owner") << QByteArray("Alpha\tElves") << QByteArray("Elves");
    QTest::newRow("owner then tab") << QByteArray("Alpha\tElves\t") << QByteArray("Elves");
    QTest::newRow("unoccupied") << QByteArray("Alpha\t\tBase") << QByteArray("");
    QTest::newRow("name only") << QByteArray("Alpha") << QByteArray("");
    QTest::newRow("name and tab") << QByteArray("Alpha\t") << QByteArray("");
    QTest::newRow("empty name") << QByteArray("\tElves") << QByteArray("Elves");
    QTest::newRow("empty line") << QByteArray("") << QByteArray("");
}

void ReportReaderTest::reportLineOwner()
{
    QFETCH(QByteArray, line);
    // QTEST compares against the row's owner column without a QFETCH.
    QTEST(korvane::ReportLineOwner(line).toByteArray(), "owner");
}

void ReportReaderTest::lineCutAfterTheOwner()
{
    // A line that stops right after the owner is still accepted, with no message.
    QVERIFY(readReport(QStringLiteral("turn.p3"), {"Alpha\tElves"}));
    QVERIFY(m_reporter.messages.isEmpty());
    QCOMPARE(m_ws.Planets[1].Owner, QStringLiteral("Elves"));
    QVERIFY(m_ws.Planets[1].HasReport);
}

void ReportReaderTest::nextIntField_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("rest");

    // An empty field reads as 0 and still consumes its tab; a sign, leading blanks and leading
    // zeros are accepted, and the full int range can be reached.
    QTest::newRow("number") << QByteArray("12\tx") << 12 << QByteArray("x");
    QTest::newRow("negative last field") << QByteArray("-3") << -3 << QByteArray("");
    QTest::newRow("empty gives 0") << QByteArray("\tx") << 0 << QByteArray("x");
    QTest::newRow("empty line gives 0") << QByteArray("") << 0 << QByteArray("");
    QTest::newRow("nine digits") << QByteArray("999999999\tx") << 999999999 << QByteArray("x");
    QTest::newRow("ten digits in range") << QByteArray("2147483647") << 2147483647 << QByteArray("");
    QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483647 - 1) << QByteArray("");
    QTest::newRow("leading zeros") << QByteArray("0000000000012") << 12 << QByteArray("");
    QTest::newRow("plus sign") << QByteArray("+7\tx") << 7 << QByteArray("x");
    QTest::newRow("leading blank") << QByteArray(" 7") << 7 << QByteArray("");
    QTest::newRow("minus zero") << QByteArray("-0") << 0 << QByteArray("");
}

void ReportReaderTest::nextIntField()
{
    QFETCH(QByteArray, line);
    QFETCH(int, value);
    QFETCH(QByteArray, rest);
    QByteArrayView view(line);
    QCOMPARE(korvane::NextIntField(view), value);
    QCOMPARE(view.toByteArray(), rest);
}

void ReportReaderTest::nextIntFieldRejectsText_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("message");
    // Inner or trailing blanks, a lone or doubled sign, letters and values one past either end of
    // int all throw, quoting the field as written.
    QTest::newRow("inner blank") << QByteArray("1 2\tx") << "'1 2' is not a valid integer value";
    QTest::newRow("minus alone") << QByteArray("-\tx") << "'-' is not a valid integer value";
    QTest::newRow("digit then letter") << QByteArray("12a") << "'12a' is not a valid integer value";
    QTest::newRow("trailing blank") << QByteArray("12 ") << "'12 ' is not a valid integer value";
    QTest::newRow("two minus signs") << QByteArray("--1") << "'--1' is not a valid integer value";
    QTest::newRow("beyond the range") << QByteArray("2147483648") << "'2147483648' is not a valid integer value";
    QTest::newRow("below the range") << QByteArray("-2147483649") << "'-2147483649' is not a valid integer value";
}

void ReportReaderTest::nextIntFieldRejectsText()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, message);
    QByteArrayView view(line);
    try {
        korvane::NextIntField(view);
        // Reached only when NextIntField returned instead of throwing.
        QFAIL("no EConvertError");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), message);
    }
}

void ReportReaderTest::nextIntFieldAsTheFieldAndStrToInt_data()
{
    // The plain digits are read in the pass that finds the field's end;
    // every form, at the end of the line and before a tab, reads as the
    // field up to its tab through StrToInt (an empty field as 0).
    QTest::addColumn<QByteArray>("field");
    // Forms that must be rejected sit beside accepted ones, including a carriage return and a high
    // byte.
    const QByteArray fields[] = {"0", "7", "-7", "-0", "12345678", "123456789", "-123456789", "1234567890",
                                 "-1234567890", "2147483647", "2147483648", "-2147483648", "-2147483649",
                                 "0000000000012", "-000000000", "9999999999", "", "-", "--1", "+5", " 5", "5 ",
                                 "1 2", "12a", "123456789a", "a", "1\r", "\xB0"};
    for (const QByteArray &field : fields) {
        QTest::addRow("'%s' last", field.constData()) << field;
        // The appended tab and fields check that the number stops at its own tab.
        QTest::addRow("'%s' then a tab", field.constData()) << field + "\t3\tx";
    }
}

void ReportReaderTest::nextIntFieldAsTheFieldAndStrToInt()
{
    QFETCH(QByteArray, field);
    QByteArrayView expectedRest(field);
    const QByteArrayView text = korvane::NextField(expectedRest);
    QString expectedError, error;
    int expected = 0, value = -1;
    try {
        // The reference result: the field cut out by NextField and converted by StrToInt, with an
        // empty field taken as 0.
        expected = text.isEmpty() ? 0 : StrToInt(text);
    } catch (const EConvertError &e) {
        expectedError = e.message();
    }
    QByteArrayView rest(field);
    try {
        value = korvane::NextIntField(rest);
    } catch (const EConvertError &e) {
        error = e.message();
    }
    // Error texts must match exactly; value and rest are compared only when no error was expected,
    // since value stays -1 after a throw.
    QCOMPARE(error, expectedError);
    if (expectedError.isEmpty()) {
        QCOMPARE(value, expected);
        QCOMPARE(rest.toByteArray(), expectedRest.toByteArray());
    }
}

void ReportReaderTest::readsEveryField()
{
    // All 36 fields in order: name, owner, starbase, age, population, then the fields from 6 on,
    // with gravity, temperature and radiation carrying their units.
    QByteArrayList f{"ALPHA", "Elves", "Orbital Fort", "2", "12345", "87%", "Factory (3)", "40", "55", "12%",
                     "101", "102", "103", "4", "5", "6", "70", "71", "72", "333",
                     "1.04g", "-48\xB0" "C", "45mR", "0.50g", "0\xB0" "C", "40mR",
                     "50%", "81", "29", "30", "Beta", "7", "Gamma", "300", "-1", "15"};
    // The .p5 extension makes player 5 the source.
    QVERIFY(readReport(QStringLiteral("turn.p5"), {f.join('\t')}));
    QVERIFY(m_reporter.messages.isEmpty());

    const TPlanet &p = m_ws.Planets[1];
    QVERIFY(p.HasReport);
    QCOMPARE(p.Name, QStringLiteral("ALPHA")); // as the report writes it
    QCOMPARE(p.Owner, QStringLiteral("Elves"));
    QCOMPARE(p.Starbase, QStringLiteral("Orbital Fort"));
    QCOMPARE(p.Age, 2);
    QCOMPARE(p.Population, 12345);
    QCOMPARE(p.SValue, QStringLiteral("87%"));
    QCOMPARE(p.Source, 5);
    QCOMPARE(p.Queue, QStringLiteral("Factory (3)"));
    QCOMPARE(p.Mines, 40);
    QCOMPARE(p.Factories, 55);
    QCOMPARE(p.Defense, QStringLiteral("12%"));
    QCOMPARE((QList<int>{p.SurfIron, p.SurfBora, p.SurfGerm}), (QList<int>{101, 102, 103}));
    QCOMPARE((QList<int>{p.MRIron, p.MRBora, p.MRGerm}), (QList<int>{4, 5, 6}));
    QCOMPARE((QList<int>{p.MCIron, p.MCBora, p.MCGerm}), (QList<int>{70, 71, 72}));
    QCOMPARE(p.Resources, 333);
    // Units are stripped: "1.04g" gives 1.04 and "45mR" gives 45.
    QCOMPARE(p.Grav, 1.04);
    QCOMPARE(p.Temp, -48);
    QCOMPARE(p.Rad, 45);
    QCOMPARE(p.GravOrig, 0.50);
    QCOMPARE(p.TempOrig, 0);
    QCOMPARE(p.RadOrig, 40);
    QCOMPARE(p.SValue2, QStringLiteral("50%"));
    QCOMPARE(p.Capacity, QStringLiteral("81"));
    QCOMPARE(p.Column29, 29);
    QCOMPARE(p.Column30, 30);
    QCOMPARE(p.DriverTarget, QStringLiteral("Beta"));
    QCOMPARE(p.DriverWarp, 7);
    QCOMPARE(p.Routing, QStringLiteral("Gamma"));
    QCOMPARE(p.GateRange, 300);
    QCOMPARE(p.GateMass, -1);
    QCOMPARE(p.Damage, 15);

    // Only the planet the line names is touched.
    QVERIFY(!m_ws.Planets[2].HasReport);
}

void ReportReaderTest::emptyFieldsGiveTheirDefaults()
{
    // Stale data of an earlier merge must not survive a new line.
    TPlanet &p = m_ws.Planets[2];
    p.Starbase = QStringLiteral("Old base");
    p.Queue = QStringLiteral("Old queue");
    p.Mines = 9;
    p.Grav = 1.0;
    p.TempOrig = 5;
    p.SValue2 = QStringLiteral("old");

    QVERIFY(readReport(QStringLiteral("turn.p3"), {"Beta"}));
    QVERIFY(p.HasReport);
    QCOMPARE(p.Owner, QStringLiteral("<Unoccupied>"));
    QCOMPARE(p.Starbase, QString());
    QCOMPARE(p.Age, 0);
    QCOMPARE(p.Population, 0);
    QCOMPARE(p.SValue, QStringLiteral("???"));
    QCOMPARE(p.Queue, QString());
    QCOMPARE(p.Mines, 0);
    QCOMPARE(p.Grav, UnknownGrav);
    QCOMPARE(p.GravOrig, UnknownGrav);
    QCOMPARE(p.Temp, Unknown);
    QCOMPARE(p.TempOrig, Unknown);
    QCOMPARE(p.Rad, Unknown);
    QCOMPARE(p.RadOrig, Unknown);
    QCOMPARE(p.SValue2, QString());
    QCOMPARE(p.Damage, 0);
}

void ReportReaderTest::unitFields_data()
{
    QTest::addColumn<QByteArray>("grav");
    QTest::addColumn<QByteArray>("temp");
    QTest::addColumn<QByteArray>("rad");
    QTest::addColumn<double>("gravity");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<int>("radiation");

    // A field holding only its unit, or even one character of it, reads as unknown rather than
    // failing.
    QTest::newRow("values with units") << QByteArray("1.23g") << degrees(-48) << mR(45) << 1.23 << -48 << 45;
    QTest::newRow("unit signs only") << QByteArray("g") << QByteArray("\xB0" "C") << QByteArray("mR") << UnknownGrav
                                     << Unknown << Unknown;
    QTest::newRow("one character for two units") << QByteArray("g") << QByteArray("C") << QByteArray("R")
                                                 << UnknownGrav << Unknown << Unknown;
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << UnknownGrav << Unknown << Unknown;
    // A single digit before the unit is still a value; 0 degrees is a real 0, not Unknown.
    QTest::newRow("one digit") << QByteArray("8g") << QByteArray("0\xB0" "C") << QByteArray("7mR") << 8.0 << 0 << 7;
}

void ReportReaderTest::unitFields()
{
    QFETCH(QByteArray, grav);
    QFETCH(QByteArray, temp);
    QFETCH(QByteArray, rad);
    QFETCH(double, gravity);
    QFETCH(int, temperature);
    QFETCH(int, radiation);

    // The same three texts go into the current and the original environment fields, so both
    // triples are checked.
    QVERIFY(readReport(QStringLiteral("turn.p3"), {ReportLine("Alpha", "").env(grav, temp, rad).orig(grav, temp, rad)}));
    const TPlanet &p = m_ws.Planets[1];
    QCOMPARE(p.Grav, gravity);
    QCOMPARE(p.Temp, temperature);
    QCOMPARE(p.Rad, radiation);
    QCOMPARE(p.GravOrig, gravity);
    QCOMPARE(p.TempOrig, temperature);
    QCOMPARE(p.RadOrig, radiation);
}

void ReportReaderTest::lastFieldWithoutTrailingTab()
{
    // A line cut after field 6, and a full line whose field 36 ends it.
    QVERIFY(readReport(QStringLiteral("turn.p3"),
                       {"Alpha\tElves\t\t1\t250\t45%", ReportLine("Beta", "").set(36, "17").bytes()}));
    QCOMPARE(m_ws.Planets[1].SValue, QStringLiteral("45%"));
    QCOMPARE(m_ws.Planets[1].Population, 250);
    QCOMPARE(m_ws.Planets[2].Damage, 17);
}

void ReportReaderTest::fieldsBeyondTheThirtySixthIgnored()
{
    // Extra fields after field 36, including an empty one and a trailing tab, produce no message.
    const QByteArray line = ReportLine("Alpha", "").set(36, "17").bytes() + "\tjunk\t1.5\t\t";
    QVERIFY(readReport(QStringLiteral("turn.p3"), {line}));
    QVERIFY(m_reporter.messages.isEmpty());
    QCOMPARE(m_ws.Planets[1].Damage, 17);
}

void ReportReaderTest::unitFieldWithoutTabLeavesTheLine()
{
    // Field 21 ends the line: it reads as unknown and stays in the line, so
    // the next plain text field (27) takes it.
    QByteArrayList f(21);
    f[0] = "Alpha";
    f[20] = "1.23g";
    QVERIFY(readReport(QStringLiteral("turn.p3"), {f.join('\t')}));
    const TPlanet &p = m_ws.Planets[1];
    QCOMPARE(p.Grav, UnknownGrav);
    QCOMPARE(p.Temp, Unknown);
    QCOMPARE(p.RadOrig, Unknown);
    // The gravity text left in the line lands in field 27, and nothing remains for field 28.
    QCOMPARE(p.SValue2, QStringLiteral("1.23g"));
    QCOMPARE(p.Capacity, QString());
}

void ReportReaderTest::numbersInEveryFormTheReaderTakes_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");

    // Fields 8, 11, 20 and 36 are integers and fields 21 to 23 carry units; each row is a form the
    // reader must accept.
    QTest::newRow("mines with a plus") << 8 << QByteArray("+5") << 5.0;
    QTest::newRow("mines with a blank") << 8 << QByteArray("  5") << 5.0;
    QTest::newRow("ten digits") << 11 << QByteArray("2147483647") << 2147483647.0;
    QTest::newRow("leading zeros") << 20 << QByteArray("000000000042") << 42.0;
    QTest::newRow("gravity with exponent") << 21 << QByteArray("1.5e0g") << 1.5;
    QTest::newRow("gravity with blanks") << 21 << QByteArray(" 1.5 g") << 1.5;
    QTest::newRow("gravity without fraction digits") << 21 << QByteArray("2.g") << 2.0;
    QTest::newRow("gravity starting with a point") << 21 << QByteArray(".5g") << 0.5;
    QTest::newRow("gravity of many digits") << 21 << QByteArray("1.2345678901234g") << 1.2345678901234;
    QTest::newRow("temperature with a plus") << 22 << QByteArray("+7\xB0" "C") << 7.0;
    QTest::newRow("radiation of ten digits") << 23 << QByteArray("0000000099mR") << 99.0;
    QTest::newRow("last field with a blank") << 36 << QByteArray(" -4") << -4.0;
}

void ReportReaderTest::numbersInEveryFormTheReaderTakes()
{
    QFETCH(int, field);
    QFETCH(QByteArray, text);
    QFETCH(double, value);

    QVERIFY(readReport(QStringLiteral("turn.p3"), {ReportLine("Alpha", "").age(1).set(field, text)}));
    QVERIFY(m_reporter.messages.isEmpty());
    const TPlanet &p = m_ws.Planets[1];
    // Maps the field number back to the planet member that holds it.
    const double read = field == 8 ? p.Mines : field == 11 ? p.SurfIron : field == 20 ? p.Resources
                      : field == 21 ? p.Grav : field == 22 ? p.Temp : field == 23 ? p.Rad : p.Damage;
    QCOMPARE(read, value);
}

void ReportReaderTest::gravitiesAsStrToFloatReadsThem()
{
    // Every gravity of the game's form, and longer ones, is the very double
    // StrToFloat gives for its text (sign of zero included), in both
    // gravity fields; the report's other numbers are as they were.
    QByteArrayList texts;
    for (int hundredths = 0; hundredths < 989; ++hundredths) // with the eleven below, a full universe
        texts << QByteArray::number(hundredths / 100) + '.' + QByteArray::number(hundredths % 100).rightJustified(2, '0');
    texts << "0.07" << "-0.00" << "-0" << "-1.1" << "12345678" << "1234567.8" << "0.0000001" << "-9.9999999"
          << "99999999" << "7." << "00000.001";
    // One planet and one report line per text.
    QByteArrayList mapLines{"#"}, lines;
    // Planet i+1 is named P(i+1), so slot i+1 receives the line built from texts[i].
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QByteArray name = "P" + QByteArray::number(i + 1);
        const QByteArray &text = texts[i];
        // The original gravity gets the negated text, or 3.5 when the text already starts with a
        // minus, so both fields see both signs.
        const QByteArray other = text.startsWith('-') ? QByteArray("3.5") : "-" + text;
        mapLines << QByteArray::number(i + 1) + "\t0\t0\t" + name;
        // Fixed temperatures, radiations and mines around each gravity check that parsing a
        // gravity leaves its neighbours intact.
        lines << ReportLine(name, "").age(0).env(text + "g", degrees(-40), "50mR").orig(other + "g", degrees(12), "7mR")
                     .set(8, "-123456789");
    }
    RecordingReporter quiet;
    // Replaces the four-planet universe from init with one planet per text.
    QVERIFY(ReadUniverseFile(m_ws, writeFixture(m_dir.path(), QStringLiteral("many.map"), crlfLines(mapLines)), quiet));
    QVERIFY(readReport(QStringLiteral("turn.p3"), lines));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QByteArray &text = texts[i];
        const QByteArray other = text.startsWith('-') ? QByteArray("3.5") : "-" + text;
        const TPlanet &p = m_ws.Planets[size_t(i + 1)];
        const double expected = StrToFloat(text);
        const double expectedOrig = StrToFloat(other);
        // memcmp compares bit patterns, so -0.0 and 0.0 count as different, which QCOMPARE would
        // not catch.
        QVERIFY2(std::memcmp(&p.Grav, &expected, sizeof expected) == 0, text.constData());
        QVERIFY2(std::memcmp(&p.GravOrig, &expectedOrig, sizeof expectedOrig) == 0, other.constData());
        QCOMPARE(p.Temp, -40);
        QCOMPARE(p.Rad, 50);
        QCOMPARE(p.TempOrig, 12);
        QCOMPARE(p.RadOrig, 7);
        QCOMPARE(p.Mines, -123456789);
    }
    QVERIFY(m_reporter.messages.isEmpty());
}

void ReportReaderTest::plainAndUncommonNumbersAlike_data()
{
    // Each line is read once in the game's plain form and once with one
    // number in a form only the exact conversion takes; the planet's fields
    // must come out the same.
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("uncommon");

    // A plain-form line with a definite value in every field the comparison reads.
    const ReportLine base = ReportLine("Alpha", "").age(0).set(7, "Queue").set(8, "12").set(9, "-3").set(10, "40%")
                                .env("1.25g", degrees(-8), "77mR").orig("0.50g", degrees(3), "2mR").set(36, "9");
    QTest::newRow("mines with a plus") << base.bytes() << ReportLine(base).set(8, "+12").bytes();
    // Each row's second line differs from its first only in one number written in an uncommon form
    // of the same value, such as "+12" for 12 or "125e-2g" for 1.25g.
    QTest::newRow("empty integer") << ReportLine(base).set(9, "").bytes() << ReportLine(base).set(9, "").set(8, " 12").bytes();
    QTest::newRow("ten-digit integer") << ReportLine(base).set(20, "123456789").bytes()
                                       << ReportLine(base).set(20, "0123456789").bytes();
    QTest::newRow("unit only: unknown") << ReportLine(base).env("g", "\xB0" "C", "mR").bytes()
                                        << ReportLine(base).env("g", "\xB0" "C", "mR").set(36, "+9").bytes();
    QTest::newRow("gravity with exponent") << base.bytes() << ReportLine(base).set(21, "125e-2g").bytes();
    QTest::newRow("last field empty") << ReportLine(base).set(36, "").bytes()
                                      << ReportLine(base).set(36, "").set(11, "+0").bytes();
}

void ReportReaderTest::plainAndUncommonNumbersAlike()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, uncommon);
    QVERIFY(readReport(QStringLiteral("turn.p3"), {plain}));
    // A copy, since the second read overwrites the same slot.
    const TPlanet first = m_ws.Planets[1];
    m_ws.Planets[1] = TPlanet(); // the second line wins as well, over nothing
    QVERIFY(readReport(QStringLiteral("turn.p3"), {uncommon}));
    const TPlanet &second = m_ws.Planets[1];
    QVERIFY(m_reporter.messages.isEmpty());
    QCOMPARE(second.Queue, first.Queue);
    QCOMPARE(second.Defense, first.Defense);
    QCOMPARE(second.Mines, first.Mines);
    QCOMPARE(second.Factories, first.Factories);
    QCOMPARE(second.SurfIron, first.SurfIron);
    QCOMPARE(second.Resources, first.Resources);
    QCOMPARE(second.Grav, first.Grav);
    QCOMPARE(second.Temp, first.Temp);
    QCOMPARE(second.Rad, first.Rad);
    QCOMPARE(second.GravOrig, first.GravOrig);
    QCOMPARE(second.TempOrig, first.TempOrig);
    QCOMPARE(second.RadOrig, first.RadOrig);
    QCOMPARE(second.Damage, first.Damage);
}

namespace {

// The detail fields 7 to 36 of a line in the game's plain form.
QByteArrayList plainDetailFields()
{
    // 30 texts, index 0 being field 7; gravity, temperature and radiation carry their units.
    return {"Q", "12", "3", "40%", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "1.25g", "-8\xB0" "C", "77mR",
            "0.50g", "3\xB0" "C", "2mR", "88%", "cap", "5", "6", "Drv", "7", "Rt", "100", "200", "9"};
}

// Every detail field of a planet as text (a gravity with the sign of zero).
QStringList detailFieldTexts(const TPlanet &p)
{
    // 17 significant digits tell any two doubles apart, and the appended sign tells -0.0 from 0.0.
    const auto grav = [](double v) { return QString::number(v, 'g', 17) + (std::signbit(v) ? "-" : "+"); };
    // Text fields first, then every integer field in a fixed order, so two planets compare equal
    // only if all these detail fields do.
    QStringList texts{p.Queue, p.Defense, p.SValue2, p.Capacity, p.DriverTarget, p.Routing, grav(p.Grav),
                      grav(p.GravOrig)};
    for (const int32_t v : {p.Mines, p.Factories, p.SurfIron, p.SurfBora, p.SurfGerm, p.MRIron, p.MRBora, p.MRGerm,
                            p.MCIron, p.MCBora, p.MCGerm, p.Resources, p.Temp, p.Rad, p.TempOrig, p.RadOrig,
                            p.Column29, p.Column30, p.DriverWarp, p.GateRange, p.GateMass, p.Damage})
        texts << QString::number(v);
    return texts;
}

} // namespace

void ReportReaderTest::detailFieldFormsAsTheExactReader_data()
{
    // A number form in an integer field (in the line and as its last field),
    // a gravity and a temperature field (with their units and without), and
    // lines that end right after the field.
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("lineEndsThere");
    QTest::addColumn<bool>("malformed");

    struct Form {
        const char *text;
        bool integer, decimal; // converts as an integer, as a decimal
    };
    // Each form says whether the exact conversion takes it as an integer and as a decimal; the
    // empty text counts as both, because empty fields read as 0 or unknown.
    const Form forms[] = {
        {"", true, true}, {"-", false, false}, {"-0", true, true}, {"007", true, true}, {"0", true, true},
        {"12345678", true, true}, {"123456789", true, true}, {"-123456789", true, true}, {"1234567890", true, true},
        {"2147483647", true, true}, {"2147483648", false, true}, {"-2147483648", true, true}, {"99999999999", false, true},
        {"1.", false, true}, {".5", false, true}, {"1.5", false, true}, {"-0.00", false, true}, {"1.2345678", false, true},
        {"12345.6789", false, true}, {"1.5g", false, false}, {"+3", true, true}, {" 3", true, true}, {"3 ", false, true},
        {"--1", false, false}, {"1-", false, false}, {"x", false, false}, {"1e3", false, true}, {"0x10", false, false},
        {"\xB0", false, false},
    };
    // Radiation without its units: its last two characters are taken for them.
    const auto radiationConverts = [](const QByteArray &text) {
        int32_t value;
        // Two characters or fewer are all unit and read as unknown; otherwise the text without its
        // last two characters must be an integer, so "1.5g" leaves "1." and fails while "1.5"
        // leaves "1" and passes.
        return text.size() <= 2 || TryStrToInt(text.first(text.size() - 2), value);
    };
    for (const Form &form : forms) {
        const QByteArray text(form.text);
        const bool empty = text.isEmpty();
        // Integer fields 8 and 36 must fail exactly when the form is no integer.
        QTest::addRow("integer '%s'", form.text) << 8 << text << false << !form.integer;
        QTest::addRow("last integer '%s'", form.text) << 36 << text << false << !form.integer;
        // Field 20 with the line cut right after it, so the field is read without a following tab.
        QTest::addRow("integer '%s' ending the line", form.text) << 20 << text << true << !form.integer;
        // A gravity fails unless the form is empty or a decimal.
        QTest::addRow("gravity '%s'", form.text) << 21 << text + "g" << false << !(empty || form.decimal);
        QTest::addRow("temperature '%s'", form.text) << 22 << text + "\xB0" "C" << false << !form.integer;
        QTest::addRow("radiation '%s' without units", form.text)
            << 23 << text << false << !radiationConverts(text);
        // A gravity that ends the line is expected never to fail, as
        // unitFieldWithoutTabLeavesTheLine shows.
        QTest::addRow("gravity '%s' ending the line", form.text) << 21 << text + "g" << true << false;
    }
}

void ReportReaderTest::detailFieldFormsAsTheExactReader()
{
    // The line read as it is (the plain reader takes what it can) and with a
    // "+" before another number (read only by the exact conversion): the
    // same fields, or the same EConvertError with the same fields stored.
    QFETCH(int, field);
    QFETCH(QByteArray, text);
    QFETCH(bool, lineEndsThere);
    QFETCH(bool, malformed);

    QByteArrayList fields = plainDetailFields();
    // Index 0 holds field 7.
    fields[field - 7] = text;
    if (lineEndsThere)
        fields = fields.first(field - 6);
    const QByteArray line = fields.join('\t');
    QByteArrayList exactFields = fields;
    // The exact variant puts a plus before a different integer field than the one under test.
    if (field == 8)
        exactFields[2] = "+3"; // field 9
    else
        exactFields[1] = "+12"; // field 8
    const QByteArray exactLine = exactFields.join('\t');

    QString errors[2];
    // Slot 1 gets the line as it is and slot 2 the exact variant, each with its own PendingDetails
    // on a cleared planet.
    for (int slot : {1, 2}) {
        m_ws.Planets[size_t(slot)] = TPlanet();
        PendingDetails details(m_ws);
        try {
            details.take(slot, slot == 1 ? line : exactLine);
            details.apply();
        } catch (const EConvertError &e) {
            errors[slot - 1] = e.message();
        }
    }
    // Either both paths throw the same message or neither does, and what was stored before a throw
    // must match as well.
    QCOMPARE(errors[0], errors[1]);
    QCOMPARE(!errors[0].isEmpty(), malformed);
    QCOMPARE(detailFieldTexts(m_ws.Planets[1]), detailFieldTexts(m_ws.Planets[2]));
}

void ReportReaderTest::malformedDetailsStopAfterTheKeptLines()
{
    // Kept lines are read before the malformed one, which is read up to its
    // malformed number; the view it came from may be gone by then.
    QByteArrayList good = plainDetailFields(), bad = plainDetailFields();
    // Planet 2's kept line has 77 mines; field 36 stays 9.
    good[1] = "77";
    bad[2] = "1,5"; // field 9, the factories
    PendingDetails details(m_ws);
    {
        QByteArray line = good.join('\t');
        details.take(2, line);
        // Overwriting the buffer before the next take would change planet 2's values if the kept
        // line still pointed into it.
        line.fill('x');
    }
    try {
        details.take(1, bad.join('\t'));
        QFAIL("no EConvertError");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), QStringLiteral("'1,5' is not a valid integer value"));
    }
    // Planet 2 holds its kept line in full; planet 1 has the fields before field 9 but neither the
    // factories nor anything after them.
    QCOMPARE(m_ws.Planets[2].Mines, 77);
    QCOMPARE(m_ws.Planets[2].Damage, 9);
    QCOMPARE(m_ws.Planets[1].Queue, QStringLiteral("Q"));
    QCOMPARE(m_ws.Planets[1].Mines, 12);
    QCOMPARE(m_ws.Planets[1].Factories, 0);
    QCOMPARE(m_ws.Planets[1].Defense, QString());
    details.apply(); // nothing kept any more
    QCOMPARE(m_ws.Planets[1].Factories, 0);
}

void ReportReaderTest::namedTwiceIsTheFirstPlanetInAnyLineOrder()
{
    // "ALPHA" is a second planet of the name "Alpha": its lines go to the
    // first, whether the line before points at it or a report before listed
    // the name on the same line.
    const QString map = writeFixture(m_dir.path(), QStringLiteral("twice.map"),
                                     crlfLines({"#", "1\t10\t10\tAlpha", "2\t20\t20\tALPHA", "3\t30\t30\tBeta"}));
    RecordingReporter quiet;
    QVERIFY(ReadUniverseFile(m_ws, map, quiet));
    const QStringList files{
        writeReport(QStringLiteral("a.p3"), {ReportLine("Alpha", "").age(5), ReportLine("ALPHA", "").age(4),
                                             ReportLine("Beta", "").age(4)}),
        writeReport(QStringLiteral("b.p3"), {ReportLine("Beta", "").age(3), ReportLine("ALPHA", "").age(3),
                                             ReportLine("alpha", "").age(2)}),
        writeReport(QStringLiteral("c.p3"), {ReportLine("Alpha", "").age(1), ReportLine("Beta", "").age(1),
                                             ReportLine("ALPHA", "").age(0)}),
    };
    // Planet 1's age and name after each report come from that report's youngest line naming
    // either spelling; in a.p3, ALPHA at 4 beats Alpha at 5.
    const int ages[] = {4, 2, 0};
    const char *names[] = {"ALPHA", "alpha", "ALPHA"};
    PendingDetails details(m_ws); // one run: each report guesses from the one before
    // The checks run inside readAll after each report, so they see the planets while the run is
    // still open.
    QVERIFY(details.readAll([&] {
        for (int i = 0; i < 3; ++i) {
            if (!ReadPlanetReport(m_ws, files[i], m_reporter, details))
                return false;
            // Planet 2 must never receive a report, whichever spelling a line uses.
            if (m_ws.Planets[1].Age != ages[i] || m_ws.Planets[1].Name != QString::fromLatin1(names[i])
                || m_ws.Planets[2].HasReport)
                return false;
        }
        return true;
    }));
    // Beta's youngest line, age 1 in c.p3, is the one kept.
    QCOMPARE(m_ws.Planets[3].Age, 1);
    QVERIFY(m_reporter.messages.isEmpty());
}

void ReportReaderTest::detailsOfTheLineThatWonLast_data()
{
    QTest::addColumn<QByteArrayList>("ages");
    QTest::addColumn<int>("winner");
    // The youngest line wins; among equal ages the first one read stays.
    QTest::newRow("youngest last") << QByteArrayList{"5", "3", "1"} << 2;
    QTest::newRow("youngest first") << QByteArrayList{"1", "3", "5"} << 0;
    QTest::newRow("youngest between") << QByteArrayList{"4", "0", "2"} << 1;
    QTest::newRow("equal ages: the first") << QByteArrayList{"2", "2", "2"} << 0;
}

void ReportReaderTest::detailsOfTheLineThatWonLast()
{
    // Three reports of Gamma, read as one run; each line has its own
    // details, and the planet ends with those of the line that won last.
    QFETCH(QByteArrayList, ages);
    QFETCH(int, winner);
    const QStringList names{QStringLiteral("a.p2"), QStringLiteral("b.p5"), QStringLiteral("c.p4")};
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        // Report i+1 gives Gamma a queue, mines, gravity, radiation and damage derived from n,
        // with an empty temperature; Beta has age 9 in every report and n mines.
        files << writeReport(names[i], {ReportLine("Gamma", "").set(4, ages[i]).set(7, "Queue " + n).set(8, n)
                                            .env(n + ".5g", "", n + "mR").set(36, n + "0"),
                                        ReportLine("Beta", "").age(9).set(8, n)});
    }
    PendingDetails details(m_ws);
    QVERIFY(details.readAll([&] {
        for (const QString &file : files)
            if (!ReadPlanetReport(m_ws, file, m_reporter, details))
                return false;
        return true;
    }));
    const TPlanet &p = m_ws.Planets[3];
    // In the row "youngest between" winner is 1, so n is 2: queue "Queue 2", 2 mines, gravity 2.5,
    // radiation 2 and damage 20.
    const int n = winner + 1;
    QCOMPARE(p.Queue, QStringLiteral("Queue %1").arg(n));
    QCOMPARE(p.Mines, n);
    QCOMPARE(p.Grav, n + 0.5);
    QCOMPARE(p.Temp, Unknown);
    QCOMPARE(p.Rad, n);
    QCOMPARE(p.Damage, n * 10);
    QCOMPARE(m_ws.Planets[2].Mines, 1); // equal ages: the first report's line
}

void ReportReaderTest::namesAndOwnersInWindows1252()
{
    // High bytes in names and owners are read as Windows-1252, and the name still finds the map's
    // planet despite the different letter case.
    QVERIFY(readReport(QStringLiteral("turn.p3"), {ReportLine("SOL\xC8NE", "Zo\xEB")}));
    const TPlanet &p = m_ws.Planets[4];
    QVERIFY(p.HasReport);
    QCOMPARE(p.Name, QStringLiteral("SOL\u00C8NE"));
    QCOMPARE(p.Owner, QStringLiteral("Zo\u00EB"));
}

void ReportReaderTest::crOnlyLineEnds()
{
    // Lines ended by a bare CR still split into the header and two planet lines.
    const QByteArray bytes = ReportHeader + "\r" + ReportLine("Alpha", "").bytes() + "\r" + ReportLine("Beta", "").bytes();
    const QString path = writeFixture(m_dir.path(), QStringLiteral("cr.p3"), bytes);
    QVERIFY(ReadPlanetReport(m_ws, path, m_reporter));
    QVERIFY(m_ws.Planets[1].HasReport);
    QVERIFY(m_ws.Planets[2].HasReport);
}

// The rules that decide which report of a planet the workspace keeps: the
// younger one; at equal age the owner's own, which also wins when older; at
// equal age otherwise the first read. Each step reads one report and names
// what the planet holds afterwards.
void ReportReaderTest::whichReportWins_data()
{
    QTest::addColumn<QList<MergeStep>>("steps");
    // Gamma (slot 3); Elves are player 3, the current race.
    QTest::newRow("younger read second") << QList<MergeStep>{
        {"old.p2", "", 2, "200", 2, 2, 200},
        {"young.p5", "", 0, "100", 5, 0, 100},
    };
    QTest::newRow("younger read first") << QList<MergeStep>{
        {"young.p5", "", 0, "100", 5, 0, 100},
        {"old.p2", "", 2, "200", 5, 0, 100},
    };
    // spy.p5 takes the planet first; own.p3 comes from player 3, whose name matches the owner, so
    // it wins at equal age, and the later spy line at equal age cannot take the planet back.
    QTest::newRow("owner wins at equal age, either order") << QList<MergeStep>{
        {"spy.p5", "Elves", 0, "100", 5, 0, 100},
        {"own.p3", "Elves", 0, "200", 3, 0, 200},
        {"spy.p5", "Elves", 0, "300", 3, 0, 200},
    };
    QTest::newRow("owner wins even when older") << QList<MergeStep>{
        {"spy.p5", "Elves", 0, "100", 5, 0, 100},
        {"own.p3", "Elves", 4, "200", 3, 4, 200},
    };
    // Neither report is the owner's, so at equal age the first one read keeps the planet.
    QTest::newRow("equal age, the first stays") << QList<MergeStep>{
        {"a.p2", "", 1, "100", 2, 1, 100},
        {"b.p5", "", 1, "200", 2, 1, 100},
    };
}

void ReportReaderTest::whichReportWins()
{
    QFETCH(QList<MergeStep>, steps);
    // Each step is a separate read without PendingDetails, but the workspace carries over, so
    // every step is judged against the report kept before it.
    for (const MergeStep &step : steps) {
        QVERIFY(readReport(step.file, {ReportLine("Gamma", step.owner).age(step.age).set(5, step.population)}));
        const TPlanet &p = m_ws.Planets[3];
        QCOMPARE(p.Source, step.source);
        QCOMPARE(p.Age, step.keptAge);
        QCOMPARE(p.Population, step.keptPopulation);
    }
}

void ReportReaderTest::whichReportWinsInOneRun_data()
{
    // The reports of a run share what they stored: the owner a line stored
    // decides later ones as its text, also where players share a name or a
    // name changes between two reports.
    QTest::addColumn<QList<MergeStep>>("steps");
    QTest::addColumn<QString>("playerSix");    // the name of player 6, if any
    QTest::addColumn<QString>("renamedElves"); // player 3's name before the last step, if changed
    // Gamma (slot 3); Elves are player 3, Orcs 2, Zoë 5.
    QTest::newRow("owner wins at equal age, either order") << QList<MergeStep>{
        {"spy.p5", "Elves", 0, "100", 5, 0, 100},
        {"own.p3", "Elves", 0, "200", 3, 0, 200},
        {"spy.p5", "Elves", 0, "300", 3, 0, 200},
        {"own.p3", "Elves", 2, "400", 3, 2, 400},
    } << QString() << QString();
    // The Orcs line is kept until orcs.p2 reports as owner at age 3. The younger Elves line then
    // wins, and later equal-age lines lose unless they come from player 3, whose name is the
    // stored owner, as the 700 line does. Finally zoe.p5 at age 0 wins by being younger.
    QTest::newRow("owner changes hands") << QList<MergeStep>{
        {"spy.p5", "Orcs", 0, "100", 5, 0, 100},
        {"elves.p3", "Elves", 0, "200", 5, 0, 100},
        {"orcs.p2", "Orcs", 3, "300", 2, 3, 300},
        {"elves.p3", "Elves", 1, "400", 3, 1, 400},
        {"orcs.p2", "Elves", 1, "500", 3, 1, 400},
        {"zoe.p5", "", 1, "600", 3, 1, 400},
        {"elves.p3", "", 1, "700", 3, 1, 700},
        {"elves.p3", "", 2, "800", 3, 1, 700},
        {"zoe.p5", "", 0, "900", 5, 0, 900},
    } << QString() << QString();
    // Player 6 also bears the name Elves, so six.p6 counts as the owner's report, and so does
    // elves.p3 even at an older age.
    QTest::newRow("a namesake of the source stored") << QList<MergeStep>{
        {"spy.p5", "Elves", 0, "100", 5, 0, 100},
        {"six.p6", "Elves", 0, "200", 6, 0, 200},
        {"spy.p5", "Elves", 0, "300", 6, 0, 200},
        {"elves.p3", "Elves", 1, "400", 3, 1, 400},
    } << QStringLiteral("Elves") << QString();
    // Player 3 becomes Dwarves before the last step; the stored owner is still the text Elves, so
    // own.p3 no longer counts as the owner and its older line loses.
    QTest::newRow("the source renamed after its name was stored") << QList<MergeStep>{
        {"spy.p5", "Elves", 0, "100", 5, 0, 100},
        {"own.p3", "Elves", 0, "200", 3, 0, 200},
        {"own.p3", "Dwarves", 1, "300", 3, 0, 200},
    } << QString() << QStringLiteral("Dwarves");
    // Player 3 is renamed before the last step, but player 6 still bears the stored name Elves, so
    // its older line wins as the owner's.
    QTest::newRow("a namesake renamed, the source keeps the name") << QList<MergeStep>{
        {"spy.p5", "Elves", 0, "100", 5, 0, 100},
        {"six.p6", "Elves", 1, "200", 6, 1, 200},
    } << QStringLiteral("Elves") << QStringLiteral("Dwarves");
}

void ReportReaderTest::whichReportWinsInOneRun()
{
    QFETCH(QList<MergeStep>, steps);
    QFETCH(QString, playerSix);
    QFETCH(QString, renamedElves);
    if (!playerSix.isEmpty())
        m_ws.Players[6].Name = playerSix;
    PendingDetails details(m_ws);
    for (qsizetype k = 0; k < steps.size(); ++k) {
        const MergeStep &step = steps[k];
        // The rename happens only before the final read, after earlier lines have stored their
        // owner.
        if (k == steps.size() - 1 && !renamedElves.isEmpty())
            m_ws.Players[3].Name = renamedElves;
        const QByteArrayList lines{ReportLine("Gamma", step.owner).age(step.age).set(5, step.population)};
        // Every read shares details, so the reports form one run.
        QVERIFY(ReadPlanetReport(m_ws, writeReport(step.file, lines), m_reporter, details));
        const TPlanet &p = m_ws.Planets[3];
        QCOMPARE(p.Source, step.source);
        QCOMPARE(p.Age, step.keptAge);
        QCOMPARE(p.Population, step.keptPopulation);
    }
    // Stores the details of the lines that won, ending the run.
    details.apply();
    QVERIFY(m_reporter.messages.isEmpty());
}

void ReportReaderTest::sourcePlayerFromExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("message");

    // The digits after .p name the source player, in either letter case and after other dots in
    // the name.
    QTest::newRow(".p2") << "turn.p2" << 2 << false;
    QTest::newRow(".p16") << "turn.p16" << 16 << false;
    QTest::newRow("capital P") << "TURN.P5" << 5 << false;
    QTest::newRow("dots in the name") << "game.2401.p2" << 2 << false;
    // Without a usable player number, including 0 and numbers beyond the players, the current
    // player 3 is assumed and one information message names the file.
    QTest::newRow(".p without number") << "turn.p" << 3 << true;
    QTest::newRow(".p99 no such player") << "turn.p99" << 3 << true;
    QTest::newRow(".p0 is no player") << "turn.p0" << 3 << true;
    QTest::newRow(".pxy") << "turn.pxy" << 3 << true;
    QTest::newRow("no extension") << "turn" << 3 << true;
}

void ReportReaderTest::sourcePlayerFromExtension()
{
    QFETCH(QString, fileName);
    QFETCH(int, source);
    QFETCH(bool, message);

    const QString path = writeReport(fileName, {ReportLine("Alpha", "")});
    QVERIFY(ReadPlanetReport(m_ws, path, m_reporter));
    QCOMPARE(m_ws.Planets[1].Source, source);
    QVERIFY(m_ws.Planets[1].HasReport);
    if (message) {
        QCOMPARE(m_reporter.messages.size(), 1);
        QCOMPARE(m_reporter.messages[0].kind, RecordingReporter::Kind::Information);
        QCOMPARE(m_reporter.messages[0].text, QStringLiteral("Unable to extract source player from extension of \"")
                                                  + path + MessageBreak
                                                  + QStringLiteral("\". Assuming current player as source of this .pXX."));
    } else {
        QVERIFY(m_reporter.messages.isEmpty());
    }
}

void ReportReaderTest::headerOnlyReport()
{
    // A file with only the header succeeds and touches no planet.
    QVERIFY(readReport(QStringLiteral("turn.p3"), {}));
    QVERIFY(m_reporter.messages.isEmpty());
    for (int k = 1; k <= 4; ++k)
        QVERIFY(!m_ws.Planets[k].HasReport);
}

void ReportReaderTest::badHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The header must match exactly: letter case, length and a leading blank each make it illegal,
    // as does an empty file.
    QTest::newRow("lower case") << QByteArray("planet\tOwner\r\nAlpha\r\n");
    QTest::newRow("too short") << QByteArray("Plane\r\nAlpha\r\n");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("blank first") << QByteArray(" Planet\r\nAlpha\r\n");
}

void ReportReaderTest::badHeader()
{
    QFETCH(QByteArray, bytes);
    const QString path = writeFixture(m_dir.path(), QStringLiteral("bad.p3"), bytes);
    // A bad header is reported as information and returns false rather than throwing.
    QVERIFY(!ReadPlanetReport(m_ws, path, m_reporter));
    QCOMPARE(m_reporter.messages.size(), 1);
    QCOMPARE(m_reporter.messages[0].kind, RecordingReporter::Kind::Information);
    QCOMPARE(m_reporter.messages[0].text, QStringLiteral("Error reading planet information file: ") + path
                                              + MessageBreak + MessageBreak + QStringLiteral("Illegal file format."));
    QVERIFY(!m_ws.Planets[1].HasReport);
}

void ReportReaderTest::missingFile()
{
    // A missing file throws EFileError instead of returning false.
    QVERIFY_THROWS_EXCEPTION(EFileError, ReadPlanetReport(m_ws, m_dir.filePath(QStringLiteral("none.p3")), m_reporter));
}

void ReportReaderTest::unknownOwner_data()
{
    QTest::addColumn<QByteArray>("owner");
    // Owners must equal a player name exactly, unlike planet names.
    QTest::newRow("no such player") << QByteArray("Dwarves");
    QTest::newRow("letter case differs") << QByteArray("elves");
    QTest::newRow("trailing blank") << QByteArray("Elves ");
}

void ReportReaderTest::unknownOwner()
{
    QFETCH(QByteArray, owner);
    // Reading stops at Beta: the line before it stays merged, while Beta and the line after it get
    // nothing.
    QVERIFY(!readReport(QStringLiteral("turn.p3"),
                        {ReportLine("Alpha", "Elves"), ReportLine("Beta", owner), ReportLine("Gamma", "Elves")}));
    QCOMPARE(m_reporter.messages.size(), 1);
    QCOMPARE(m_reporter.messages[0].kind, RecordingReporter::Kind::Error);
    QCOMPARE(m_reporter.messages[0].text,
             QStringLiteral("Owner of planet Beta unknown: \"") + QString::fromLatin1(owner) + QStringLiteral("\".")
                 + MessageBreak
                 + QStringLiteral("After adding new .pXX files to the list of planetary information files, always "
                                  "adjust the settings in the Edit|Player data dialog!"));
    QVERIFY(m_ws.Planets[1].HasReport); // merged before the bad line
    QVERIFY(!m_ws.Planets[2].HasReport);
    QVERIFY(!m_ws.Planets[3].HasReport);
}

void ReportReaderTest::planetNotFound()
{
    // A name the universe lacks fails the read with an error message, and Alpha stays merged.
    QVERIFY(!readReport(QStringLiteral("turn.p3"), {ReportLine("Alpha", ""), ReportLine("Nowhere", "Elves")}));
    QCOMPARE(m_reporter.messages.size(), 1);
    QCOMPARE(m_reporter.messages[0].kind, RecordingReporter::Kind::Error);
    QCOMPARE(m_reporter.messages[0].text, QStringLiteral("This should not have happened: Planet \"Nowhere\" not found!"));
    QVERIFY(m_ws.Planets[1].HasReport);
}

void ReportReaderTest::emptyLineIsAPlanetNotFound()
{
    // An empty line is looked up as a planet with an empty name, and the read stops there.
    QVERIFY(!readReport(QStringLiteral("turn.p3"), {ReportLine("Alpha", ""), "", ReportLine("Beta", "")}));
    QCOMPARE(m_reporter.errorTexts(), QStringList{QStringLiteral("This should not have happened: Planet \"\" not found!")});
    QVERIFY(m_ws.Planets[1].HasReport);
    QVERIFY(!m_ws.Planets[2].HasReport);
}

void ReportReaderTest::conversionErrorKeepsEarlierLines_data()
{
    QTest::addColumn<QByteArray>("badLine");
    QTest::addColumn<QString>("message");

    // The message quotes the offending number without its unit; gravity uses the floating-point
    // wording.
    QTest::newRow("age") << ReportLine("Beta", "").set(4, "x1").bytes() << "'x1' is not a valid integer value";
    QTest::newRow("population") << ReportLine("Beta", "").set(5, "1,000").bytes() << "'1,000' is not a valid integer value";
    QTest::newRow("mines") << ReportLine("Beta", "").set(8, "many").bytes() << "'many' is not a valid integer value";
    QTest::newRow("gravity") << ReportLine("Beta", "").set(21, "1,5g").bytes()
                             << "'1,5' is not a valid floating point value";
    QTest::newRow("temperature") << ReportLine("Beta", "").set(22, "4.5\xB0" "C").bytes()
                                 << "'4.5' is not a valid integer value";
    QTest::newRow("integer out of range") << ReportLine("Beta", "").set(36, "2147483648").bytes()
                                          << "'2147483648' is not a valid integer value";
}

void ReportReaderTest::conversionErrorKeepsEarlierLines()
{
    QFETCH(QByteArray, badLine);
    QFETCH(QString, message);

    // Alpha's line comes before the bad one and Gamma's after it.
    const QString path = writeReport(QStringLiteral("turn.p3"), {ReportLine("Alpha", "Elves").set(5, "700"), badLine,
                                                                 ReportLine("Gamma", "")});
    // The EConvertError leaves ReadPlanetReport itself instead of becoming a reporter message.
    try {
        ReadPlanetReport(m_ws, path, m_reporter);
        QFAIL("no EConvertError");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), message);
    }
    QVERIFY(m_ws.Planets[1].HasReport);
    QCOMPARE(m_ws.Planets[1].Population, 700);
    QVERIFY(!m_ws.Planets[3].HasReport);
}

void ReportReaderTest::progress()
{
    // Three planet lines, the last one skipped by the merge rule: every line
    // advances the bar.
    const QString path = writeReport(QStringLiteral("turn.p2"),
                                     {ReportLine("Alpha", "").age(1), ReportLine("Beta", "").age(1),
                                      ReportLine("Alpha", "").age(3)});
    QVERIFY(ReadPlanetReport(m_ws, path, m_reporter));
    QCOMPARE(m_ws.Planets[1].Age, 1);
    // One progress label for the file, a maximum of three lines with the header not counted, and
    // one step per line.
    QCOMPARE(m_reporter.progressLabels, QStringList{QStringLiteral("Reading: ") + path});
    QCOMPARE(m_reporter.progressMaxima, QList<int>{3});
    QCOMPARE(m_reporter.steps, 3);
}

QTEST_GUILESS_MAIN(ReportReaderTest)
#include "ReportReaderTest.moc"
