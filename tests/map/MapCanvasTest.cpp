/*
 * Exercises MapCanvas on a fixed universe of six planets. init rebuilds the workspace, the result
 * rows and the 100 % geometry before every test. Each test then draws with DrawMap and checks
 * single pixels, selection rings, repainted regions or saved files. Pixel positions come from
 * geometry.PlanetPos, so the checks follow the current scale, and colours are compared as QRgb
 * through toQColor. Tests that add planets repeat setResult and ScanExtent before DrawMap, as init
 * does. A redraw clears the selection, so MoveSelection always follows the last DrawMap.
 */
#include "ResultRows.h"
#include "MapCanvas.h"
#include "FailDevice.h"
#include "FixtureFiles.h"
#include "MapFixtures.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <climits>

using namespace korvane;
using namespace korvane::testing;

namespace {

// Colour of the Elves; the pixel checks expect it inside their discs and, in hugeDiscs, at the map
// corner.
constexpr TColor Orange = 0x00A0FF;

// At 100 % with MaxX = MaxY = 1200 the map is 232 x 232 pixels and a planet
// at (X, Y) lies at pixel (X - 1000, 1232 - Y).
void buildUniverse(Workspace &ws)
{
    // Player 1 owns slots 1 and 4, and HWId 4 marks slot 4 as its homeworld, which pixels expects
    // to carry a red corner square.
    TPlayer &elves = addPlayer(ws, 1, QStringLiteral("Elves"), Orange);
    elves.HWId = 4;
    // Player 2 owns slots 5 and 6 with homeworld slot 5, which also has a starbase, so one row can
    // check which corner mark wins.
    addPlayer(ws, 2, QStringLiteral("Dwarves"), MapColors::Lime).HWId = 5;
    // At 100 % slot 1 maps to pixel (100, 132): 1100 - 1000 = 100 and 1232 - 1100 = 132.
    placePlanet(ws, 1, QStringLiteral("Occupied"), 1100, 1100, QStringLiteral("Elves"));
    // No owner is passed, so slot 2 is the unexplored planet, drawn as an empty grey ring.
    placePlanet(ws, 2, QStringLiteral("Unexplored"), 1140, 1100);
    // An unoccupied slot with a starbase: its fill comes from slot 0's colour and its corner gets
    // the white starbase mark.
    placePlanet(ws, 3, QStringLiteral("Free"), 1100, 1140, UnoccupiedName).Starbase = QStringLiteral("Fort");
    placePlanet(ws, 4, QStringLiteral("Home"), 1140, 1140, QStringLiteral("Elves"));
    placePlanet(ws, 5, QStringLiteral("Hold"), 1180, 1180, QStringLiteral("Dwarves")).Starbase = QStringLiteral("Dock");
    // The farthest planet sets MaxX = MaxY = 1200; with 32 pixels beyond it, that gives the
    // 232-pixel map at 100 %.
    placePlanet(ws, 6, QStringLiteral("Corner"), 1200, 1200, QStringLiteral("Dwarves"));
}

// Converts a workspace colour into the QRgb form that QImage::pixel returns, so expected and drawn
// colours compare directly.
QRgb rgb(TColor c) { return toQColor(c).rgb(); }

} // namespace

// Qt Test case: each private slot runs as one test, and init runs before each one, so every test
// starts from an undrawn canvas.
class MapCanvasTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void startsAsSmallBlackImage();
    void pixels_data();
    void pixels();
    void hiddenPlanetsAreNotDrawn();
    void selectionRing_data();
    void selectionRing();
    void movingTheSelectionRedrawsTwoPlanets();
    void redrawClearsTheSelection();
    void zoomingOutKeepsTheLargerImage();
    void selectionStaysWhenNearestIsHidden();
    void savesBitmap();
    void unwritableBitmapGivesReason();
    void shortWriteKeepsTheOldBitmap();
    void colourMinusOneIsAColour();
    void farPlanets_data();
    void farPlanets();
    void hugeDiscs_data();
    void hugeDiscs();

    void savesPng();
    void screenPictureAtTwiceTheDensity();
    void screenPictureFollowsTheSelection();
    void screenPictureOfAHugeMapFallsBack();
    void planetAt_data();
    void planetAt();

private:
    // Replaced in init before the canvas, which is constructed from it.
    Workspace m_ws;
    std::unique_ptr<MapCanvas> m_canvas;

    // Reads the pixel at an offset from a planet's centre. The centre comes from the canvas's
    // current geometry, so the same offsets still work after a scale change.
    QRgb pixelAt(int slot, int dx, int dy) const
    {
        const QPoint pos = m_canvas->geometry.PlanetPos(m_ws.Planets[slot]);
        return m_canvas->image().pixel(pos.x() + dx, pos.y() + dy);
    }
};

void MapCanvasTest::init()
{
    // Starting from an empty Workspace keeps planets added by farPlanets or
    // screenPictureOfAHugeMapFallsBack out of the next test.
    m_ws = Workspace();
    buildUniverse(m_ws);
    m_canvas = std::make_unique<MapCanvas>(m_ws);
    // Result rows come from the workspace's tables; tests that change planets call setResult again
    // so the new values and slots are covered.
    m_canvas->setResult(testing::ResultFromTables(m_ws, true));
    // MapScale 4.0 is the 100 % scale, the one the coordinate comment above buildUniverse
    // describes.
    m_canvas->geometry.MapScale = 4.0;
    // The extent is scanned after the scale is set; DrawMap then sizes the image from it.
    m_canvas->geometry.ScanExtent(m_ws);
}

void MapCanvasTest::startsAsSmallBlackImage()
{
    // Before any DrawMap the canvas already holds a black image, here 105 x 105, checked at its
    // centre.
    QCOMPARE(m_canvas->image().size(), QSize(105, 105));
    QCOMPARE(m_canvas->image().pixel(52, 52), qRgb(0, 0, 0));
}

void MapCanvasTest::pixels_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<TColor>("color");

    // The rows for slot 1 walk across its box: orange at the centre, the grey outline at x - 4 and
    // x + 3, and black at x + 4, already outside.
    QTest::newRow("disc filled with the owner's colour") << 1 << 0 << 0 << Orange;
    QTest::newRow("gray outline, left edge at x - 4") << 1 << -4 << 0 << Colors::Gray;
    QTest::newRow("right edge at x + 3") << 1 << 3 << 0 << Colors::Gray;
    QTest::newRow("nothing beyond the box") << 1 << 4 << 0 << Colors::Black;
    QTest::newRow("unexplored: empty inside") << 2 << 0 << 0 << Colors::Black;
    QTest::newRow("unexplored: gray ring") << 2 << -4 << 0 << Colors::Gray;
    QTest::newRow("unoccupied: slot 0's colour") << 3 << 0 << 0 << Colors::White;
    QTest::newRow("starbase: white square corner") << 3 << -4 << -4 << Colors::White;
    QTest::newRow("homeworld: red square corner") << 4 << -4 << -4 << Colors::Red;
    // Slot 5 is both a homeworld and a starbase, and the red homeworld mark is expected in its
    // corner.
    QTest::newRow("homeworld with starbase shows red") << 5 << -4 << -4 << Colors::Red;
    // Slot 6 at (1200, 1200) is drawn at (200, 32), 32 pixels in from the right and top edges of
    // the 232-pixel map.
    QTest::newRow("the far corner at the 32-unit margin") << 6 << 0 << 0 << MapColors::Lime;
}

void MapCanvasTest::pixels()
{
    QFETCH(int, slot);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(TColor, color);
    m_canvas->DrawMap();
    // DrawMap grows the 105-pixel start image to the full 232 x 232 map at 100 %.
    QCOMPARE(m_canvas->image().size(), QSize(232, 232));
    QCOMPARE(m_canvas->geometry.PlanetPos(m_ws.Planets[6]), QPoint(200, 32));
    QCOMPARE(pixelAt(slot, dx, dy), rgb(color));
}

void MapCanvasTest::hiddenPlanetsAreNotDrawn()
{
    // With occupied planets and starbases hidden, slots 1 and 4 vanish, homeworld mark included.
    // The unoccupied slot 3 keeps its white disc but loses its starbase corner, and the unexplored
    // ring of slot 2 stays.
    m_canvas->options.ShowOccupiedPlanets = false;
    m_canvas->options.ShowStarbase = false;
    m_canvas->DrawMap();
    QCOMPARE(pixelAt(1, 0, 0), rgb(Colors::Black));
    QCOMPARE(pixelAt(4, -4, -4), rgb(Colors::Black));
    QCOMPARE(pixelAt(3, 0, 0), rgb(Colors::White));
    QCOMPARE(pixelAt(3, -4, -4), rgb(Colors::Black)); // no starbase mark
    QCOMPARE(pixelAt(2, -4, 0), rgb(Colors::Gray));
}

void MapCanvasTest::selectionRing_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<TColor>("ring");
    QTest::addColumn<TColor>("inside");

    // The ring colour depends on the fill beneath it: white around orange or empty fills, red
    // around white or lime ones.
    QTest::newRow("dark fill: white ring") << 1 << Colors::White << Orange;
    QTest::newRow("white fill: red ring") << 3 << Colors::Red << Colors::White;
    QTest::newRow("lime fill: red ring") << 6 << Colors::Red << MapColors::Lime;
    // For the unexplored planet only the outer pixel at x - 4 turns into the ring, and x - 2 stays
    // black.
    QTest::newRow("unexplored: white ring, one pixel") << 2 << Colors::White << Colors::Black;
}

void MapCanvasTest::selectionRing()
{
    QFETCH(int, slot);
    QFETCH(TColor, ring);
    QFETCH(TColor, inside);
    m_canvas->DrawMap();
    // MoveSelection draws the ring in place with no DrawMap after it, so these pixels show the
    // incremental redraw.
    m_canvas->MoveSelection(slot);
    QCOMPARE(m_canvas->SelectedPlanet, slot);
    QCOMPARE(pixelAt(slot, -4, 0), rgb(ring));
    QCOMPARE(pixelAt(slot, -2, 0), rgb(inside));
    QCOMPARE(pixelAt(slot, 0, 0), rgb(inside));
}

void MapCanvasTest::movingTheSelectionRedrawsTwoPlanets()
{
    m_canvas->DrawMap();
    m_canvas->MoveSelection(1);
    QCOMPARE(pixelAt(1, -3, 0), rgb(Colors::White));

    // MoveSelection returns the area it repainted: the box of the old selection and the box of the
    // new one.
    const QRegion changed = m_canvas->MoveSelection(3);
    // Slot 1 loses its ring: x - 4 goes back to the grey outline and x - 3 to the orange fill.
    QCOMPARE(pixelAt(1, -4, 0), rgb(Colors::Gray));
    QCOMPARE(pixelAt(1, -3, 0), rgb(Orange));
    QCOMPARE(pixelAt(3, -3, 0), rgb(Colors::Red));
    // LookOf is asked for each planet's look with 3, the slot now selected, as its last argument.
    // The union of the two bounds must equal the returned region, with nothing in between.
    const QRect first = LookOf(m_canvas->geometry, m_ws, 1, m_canvas->result().rowOf(1), m_canvas->options, 3).bounds();
    const QRect second = LookOf(m_canvas->geometry, m_ws, 3, m_canvas->result().rowOf(3), m_canvas->options, 3).bounds();
    QCOMPARE(changed, QRegion(first) + second);
}

void MapCanvasTest::redrawClearsTheSelection()
{
    m_canvas->DrawMap();
    m_canvas->MoveSelection(1);
    // A full redraw forgets the selection: SelectedPlanet returns to -1 and slot 1 is drawn
    // without its ring.
    m_canvas->DrawMap();
    QCOMPARE(m_canvas->SelectedPlanet, -1);
    QCOMPARE(pixelAt(1, -3, 0), rgb(Orange));
}

void MapCanvasTest::zoomingOutKeepsTheLargerImage()
{
    m_canvas->DrawMap();
    // ChooseScale returns true for the switch to Scale25 with a 100 x 100 area.
    QVERIFY(m_canvas->geometry.ChooseScale(Scale25, QSize(100, 100)));
    m_canvas->DrawMap();
    // At 25 % the map is 232 / 4 = 58 pixels wide, but the image keeps its 232 x 232 size. Slot 1
    // moves to (100 / 4, 132 / 4) = (25, 33), and DrawMap clears the rest of the image, so the old
    // spot turns black.
    QCOMPARE(m_canvas->geometry.MapWidth, 58);
    QCOMPARE(m_canvas->image().size(), QSize(232, 232));
    // Slot 1 at (1100, 1100) is now at (25, 33); the old 100 % spot is black.
    QCOMPARE(m_canvas->geometry.PlanetPos(m_ws.Planets[1]), QPoint(25, 33));
    QCOMPARE(m_canvas->image().pixel(25, 33), rgb(Orange));
    QCOMPARE(m_canvas->image().pixel(100, 132), rgb(Colors::Black));
}

void MapCanvasTest::selectionStaysWhenNearestIsHidden()
{
    m_canvas->DrawMap();
    m_canvas->MoveSelection(1);
    // Hiding unoccupied planets makes Free at slot 3 unreachable. SelectionAt on Free's own pixel
    // returns the current selection, 1, until Free is shown again.
    m_canvas->options.ShowUnoccupiedPlanets = false;
    const QPoint onFree = m_canvas->geometry.PlanetPos(m_ws.Planets[3]);
    QCOMPARE(m_canvas->SelectionAt(onFree.x(), onFree.y()), 1);
    m_canvas->options.ShowUnoccupiedPlanets = true;
    QCOMPARE(m_canvas->SelectionAt(onFree.x(), onFree.y()), 3);
}

void MapCanvasTest::savesBitmap()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("universe.bmp"));
    // An older file with other content sits at the path, and the comparisons below show it was
    // replaced.
    writeFixture(path, "an older file that is replaced");

    m_canvas->DrawMap();
    // The ring is drawn before saving, and the whole-image comparison shows it is part of the
    // saved picture.
    m_canvas->MoveSelection(1);
    QString reason;
    QVERIFY(m_canvas->SaveBitmap(path, reason));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A BMP file starts with the two bytes BM.
    QCOMPARE(file.read(2), QByteArray("BM"));
    file.close();
    const QImage saved(path, "BMP");
    QCOMPARE(saved.size(), m_canvas->image().size());
    // The file is read back and converted to Format_RGB32, so it compares pixel for pixel with the
    // canvas image.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), m_canvas->image());
}

void MapCanvasTest::unwritableBitmapGivesReason()
{
    QTemporaryDir dir;
    // The folder "missing" is never created, so the file cannot be opened.
    const QString path = dir.filePath(QStringLiteral("missing/universe.bmp"));
    m_canvas->DrawMap();
    QString reason;
    QVERIFY(!m_canvas->SaveBitmap(path, reason));
    // SaveBitmap returns false and fills reason with a non-empty text.
    QVERIFY2(!reason.isEmpty(), "the system's reason is reported");
    // No partial file is left at the path.
    QVERIFY(!QFile::exists(path));
}

// A disk that fills up part-way through the picture: the old file stays.
void MapCanvasTest::shortWriteKeepsTheOldBitmap()
{
    QTemporaryDir dir;
    const QString path = writeFixture(dir.path(), QStringLiteral("universe.bmp"), "old picture");
    m_canvas->DrawMap();
    QString reason;
    bool saved = true;
    {
        // FailingWrites lives only inside these braces, so the save runs under it and the checks
        // after it do not.
        FailingWrites full(10);
        saved = m_canvas->SaveBitmap(path, reason);
    }
    QVERIFY(!saved);
    // The reason reported is the text of the failed write.
    QCOMPARE(reason, QStringLiteral("No space left on device"));
    QCOMPARE(readFixture(path), QByteArray("old picture"));
    // Only universe.bmp may be in the folder, hidden files included, so nothing written part-way
    // is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("universe.bmp")));
}

void MapCanvasTest::colourMinusOneIsAColour()
{
    // -1 is white to the drawing like any other stored colour; the
    // unexplored planet drawn next keeps its empty ring.
    m_ws.Players[1].BColor = -1;
    m_canvas->options.ShowOccupiedPlanets = true;
    m_canvas->DrawMap();
    QCOMPARE(pixelAt(1, 0, 0), rgb(Colors::White));
    QCOMPARE(pixelAt(2, -4, 0), rgb(Colors::Gray));
    QCOMPARE(pixelAt(2, 0, 0), rgb(Colors::Black));
    QCOMPARE(pixelAt(2, -2, 0), rgb(Colors::Black));

    // The same when the two are drawn one by one.
    m_canvas->MoveSelection(1);
    // DrawPlanet redraws slot 2 alone, after MoveSelection has redrawn slot 1 with its ring; this
    // covers the one-by-one drawing path.
    m_canvas->DrawPlanet(2);
    QCOMPARE(pixelAt(2, 0, 0), rgb(Colors::Black));
}

void MapCanvasTest::farPlanets_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<double>("scale");

    // Each row puts slot 7 far away, up to INT_MAX on one or both axes; a scale of 1.0 is 25 %.
    QTest::newRow("100000, 100000 at 100%") << 100000 << 100000 << 4.0;
    QTest::newRow("largest int at 25%") << INT_MAX << INT_MAX << 1.0;
    QTest::newRow("far right, low") << INT_MAX << 1100 << 4.0;
    QTest::newRow("far up, narrow") << 1100 << INT_MAX << 4.0;
}

void MapCanvasTest::farPlanets()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(double, scale);
    // Slots 8 to 10 sit at INT_MIN on one or both axes, left of or below the origin.
    placePlanet(m_ws, 7, QStringLiteral("Far"), x, y, QStringLiteral("Elves"));
    placePlanet(m_ws, 8, QStringLiteral("Nowhere"), INT_MIN, INT_MIN, QStringLiteral("Elves"));
    placePlanet(m_ws, 9, QStringLiteral("Left out"), INT_MIN, 1100, QStringLiteral("Elves"));
    placePlanet(m_ws, 10, QStringLiteral("Below"), 1100, INT_MIN, QStringLiteral("Elves"));
    // The new planets need fresh result rows and a new extent scan before DrawMap.
    m_canvas->setResult(testing::ResultFromTables(m_ws, true));
    m_canvas->geometry.MapScale = scale;
    m_canvas->geometry.ScanExtent(m_ws);
    m_canvas->DrawMap();

    const QSize size = m_canvas->image().size();
    // Whatever the coordinates, each side stays within MaxImageSide.
    QVERIFY(size.width() <= MaxImageSide);
    QVERIFY(size.height() <= MaxImageSide);
    // The product is taken in int64_t because two sides near their bound can overflow int when
    // multiplied.
    QVERIFY(int64_t(size.width()) * size.height() <= MaxImagePixels);
    // IsReduced reports that the map was drawn smaller than the chosen scale asks for.
    QVERIFY(m_canvas->geometry.IsReduced());
    // The far planet is drawn on the image, in its corner of the universe.
    const QPoint far = m_canvas->geometry.PlanetPos(m_ws.Planets[7]);
    QVERIFY(m_canvas->image().rect().contains(far));
    QCOMPARE(m_canvas->image().pixel(far), rgb(Orange));
    // The whole look of slot 7 must fit on the image too. The last argument is -1 because nothing
    // is selected after DrawMap.
    QVERIFY(m_canvas->image().rect().contains(LookOf(m_canvas->geometry, m_ws, 7, m_canvas->result().rowOf(7), m_canvas->options, -1).bounds()));
    // The origin still maps to the bottom left corner.
    // Planets left of and below the origin lie off the image, however far.
    QVERIFY(m_canvas->geometry.PlanetX(m_ws.Planets[8]) < 0);
    // Below the origin means a y past the image height, since y grows downward.
    QVERIFY(m_canvas->geometry.PlanetY(m_ws.Planets[8]) > size.height());
    QVERIFY(m_canvas->geometry.PlanetX(m_ws.Planets[9]) < 0);
    QVERIFY(m_canvas->geometry.PlanetY(m_ws.Planets[10]) > size.height());
    // The origin lies inside the frame of a reduced map.
    TPlanet origin;
    origin.X = origin.Y = 1000;
    // On a reduced map the origin (1000, 1000) lands 8 pixels in from the left and bottom edges,
    // not on them.
    QCOMPARE(m_canvas->geometry.PlanetPos(origin), QPoint(8, m_canvas->geometry.MapHeight - 8));
    // The pointer on the far planet finds it.
    QCOMPARE(m_canvas->SelectionAt(far.x(), far.y()), 7);
}

void MapCanvasTest::hugeDiscs_data()
{
    QTest::addColumn<int>("displayType");
    QTest::addColumn<int>("population");
    QTest::addColumn<QString>("value");

    QTest::newRow("largest population") << int(dtPopulation) << INT_MAX << QString();
    QTest::newRow("largest planet value") << int(dtPlanetValue) << 0 << QStringLiteral("2147483646%");
}

void MapCanvasTest::hugeDiscs()
{
    QFETCH(int, displayType);
    QFETCH(int, population);
    QFETCH(QString, value);
    // Slot 1 gets an extreme population or planet value; each row leaves the other field at zero
    // or empty.
    TPlanet &p = m_ws.Planets[1];
    p.Population = population;
    p.SValue = value;
    // The result rows are rebuilt so the new values reach the drawing.
    m_canvas->setResult(testing::ResultFromTables(m_ws, true));
    m_canvas->options.DisplayType = displayType;
    // Pixel (0, 0) is far from slot 1's centre at (100, 132), so it is covered only if the disc
    // reaches beyond the map's corner.
    m_canvas->DrawMap();
    // The disc covers the whole map and keeps the owner's colour.
    QCOMPARE(m_canvas->image().pixel(0, 0), rgb(displayType == dtPopulation ? Orange : Colors::Green));
}

void MapCanvasTest::savesPng()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("universe.png"));
    m_canvas->setScreenRatio(2); // the screen's density does not reach the file
    m_canvas->DrawMap();
    m_canvas->MoveSelection(4);
    QString reason;
    QVERIFY(m_canvas->SaveImage(path, "PNG", reason));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every PNG file starts with this fixed eight-byte signature.
    QCOMPARE(file.read(8), QByteArray("\x89PNG\r\n\x1a\n"));
    file.close();
    const QImage saved(path, "PNG");
    // The file is the 232 x 232 image, not the 464 x 464 screen picture.
    QCOMPARE(saved.size(), QSize(232, 232));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), m_canvas->image());
}

void MapCanvasTest::screenPictureAtTwiceTheDensity()
{
    // A second canvas at ratio 1 with the same geometry gives the reference image.
    MapCanvas plain(m_ws);
    plain.setResult(testing::ResultFromTables(m_ws, true));
    plain.geometry = m_canvas->geometry;
    plain.DrawMap();
    m_canvas->setScreenRatio(2);
    m_canvas->DrawMap();
    // The image of the rules stays pixel for pixel; the screen's has four
    // pixels for each of its pixels.
    QCOMPARE(m_canvas->image(), plain.image());
    const QImage &screen = m_canvas->screenImage();
    // 464 = 2 x 232, and the screen image is tagged with a device pixel ratio of 2.0.
    QCOMPARE(screen.size(), QSize(464, 464));
    QCOMPARE(screen.devicePixelRatio(), 2.0);
    // Screen positions are image positions doubled.
    const QPoint centre = m_canvas->geometry.PlanetPos(m_ws.Planets[1]) * 2;
    QCOMPARE(screen.pixel(centre), rgb(Orange));
    QCOMPARE(screen.pixel(0, 0), qRgb(0, 0, 0));
    // The edge of the disc is smooth: colours between the grey outline and black.
    QSet<QRgb> edge;
    // Scans a row of screen pixels 7 above slot 1's doubled centre, across the edge of the disc.
    // Any colour left after removing black, grey and orange has to be a blend.
    for (int dx = -10; dx <= 10; ++dx)
        edge << screen.pixel(centre.x() + dx, centre.y() - 7);
    edge.remove(qRgb(0, 0, 0));
    edge.remove(rgb(Colors::Gray));
    edge.remove(rgb(Orange));
    QVERIFY2(!edge.isEmpty(), "no blended pixel on the disc's edge");
    // Back to ratio 1: the screen shows the image itself.
    m_canvas->setScreenRatio(1);
    // At ratio 1 screenImage returns the same object as image(), which the test checks by address.
    QCOMPARE(&m_canvas->screenImage(), &m_canvas->image());
}

void MapCanvasTest::screenPictureFollowsTheSelection()
{
    m_canvas->setScreenRatio(2);
    m_canvas->DrawMap();
    // copy() takes a detached snapshot, so later drawing into the screen image cannot change it.
    const QImage unselected = m_canvas->screenImage().copy();
    const QRegion changed = m_canvas->MoveSelection(1);
    QCOMPARE(changed.rectCount(), 1);
    // Slot 1 is at (100, 132), and the repainted area must cover at least 5 pixels around it, from
    // (95, 127) to (105, 137).
    QVERIFY(changed.boundingRect().contains(QRect(QPoint(95, 127), QPoint(105, 137))));
    QVERIFY(m_canvas->screenImage() != unselected);
    // Drawn in place, the same as the whole picture drawn with that selection.
    const QImage inPlace = m_canvas->screenImage().copy();
    // Switching to 1 and back to 2 rebuilds the whole screen picture, the reference for the result
    // drawn in place.
    m_canvas->setScreenRatio(1);
    m_canvas->setScreenRatio(2);
    QCOMPARE(m_canvas->screenImage(), inPlace);
    // And back: no trace of the ring is left.
    m_canvas->MoveSelection(-1);
    // Moving the selection to -1 removes the ring, and the screen picture must match the
    // unselected snapshot exactly.
    QCOMPARE(m_canvas->screenImage(), unselected);
}

void MapCanvasTest::screenPictureOfAHugeMapFallsBack()
{
    // 8192 x 8192 at ratio 2 would be 256 Mi pixels.
    placePlanet(m_ws, 7, QStringLiteral("Outpost"), 20000, 20000, QStringLiteral("Elves"));
    // Slot 7 at (20000, 20000) needs 20000 - 1000 + 32 = 19032 pixels at 100 %, and the image is
    // held at 8192 x 8192.
    m_canvas->setResult(testing::ResultFromTables(m_ws, true));
    m_canvas->geometry.ScanExtent(m_ws);
    m_canvas->DrawMap();
    QCOMPARE(m_canvas->image().size(), QSize(8192, 8192));
    m_canvas->setScreenRatio(2);
    // Ratio 2 is not taken: screenRatio stays 1.0 and the screen shows the image itself.
    QCOMPARE(m_canvas->screenRatio(), 1.0);
    QCOMPARE(&m_canvas->screenImage(), &m_canvas->image());
}

void MapCanvasTest::planetAt_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("slot");
    // Occupied at (100, 132), Home at (140, 92), both 8 pixels across.
    QTest::newRow("centre") << QPoint(100, 132) << 1;
    // The hit box reaches x + 4 and y + 4, one pixel past the x + 3 where pixels finds the drawn
    // box ending.
    QTest::newRow("edge of the box") << QPoint(104, 136) << 1;
    QTest::newRow("just outside") << QPoint(105, 132) << -1;
    QTest::newRow("empty space") << QPoint(10, 10) << -1;
    // Unexplored slot 2 lies at (140, 132) and is hit at its centre, though only its ring is
    // drawn.
    QTest::newRow("unexplored ring") << QPoint(140, 132) << 2;
    // Two pixels up and left of Home's centre at (1140 - 1000, 1232 - 1140) = (140, 92).
    QTest::newRow("homeworld") << QPoint(138, 90) << 4;
}

void MapCanvasTest::planetAt()
{
    QFETCH(QPoint, pixel);
    m_canvas->DrawMap();
    // QTEST compares the slot that PlanetAt returns, -1 for no planet, with the row's slot column.
    QTEST(m_canvas->PlanetAt(pixel.x(), pixel.y()), "slot");
}

QTEST_MAIN(MapCanvasTest)
#include "MapCanvasTest.moc"
