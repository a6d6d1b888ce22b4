/*
 * Tests the map's geometry and drawing rules with QtTest data-driven slots: how universe positions
 * become pixels, how the image size is bounded and reduced, how display types size and colour a
 * planet's disc, how scales are chosen, fitted and zoomed, and how a pointer position finds a
 * planet. Each test builds a small Workspace with the fixture helpers placePlanet, addPlayer and
 * setDistances, sets MapGeometry or MapOptions fields directly, and checks one result. MapGeometry
 * keeps its size state in public fields, so a test that reads MapWidth, MapHeight or PlanetPos
 * first sets MapScale, MaxX and MaxY (or calls ScanExtent) and only then calls ComputeSize. Disc
 * styles and looks come from the workspace, the slot and the row that ResultFromTables builds for
 * that slot.
 */
#include "ResultRows.h"
#include "Values.h"
#include "MapFixtures.h"
#include "MapDiscs.h"
#include "MapGeometry.h"

#include <QTest>
#include <climits>

using namespace korvane;
using namespace korvane::testing;

// QtTest runs each private slot as one test; a slot named X_data supplies the rows that X reads
// with QFETCH or QTEST. Every test builds its own objects, so no state passes from one slot to the
// next.
class MapGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void transform_data();
    void transform();
    void mapSizeAt50Percent();
    void imageBounds_data();
    void imageBounds();
    void fitToScreenOfAFarUniverse();
    void reducedScaleCaption_data();
    void reducedScaleCaption();
    void imageOnlyGrows_data();
    void imageOnlyGrows();
    void scrollRangeFollowsMapSize();
    void contentSize_data();
    void contentSize();

    void populationExtents_data();
    void populationExtents();
    void allExtent_data();
    void allExtent();
    void allAfterTerraforming_data();
    void allAfterTerraforming();
    void planetValue_data();
    void planetValue();
    void fills_data();
    void fills();
    void fixedSizeWithoutVarySize();
    void selectionPen_data();
    void selectionPen();
    void lookOfUnexploredPlanet();
    void marks_data();
    void marks();

    void fixedScales();
    void fitToScreen();
    void fitToScreenFindsNothing();
    void fitCaption_data();
    void fitCaption();

    void nearestPlanet_data();
    void nearestPlanet();
    void nearestPlanetTakesHiddenSlots();
    void nearestPlanetFarOut_data();
    void nearestPlanetFarOut();
    void isShown_data();
    void isShown();
    void displayTypeFromText_data();
    void displayTypeFromText();

    void zoomSteps_data();
    void zoomSteps();
    void zoomChecksTheMatchingItem_data();
    void zoomChecksTheMatchingItem();
    void unitsAtAndBack_data();
    void unitsAtAndBack();
};

// Each row gives a position and the pixel expected at that MapScale with MaxX = MaxY = 1790.
// Worked: at 2.0 the far corner lies 790 div 4 = 197 lattice steps out, 197 * 2 = 394 pixels; y is
// counted down from MapHeight 410, so 410 - 394 = 16.
void MapGeometryTest::transform_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("py");

    // MaxY 1790 at every scale: MapHeight = Round((822 div 4) * scale).
    QTest::newRow("origin at 50%") << 2.0 << 1000 << 1000 << 0 << 410;
    QTest::newRow("far corner at 50%") << 2.0 << 1790 << 1790 << 394 << 16;
    QTest::newRow("100%: one pixel per unit, 4-unit lattice") << 4.0 << 1007 << 1000 << 4 << 820;
    // -3 div 4 is 0 here, not -1, so 997 and 1003 land on the same pixel as 1000.
    QTest::newRow("div truncates toward zero below 1000") << 4.0 << 997 << 1003 << 0 << 820;
    // 1004 is one step, 1 * 1.5 = 1.5 rounds up to the even 2; MapHeight is Round(205 * 1.5) =
    // Round(307.5) = 308. The next row's 3 * 1.5 = 4.5 rounds down to the even 4.
    QTest::newRow("half rounds to even: 1.5 -> 2") << 1.5 << 1004 << 1000 << 2 << 308;
    QTest::newRow("half rounds to even: 4.5 -> 4") << 1.5 << 1012 << 1000 << 4 << 308;
    // A planet left at (0, 0) is -250 steps out, -500 pixels at 2.0, and y becomes 410 + 500 =
    // 910; nothing brings it onto the image.
    QTest::newRow("no position lands off the image") << 2.0 << 0 << 0 << -500 << 910;
    // Beyond +-2^24 pixels a planet is held at that distance, off the image.
    QTest::newRow("smallest position") << 2.0 << INT_MIN << INT_MIN << -(1 << 24) << (1 << 24);
    QTest::newRow("largest position") << 4.0 << INT_MAX << INT_MAX << (1 << 24) << -(1 << 24);
    // (-10000000 - 1000) div 4 = -2500250 steps at scale 1.0 stays inside 2^24 and is not held
    // back; MapHeight at 1.0 is 205.
    QTest::newRow("far left, within that distance") << 1.0 << -10000000 << 1000 << -2500250 << 205;
}

// ComputeSize must come after MapScale and MaxY are set, because PlanetPos counts y down from the
// MapHeight that ComputeSize stores.
void MapGeometryTest::transform()
{
    QFETCH(double, scale);
    QFETCH(int, x);
    QFETCH(int, y);
    MapGeometry g;
    g.MapScale = scale;
    g.MaxX = g.MaxY = 1790;
    g.ComputeSize();
    TPlanet p;
    p.X = x;
    p.Y = y;
    QFETCH(int, px);
    QFETCH(int, py);
    QCOMPARE(g.PlanetPos(p), QPoint(px, py));
}

// ScanExtent takes MaxX and MaxY from the planets placed, here from the one at (1790, 1790);
// ComputeSize at the default 50% then gives 410 x 410.
void MapGeometryTest::mapSizeAt50Percent()
{
    Workspace ws;
    placePlanet(ws, 1, QStringLiteral("Low"), 1000, 1000);
    placePlanet(ws, 7, QStringLiteral("High"), 1790, 1790);
    MapGeometry g;
    g.ScanExtent(ws);
    g.ComputeSize();
    QCOMPARE(g.MaxX, 1790);
    QCOMPARE(g.MaxY, 1790);
    QCOMPARE(g.MapWidth, 410);
    QCOMPARE(g.MapHeight, 410);
}

// The image is held to 8192 x 8192 = 2^26 pixels and to 16384 on any one side. Within both bounds
// the map keeps its natural size at the chosen scale; past either it is drawn smaller and
// IsReduced reports it. 9160 at 100% gives exactly 8192 a side and 17352 x 5064 gives 16384 x
// 4096, both on the bounds; one 4-unit step more on either axis tips them into reduction.
void MapGeometryTest::imageBounds_data()
{
    QTest::addColumn<int>("maxX");
    QTest::addColumn<int>("maxY");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("mapSize");
    QTest::addColumn<bool>("reduced");

    QTest::newRow("a usual universe") << 1790 << 1790 << 4.0 << QSize(820, 820) << false;
    QTest::newRow("8192 x 8192: the pixel bound") << 9160 << 9160 << 4.0 << QSize(8192, 8192) << false;
    QTest::newRow("16384 x 4096: the side bound") << 17352 << 5064 << 4.0 << QSize(16384, 4096) << false;
    QTest::newRow("one step past the pixel bound") << 9164 << 9160 << 4.0 << QSize(8172, 8168) << true;
    QTest::newRow("one step past the side bound") << 17356 << 1100 << 4.0 << QSize(16356, 116) << true;
    QTest::newRow("a planet at 100000, 100000") << 100000 << 100000 << 4.0 << QSize(8192, 8192) << true;
    QTest::newRow("the same at 25%") << 100000 << 100000 << 1.0 << QSize(8192, 8192) << true;
    QTest::newRow("the largest positions") << INT_MAX << INT_MAX << 1.0 << QSize(8192, 8192) << true;
    // A strip keeps the side bound on its long axis while the short one shrinks by the same
    // reduction, here to 16 pixels.
    QTest::newRow("a long strip") << INT_MAX << 1790 << 4.0 << QSize(16384, 16) << true;
    QTest::newRow("a tall strip") << 1000 << INT_MAX << 0.1 << QSize(16, 16384) << true;
}

// Every map in the rows is larger than 105 x 105, so ImageSizeFor must return the map size itself.
void MapGeometryTest::imageBounds()
{
    QFETCH(int, maxX);
    QFETCH(int, maxY);
    QFETCH(double, scale);
    QFETCH(QSize, mapSize);
    QFETCH(bool, reduced);
    MapGeometry g;
    g.MaxX = maxX;
    g.MaxY = maxY;
    g.MapScale = scale;
    g.ComputeSize();
    QCOMPARE(QSize(g.MapWidth, g.MapHeight), mapSize);
    QCOMPARE(g.IsReduced(), reduced);
    QCOMPARE(g.ImageSizeFor(QSize(105, 105)), mapSize);
    // MapScale keeps the scale picked even when the image is reduced; DrawScale is the scale
    // actually drawn, and it matches MapScale only when nothing was reduced.
    QCOMPARE(g.MapScale, scale); // the scale picked stays
    if (!reduced)
        QCOMPARE(g.DrawScale(), scale);

    // The outermost planet lies on the image, with room for its disc.
    TPlanet far;
    far.X = maxX;
    far.Y = maxY;
    // A 9 x 9 box around the outermost planet's pixel must fit inside the image, reduced or not,
    // so its disc is never clipped.
    const QRect disc = QRect(g.PlanetPos(far), QSize(1, 1)).adjusted(-4, -4, 4, 4);
    QVERIFY(QRect(QPoint(0, 0), mapSize).contains(disc));
}

void MapGeometryTest::fitToScreenOfAFarUniverse()
{
    MapGeometry g;
    g.MaxX = g.MaxY = INT_MAX;
    QVERIFY(g.ChooseScale(Scale100, QSize(800, 600)));
    QVERIFY(!g.ChooseScale(ScaleFit, QSize(800, 600)));
    QCOMPARE(g.MapScale, 4.0);
    g.MaxX = g.MaxY = 100000;
    QVERIFY(g.ChooseScale(ScaleFit, QSize(4000, 4000)));
    QCOMPARE(g.MapScale, 0.1); // Round(24762 * 0.1) = 2476 fits
    QVERIFY(!g.IsReduced());
}

// The caption appends the drawn scale as a percentage with three significant digits, 4.0 being
// 100%: 0.330343 * 25 = 8.258575 gives 8.26%, and 3.05e-5 * 25 = 0.0007625 gives 0.000762%.
void MapGeometryTest::reducedScaleCaption_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("caption");
    QTest::newRow("100%") << "100%" << 0.330343 << "100%: reduced to 8.26%";
    QTest::newRow("fit") << "Fit to screen" << 2.9 << "Fit to screen: reduced to 72.5%";
    QTest::newRow("tiny") << "25%" << 3.05e-5 << "25%: reduced to 0.000762%";
}

void MapGeometryTest::reducedScaleCaption()
{
    QFETCH(QString, item);
    QFETCH(double, scale);
    QTEST(ReducedScaleCaption(item, scale), "caption");
}

// The image is kept when it covers the map on both axes, so a redraw at a smaller scale reuses the
// larger image. If either axis is too small, the new image is exactly the map size, dropping the
// extra on the other axis. A negative map size, such as an empty table yields, keeps the current
// image.
void MapGeometryTest::imageOnlyGrows_data()
{
    QTest::addColumn<int>("mapWidth");
    QTest::addColumn<int>("mapHeight");
    QTest::addColumn<QSize>("current");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("first redraw replaces 105 x 105") << 410 << 410 << QSize(105, 105) << QSize(410, 410);
    QTest::newRow("smaller map keeps the larger image") << 205 << 205 << QSize(820, 820) << QSize(820, 820);
    QTest::newRow("one axis too small: exactly the map size") << 300 << 900 << QSize(820, 820) << QSize(300, 900);
    QTest::newRow("empty table keeps the image") << -484 << -484 << QSize(105, 105) << QSize(105, 105);
}

void MapGeometryTest::imageOnlyGrows()
{
    QFETCH(int, mapWidth);
    QFETCH(int, mapHeight);
    QFETCH(QSize, current);
    MapGeometry g;
    g.MapWidth = mapWidth;
    g.MapHeight = mapHeight;
    QTEST(g.ImageSizeFor(current), "expected");
}

// On each axis the range is the whole map extent when the map is larger than the box and 0 when it
// fits: 820 > 400 gives 820, while 300 is not more than 300 and gives 0.
void MapGeometryTest::scrollRangeFollowsMapSize()
{
    MapGeometry g;
    g.MapWidth = 820;
    g.MapHeight = 300;
    QCOMPARE(g.ScrollRange(QSize(400, 300)), QSize(820, 0));
    QCOMPARE(g.ScrollRange(QSize(900, 200)), QSize(0, 300));
}

// Where the map (205) is larger than the box, the content is the map size, so scrolling stops at
// the map's end. Where it fits, the content fills the box but never passes the image. The last
// argument of ContentSize is the scroll bar's breadth: when only the height scrolls, the width
// left is 400 - 15 = 385.
void MapGeometryTest::contentSize_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");

    // Map 205 x 205 (25 %) on an image left 820 x 820 by a 100 % redraw.
    QTest::newRow("box smaller than the map: scroll to the map's end") << QSize(820, 820) << QSize(100, 150)
                                                                        << QSize(205, 205);
    QTest::newRow("box larger than the map: no scrolling") << QSize(820, 820) << QSize(400, 300) << QSize(400, 300);
    QTest::newRow("box larger than the image") << QSize(205, 205) << QSize(400, 300) << QSize(205, 205);
    QTest::newRow("only the height scrolls: beside its scroll bar") << QSize(820, 820) << QSize(400, 150)
                                                                    << QSize(385, 205);
}

void MapGeometryTest::contentSize()
{
    QFETCH(QSize, image);
    QFETCH(QSize, box);
    MapGeometry g;
    g.MapWidth = g.MapHeight = 205;
    QTEST(g.ContentSize(image, box, 15), "expected");
}

// Both extents start at 4. B rises to 5 at 50,000 while A waits until 100,000, so in these rows B
// is never more than one ahead and the disc alternates between round and slightly oval; at
// 1,000,000 they reach 9 and 10.
void MapGeometryTest::populationExtents_data()
{
    QTest::addColumn<int>("population");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");

    QTest::newRow("0") << 0 << 4 << 4;
    QTest::newRow("49,999") << 49999 << 4 << 4;
    QTest::newRow("50,000") << 50000 << 4 << 5;
    QTest::newRow("99,999") << 99999 << 4 << 5;
    QTest::newRow("100,000") << 100000 << 5 << 5;
    QTest::newRow("200,000") << 200000 << 5 << 6;
    QTest::newRow("300,000") << 300000 << 6 << 6;
    QTest::newRow("1,000,000") << 1000000 << 9 << 10;
}

void MapGeometryTest::populationExtents()
{
    QFETCH(int, population);
    QTEST(PopulationExtentA(population), "a");
    QTEST(PopulationExtentB(population), "b");
}

// In the All display the disc shrinks as the sum of the three distances grows: sums 0 and 19 give
// 10, 20 gives 9, and 120 and 121 both give the floor of 4. A single Unknown distance also gives
// 4.
void MapGeometryTest::allExtent_data()
{
    QTest::addColumn<qint64>("grav");
    QTest::addColumn<qint64>("temp");
    QTest::addColumn<qint64>("rad");
    QTest::addColumn<int>("extent");

    QTest::newRow("0, 0, 0") << qint64(0) << qint64(0) << qint64(0) << 10;
    QTest::newRow("19") << qint64(19) << qint64(0) << qint64(0) << 10;
    QTest::newRow("20") << qint64(10) << qint64(10) << qint64(0) << 9;
    QTest::newRow("40, 40, 40") << qint64(40) << qint64(40) << qint64(40) << 4;
    QTest::newRow("121") << qint64(40) << qint64(40) << qint64(41) << 4;
    QTest::newRow("one unknown") << qint64(0) << qint64(Unknown) << qint64(0) << 4;
}

void MapGeometryTest::allExtent()
{
    QFETCH(qint64, grav);
    QFETCH(qint64, temp);
    QFETCH(qint64, rad);
    QFETCH(int, extent);
    Workspace ws;
    addPlayer(ws, 1, QStringLiteral("Elves"), Colors::Silver);
    TPlanet &p = placePlanet(ws, 1, QStringLiteral("Alpha"), 1100, 1100, QStringLiteral("Elves"));
    setDistances(p, grav, temp, rad);
    MapOptions options;
    options.DisplayType = dtAll;
    // The style is computed from the workspace, the slot and that slot's row in the result built
    // from the tables, so the distances set above reach it through that row.
    const DiscStyle style = DiscStyleOf(ws, 1, testing::ResultFromTables(ws, true)->rowOf(1), options);
    QCOMPARE(style.A, extent);
    QCOMPARE(style.B, extent);
}

void MapGeometryTest::allAfterTerraforming_data()
{
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("claimAdjuster");
    QTest::addColumn<qint64>("sum");

    // Distances 15, 5, 30 against a terraforming reach of 10 in each dimension.
    QTest::newRow("terraforming subtracted, never below 0") << 1 << false << qint64(5 + 0 + 20);
    // A Claim Adjuster owner gets the plain sum 15 + 5 + 30 = 50, with no terraforming taken off.
    QTest::newRow("Claim Adjuster owner: the plain sum") << 1 << true << qint64(50);
    // With owner -1 the lambda passes no player, and the plain sum 50 comes back.
    QTest::newRow("owner without a player slot: the plain sum") << -1 << false << qint64(50);
}

void MapGeometryTest::allAfterTerraforming()
{
    QFETCH(int, owner);
    QFETCH(bool, claimAdjuster);
    Workspace ws;
    TPlayer &elves = addPlayer(ws, 1, QStringLiteral("Elves"), Colors::Silver);
    elves.ClaimAdjuster = claimAdjuster;
    elves.Grav.Terraform = elves.Temp.Terraform = elves.Rad.Terraform = 10;
    TPlanet &p = placePlanet(ws, 1, QStringLiteral("Alpha"), 1100, 1100, QStringLiteral("Elves"));
    setDistances(p, 15, 5, 30);
    // The sum of the planet's result row, the owner's terraforming taken off.
    auto sum = [&] {
        PlanetValues v;
        v.GravDist = p.GravDist;
        v.TempDist = p.TempDist;
        v.RadDist = p.RadDist;
        // A negative owner passes nullptr rather than indexing Players with it.
        return DistanceSumAfterTerraforming(v, owner >= 0 ? &ws.Players[size_t(owner)] : nullptr);
    };
    QTEST(qint64(sum()), "sum");

    // One Unknown distance makes the whole sum Unknown instead of being added as a number.
    p.TempDist = Unknown;
    QCOMPARE(sum(), qint64(Unknown));
}

// Planet values of 0 or more are green and grow from 5 (0% and 19%) to 10 at 100% and 12 at 150%;
// negative values are red, 4 at -1% and 10 at the clamp of -30%. A negative value turns yellow
// only when the value after terraforming (SValue2) is above 0; a second value of 0% or one that
// cannot be read stays red. Unreadable or empty values are gray at 4.
void MapGeometryTest::planetValue_data()
{
    QTest::addColumn<int>("displayType");
    QTest::addColumn<QString>("sValue");
    QTest::addColumn<QString>("sValue2");
    QTest::addColumn<int>("extent");
    QTest::addColumn<TColor>("fill");

    QTest::newRow("100%") << int(dtPlanetValue) << "100%" << "" << 10 << Colors::Green;
    QTest::newRow("0%") << int(dtPlanetValue) << "0%" << "" << 5 << Colors::Green;
    QTest::newRow("19%") << int(dtPlanetValue) << "19%" << "" << 5 << Colors::Green;
    QTest::newRow("150%: green like any positive value") << int(dtPlanetValue) << "150%" << "" << 12 << Colors::Green;
    QTest::newRow("-1%") << int(dtPlanetValue) << "-1%" << "" << 4 << Colors::Red;
    QTest::newRow("-45% clamps to -30") << int(dtPlanetValue) << "-45%" << "" << 10 << Colors::Red;
    QTest::newRow("-45% worth something after terraforming") << int(dtPlanetValue) << "-45%" << "20%" << 10
                                                              << Colors::Yellow;
    QTest::newRow("-45% with 0% after terraforming") << int(dtPlanetValue) << "-45%" << "0%" << 10 << Colors::Red;
    QTest::newRow("-45% with an unreadable second value") << int(dtPlanetValue) << "-45%" << "???" << 10
                                                           << Colors::Red;
    QTest::newRow("???") << int(dtPlanetValue) << "???" << "" << 4 << Colors::Gray;
    QTest::newRow("empty") << int(dtPlanetValue) << "" << "" << 4 << Colors::Gray;
    // The after-terraforming display reads only SValue2, accepts it with or without a percent
    // sign, and never gives yellow; an unreadable SValue2 is gray even when SValue reads 45%.
    QTest::newRow("after TF 25%") << int(dtPlanetValueAfterTerraforming) << "" << "25%" << 6 << Colors::Green;
    QTest::newRow("after TF 25") << int(dtPlanetValueAfterTerraforming) << "" << "25" << 6 << Colors::Green;
    QTest::newRow("after TF never yellow") << int(dtPlanetValueAfterTerraforming) << "50%" << "-10%" << 6
                                           << Colors::Red;
    QTest::newRow("after TF ???") << int(dtPlanetValueAfterTerraforming) << "45%" << "???" << 4 << Colors::Gray;
}

void MapGeometryTest::planetValue()
{
    QFETCH(int, displayType);
    QFETCH(QString, sValue);
    QFETCH(QString, sValue2);
    QFETCH(int, extent);
    Workspace ws;
    addPlayer(ws, 1, QStringLiteral("Elves"), Colors::Silver);
    TPlanet &p = placePlanet(ws, 1, QStringLiteral("Alpha"), 1100, 1100, QStringLiteral("Elves"));
    p.SValue = sValue;
    p.SValue2 = sValue2;
    MapOptions options;
    options.DisplayType = displayType;
    const DiscStyle style = DiscStyleOf(ws, 1, testing::ResultFromTables(ws, true)->rowOf(1), options);
    QCOMPARE(style.A, extent);
    QCOMPARE(style.B, extent);
    QTEST(style.fill, "fill");
}

// Population colours a disc with its owner's player colour, matching the owner name without regard
// to letter case; an owner with no matching player is gray. The All displays take the background
// colour of the planet's All cell.
void MapGeometryTest::fills_data()
{
    QTest::addColumn<int>("displayType");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("colorEntries");
    QTest::addColumn<TColor>("fill");

    QTest::newRow("population: owner's colour") << int(dtPopulation) << "Elves" << 30 << TColor(0x00A0FF);
    QTest::newRow("population: owner letter case ignored") << int(dtPopulation) << "ELVES" << 30 << TColor(0x00A0FF);
    QTest::newRow("population: unknown owner is gray") << int(dtPopulation) << "Orcs" << 30 << Colors::Gray;
    QTest::newRow("All: the All cell's background") << int(dtAll) << "Elves" << 30 << Colors::Yellow;
    QTest::newRow("All after TF: the All cell's background") << int(dtAllAfterTerraforming) << "Elves" << 30
                                                             << Colors::Yellow;
    QTest::newRow("All without a colour entry: white") << int(dtAll) << "Elves" << 10 << Colors::White;
}

void MapGeometryTest::fills()
{
    QFETCH(int, displayType);
    QFETCH(QString, owner);
    QFETCH(int, colorEntries);
    Workspace ws;
    addPlayer(ws, 1, QStringLiteral("Elves"), TColor(0x00A0FF));
    TPlanet &p = placePlanet(ws, 1, QStringLiteral("Alpha"), 1100, 1100, owner);
    p.CellColors[colAll] = {Colors::Black, Colors::Yellow};
    // Shrinking CellColors to 10 entries is the case with no colour entry for the All cell, which
    // gives white; 30 keeps the entry.
    p.CellColors.resize(colorEntries);
    MapOptions options;
    options.DisplayType = displayType;
    const MapGeometry g;
    QTEST(LookOf(g, ws, 1, testing::ResultFromTables(ws, true)->rowOf(1), options, -1).fill, "fill");
}

// With ShowPopulation off, a planet valued 100% with 1,000,000 people still gets a 4 x 4 look in
// its owner's colour.
void MapGeometryTest::fixedSizeWithoutVarySize()
{
    Workspace ws;
    addPlayer(ws, 1, QStringLiteral("Elves"), TColor(0x00A0FF));
    TPlanet &p = placePlanet(ws, 1, QStringLiteral("Alpha"), 1100, 1100, QStringLiteral("Elves"));
    p.SValue = QStringLiteral("100%");
    p.Population = 1000000;
    MapOptions options;
    options.ShowPopulation = false;
    options.DisplayType = dtPlanetValue;
    const PlanetLook look = LookOf(MapGeometry(), ws, 1, testing::ResultFromTables(ws, true)->rowOf(1), options, -1);
    QCOMPARE(look.A, 4);
    QCOMPARE(look.B, 4);
    QCOMPARE(look.fill, TColor(0x00A0FF));
}

// Light fills (white, aqua, yellow, lime) get a red selection pen and dark fills (green, red,
// gray, black) a white one, so the outline stands out from the disc.
void MapGeometryTest::selectionPen_data()
{
    QTest::addColumn<TColor>("fill");
    QTest::addColumn<TColor>("pen");

    QTest::newRow("white") << Colors::White << Colors::Red;
    QTest::newRow("aqua") << MapColors::Aqua << Colors::Red;
    QTest::newRow("yellow") << Colors::Yellow << Colors::Red;
    QTest::newRow("lime") << MapColors::Lime << Colors::Red;
    QTest::newRow("green") << Colors::Green << Colors::White;
    QTest::newRow("red") << Colors::Red << Colors::White;
    QTest::newRow("gray") << Colors::Gray << Colors::White;
    QTest::newRow("black") << Colors::Black << Colors::White;
}

void MapGeometryTest::selectionPen()
{
    QFETCH(TColor, fill);
    QTEST(SelectionPen(fill), "pen");

    // The same through a drawn planet: gray outline until it is selected.
    Workspace ws;
    addPlayer(ws, 1, QStringLiteral("Elves"), fill);
    placePlanet(ws, 4, QStringLiteral("Alpha"), 1100, 1100, QStringLiteral("Elves"));
    const MapGeometry g;
    // The last argument of LookOf is the selected slot: -1 selects none and gives the gray
    // outline, and 4 selects this planet.
    QCOMPARE(LookOf(g, ws, 4, testing::ResultFromTables(ws, true)->rowOf(4), MapOptions(), -1).pen, Colors::Gray);
    QTEST(LookOf(g, ws, 4, testing::ResultFromTables(ws, true)->rowOf(4), MapOptions(), 4).pen, "pen");
}

// A planet placed without an owner is drawn, under every display type, as a 4 x 4 ring with a gray
// pen; its starbase and population change nothing. Selecting it gives the white pen.
void MapGeometryTest::lookOfUnexploredPlanet()
{
    Workspace ws;
    TPlanet &p = placePlanet(ws, 2, QStringLiteral("Dim"), 1100, 1100);
    p.Starbase = QStringLiteral("Fort");
    p.Population = 1000000;
    MapOptions options;
    // The loop covers every display type from dtPopulation up to DisplayTypeCount - 1.
    for (int type = dtPopulation; type < DisplayTypeCount; ++type) {
        options.DisplayType = type;
        const PlanetLook look = LookOf(MapGeometry(), ws, 2, testing::ResultFromTables(ws, true)->rowOf(2), options, -1);
        QVERIFY(look.ringOnly);
        QCOMPARE(look.A, 4);
        QCOMPARE(look.B, 4);
        QVERIFY(!look.starbaseMark);
        QCOMPARE(look.pen, Colors::Gray);
    }
    QCOMPARE(LookOf(MapGeometry(), ws, 2, testing::ResultFromTables(ws, true)->rowOf(2), options, 2).pen, Colors::White);
}

// A starbase mark needs ShowStarbase and a non-empty Starbase. A homeworld mark needs the owner's
// HWId to equal the planet's slot, 3 here, so an HWId of 5 gives none. The two marks are set
// independently.
void MapGeometryTest::marks_data()
{
    QTest::addColumn<bool>("showStarbase");
    QTest::addColumn<QString>("starbase");
    QTest::addColumn<int>("homeworld");
    QTest::addColumn<bool>("starbaseMark");
    QTest::addColumn<bool>("homeworldMark");

    QTest::newRow("starbase shown") << true << "Fort" << -1 << true << false;
    QTest::newRow("starbases hidden") << false << "Fort" << -1 << false << false;
    QTest::newRow("no starbase") << true << "" << -1 << false << false;
    QTest::newRow("homeworld") << true << "" << 3 << false << true;
    QTest::newRow("homeworld of another slot") << true << "" << 5 << false << false;
    QTest::newRow("homeworld with starbase") << true << "Fort" << 3 << true << true;
}

void MapGeometryTest::marks()
{
    QFETCH(bool, showStarbase);
    QFETCH(QString, starbase);
    QFETCH(int, homeworld);
    Workspace ws;
    addPlayer(ws, 1, QStringLiteral("Elves"), Colors::Silver).HWId = homeworld;
    placePlanet(ws, 3, QStringLiteral("Alpha"), 1100, 1100, QStringLiteral("Elves")).Starbase = starbase;
    MapOptions options;
    options.ShowStarbase = showStarbase;
    const PlanetLook look = LookOf(MapGeometry(), ws, 3, testing::ResultFromTables(ws, true)->rowOf(3), options, -1);
    QTEST(look.starbaseMark, "starbaseMark");
    QTEST(look.homeworldMark, "homeworldMark");
}

// A new MapGeometry starts at 2.0 with Scale50 checked. Indexing expected[item] relies on Scale100
// to Scale25 being 0 to 3, which map to 4, 3, 2 and 1. A fixed item succeeds even for a 1 x 1 box
// and leaves the fit caption as its plain menu text.
void MapGeometryTest::fixedScales()
{
    MapGeometry g;
    QCOMPARE(g.MapScale, 2.0);
    QCOMPARE(g.CheckedScale, int(Scale50));
    const double expected[] = {4.0, 3.0, 2.0, 1.0};
    for (int item = Scale100; item <= Scale25; ++item) {
        QVERIFY(g.ChooseScale(item, QSize(1, 1)));
        QCOMPARE(g.MapScale, expected[item]);
        QCOMPARE(g.CheckedScale, item);
        QCOMPARE(g.FitCaption, QStringLiteral("&Fit to screen"));
    }
}

// FitScale gives 1.5 for a box 318 high; for 300 rows ChooseScale settles on 1.4, shown as 1.4 *
// 25 = 35.0%.
void MapGeometryTest::fitToScreen()
{
    MapGeometry g;
    g.MaxX = g.MaxY = 1800;
    // At 1.5 the trial size is Round(212 * 1.5) = 318, too high for 300.
    QCOMPARE(g.FitScale(QSize(400, 318)), std::optional<double>(1.5));
    QVERIFY(g.ChooseScale(ScaleFit, QSize(400, 300)));
    QCOMPARE(g.MapScale, 1.4);
    QCOMPARE(g.CheckedScale, int(ScaleFit));
    QCOMPARE(g.FitCaption, QStringLiteral("Fit to screen: 35.0%"));

    // A fixed scale afterwards leaves the caption of the last fit.
    QVERIFY(g.ChooseScale(Scale75, QSize(400, 300)));
    QCOMPARE(g.FitCaption, QStringLiteral("Fit to screen: 35.0%"));
}

// When no scale fits, ChooseScale returns false and leaves MapScale, CheckedScale and FitCaption
// as they were.
void MapGeometryTest::fitToScreenFindsNothing()
{
    MapGeometry g;
    g.MaxX = g.MaxY = 1800;
    QVERIFY(g.ChooseScale(Scale25, QSize(400, 300)));
    // Even 0.1 needs Round(212 * 0.1) = 21 pixels.
    QVERIFY(!g.ChooseScale(ScaleFit, QSize(20, 300)));
    QCOMPARE(g.MapScale, 1.0);
    QCOMPARE(g.CheckedScale, int(Scale25));
    QCOMPARE(g.FitCaption, QStringLiteral("&Fit to screen"));
}

// The percentage is the scale times 25 with one decimal: 2.9 gives 72.5% and 0.1 gives 2.5%.
void MapGeometryTest::fitCaption_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("caption");
    QTest::newRow("2.9") << 2.9 << "Fit to screen: 72.5%";
    QTest::newRow("4.0") << 4.0 << "Fit to screen: 100.0%";
    QTest::newRow("0.1") << 0.1 << "Fit to screen: 2.5%";
}

void MapGeometryTest::fitCaption()
{
    QFETCH(double, scale);
    QTEST(FitScaleCaption(scale), "caption");
}

void MapGeometryTest::nearestPlanet_data()
{
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("py");
    QTest::addColumn<int>("slot");

    // At 100 % with MaxY 1200: (1100, 1100) is pixel (100, 132), (1100, 1120)
    // pixel (100, 112), (1112, 1100) pixel (112, 132), (1132, 1108) pixel
    // (132, 124); slots 5 and 6 share a position.
    QTest::newRow("on a planet") << 112 << 132 << 4;
    // Slots 5 and 6 both sit on (100, 132), and the lower slot, 5, wins.
    QTest::newRow("same position: lower slot") << 100 << 132 << 5;
    // (100, 122) is 10 from slot 3 at (100, 112) and 10 from slot 5 at (100, 132); 3 is the lower
    // slot.
    QTest::newRow("equal distance: lower slot") << 100 << 122 << 3;
    // Slot 4 is 12 + 0 away, slot 7 8 + 8 (straight line: 11.3, nearer).
    QTest::newRow("sum of differences, not straight line") << 124 << 132 << 4;
    // Slot 7 at (132, 124) is nearest by 4868 + 4876, ahead of the other placed planets; the slots
    // with no position lie far the other way.
    QTest::newRow("far outside every planet") << 5000 << 5000 << 7;
}

void MapGeometryTest::nearestPlanet()
{
    Workspace ws;
    placePlanet(ws, 3, QStringLiteral("North"), 1100, 1120);
    placePlanet(ws, 4, QStringLiteral("East"), 1112, 1100);
    placePlanet(ws, 5, QStringLiteral("Twin A"), 1100, 1100);
    placePlanet(ws, 6, QStringLiteral("Twin B"), 1100, 1100);
    placePlanet(ws, 7, QStringLiteral("Diagonal"), 1132, 1108);
    // Every other slot has no position and lies far to the lower left.
    MapGeometry g;
    g.MapScale = 4.0;
    g.MaxX = g.MaxY = 1200;
    g.ComputeSize();
    // MapHeight 232 fixes the y pixels listed in the data rows.
    QCOMPARE(g.MapHeight, 232);
    QFETCH(int, px);
    QFETCH(int, py);
    QTEST(g.NearestPlanet(ws, px, py), "slot");
}

// NearestPlanet takes only the workspace and no MapOptions, so a planet owned by UnoccupiedName,
// which the options can hide, is still found at its own pixel.
void MapGeometryTest::nearestPlanetTakesHiddenSlots()
{
    Workspace ws;
    placePlanet(ws, 1, QStringLiteral("Shown"), 1100, 1100, QStringLiteral("Elves"));
    placePlanet(ws, 2, QStringLiteral("Hidden"), 1140, 1100, UnoccupiedName);
    MapGeometry g;
    g.MaxX = g.MaxY = 1200;
    g.ComputeSize();
    QCOMPARE(g.NearestPlanet(ws, g.PlanetX(ws.Planets[2]), g.PlanetY(ws.Planets[2])), 2);
}

// Worked for slot 1: (INT_MIN - 1000) div 4 = -536871162 steps, times 2 = -1073742324, a value the
// test can only get if that subtraction does not wrap in int.
void MapGeometryTest::nearestPlanetFarOut_data()
{
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("py");
    QTest::addColumn<int>("slot");

    // At 50 %, slot 1 lies at x = -1073742324 and slot 2 at x = -1000000500,
    // both held at -2^24 for the drawing; the pointer tells them apart by
    // their true positions.
    QTest::newRow("on the far one") << -1073742324 << 410 << 1;
    QTest::newRow("on the nearer one") << -1000000500 << 410 << 2;
    // Pixel (0, 410) is where slots 3 onward sit at (1000, 1000); slot 3 is the lowest of them.
    QTest::newRow("left edge of the image") << 0 << 410 << 3;
}

void MapGeometryTest::nearestPlanetFarOut()
{
    Workspace ws;
    placePlanet(ws, 1, QStringLiteral("Far"), INT_MIN, 1000);
    placePlanet(ws, 2, QStringLiteral("Less far"), -2000001000, 1000);
    // Slots 3 to MaxPlanets all sit at (1000, 1000); the last one is then moved to (1790, 1790) so
    // ScanExtent gives the map 410 high at 50%.
    for (int slot = 3; slot <= MaxPlanets; ++slot)
        placePlanet(ws, slot, QStringLiteral("Home"), 1000, 1000);
    ws.Planets[MaxPlanets].X = ws.Planets[MaxPlanets].Y = 1790;
    MapGeometry g;
    g.ScanExtent(ws);
    g.ComputeSize();
    // PlanetX holds both far planets at -2^24 for drawing, so they share a pixel column;
    // NearestPlanet still has to tell them apart.
    QCOMPARE(g.PlanetX(ws.Planets[1]), -(1 << 24));
    QCOMPARE(g.PlanetX(ws.Planets[2]), -(1 << 24));
    QFETCH(int, px);
    QFETCH(int, py);
    QTEST(g.NearestPlanet(ws, px, py), "slot");
}

void MapGeometryTest::isShown_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("hide");  // 0 occupied, 1 unoccupied, 2 unexplored, -1 none
    QTest::addColumn<bool>("shown");

    QTest::newRow("occupied") << "Elves" << -1 << true;
    QTest::newRow("occupied hidden") << "Elves" << 0 << false;
    QTest::newRow("occupied, unoccupied hidden") << "Elves" << 1 << true;
    QTest::newRow("unoccupied hidden") << UnoccupiedName << 1 << false;
    // Only the exact text of UnoccupiedName counts as unoccupied; the same letters in another case
    // are an occupied owner.
    QTest::newRow("unoccupied in other case is occupied") << "<UNOCCUPIED>" << 1 << true;
    // An empty owner marks the planet as unexplored.
    QTest::newRow("unexplored hidden") << "" << 2 << false;
    QTest::newRow("unexplored, occupied hidden") << "" << 0 << true;
}

void MapGeometryTest::isShown()
{
    QFETCH(QString, owner);
    QFETCH(int, hide);
    TPlanet p;
    p.Owner = owner;
    MapOptions options;
    options.ShowOccupiedPlanets = hide != 0;
    options.ShowUnoccupiedPlanets = hide != 1;
    options.ShowUnexploredPlanets = hide != 2;
    QTEST(IsShown(p, options), "shown");
}

// The stored text must be a whole number from 0 to 4; empty text, 5, -1, 2.0 and words all give
// item 0.
void MapGeometryTest::displayTypeFromText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("item");

    QTest::newRow("absent") << "" << 0;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("4") << "4" << 4;
    QTest::newRow("5 is out of range") << "5" << 0;
    QTest::newRow("-1 is out of range") << "-1" << 0;
    QTest::newRow("2.0 is no whole number") << "2.0" << 0;
    QTest::newRow("text") << "All" << 0;
}

void MapGeometryTest::displayTypeFromText()
{
    QFETCH(QString, stored);
    QTEST(DisplayTypeFromText(stored), "item");
}

// ZoomScale steps along a fixed ladder of percentages from 10% to 400% and stops at both ends. A
// scale between two rungs, such as the fitted 72.5%, moves to the next rung in the step's
// direction: 75% in, 67% out. Below 25% the rungs are closer (25% out gives 20%). A fitted 2.5%
// steps in to the bottom rung, 10%, and zero steps leave the scale as it is.
void MapGeometryTest::zoomSteps_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("zoomed");

    QTest::newRow("100% in") << 4.0 << 1 << "125%";
    QTest::newRow("100% out") << 4.0 << -1 << "75%";
    QTest::newRow("50% out twice") << 2.0 << -2 << "25%";
    QTest::newRow("25% out: finer steps") << 1.0 << -1 << "20%";
    QTest::newRow("fitted 72.5% in: next step") << 2.9 << 1 << "75%";
    QTest::newRow("fitted 72.5% out: next step") << 2.9 << -1 << "67%";
    QTest::newRow("400% is the largest") << 16.0 << 1 << "400%";
    QTest::newRow("10% is the smallest") << 0.4 << -3 << "10%";
    QTest::newRow("fitted below 10% in") << 0.1 << 1 << "10%";
    QTest::newRow("far in") << 4.0 << 30 << "400%";
    QTest::newRow("no step") << 2.9 << 0 << "72.5%";
}

void MapGeometryTest::zoomSteps()
{
    QFETCH(double, scale);
    QFETCH(int, steps);
    QTEST(ZoomCaption(ZoomScale(scale, steps)), "zoomed");
}

// After a fit, zooming to a scale equal to a fixed item (4.0, 3.0, 1.0) checks that item; any
// other scale checks ScaleZoomed.
void MapGeometryTest::zoomChecksTheMatchingItem_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("checked");
    QTest::newRow("100%") << 4.0 << int(Scale100);
    QTest::newRow("75%") << 3.0 << int(Scale75);
    QTest::newRow("25%") << 1.0 << int(Scale25);
    QTest::newRow("125%") << 5.0 << ScaleZoomed;
    QTest::newRow("10%") << 0.4 << ScaleZoomed;
}

void MapGeometryTest::zoomChecksTheMatchingItem()
{
    QFETCH(double, scale);
    MapGeometry g;
    g.ChooseScale(ScaleFit, QSize(800, 800));
    g.ZoomTo(scale);
    QCOMPARE(g.MapScale, scale);
    QTEST(g.CheckedScale, "checked");
}

void MapGeometryTest::unitsAtAndBack_data()
{
    QTest::addColumn<int>("maxPosition");
    QTest::addColumn<double>("scale");
    QTest::newRow("50%") << 1790 << 2.0;
    QTest::newRow("125%") << 1790 << 5.0;
    // At 40000 the 100% image is reduced, so DrawScale differs from MapScale and both conversions
    // must use the drawn scale.
    QTest::newRow("drawn smaller than chosen") << 40000 << 4.0;
}

void MapGeometryTest::unitsAtAndBack()
{
    QFETCH(int, maxPosition);
    QFETCH(double, scale);
    MapGeometry g;
    g.MapScale = scale;
    g.MaxX = g.MaxY = maxPosition;
    g.ComputeSize();
    TPlanet p;
    p.X = 1400;
    p.Y = 1304;
    // A planet's pixel names its position in steps of 4 units: 100, 76.
    const QPointF units = g.UnitsAt(QPointF(g.PlanetPos(p)));
    // PlanetPos rounds to whole pixels, so UnitsAt can only undo it to within half a drawn pixel,
    // which in lattice steps is 0.5 / DrawScale.
    QVERIFY2(std::abs(units.x() - 100) < 0.5 / g.DrawScale() && std::abs(units.y() - 76) < 0.5 / g.DrawScale(),
             qPrintable(QStringLiteral("%1, %2").arg(units.x()).arg(units.y())));
    const QPointF back = g.PixelAt(QPointF(100, 76));
    QCOMPARE(QPoint(qRound(back.x()), qRound(back.y())), g.PlanetPos(p));
    // PixelAt and UnitsAt undo each other on fractional values, with no rounding to whole pixels
    // between them.
    QCOMPARE(g.UnitsAt(g.PixelAt(QPointF(12.25, 3.5))), QPointF(12.25, 3.5));
}

// QTEST_APPLESS_MAIN runs the slots without an application object, so no test here may need one;
// the .moc include supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_APPLESS_MAIN(MapGeometryTest)
#include "MapGeometryTest.moc"
