/*
 * Tests the habitat-range editor. It covers the arrow, enlarge and shrink buttons on a THabRange
 * measured in clicks, and the immunity and unknown-habitat switches that can reset ranges to the
 * default 20/60. It also covers the terraform level lists, the range labels and the summary lines.
 * press() maps a string of letters to button calls, so one data row can chain many presses.
 */
#include "HabSummary.h"
#include "RangeEditor.h"
#include "Scales.h"

#include <QTest>
#include <climits>

using namespace korvane;

class RangeEditorTest : public QObject {
    Q_OBJECT

private slots:
    void rangeButtons_data();
    void rangeButtons();
    void immunityKeepsTheRangeAndClearingResetsIt();
    void clearingHabUnknown_data();
    void clearingHabUnknown();
    void terraformLevels_data();
    void terraformLevels();
    void rangeLabels_data();
    void rangeLabels();
    void habSummaryLines();
};

namespace {

THabRange range(int left, int width)
{
    THabRange r;
    r.Left = left;
    r.Width = width;
    return r;
}

// Presses buttons by letter: L left arrow, R right arrow, E enlarge, S shrink.
void press(THabRange &r, const QString &buttons)
{
    for (QChar button : buttons) {
        switch (button.unicode()) {
        case 'L': MoveRangeLeft(r); break;
        case 'R': MoveRangeRight(r); break;
        case 'E': EnlargeRange(r); break;
        case 'S': ShrinkRange(r); break;
        default: QFAIL("unknown button");
        }
    }
}

// The line separator used inside the range labels.
const QString NL = QStringLiteral("\n\r");

} // namespace

void RangeEditorTest::rangeButtons_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<int>("newLeft");
    QTest::addColumn<int>("newWidth");

    // Enlarge adds one click at each end, and shrink removes one from each end.
    QTest::newRow("enlarge grows at both ends") << 20 << 60 << "E" << 19 << 62;
    QTest::newRow("shrink narrows at both ends") << 20 << 60 << "S" << 21 << 58;
    // Each left arrow moves the range by one click, so twenty presses take left 20 to 0.
    QTest::newRow("twenty left arrows reach click 0") << 20 << 60 << QString(20, u'L') << 0 << 60;
    QTest::newRow("left arrow stops at click 0") << 20 << 60 << QString(25, u'L') << 0 << 60;
    // From 20/60 the right end reaches 100 after twenty presses, at left 40, and the last five do
    // nothing.
    QTest::newRow("right arrow stops at click 100") << 20 << 60 << QString(25, u'R') << 40 << 60;
    QTest::newRow("shrink at the top of the scale") << 40 << 60 << "S" << 41 << 58;
    // With no room on the left, both new clicks go to the right.
    QTest::newRow("enlarge at click 0 grows right") << 0 << 60 << "E" << 0 << 62;
    QTest::newRow("shrink stops at width 20") << 30 << 20 << "S" << 30 << 20;
    QTest::newRow("enlarge stops at width 100") << 0 << 100 << "E" << 0 << 100;
    // The right end is at 40 + 60 = 100, so both new clicks go to the left, giving 38/62.
    QTest::newRow("enlarge at the top grows left") << 40 << 60 << "E" << 38 << 62;
    // One click fits on the left, and the width is capped at 100.
    QTest::newRow("enlarge at the top from click 1") << 1 << 99 << "E" << 0 << 100;
    // Only one click is added, because the width is capped at 100.
    QTest::newRow("enlarge an odd width at click 0") << 0 << 99 << "E" << 0 << 100;
    QTest::newRow("enlarge an odd width ending at 99") << 70 << 29 << "E" << 69 << 31;
    // The right end at 110 is past the scale, so shrinking keeps the left end and narrows by two.
    QTest::newRow("shrink a range past click 101") << 50 << 60 << "S" << 50 << 58;
    // Twenty presses reach 0/100, and the twenty-first changes nothing.
    QTest::newRow("enlarge to the full scale") << 20 << 60 << "EEEEEEEEEEEEEEEEEEEEE" << 0 << 100;
    // Twenty presses reach width 20 at left 40, and the last ten do nothing.
    QTest::newRow("shrink to the minimum") << 20 << 60 << QString(30, u'S') << 40 << 20;

    // Any int a workspace file holds: the ends are taken in 64 bits.
    const int far = 2147483600;
    // The right end lies far past 100, so the range behaves as at the top of the scale: no right
    // move, growth to the left, and shrinking from the right.
    QTest::newRow("far right: right arrow") << far << 60 << "R" << far << 60;
    QTest::newRow("far right: left arrow") << far << 60 << "L" << far - 1 << 60;
    QTest::newRow("far right: enlarge grows left") << far << 60 << "E" << far - 2 << 62;
    QTest::newRow("far right: shrink keeps the left end") << far << 60 << "S" << far << 58;
    QTest::newRow("largest left, negative width: right arrow") << INT_MAX << -far << "R" << INT_MAX << -far;
    QTest::newRow("largest left, negative width: shrink") << INT_MAX << -far << "S" << INT_MAX << -far;
    // Left is below click 0, so enlarging grows only to the right.
    QTest::newRow("smallest left: enlarge") << INT_MIN << 60 << "E" << INT_MIN << 62;
    QTest::newRow("smallest left: right arrow") << INT_MIN << 60 << "R" << INT_MIN + 1 << 60;
    QTest::newRow("smallest left: left arrow") << INT_MIN << 60 << "L" << INT_MIN << 60;
    QTest::newRow("smallest width: enlarge") << 0 << INT_MIN << "E" << 0 << INT_MIN + 2;
    // The right end is INT_MIN + INT_MAX = -1. The two presses together move the left end by one
    // and narrow by two, with no wraparound.
    QTest::newRow("largest width: enlarge, shrink") << INT_MIN << INT_MAX << "ES" << INT_MIN + 1 << INT_MAX - 2;
}

void RangeEditorTest::rangeButtons()
{
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(QString, buttons);
    THabRange r = range(left, width);
    press(r, buttons);
    QTEST(r.Left, "newLeft");
    QTEST(r.Width, "newWidth");
}

void RangeEditorTest::immunityKeepsTheRangeAndClearingResetsIt()
{
    TPlayer race;
    race.Temp = range(5, 30);
    // Immunity leaves the clicks as they were.
    SetImmune(race, HabDimension::Temp, true);
    QVERIFY(race.Temp.Immune);
    QCOMPARE(race.Temp.Left, 5);
    QCOMPARE(race.Temp.Width, 30);

    // Turning immunity off resets to 20/60, and the temperature bounds follow: -120 to 120.
    SetImmune(race, HabDimension::Temp, false);
    QVERIFY(!race.Temp.Immune);
    QCOMPARE(race.Temp.Left, 20);
    QCOMPARE(race.Temp.Width, 60);
    QCOMPARE(race.Temp.Low, -120.0);
    QCOMPARE(race.Temp.High, 120.0);
}

void RangeEditorTest::clearingHabUnknown_data()
{
    QTest::addColumn<int>("gravLeft");
    QTest::addColumn<int>("gravWidth");
    QTest::addColumn<bool>("reset");

    // Clearing unknown habitat resets all three ranges to 20/60 only when gravity starts at click
    // 0. With gravity at 10 even the empty temperature range is kept.
    QTest::newRow("no ranges yet") << 0 << 0 << true;
    QTest::newRow("gravity starting at click 0") << 0 << 50 << true;
    QTest::newRow("gravity starting at click 10") << 10 << 50 << false;
}

void RangeEditorTest::clearingHabUnknown()
{
    QFETCH(int, gravLeft);
    QFETCH(int, gravWidth);
    QFETCH(bool, reset);
    TPlayer race;
    race.Grav = range(gravLeft, gravWidth);
    race.Temp = range(0, 0);
    race.Rad = range(33, 44);
    race.HabUnknown = true;

    SetHabUnknown(race, false);
    QVERIFY(!race.HabUnknown);
    const int left = reset ? 20 : gravLeft;
    const int width = reset ? 60 : gravWidth;
    QCOMPARE(race.Grav.Left, left);
    QCOMPARE(race.Grav.Width, width);
    QCOMPARE(race.Temp.Left, reset ? 20 : 0);
    QCOMPARE(race.Rad.Width, reset ? 60 : 44);
    if (reset)
        QCOMPARE(race.Rad.High, 80.0);

    SetHabUnknown(race, true);
    QVERIFY(race.HabUnknown);
    QCOMPARE(race.Grav.Left, left); // checking it again keeps the ranges
}

void RangeEditorTest::terraformLevels_data()
{
    QTest::addColumn<bool>("tt");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("levels");
    QTest::addColumn<QString>("shown");

    // TerraformEntry gives the index of the stored level in the list, or 0 when it is absent. So
    // 20 without Total Terraforming and 12 with it both show "0".
    const QStringList normal = {"0", "3", "7", "11", "15"};
    const QStringList total = {"0", "3", "5", "7", "10", "11", "15", "20", "25", "30"};
    QTest::newRow("20 without Total Terraforming") << false << 20 << normal << "0";
    QTest::newRow("20 with Total Terraforming") << true << 20 << total << "20";
    QTest::newRow("11 without") << false << 11 << normal << "11";
    QTest::newRow("12 with") << true << 12 << total << "0";
}

void RangeEditorTest::terraformLevels()
{
    QFETCH(bool, tt);
    QFETCH(int, stored);
    QFETCH(QStringList, levels);
    QCOMPARE(TerraformLevels(tt), levels);
    QTEST(levels.at(TerraformEntry(levels, stored)), "shown");
}

void RangeEditorTest::rangeLabels_data()
{
    QTest::addColumn<int>("dimension");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("immune");
    QTest::addColumn<QString>("text");

    const QString deg = QString(QChar(0x00B0)) + u'C';
    // Each label is the low bound, "to" and the high bound on separate lines.
    QTest::newRow("gravity 20/60") << int(HabDimension::Grav) << 20 << 60 << false << "0.31g" + NL + "to" + NL + "3.20g";
    QTest::newRow("gravity 25/18") << int(HabDimension::Grav) << 25 << 18 << false << "0.50g" + NL + "to" + NL + "0.77g";
    QTest::newRow("temperature 20/60")
        << int(HabDimension::Temp) << 20 << 60 << false << "-120" + deg + NL + "to" + NL + "120" + deg;
    // Radiation clicks read directly as mR: 20 to 80.
    QTest::newRow("radiation 20/60") << int(HabDimension::Rad) << 20 << 60 << false << "20mR" + NL + "to" + NL + "80mR";
    // An immune range shows "N/A" whatever its clicks.
    QTest::newRow("immune") << int(HabDimension::Rad) << 20 << 60 << true << "N/A";
}

void RangeEditorTest::rangeLabels()
{
    QFETCH(int, dimension);
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(bool, immune);
    const auto dim = HabDimension(dimension);
    TPlayer race;
    habRange(race, dim) = range(left, width);
    habRange(race, dim).Immune = immune;
    // UpdateHabRange runs after the clicks are set and before the label is read, as in
    // habSummaryLines.
    UpdateHabRange(race);
    QTEST(RangeLabelText(dim, habRange(race, dim)), "text");
}

void RangeEditorTest::habSummaryLines()
{
    TPlayer race;
    race.HabUnknown = true;
    // The names are padded to the same width, and an unknown habitat gives the same lines as
    // UnknownHabSummaryLines.
    const QStringList unknown = {"Gravity    : unknown.", "Temperature: unknown.", "Radiation  : unknown."};
    QCOMPARE(HabSummaryLines(race), unknown);
    QCOMPARE(UnknownHabSummaryLines(), unknown);

    race.HabUnknown = false;
    race.Grav = range(25, 18);
    race.Grav.Terraform = 10;
    race.Temp = range(15, 50);
    race.Temp.Terraform = 15;
    race.Rad = range(0, 0);
    race.Rad.Immune = true;
    UpdateHabRange(race);
    // The terraform amount follows in brackets. Temperature 15/50 spans clicks 15 to 65, and with
    // 4 degrees per click around click 50 that gives -140 and 60, which fits 20/60 giving -120 to
    // 120. An immune dimension shows no range and no terraform.
    const QStringList known = {
        "Gravity    : 0.50g to 0.77g. [10]",
        "Temperature: -140" + QString(QChar(0x00B0)) + "C to 60" + QString(QChar(0x00B0)) + "C. [15]",
        "Radiation  : immune.",
    };
    QCOMPARE(HabSummaryLines(race), known);
}

QTEST_APPLESS_MAIN(RangeEditorTest)
#include "RangeEditorTest.moc"
