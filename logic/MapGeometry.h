#pragma once

#include "Workspace.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <span>

namespace korvane {

// Items of cbScale and the "Sc&ale..." menu.
enum ScaleItem : int { Scale100 = 0, Scale75, Scale50, Scale25, ScaleFit, ScaleItemCount };
// CheckedScale of a scale reached by zooming that is none of the items.
constexpr int ScaleZoomed = -1;

// The scales the mouse wheel steps through, in percent (100 % is MapScale
// 4.0): the fixed items of the scale box and finer steps from 10 to 400.
std::span<const int> ZoomPercents();
// The scale `steps` zoom steps away (in when positive, out when negative),
// held within 10 % .. 400 %. A scale between two steps (a fitted one) goes
// to the next step in that direction.
double ZoomScale(double scale, int steps);
// "150%" for the scale 6.0.
QString ZoomCaption(double scale);


// The largest image the map allocates: no side beyond 16384 pixels and no
// more than 64 Mi pixels in all (256 MiB at 32 bits a pixel). A universe
// file may place a planet anywhere an int can reach.
constexpr int MaxImageSide = 16384;
constexpr int64_t MaxImagePixels = int64_t(64) << 20;

// The transform from universe positions to image pixels, the image size,
// the scale and the pointer hit test. No widget in here: the window and the
// tests share it. Positions are computed in 64 bits.
class MapGeometry {
public:
    double MapScale = 2.0;       // pixels per 4 universe units, as chosen
    int MaxX = 0;
    int MaxY = 0;
    int MapWidth = 0;
    int MapHeight = 0;
    int CheckedScale = Scale50;  // the scale menu item carrying the check mark
    QString FitCaption = QStringLiteral("&Fit to screen");

    // Largest X and Y over slots 1..1000.
    void ScanExtent(const Workspace &ws);
    // MapWidth and MapHeight: a margin of 32 units beyond the largest
    // position, at DrawScale.
    void ComputeSize();

    // The scale the map is drawn at: MapScale, or, when its map would pass
    // MaxImageSide or MaxImagePixels, the largest scale whose map (framed by
    // 8 pixels) keeps within them; then position 1000 lies 8 pixels in from
    // the left and bottom edges.
    double DrawScale() const;
    bool IsReduced() const { return DrawScale() < MapScale; }

    // Pixel positions, held within +-FarPixel: a planet that far out lies
    // off the image either way, and the painter works with small numbers.
    static constexpr int FarPixel = 1 << 24;
    int PlanetX(const TPlanet &planet) const;
    int PlanetY(const TPlanet &planet) const;
    QPoint PlanetPos(const TPlanet &planet) const { return {PlanetX(planet), PlanetY(planet)}; }

    // The size the image must have for the current map: the current size
    // when it is large enough (the image never shrinks), else the map size.
    QSize ImageSizeFor(const QSize &current) const;
    // Scroll ranges of a box of the given size: the map size on an axis
    // where the box is smaller, else 0.
    QSize ScrollRange(const QSize &box) const;
    // How far the scrolling area's content extends: the scroll range where
    // there is one, else the part of the image left visible beside the
    // other axis's scroll bar (scrollBar: its thickness).
    QSize ContentSize(const QSize &image, const QSize &box, int scrollBar) const;

    // Slot of the planet nearest to an image pixel: the smallest sum of the
    // horizontal and vertical differences, the lower slot on a tie. Every
    // slot takes part, shown or not, however far away.
    int NearestPlanet(const Workspace &ws, int px, int py) const;

    // Picks a scale item. The fixed scales always succeed; "Fit to screen"
    // takes the largest of 4.0, 3.9 .. 0.1 whose map (with a 48-unit margin)
    // fits the box, and returns false without changing anything when none does.
    bool ChooseScale(int item, const QSize &box);
    // A scale of the wheel: the matching fixed item is checked, if any.
    void ZoomTo(double scale);

    // The universe position under an image pixel, in the drawing's steps of
    // 4 units from position 1000, not rounded; and back. A point keeps its
    // place on the universe across a change of scale.
    QPointF UnitsAt(const QPointF &pixel) const;
    QPointF PixelAt(const QPointF &units) const;
    std::optional<double> FitScale(const QSize &box) const;

private:
    int64_t exactX(const TPlanet &planet, double scale) const;
    int64_t exactY(const TPlanet &planet, double scale) const;
};

// "Fit to screen: 72.5%" for the scale 2.9.
QString FitScaleCaption(double scale);
// The scale box's item while the map is drawn smaller than chosen:
// "100%: reduced to 8.26%".
QString ReducedScaleCaption(const QString &item, double drawScale);

} // namespace korvane
