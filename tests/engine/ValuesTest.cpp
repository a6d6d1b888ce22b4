#include "Values.h"

#include <QTest>
#include <cmath>
#include <random>

using namespace korvane;

namespace {

// Left and Width are in the race's own units. The centres named in the comment below equal Left
// plus half of Width, rounded down; for radiation, 10 + 31/2 = 25.
THabRange range(int left, int width, bool immune = false)
{
    THabRange r;
    r.Left = left;
    r.Width = width;
    r.Immune = immune;
    return r;
}

// The race of the worked example: gravity centre 50, temperature centre 50
// (0 degrees C), radiation centre 25.
TPlayer exampleRace()
{
    TPlayer race;
    race.Name = QStringLiteral("Elves");
    race.HabUnknown = false;
    race.Grav = range(25, 50);
    race.Temp = range(20, 60);
    race.Rad = range(10, 31);
    return race;
}

// Each dimension takes a current value and an original one. Gravity is a double and the other two
// are integers.
TPlanet planet(double grav, double gravOrig, int temp, int tempOrig, int rad, int radOrig)
{
    TPlanet p;
    p.Grav = grav;
    p.GravOrig = gravOrig;
    p.Temp = temp;
    p.TempOrig = tempOrig;
    p.Rad = rad;
    p.RadOrig = radOrig;
    return p;
}

// The order is the three current distances, the three original ones, then All and AllO. Distances
// show zero as "+++" and the sums show it as "0".
QStringList rowTexts(const PlanetValues &v)
{
    return {DistText(v.GravDist, ZeroText::Plus), DistText(v.TempDist, ZeroText::Plus),
            DistText(v.RadDist, ZeroText::Plus),  DistText(v.GravDistOrig, ZeroText::Plus),
            DistText(v.TempDistOrig, ZeroText::Plus), DistText(v.RadDistOrig, ZeroText::Plus),
            DistText(v.All, ZeroText::Zero),      DistText(v.AllO, ZeroText::Zero)};
}

} // namespace

class ValuesTest : public QObject {
    Q_OBJECT

private slots:
    void wholeRow();
    void gravityDistance_data();
    void gravityDistance();
    void temperatureDistance_data();
    void temperatureDistance();
    void immuneDimensionCountsZeroEvenWhenUnknown();
    void unknownValueNow();
    void unknownOriginalValue_data();
    void unknownOriginalValue();
    void centreInAllThree();
    void distText_data();
    void distText();
    void distTextF_data();
    void distTextF();
    void planetDistance();
    void isHomeworld();
    void homeworldDistanceText();
    void populationText_data();
    void populationText();
    void numberText_data();
    void numberText();
    void everySmallNumberText();
    void fixedTwoDecimals_data();
    void fixedTwoDecimals();
    void fixedTwoDecimalsAsPrintfGivesThem();
};

// Worked row: gravity 1.04 gives 1, -48 degrees gives 12 and radiation 45 against centre 25 gives
// 20, so All is 1 + 12 + 20 = 33. The original values 0.50, 0 and 45 give 25, 0 and 20, so AllO is
// 45, and the zero temperature distance reads "+++".
void ValuesTest::wholeRow()
{
    const PlanetValues v = ComputeValues(planet(1.04, 0.50, -48, 0, 45, 45), exampleRace());
    QCOMPARE(v.GravDist, int64_t(1));
    QCOMPARE(v.TempDist, int64_t(12));
    QCOMPARE(v.RadDist, int64_t(20));
    QCOMPARE(v.GravDistOrig, int64_t(25));
    QCOMPARE(v.TempDistOrig, int64_t(0));
    QCOMPARE(v.RadDistOrig, int64_t(20));
    QCOMPARE(v.All, int64_t(33));
    QCOMPARE(v.AllO, int64_t(45));
    QCOMPARE(rowTexts(v), (QStringList{"1", "12", "20", "25", "+++", "20", "33", "45"}));
}

// Gravity 1.00 sits at the race's centre; 0.12 and 8.00 both give the distance 50.
void ValuesTest::gravityDistance_data()
{
    QTest::addColumn<double>("gravity");
    QTest::addColumn<int>("distance");
    QTest::newRow("1.00 at the centre") << 1.00 << 0;
    QTest::newRow("1.04") << 1.04 << 1;
    QTest::newRow("0.12") << 0.12 << 50;
    QTest::newRow("8.00") << 8.00 << 50;
}

void ValuesTest::gravityDistance()
{
    QFETCH(double, gravity);
    QFETCH(int, distance);
    const PlanetValues v = ComputeValues(planet(gravity, gravity, 0, 0, 25, 25), exampleRace());
    QCOMPARE(v.GravDist, int64_t(distance));
    QCOMPARE(v.GravDistOrig, int64_t(distance));
}

// 0 degrees sits at the centre and -48 gives 12. Both 200 and -201 give 50.
void ValuesTest::temperatureDistance_data()
{
    QTest::addColumn<int>("celsius");
    QTest::addColumn<int>("distance");
    QTest::newRow("0 at the centre") << 0 << 0;
    QTest::newRow("-48") << -48 << 12;
    QTest::newRow("200") << 200 << 50;
    QTest::newRow("-201 folds back") << -201 << 50;
}

void ValuesTest::temperatureDistance()
{
    QFETCH(int, celsius);
    QFETCH(int, distance);
    const PlanetValues v = ComputeValues(planet(1.0, 1.0, celsius, celsius, 25, 25), exampleRace());
    QCOMPARE(v.TempDist, int64_t(distance));
    QCOMPARE(v.TempDistOrig, int64_t(distance));
}

// With radiation immune, an unknown radiation value still counts 0, so the sums are 1 + 12 + 0 =
// 13 and 25 + 0 + 0 = 25.
void ValuesTest::immuneDimensionCountsZeroEvenWhenUnknown()
{
    TPlayer race = exampleRace();
    race.Rad.Immune = true;
    const PlanetValues v = ComputeValues(planet(1.04, 0.50, -48, 0, Unknown, Unknown), race);
    QCOMPARE(v.RadDist, int64_t(0));
    QCOMPARE(v.RadDistOrig, int64_t(0));
    QCOMPARE(v.All, int64_t(13));
    QCOMPARE(v.AllO, int64_t(25));

    // With all three immune, even a default TPlanet gives zero everywhere.
    race.Grav.Immune = true;
    race.Temp.Immune = true;
    const PlanetValues all = ComputeValues(TPlanet(), race);
    QCOMPARE(rowTexts(all), (QStringList{"+++", "+++", "+++", "+++", "+++", "+++", "0", "0"}));
}

void ValuesTest::unknownValueNow()
{
    const PlanetValues v = ComputeValues(planet(UnknownGrav, UnknownGrav, -48, 0, 45, 45), exampleRace());
    QCOMPARE(rowTexts(v), (QStringList{"???", "12", "20", "???", "+++", "20", "???", "???"}));

    const PlanetValues t = ComputeValues(planet(1.04, 0.50, Unknown, Unknown, 45, 45), exampleRace());
    QCOMPARE(rowTexts(t), (QStringList{"1", "???", "20", "25", "???", "20", "???", "???"}));
}

void ValuesTest::unknownOriginalValue_data()
{
    QTest::addColumn<int>("dimension");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("gravity") << 0 << QStringList{"1", "12", "20", "???", "+++", "20", "33", "???"};
    QTest::newRow("temperature") << 1 << QStringList{"1", "12", "20", "25", "???", "20", "33", "???"};
    QTest::newRow("radiation") << 2 << QStringList{"1", "12", "20", "25", "+++", "???", "33", "???"};
}

void ValuesTest::unknownOriginalValue()
{
    QFETCH(int, dimension);
    QFETCH(QStringList, texts);
    TPlanet p = planet(1.04, 0.50, -48, 0, 45, 45);
    if (dimension == 0)
        p.GravOrig = UnknownGrav;
    else if (dimension == 1)
        p.TempOrig = Unknown;
    else
        p.RadOrig = Unknown;
    QCOMPARE(rowTexts(ComputeValues(p, exampleRace())), texts);
}

// A planet exactly at all three centres gives "+++" for every distance and "0" for both sums.
void ValuesTest::centreInAllThree()
{
    const PlanetValues v = ComputeValues(planet(1.00, 1.00, 0, 0, 25, 25), exampleRace());
    QCOMPARE(rowTexts(v), (QStringList{"+++", "+++", "+++", "+++", "+++", "+++", "0", "0"}));
}

void ValuesTest::distText_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown distance") << qint64(Unknown) << true << "???";
    QTest::newRow("unknown sum") << qint64(Unknown) << false << "???";
    QTest::newRow("zero distance") << qint64(0) << true << "+++";
    QTest::newRow("zero sum") << qint64(0) << false << "0";
    QTest::newRow("number") << qint64(12) << true << "12";
    QTest::newRow("large sum") << qint64(300) << false << "300";
}

void ValuesTest::distText()
{
    QFETCH(qint64, value);
    QFETCH(bool, plus);
    QFETCH(QString, text);
    QCOMPARE(DistText(value, plus ? ZeroText::Plus : ZeroText::Zero), text);
}

// The double version prints the shortest form of the value, such as 12.5 and 0.1, and whole values
// without decimals.
void ValuesTest::distTextF_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown") << UnknownGrav << true << "???";
    QTest::newRow("zero distance") << 0.0 << true << "+++";
    QTest::newRow("zero sum") << 0.0 << false << "0";
    QTest::newRow("whole number") << 3.0 << true << "3";
    QTest::newRow("fraction") << 12.5 << false << "12.5";
    QTest::newRow("shortest form") << 0.1 << true << "0.1";
}

void ValuesTest::distTextF()
{
    QFETCH(double, value);
    QFETCH(bool, plus);
    QFETCH(QString, text);
    QCOMPARE(DistTextF(value, plus ? ZeroText::Plus : ZeroText::Zero), text);
}

// The distance is Euclidean, as the 3-4-5 triangle shows. In the far case X is -2^31, so the
// difference to 2147483647 is 4294967295, which is larger than any int.
void ValuesTest::planetDistance()
{
    TPlanet p;
    p.X = 3;
    p.Y = 4;
    QCOMPARE(PlanetDistance(p, 0, 0), 5.0);
    QCOMPARE(PlanetDistance(p, 3, 4), 0.0);
    p.X = -2147483647 - 1;
    p.Y = 0;
    QCOMPARE(PlanetDistance(p, 2147483647.0, 0), 4294967295.0); // no integer overflow
}

// A planet counts as a homeworld when its Owner matches a player's Name, ignoring case, and that
// player's HWId equals the planet's slot.
void ValuesTest::isHomeworld()
{
    Workspace ws;
    ws.Players[3].Name = QStringLiteral("Elves");
    ws.Players[3].HWId = 7;
    ws.Players[4].Name = QStringLiteral("Orcs");
    ws.Players[4].HWId = 8;
    ws.Players[9].Name = QStringLiteral("ORCS");
    ws.Players[9].HWId = 9;
    ws.Planets[7].Owner = QStringLiteral("Elves");
    ws.Planets[8].Owner = QStringLiteral("Elves");
    ws.Planets[9].Owner = QStringLiteral("Orcs");
    ws.Planets[10].Owner = QStringLiteral("Nobody");
    ws.Planets[11].Owner = QStringLiteral("elves");

    QVERIFY(IsHomeworld(ws, 7));
    QVERIFY(!IsHomeworld(ws, 8));   // owned, but not that player's homeworld
    // Player 4 "Orcs" has HWId 8, so only player 9 "ORCS", with HWId 9, makes this true.
    QVERIFY(IsHomeworld(ws, 9));    // "Orcs" finds slot 9, the last match
    QVERIFY(!IsHomeworld(ws, 10));  // no such player
    ws.Players[3].HWId = 11;
    QVERIFY(IsHomeworld(ws, 11));   // letter case ignored
}

// The homeworld is taken from the current player's HWId and must lie between 1 and UniverseLines
// (here 3). The result has two decimals: from (100,100) to (103,104) is 5.00, and to (70,80) is
// sqrt(900 + 400) = 36.06.
void ValuesTest::homeworldDistanceText()
{
    Workspace ws;
    ws.UniverseLines = 3;
    ws.Planets[1].X = 100;
    ws.Planets[1].Y = 100;
    ws.Planets[2].X = 103;
    ws.Planets[2].Y = 104;
    ws.Planets[3].X = 70;
    ws.Planets[3].Y = 80;
    ws.Players[3].Name = QStringLiteral("Elves");
    ws.curPlayer = 3;

    ws.Players[3].HWId = -1;
    QCOMPARE(HomeworldDistanceText(ws, ws.Planets[2]), QStringLiteral("???"));
    ws.Players[3].HWId = 1;
    QCOMPARE(HomeworldDistanceText(ws, ws.Planets[1]), QStringLiteral("0.00"));
    QCOMPARE(HomeworldDistanceText(ws, ws.Planets[2]), QStringLiteral("5.00"));
    QCOMPARE(HomeworldDistanceText(ws, ws.Planets[3]), QStringLiteral("36.06"));
    // A homeworld outside the universe counts as unknown.
    for (int outside : {0, 4, 1001, 2147483647}) {
        ws.Players[3].HWId = outside;
        QCOMPARE(HomeworldDistanceText(ws, ws.Planets[2]), QStringLiteral("???"));
    }
}

// Digits are grouped in threes with the current separator. An empty separator falls back to ",",
// and a two-character separator is inserted whole. The minus sign stays in front, and both int64
// extremes are grouped fully.
void ValuesTest::populationText_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<qint64>("population");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << "," << qint64(0) << "0";
    QTest::newRow("three digits") << "," << qint64(999) << "999";
    QTest::newRow("four digits") << "," << qint64(1000) << "1,000";
    QTest::newRow("millions") << "," << qint64(1234567) << "1,234,567";
    QTest::newRow("negative") << "," << qint64(-1234) << "-1,234";
    QTest::newRow("locale with a point") << "." << qint64(1234567) << "1.234.567";
    QTest::newRow("locale without separator") << "" << qint64(1234) << "1,234";
    QTest::newRow("separator of two characters") << "\u00a0'" << qint64(-12345678)
                                                 << "-12\u00a0'345\u00a0'678";
    QTest::newRow("largest int64") << "," << qint64(9223372036854775807) << "9,223,372,036,854,775,807";
    QTest::newRow("smallest int64") << "," << qint64(-9223372036854775807 - 1) << "-9,223,372,036,854,775,808";
}

// The separator is global state, so it is set back to "," after the comparison for the rows and
// tests that follow.
void ValuesTest::populationText()
{
    QFETCH(QString, separator);
    QFETCH(qint64, population);
    QFETCH(QString, text);
    setThousandsSeparator(separator);
    QCOMPARE(PopulationText(population), text);
    setThousandsSeparator(QStringLiteral(","));
}

// The row names mark 1023 as the largest value with a shared text and 1024 as the first without
// one. Unknown prints as its plain number.
void ValuesTest::numberText_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("small") << qint64(7) << "7";
    QTest::newRow("largest of one digit") << qint64(9) << "9";
    QTest::newRow("two digits") << qint64(10) << "10";
    QTest::newRow("largest of two digits") << qint64(99) << "99";
    QTest::newRow("three digits") << qint64(100) << "100";
    QTest::newRow("zeros inside") << qint64(1000) << "1000";
    QTest::newRow("zero inside") << qint64(305) << "305";
    QTest::newRow("largest shared") << qint64(1023) << "1023";
    QTest::newRow("first not shared") << qint64(1024) << "1024";
    QTest::newRow("negative") << qint64(-1) << "-1";
    QTest::newRow("unknown marker") << qint64(Unknown) << "2147483647";
    QTest::newRow("smallest int64") << qint64(-9223372036854775807 - 1) << "-9223372036854775808";
}

// Besides the text, checks that the UTF-16 buffer ends in a null, because the QChar-pointer
// constructor reads up to it. It also checks that changing a copy does not alter what later calls
// return.
void ValuesTest::numberText()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    const QString number = NumberText(value);
    QCOMPARE(number, text);
    QCOMPARE(QString(reinterpret_cast<const QChar *>(number.utf16())), text); // null-terminated as well
    // A shared text stays as it is when a copy of it is changed.
    QString copy = number;
    copy += QLatin1Char('x');
    QCOMPARE(NumberText(value), text);
}

// Covers every value from -2 to SmallNumberCount + 1, so both sides of the shared range are
// compared with LargeNumberText and with QString::number's length.
void ValuesTest::everySmallNumberText()
{
    // The constant texts against the general conversion, each of them.
    for (int64_t value = -2; value <= SmallNumberCount + 1; ++value) {
        const QString text = NumberText(value);
        QCOMPARE(text, LargeNumberText(value));
        QCOMPARE(text.size(), QString::number(value).size());
    }
}

// Rounding follows the stored binary value. 0.015 is stored just below a half and gives 0.01,
// while 0.025 is stored just above and gives 0.03. Exact halves such as 0.125 and 0.625 round away
// from zero, not to the even digit.
void ValuesTest::fixedTwoDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("whole") << 5.0 << "5.00";
    QTest::newRow("rounded down") << 36.0555127546 << "36.06";
    QTest::newRow("below a half in binary") << 0.015 << "0.01";
    QTest::newRow("above a half in binary") << 0.025 << "0.03";
    QTest::newRow("exact half rounds away from zero") << 0.125 << "0.13";
    QTest::newRow("exact half, even digit before") << 0.625 << "0.63";
    QTest::newRow("large exact half") << 1000000000.125 << "1000000000.13";
    QTest::newRow("negative exact half") << -2.625 << "-2.63";
    QTest::newRow("largest distance") << 6074000999.95 << "6074000999.95";
}

void ValuesTest::fixedTwoDecimals()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FixedTwoDecimals(value), text);
}

// FixedTwoDecimals is compared with printf's "%.2f" over 200000 pseudo-random distances, and the
// fixed seed 7 makes the run repeat exactly.
void ValuesTest::fixedTwoDecimalsAsPrintfGivesThem()
{
    // Distances between integer positions, near and far, as the program has
    // always printed them.
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        // Shifting the signed 64-bit draw right by 33 leaves values in [-2^30, 2^30); by 62 it
        // leaves -2 to 1. i % 30 steps through every shift in between.
        const int shift = 33 + i % 30; // from 31-bit coordinates down to a few units
        const double dx = double(int64_t(random()) >> shift);
        const double dy = double(int64_t(random()) >> shift);
        const double d = std::sqrt(dx * dx + dy * dy);
        const QString expected = QString::asprintf("%.2f", d);
        if (FixedTwoDecimals(d) != expected)
            QFAIL(qPrintable(QStringLiteral("%1: %2").arg(expected, FixedTwoDecimals(d))));
    }
}

// Builds main without a GUI application. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(ValuesTest)
#include "ValuesTest.moc"
