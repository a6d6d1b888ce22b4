#include "MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korvane {

namespace {

// Universe units to pixels: positions are reduced to steps of 4 units first,
// so at 100 % planets sit on a 4-pixel lattice. The units of a position
// less 1000 fill 33 bits, the pixels at scale 4 at most 34: int64 holds both.
int64_t scaled(int64_t units, double scale) { return int64_t(std::nearbyint(double(units / 4) * scale)); }

int clampPixel(int64_t pixel)
{
    return int(std::clamp<int64_t>(pixel, -MapGeometry::FarPixel, MapGeometry::FarPixel));
}

// One side of the map: a margin of 32 units beyond the largest position.
// A map drawn smaller than chosen is framed by 8 pixels on every side
// instead, as at 25 %, so that the outermost planets stay on the image
// however small the scale.
constexpr int ReducedMargin = 8;
int64_t mapSide(int maxPosition, double scale, bool reduced)
{
    if (reduced)
        return scaled(int64_t(maxPosition) - 1000, scale) + 2 * ReducedMargin;
    return scaled(int64_t(maxPosition) - 968, scale);
}

// Whether the map of the extent (MaxX, MaxY) stays within the image bounds;
// an empty axis takes one pixel (ImageSizeFor).
bool fitsImageBounds(int maxX, int maxY, double scale, bool reduced)
{
    const int64_t width = std::max<int64_t>(mapSide(maxX, scale, reduced), 1);
    const int64_t height = std::max<int64_t>(mapSide(maxY, scale, reduced), 1);
    return width <= MaxImageSide && height <= MaxImageSide && width * height <= MaxImagePixels;
}

} // namespace


void MapGeometry::ScanExtent(const Workspace &ws)
{
    MaxX = 0;
    MaxY = 0;
    for (int i = 1; i <= MaxPlanets; ++i) {
        MaxX = std::max(MaxX, int(ws.Planets[i].X));
        MaxY = std::max(MaxY, int(ws.Planets[i].Y));
    }
}

void MapGeometry::ComputeSize()
{
    const double s = DrawScale();
    const bool reduced = s < MapScale;
    // Within the image bounds, or negative for an empty table: ints hold both.
    MapWidth = int(mapSide(MaxX, s, reduced));
    MapHeight = int(mapSide(MaxY, s, reduced));
}

double MapGeometry::DrawScale() const
{
    if (fitsImageBounds(MaxX, MaxY, MapScale, false))
        return MapScale;
    // The whole universe stays on the map, smaller: the bounds give the scale
    // directly, up to the margin and the rounding, which the loop takes back.
    const double units[] = {double((int64_t(MaxX) - 1000) / 4), double((int64_t(MaxY) - 1000) / 4)};
    double s = MapScale;
    for (double u : units)
        if (u > 0)
            s = std::min(s, (MaxImageSide - 2 * ReducedMargin) / u);
    if (units[0] > 0 && units[1] > 0)
        s = std::min(s, (std::sqrt(double(MaxImagePixels)) - 2 * ReducedMargin) / std::sqrt(units[0] * units[1]));
    // The framed map is also taken smaller than the chosen scale when its
    // narrower margin alone would let it fit at that scale.
    while (s >= MapScale || !fitsImageBounds(MaxX, MaxY, s, true))
        s *= 0.999;
    return s;
}

int64_t MapGeometry::exactX(const TPlanet &p, double scale) const
{
    return (scale < MapScale ? ReducedMargin : 0) + scaled(int64_t(p.X) - 1000, scale);
}

int64_t MapGeometry::exactY(const TPlanet &p, double scale) const
{
    return MapHeight - (scale < MapScale ? ReducedMargin : 0) - scaled(int64_t(p.Y) - 1000, scale);
}

int MapGeometry::PlanetX(const TPlanet &p) const { return clampPixel(exactX(p, DrawScale())); }

int MapGeometry::PlanetY(const TPlanet &p) const { return clampPixel(exactY(p, DrawScale())); }

QSize MapGeometry::ImageSizeFor(const QSize &current) const
{
    if (current.width() >= MapWidth && current.height() >= MapHeight)
        return current;
    // An empty axis cannot make an image; one pixel stands in for it.
    return QSize(std::max(MapWidth, 1), std::max(MapHeight, 1));
}

QSize MapGeometry::ScrollRange(const QSize &box) const
{
    return QSize(box.width() < MapWidth ? MapWidth : 0, box.height() < MapHeight ? MapHeight : 0);
}

QSize MapGeometry::ContentSize(const QSize &image, const QSize &box, int scrollBar) const
{
    const QSize range = ScrollRange(box);
    const int visibleWidth = box.width() - (range.height() > 0 ? scrollBar : 0);
    const int visibleHeight = box.height() - (range.width() > 0 ? scrollBar : 0);
    return QSize(range.width() > 0 ? range.width() : std::min(image.width(), visibleWidth),
                 range.height() > 0 ? range.height() : std::min(image.height(), visibleHeight));
}

int MapGeometry::NearestPlanet(const Workspace &ws, int px, int py) const
{
    // The positions as computed, not as held for the painter, so that far
    // planets still compare by their true distances.
    const double s = DrawScale();
    int best = 1;
    int64_t bestDistance = -1;
    for (int i = 1; i <= MaxPlanets; ++i) {
        const TPlanet &p = ws.Planets[i];
        const int64_t d = std::llabs(px - exactX(p, s)) + std::llabs(py - exactY(p, s));
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

std::optional<double> MapGeometry::FitScale(const QSize &box) const
{
    // Tenths counted as integers, so that 2.5 is exactly 2.5 when rounding.
    for (int tenths = 40; tenths >= 1; --tenths) {
        const double s = tenths / 10.0;
        if (scaled(int64_t(MaxX) - 952, s) <= box.width() && scaled(int64_t(MaxY) - 952, s) <= box.height())
            return s;
    }
    return std::nullopt;
}

bool MapGeometry::ChooseScale(int item, const QSize &box)
{
    if (item >= Scale100 && item <= Scale25) {
        MapScale = 4 - item;
        CheckedScale = item;
        return true;
    }
    const std::optional<double> s = FitScale(box);
    if (!s)
        return false;
    MapScale = *s;
    CheckedScale = ScaleFit;
    FitCaption = FitScaleCaption(*s);
    return true;
}

std::span<const int> ZoomPercents()
{
    static constexpr int percents[] = {10, 15, 20, 25, 33, 50, 67, 75, 100, 125, 150, 200, 250, 300, 400};
    return percents;
}

double ZoomScale(double scale, int steps)
{
    const std::span<const int> percents = ZoomPercents();
    // A hair of tolerance: 2.9 * 25 is not exactly 72.5 in binary.
    constexpr double Tolerance = 1e-6;
    double percent = scale * 25;
    for (; steps > 0; --steps) {
        const auto next = std::find_if(percents.begin(), percents.end(), [&](int p) { return p > percent + Tolerance; });
        percent = next == percents.end() ? percents.back() : *next;
    }
    for (; steps < 0; ++steps) {
        const auto next = std::find_if(percents.rbegin(), percents.rend(), [&](int p) { return p < percent - Tolerance; });
        percent = next == percents.rend() ? percents.front() : *next;
    }
    return std::clamp(percent, double(percents.front()), double(percents.back())) / 25;
}

QString ZoomCaption(double scale) { return QString::number(scale * 25, 'g', 4) + QLatin1Char('%'); }

void MapGeometry::ZoomTo(double scale)
{
    MapScale = scale;
    CheckedScale = ScaleZoomed;
    for (int item = Scale100; item <= Scale25; ++item)
        if (scale == 4 - item)
            CheckedScale = item;
}

QPointF MapGeometry::UnitsAt(const QPointF &pixel) const
{
    const double s = DrawScale();
    const double margin = s < MapScale ? ReducedMargin : 0;
    return QPointF((pixel.x() - margin) / s, (MapHeight - margin - pixel.y()) / s);
}

QPointF MapGeometry::PixelAt(const QPointF &units) const
{
    const double s = DrawScale();
    const double margin = s < MapScale ? ReducedMargin : 0;
    return QPointF(margin + units.x() * s, MapHeight - margin - units.y() * s);
}

QString FitScaleCaption(double scale)
{
    return QString::asprintf("%s: %.1f%%", "Fit to screen", scale / 4 * 100);
}

QString ReducedScaleCaption(const QString &item, double drawScale)
{
    return item + QStringLiteral(": reduced to ") + QString::number(drawScale / 4 * 100, 'g', 3) + QLatin1Char('%');
}

} // namespace korvane
