/*
 * Checks the conversions from planet values to clicks on the 0 to 100 habitability scale, and
 * UpdateHabRange, which turns a range's Left and Width clicks back into Low and High values. The
 * gravity and range cases are data-driven: each _data method adds one row per case, and the test
 * method with the same name fetches the row's columns and compares the result. Gravity results are
 * compared as two-decimal text, because the scale values carry small rounding errors.
 */
#include "Scales.h"

#include <QTest>
#include <cmath>

using namespace korvane;

class ScalesTest : public QObject {
    Q_OBJECT

private slots:
    void gravToClicks_data();
    void gravToClicks();
    void tempToClicks_data();
    void tempToClicks();
    void radToClicks();
    void updateHabRangeGravity_data();
    void updateHabRangeGravity();
    void updateHabRangeTemperatureAndRadiation();
    void rangeCentreDropsRemainder();
};

// Below 0.12 the result is 0, and above 8.00 it is 100. A value between two clicks rounds up low
// on the scale (0.775 and 0.77 give click 43, whose value is 0.78). High on the scale it rounds
// down (3.21 gives 80, 5.00 gives 87).
void ScalesTest::gravToClicks_data()
{
    QTest::addColumn<double>("gravity");
    QTest::addColumn<int>("clicks");

    QTest::newRow("0.12 bottom") << 0.12 << 0;
    QTest::newRow("0.05 below the scale") << 0.05 << 0;
    QTest::newRow("0.13 first click holding it") << 0.13 << 2;
    QTest::newRow("0.17 first click holding it") << 0.17 << 9;
    QTest::newRow("0.775 between clicks rounds up") << 0.775 << 43;
    QTest::newRow("0.77 rounds up to the ascending 0.78") << 0.77 << 43;
    QTest::newRow("0.78 ascending click 43") << 0.78 << 43;
    QTest::newRow("0.79") << 0.79 << 44;
    QTest::newRow("0.50") << 0.50 << 25;
    QTest::newRow("1.00") << 1.00 << 50;
    QTest::newRow("1.04") << 1.04 << 51;
    QTest::newRow("2.00") << 2.00 << 75;
    QTest::newRow("3.20 top of the ascending walk") << 3.20 << 80;
    QTest::newRow("3.21 between clicks rounds down") << 3.21 << 80;
    QTest::newRow("3.44") << 3.44 << 81;
    QTest::newRow("5.00 between clicks rounds down") << 5.00 << 87;
    QTest::newRow("8.00 top") << 8.00 << 100;
    QTest::newRow("9.5 above the scale") << 9.5 << 100;
    // The scale values are sums of steps: the ascending ones lie a little
    // above the table's figures, the descending ones a little below.
    QTest::newRow("just above 0.78 still click 43") << std::nextafter(0.78, 1.0) << 43;
    QTest::newRow("just below 3.44 still click 81") << std::nextafter(3.44, 0.0) << 81;
    // 5.12 itself is not a row. The value just below it still lands on 88, so click 88's value
    // sits a little under 5.12.
    QTest::newRow("just below 5.12 still click 88") << std::nextafter(5.12, 0.0) << 88;
}

void ScalesTest::gravToClicks()
{
    QFETCH(double, gravity);
    QFETCH(int, clicks);
    QCOMPARE(GravToClicks(gravity), clicks);
}

// The rows fit 4 degrees per click, centred on 0 degrees at click 50. For example, -48 gives 50 -
// 12 = 38, and -199 gives a click of 0.25, which is dropped to 0. Below -200 the result folds back
// instead of clamping: -220 gives -5, which becomes 5.
void ScalesTest::tempToClicks_data()
{
    QTest::addColumn<int>("celsius");
    QTest::addColumn<int>("clicks");

    QTest::newRow("-200") << -200 << 0;
    QTest::newRow("-199") << -199 << 0;
    QTest::newRow("-196") << -196 << 1;
    QTest::newRow("-48") << -48 << 38;
    QTest::newRow("0") << 0 << 50;
    QTest::newRow("200") << 200 << 100;
    QTest::newRow("-203 folds back to 0") << -203 << 0;
    QTest::newRow("-220 folds back to 5") << -220 << 5;
}

void ScalesTest::tempToClicks()
{
    QFETCH(int, celsius);
    QFETCH(int, clicks);
    // TempToClicks returns int64_t, so the expected int is widened to match QCOMPARE's types.
    QCOMPARE(TempToClicks(celsius), int64_t(clicks));
}

// Radiation clicks are the value itself, and a negative input comes back as its magnitude.
void ScalesTest::radToClicks()
{
    QCOMPARE(RadToClicks(45), int64_t(45));
    QCOMPARE(RadToClicks(-7), int64_t(7));
}

// Low is read at click Left and High at click Left+Width. A Width of 0, or a sum of 100 or more,
// gives a High of 8.00. Which side of the scale a click is read from decides its last digit: click
// 43 reads as 0.77 as a High, but as 0.78 as a Low.
void ScalesTest::updateHabRangeGravity_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");

    QTest::newRow("43/0: ascending low, width 0 gives 8.00") << 43 << 0 << "0.78" << "8.00";
    QTest::newRow("25/18: high read from the descending scale") << 25 << 18 << "0.50" << "0.77";
    QTest::newRow("85/10: low from the descending scale") << 85 << 10 << "4.40" << "6.80";
    QTest::newRow("5/10: high below click 20 from the ascending scale") << 5 << 10 << "0.14" << "0.22";
    QTest::newRow("0/100: reaching 100 gives 8.00") << 0 << 100 << "0.12" << "8.00";
    QTest::newRow("90/20: beyond 100 gives 8.00") << 90 << 20 << "5.60" << "8.00";
    QTest::newRow("25/50") << 25 << 50 << "0.50" << "2.00";
}

// The data columns hold the ends as "%.2f" text, so the small errors in summed scale steps don't
// break exact comparisons.
void ScalesTest::updateHabRangeGravity()
{
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(QString, low);
    QFETCH(QString, high);

    TPlayer p;
    p.Grav.Left = left;
    p.Grav.Width = width;
    UpdateHabRange(p);
    QCOMPARE(QString::asprintf("%.2f", p.Grav.Low), low);
    QCOMPARE(QString::asprintf("%.2f", p.Grav.High), high);
}

// Temperature ends come back in degrees: (15 - 50) * 4 = -140, and (65 - 50) * 4 = 60. Radiation
// ends are the clicks themselves: 10 and 10 + 31 = 41.
void ScalesTest::updateHabRangeTemperatureAndRadiation()
{
    TPlayer p;
    p.Temp.Left = 15;
    p.Temp.Width = 50;
    p.Rad.Left = 10;
    p.Rad.Width = 31;
    UpdateHabRange(p);
    QCOMPARE(p.Temp.Low, -140.0);
    QCOMPARE(p.Temp.High, 60.0);
    QCOMPARE(p.Rad.Low, 10.0);
    QCOMPARE(p.Rad.High, 41.0);
}

// The centre is Left plus half the Width in integer division: 10 + 31/2 = 10 + 15 = 25, and 25 +
// 25 = 50.
void ScalesTest::rangeCentreDropsRemainder()
{
    QCOMPARE(RangeCentre(THabRange{10, 31, 0, 0, false, 0}), int64_t(25));
    QCOMPARE(RangeCentre(THabRange{25, 50, 0, 0, false, 0}), int64_t(50));
}

QTEST_GUILESS_MAIN(ScalesTest)
#include "ScalesTest.moc"
