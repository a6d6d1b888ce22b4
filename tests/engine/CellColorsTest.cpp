/*
 * Table-driven checks of the cell colouring rules. ClassifyHabCell and ClassifyHab sort a habitat
 * distance into a colour or a class, using the half width, the terraforming reach, Total
 * Terraforming and Claim Adjuster. WorstOfThree and WorstClass keep the worst of three,
 * CompareRaceCell and CompareRace rank another race's figure against the current one, and
 * ColorToCss turns a colour into CSS text. Each _data slot builds named rows, and QTest feeds them
 * one at a time to the slot of the same name, which fetches the columns and compares. The class
 * tests also compare ColorOfClass with what the colour functions give, so a change to either route
 * fails here.
 */
#include "CellColors.h"
#include "TestSupport.h"

#include <QTest>

using namespace korvane;
using namespace korvane::testing;

class CellColorsTest : public QObject {
    Q_OBJECT

private slots:
    void classifyHabCell_data();
    void classifyHabCell();
    void worstOfThree_data();
    void worstOfThree();
    void compareRaceCell_data();
    void compareRaceCell();
    void colorToCss_data();
    void colorToCss();
    void habClass_data();
    void habClass();
    void worstClass_data();
    void worstClass();
    void compareRaceClass_data();
    void compareRaceClass();
    void coloursOfClasses_data();
    void coloursOfClasses();
};

// With h = 25 and terraforming 5 the rows expect distances 0 to 25 green, 26 to 30 yellow, and 31
// to 40 red, since the limit without Total Terraforming is h + 15. From 41 on they expect black.
// With Total Terraforming the limit becomes h + 30, so h + 31 is the first black.
void CellColorsTest::classifyHabCell_data()
{
    QTest::addColumn<bool>("claimAdjuster");
    QTest::addColumn<bool>("totalTerraforming");
    QTest::addColumn<QString>("owner"); // the race is "Elves"
    QTest::addColumn<qint64>("d");
    QTest::addColumn<qint64>("h");
    QTest::addColumn<qint64>("t");
    QTest::addColumn<TCellColor>("color");

    // One half width shared by all rows, so each distance reads as an offset from the edge of the
    // range.
    const qint64 h = 25;
    QTest::newRow("immune or centre") << false << false << "" << qint64(0) << h << qint64(5) << GreenCell;
    QTest::newRow("edge of the range") << false << false << "" << h << h << qint64(5) << GreenCell;
    QTest::newRow("just beyond, within terraforming") << false << false << "" << h + 1 << h << qint64(5) << YellowCell;
    QTest::newRow("terraforming reach") << false << false << "" << h + 5 << h << qint64(5) << YellowCell;
    QTest::newRow("beyond terraforming") << false << false << "" << h + 6 << h << qint64(5) << RedCell;
    QTest::newRow("limit 15 without TT") << false << false << "" << h + 15 << h << qint64(5) << RedCell;
    QTest::newRow("beyond limit 15") << false << false << "" << h + 16 << h << qint64(5) << BlackCell;
    // With no terraforming the yellow band is empty, so the first step past the range is already
    // red.
    QTest::newRow("no terraforming: just beyond is red") << false << false << "" << h + 1 << h << qint64(0) << RedCell;
    // An Unknown distance is expected black whether or not Total Terraforming is on.
    QTest::newRow("unknown distance") << false << false << "" << qint64(Unknown) << h << qint64(5) << BlackCell;
    QTest::newRow("unknown distance with TT") << false << true << "" << qint64(Unknown) << h << qint64(5) << BlackCell;
    QTest::newRow("h+20 with TT is red") << false << true << "" << h + 20 << h << qint64(10) << RedCell;
    QTest::newRow("h+20 without TT is black") << false << false << "" << h + 20 << h << qint64(10) << BlackCell;
    QTest::newRow("limit 30 with TT") << false << true << "" << h + 30 << h << qint64(10) << RedCell;
    QTest::newRow("beyond limit 30") << false << true << "" << h + 31 << h << qint64(10) << BlackCell;
    // Terraforming 20 would reach h + 20, but without Total Terraforming the h + 15 limit comes
    // first, so h + 18 is black. With it, the same cell is yellow.
    QTest::newRow("terraform 20 without TT at h+18 is black") << false << false << "" << h + 18 << h << qint64(20)
                                                              << BlackCell;
    QTest::newRow("terraform 20 with TT at h+18 is yellow") << false << true << "" << h + 18 << h << qint64(20)
                                                            << YellowCell;
    // Zero half width: d = 1 is already beyond the range, and with no terraforming it is red.
    QTest::newRow("half width 0") << false << false << "" << qint64(1) << qint64(0) << qint64(0) << RedCell;
    // Claim Adjuster: never yellow; on its own planets nothing beyond the range.
    QTest::newRow("CA other's planet within terraforming") << true << false << "Orcs" << h + 3 << h << qint64(5)
                                                           << GreenCell;
    // Claim Adjuster widens only the green band on another's planet, and only as far as the
    // terraforming reach, so h + 6 against reach 5 stays red.
    QTest::newRow("CA other's planet beyond terraforming") << true << false << "Orcs" << h + 6 << h << qint64(5)
                                                           << RedCell;
    // On the race's own planet Claim Adjuster loses the yellow band, so one step past the range is
    // red.
    QTest::newRow("CA own planet just beyond the range") << true << false << "Elves" << h + 1 << h << qint64(5)
                                                         << RedCell;
    QTest::newRow("CA own planet inside the range") << true << false << "Elves" << h << h << qint64(5) << GreenCell;
    QTest::newRow("CA own planet beyond the limit") << true << false << "Elves" << h + 16 << h << qint64(5) << BlackCell;
    // Total Terraforming still raises the limit to h + 30 for Claim Adjuster's own planet, so h +
    // 25 is red, not black.
    QTest::newRow("CA own planet with TT") << true << true << "Elves" << h + 25 << h << qint64(5) << RedCell;
    // The owner must match the race name exactly. "ELVES" counts as another's planet, so h + 1 is
    // green.
    QTest::newRow("CA owner compared exactly") << true << false << "ELVES" << h + 1 << h << qint64(5) << GreenCell;
}

void CellColorsTest::classifyHabCell()
{
    QFETCH(bool, claimAdjuster);
    QFETCH(bool, totalTerraforming);
    QFETCH(QString, owner);
    QFETCH(qint64, d);
    QFETCH(qint64, h);
    QFETCH(qint64, t);
    QFETCH(TCellColor, color);

    // The race name is fixed, so the owner column alone decides own planet or another's; only the
    // two flags vary per row.
    TPlayer race;
    race.Name = QStringLiteral("Elves");
    race.ClaimAdjuster = claimAdjuster;
    race.TT = totalTerraforming;
    TPlanet planet;
    planet.Owner = owner;
    QCOMPARE(ClassifyHabCell(planet, race, d, h, t), color);
}

// Rows fix the order green < yellow < red < black, with the position of the worst argument not
// mattering. Input is three background colours, output a whole cell colour.
void CellColorsTest::worstOfThree_data()
{
    QTest::addColumn<TColor>("b1");
    QTest::addColumn<TColor>("b2");
    QTest::addColumn<TColor>("b3");
    QTest::addColumn<TCellColor>("color");

    using namespace Colors;
    QTest::newRow("all green") << Green << Green << Green << GreenCell;
    QTest::newRow("one yellow") << Green << Yellow << Green << YellowCell;
    QTest::newRow("red beats yellow") << Yellow << Green << Red << RedCell;
    QTest::newRow("black beats red") << Red << Black << Yellow << BlackCell;
    QTest::newRow("black first") << Black << Green << Green << BlackCell;
}

void CellColorsTest::worstOfThree()
{
    QFETCH(TColor, b1);
    QFETCH(TColor, b2);
    QFETCH(TColor, b3);
    QFETCH(TCellColor, color);
    QCOMPARE(WorstOfThree(b1, b2, b3), color);
}

// Lower is better here: another race at 17 against the current 33 gives silver, at 119 gray.
// Unknown ranks behind every known value in these rows: other unknown gives gray, current unknown
// gives silver, and two unknowns count as equal.
void CellColorsTest::compareRaceCell_data()
{
    QTest::addColumn<qint64>("cur");
    QTest::addColumn<qint64>("oth");
    QTest::addColumn<TCellColor>("color");

    QTest::newRow("other fares better") << qint64(33) << qint64(17) << SilverCell;
    QTest::newRow("equal") << qint64(33) << qint64(33) << YellowCell;
    QTest::newRow("other fares worse") << qint64(33) << qint64(119) << GrayCell;
    // Zero is not special: equal zeros give yellow like any equal pair.
    QTest::newRow("both zero") << qint64(0) << qint64(0) << YellowCell;
    QTest::newRow("both unknown count as equal") << qint64(Unknown) << qint64(Unknown) << YellowCell;
    QTest::newRow("other unknown") << qint64(33) << qint64(Unknown) << GrayCell;
    QTest::newRow("current unknown") << qint64(Unknown) << qint64(45) << SilverCell;
}

void CellColorsTest::compareRaceCell()
{
    QFETCH(qint64, cur);
    QFETCH(qint64, oth);
    QFETCH(TCellColor, color);
    QCOMPARE(CompareRaceCell(cur, oth), color);
}

// Colours keep red in the lowest byte, so 0x123456 reads as red 0x56, green 0x34 and blue 0x12,
// giving "#563412". Hex digits are upper case and the top byte is dropped, so TColor(-1) gives
// white.
void CellColorsTest::colorToCss_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("css");
    QTest::newRow("red is the low byte") << Colors::Red << "#FF0000";
    QTest::newRow("green") << Colors::Green << "#008000";
    QTest::newRow("yellow") << Colors::Yellow << "#FFFF00";
    QTest::newRow("mixed") << TColor(0x123456) << "#563412";
    QTest::newRow("white") << Colors::White << "#FFFFFF";
    QTest::newRow("high byte ignored") << TColor(-1) << "#FFFFFF";
}

void CellColorsTest::colorToCss()
{
    QFETCH(TColor, color);
    QFETCH(QString, css);
    QCOMPARE(ColorToCss(color), css);
}

void CellColorsTest::habClass_data()
{
    QTest::addColumn<bool>("claimAdjuster");
    QTest::addColumn<QString>("owner"); // the race is "Elves"
    QTest::addColumn<qint64>("d");
    QTest::addColumn<CellClass>("cls");

    // Half width 25, terraforming 5, no Total Terraforming.
    QTest::newRow("inside") << false << "" << qint64(25) << CellClass::Inside;
    QTest::newRow("terraformable") << false << "" << qint64(30) << CellClass::Terraformable;
    QTest::newRow("near") << false << "" << qint64(31) << CellClass::Near;
    QTest::newRow("near at the limit") << false << "" << qint64(40) << CellClass::Near;
    QTest::newRow("out") << false << "" << qint64(41) << CellClass::Out;
    QTest::newRow("unknown") << false << "" << qint64(Unknown) << CellClass::Unknown;
    // On another's planet Claim Adjuster turns 28, within terraforming, into Inside rather than
    // Terraformable.
    QTest::newRow("CA other's planet within terraforming") << true << "Orcs" << qint64(28) << CellClass::Inside;
    // On its own planet Claim Adjuster has no Terraformable band, so 26, one past the range, is
    // already Near.
    QTest::newRow("CA own planet beyond the range") << true << "Elves" << qint64(26) << CellClass::Near;
}

void CellColorsTest::habClass()
{
    // The class, and the colours the grid gets are the class's.
    QFETCH(bool, claimAdjuster);
    QFETCH(QString, owner);
    QFETCH(qint64, d);
    QFETCH(CellClass, cls);
    TPlayer race;
    race.Name = QStringLiteral("Elves");
    race.ClaimAdjuster = claimAdjuster;
    TPlanet planet;
    planet.Owner = owner;
    // Half width 25 and terraforming 5 are passed to both functions; the second comparison ties
    // the colour route to ColorOfClass for the same inputs.
    QCOMPARE(ClassifyHab(planet, race, d, 25, 5), cls);
    QCOMPARE(ClassifyHabCell(planet, race, d, 25, 5), ColorOfClass(cls));
}

// Rows fix the order Inside < Terraformable < Near < Unknown < Out, wherever the worst one sits
// among the three.
void CellColorsTest::worstClass_data()
{
    QTest::addColumn<CellClass>("a");
    QTest::addColumn<CellClass>("b");
    QTest::addColumn<CellClass>("c");
    QTest::addColumn<CellClass>("worst");
    using C = CellClass;
    QTest::newRow("all inside") << C::Inside << C::Inside << C::Inside << C::Inside;
    QTest::newRow("terraformable") << C::Inside << C::Terraformable << C::Inside << C::Terraformable;
    QTest::newRow("near beats terraformable") << C::Terraformable << C::Inside << C::Near << C::Near;
    QTest::newRow("unknown beats near") << C::Near << C::Unknown << C::Inside << C::Unknown;
    QTest::newRow("out beats unknown") << C::Unknown << C::Out << C::Near << C::Out;
    QTest::newRow("out last") << C::Inside << C::Inside << C::Out << C::Out;
}

void CellColorsTest::worstClass()
{
    QFETCH(CellClass, a);
    QFETCH(CellClass, b);
    QFETCH(CellClass, c);
    QFETCH(CellClass, worst);
    QCOMPARE(WorstClass(a, b, c), worst);
    const TCellColor ca = ColorOfClass(a), cb = ColorOfClass(b), cc = ColorOfClass(c);
    // Unknown and Out both map to black cells, so this colour check still holds in rows where
    // WorstClass prefers Out over Unknown.
    QCOMPARE(WorstOfThree(ca.BColor, cb.BColor, cc.BColor), ColorOfClass(worst));
}

void CellColorsTest::compareRaceClass_data()
{
    QTest::addColumn<qint64>("cur");
    QTest::addColumn<qint64>("oth");
    QTest::addColumn<CellClass>("cls");
    QTest::newRow("better") << qint64(33) << qint64(17) << CellClass::RivalBetter;
    QTest::newRow("equal") << qint64(33) << qint64(33) << CellClass::RivalEqual;
    QTest::newRow("both unknown") << qint64(Unknown) << qint64(Unknown) << CellClass::RivalEqual;
    // 34 against 33 is one step worse, which is enough for RivalWorse; lower figures are better.
    QTest::newRow("worse") << qint64(33) << qint64(34) << CellClass::RivalWorse;
}

void CellColorsTest::compareRaceClass()
{
    QFETCH(qint64, cur);
    QFETCH(qint64, oth);
    QFETCH(CellClass, cls);
    QCOMPARE(CompareRace(cur, oth), cls);
    QCOMPARE(CompareRaceCell(cur, oth), ColorOfClass(cls));
}

void CellColorsTest::coloursOfClasses_data()
{
    QTest::addColumn<CellClass>("cls");
    QTest::addColumn<TCellColor>("color");
    QTest::addColumn<QByteArray>("word");
    // None is expected to give a default-constructed colour and an empty word.
    QTest::newRow("none") << CellClass::None << TCellColor{} << QByteArray();
    QTest::newRow("inside") << CellClass::Inside << GreenCell << QByteArray("inside");
    QTest::newRow("terraformable") << CellClass::Terraformable << YellowCell << QByteArray("terraformable");
    QTest::newRow("near") << CellClass::Near << RedCell << QByteArray("near");
    QTest::newRow("out") << CellClass::Out << BlackCell << QByteArray("out");
    QTest::newRow("unknown") << CellClass::Unknown << BlackCell << QByteArray("unknown");
    QTest::newRow("rival better") << CellClass::RivalBetter << SilverCell << QByteArray("rival-better");
    // RivalEqual shares yellow with Terraformable, and Out shares black with Unknown, so only the
    // words tell these classes apart.
    QTest::newRow("rival equal") << CellClass::RivalEqual << YellowCell << QByteArray("rival-equal");
    QTest::newRow("rival worse") << CellClass::RivalWorse << GrayCell << QByteArray("rival-worse");
}

void CellColorsTest::coloursOfClasses()
{
    QFETCH(CellClass, cls);
    QFETCH(TCellColor, color);
    QFETCH(QByteArray, word);
    QCOMPARE(ColorOfClass(cls), color);
    QCOMPARE(CellClassWord(cls), word);
}

QTEST_GUILESS_MAIN(CellColorsTest)
#include "CellColorsTest.moc"
