#pragma once

#include "MapGeometry.h"
#include "Sniff.h"
#include "Workspace.h"

#include <QRect>
#include <QString>

namespace korvane {

// How the map draws a planet: the disc's size and fill by the display type
// and the planet's result row, the rings and the marks.

// Items of cbDisplay: what the size (and fill) of a planet disc follows.
enum DisplayType : int {
    dtPopulation = 0,
    dtAll,
    dtAllAfterTerraforming,
    dtPlanetValue,
    dtPlanetValueAfterTerraforming,
    DisplayTypeCount
};

// The show options of the map window; its actions mirror these flags.
struct MapOptions {
    bool ShowStarbase = true;
    bool ShowOccupiedPlanets = true;
    bool ShowUnoccupiedPlanets = true;
    bool ShowUnexploredPlanets = true;
    bool ShowPopulation = true;
    int DisplayType = dtPopulation;
};

// Extra map colours ($00BBGGRR) besides the cell colours of Tables.h.
namespace MapColors {
constexpr TColor Lime = 0x00FF00;
constexpr TColor Aqua = 0xFFFF00;
}

// A stored "DisplayType" as an item of cbDisplay: anything but a whole
// number 0..4 falls back to "Population".
int DisplayTypeFromText(const QString &text);

// Whether the show options let a planet onto the map: decided by its owner
// text alone (empty = unexplored, "<Unoccupied>" = unoccupied).
bool IsShown(const TPlanet &planet, const MapOptions &options);

// How one planet is drawn: a disc (or, unexplored, a plain ring) in the box
// (x - A, y - A) .. (x + B, y + B), the corner points of the drawing calls.
struct PlanetLook {
    int x = 0;
    int y = 0;
    int A = 4;
    int B = 4;
    bool ringOnly = false;  // unexplored: outline only, no marks, no fill
    bool starbaseMark = false;
    bool homeworldMark = false;
    bool selected = false;  // adds a second ring one pixel inside
    TColor fill = Colors::Gray;
    TColor pen = Colors::Gray;

    // Every pixel the drawing may touch.
    QRect bounds() const { return QRect(QPoint(x - A, y - A), QPoint(x + B, y + B)); }
};

// Disc extents and fill of an explored planet by the display rules.
struct DiscStyle {
    int A = 4;
    int B = 4;
    TColor fill = Colors::Gray;
};

int PopulationExtentA(int32_t population);
int PopulationExtentB(int32_t population);
int DistanceSumExtent(int64_t sum);
// The planet value that sizes the disc for "Planet Value" (item 3) and
// "... after Terraforming" (item 4), from the planet's result row; Unknown
// without a row or when the report's text is no integer.
int32_t PlanetValue(const SniffResult::Row *row, int displayType);
int PlanetValueExtent(int32_t value);  // value as read, clamped here
TColor PlanetValueFill(const SniffResult::Row *row, int displayType, int32_t value);
TColor OwnerFill(const Workspace &ws, int ownerSlot);
// The selection ring stays visible on light fills by turning red.
TColor SelectionPen(TColor fill);
// The owner's player slot of a planet on the map: that of its result row;
// -1 (no slot) without one.
int MapOwnerSlot(const SniffResult::Row *row);

// The disc of an explored planet by its result row (nullptr: the planet has
// none, as one no report of the last sniff named).
DiscStyle DiscStyleOf(const Workspace &ws, int slot, const SniffResult::Row *row, const MapOptions &options);

// The drawing of one planet slot on the map of the geometry with the given
// selection, by the planet's row of the result (nullptr: none).
PlanetLook LookOf(const MapGeometry &geometry, const Workspace &ws, int slot, const SniffResult::Row *row,
                  const MapOptions &options, int selectedPlanet);

} // namespace korvane
