/*
 * Turns a planet slot and its result row into the drawing the map makes of it. LookOf places the
 * planet through MapGeometry and gives an unexplored planet (empty owner) a bare ring. Otherwise
 * it asks DiscStyleOf for the disc's extents and fill. DiscStyleOf starts from the owner's player
 * colour and, when population is shown, resizes and recolours the disc by the display type. Each
 * extent helper maps one number to a half-width in pixels, where 4 is the default disc, and a null
 * row stands for a planet no report named.
 */
#include "MapDiscs.h"

#include "Text.h"

#include <algorithm>
#include <cstdlib>

namespace korvane {

namespace {

bool readInteger(const QString &text, int32_t &value)
{
    // Non-Latin-1 characters turn into '?', which no integer contains.
    return TryStrToInt(text.toLatin1(), value);
}

// The fills counted as light, compared exactly; every other colour, near-white ones included, gets
// the white selection pen.
bool isLightFill(TColor fill)
{
    return fill == Colors::White || fill == MapColors::Aqua || fill == Colors::Yellow || fill == MapColors::Lime;
}

} // namespace

// "3" gives dtPlanetValue; "7", "-1" or text that is no integer all give dtPopulation.
int DisplayTypeFromText(const QString &text)
{
    int32_t item = 0;
    if (!readInteger(text, item) || item < 0 || item >= DisplayTypeCount)
        return dtPopulation;
    return item;
}

// The empty owner is tested before the unoccupied name, and any other owner text counts as
// occupied.
bool IsShown(const TPlanet &planet, const MapOptions &options)
{
    if (planet.Owner.isEmpty())
        return options.ShowUnexploredPlanets;
    if (planet.Owner == UnoccupiedName)
        return options.ShowUnoccupiedPlanets;
    return options.ShowOccupiedPlanets;
}

// One pixel more per further 100,000, added alternately left and right.
int PopulationExtentA(int32_t population)
{
    if (population < 100000)
        return 4;
    // With integer division, 250,000 gives (2 + 1) / 2 + 4 = 5 here and 2 / 2 + 5 = 6 in
    // PopulationExtentB, so odd hundred-thousands grow the left/top side A and even ones the
    // right/bottom side B.
    return (population / 100000 + 1) / 2 + 4;
}

int PopulationExtentB(int32_t population)
{
    // B already steps to 5 at 50,000 while A stays 4 until 100,000.
    if (population < 50000)
        return 4;
    if (population < 100000)
        return 5;
    return population / 100000 / 2 + 5;
}

int DistanceSumExtent(int64_t sum)
{
    // Smaller sums give larger discs: 0 gives 10, 45 gives 10 - 2 = 8, and 120 gives 4.
    if (sum == Unknown || sum > 120)
        return 4;
    return int(10 - sum / 20);
}

// Any type other than dtPlanetValue reads the after-terraforming value; DiscStyleOf calls this
// only for items 3 and 4.
int32_t PlanetValue(const SniffResult::Row *row, int displayType)
{
    if (!row)
        return Unknown;
    return displayType == dtPlanetValue ? row->value : row->valueAfterTerraforming;
}

int PlanetValueExtent(int32_t value)
{
    if (value == Unknown)
        return 4;
    // Negative values are capped at -30: -12 gives 12 / 5 + 4 = 6 and -100 gives 30 / 5 + 4 = 10.
    // Positive values have no cap here: 0 gives 5, 45 gives 7 and 100 gives 10.
    if (value < 0)
        return std::abs(std::max(value, -30)) / 5 + 4;
    return value / 20 + 5;
}

TColor PlanetValueFill(const SniffResult::Row *row, int displayType, int32_t value)
{
    // Unknown is tested first, so it stays gray whatever its sign.
    if (value == Unknown)
        return Colors::Gray;
    if (value >= 0)
        return Colors::Green; // above 100 too: still a positive value
    // A world worth nothing now that terraforming would make worth something.
    if (displayType == dtPlanetValue && row && row->worthAfterTerraforming)
        return Colors::Yellow;
    return Colors::Red;
}

TColor OwnerFill(const Workspace &ws, int ownerSlot)
{
    // A non-negative slot must index ws.Players.
    return ownerSlot >= 0 ? ws.Players[ownerSlot].BColor : Colors::Gray;
}

TColor SelectionPen(TColor fill) { return isLightFill(fill) ? Colors::Red : Colors::White; }

int MapOwnerSlot(const SniffResult::Row *row) { return row ? row->owner : -1; }

DiscStyle DiscStyleOf(const Workspace &ws, int slot, const SniffResult::Row *row, const MapOptions &options)
{
    const TPlanet &p = ws.Planets[slot];
    // Without a row the planet has no numbers and no colours: the sums are
    // unknown, the cells black on white.
    const SniffResult::Row none;
    const SniffResult::Row &r = row ? *row : none;
    DiscStyle style;
    // The owner colour stays the fill when population is hidden or the type is dtPopulation, and
    // the extents then stay 4 by 4.
    style.fill = OwnerFill(ws, MapOwnerSlot(row));
    if (!options.ShowPopulation)
        return style;
    switch (options.DisplayType) {
    case dtPopulation:
        style.A = PopulationExtentA(p.Population);
        style.B = PopulationExtentB(p.Population);
        break;
    case dtAll:
        style.A = style.B = DistanceSumExtent(r.values.All);
        // The fill follows the background of the row's colAll cell, not the owner.
        style.fill = r.color(colAll).BColor;
        break;
    case dtAllAfterTerraforming:
        style.A = style.B = DistanceSumExtent(r.ownerAllAfterTerraforming);
        style.fill = r.color(colAll).BColor;
        break;
    case dtPlanetValue:
    case dtPlanetValueAfterTerraforming: {
        // PlanetValue gets the raw pointer rather than r, so a missing row yields Unknown.
        const int32_t value = PlanetValue(row, options.DisplayType);
        style.A = style.B = PlanetValueExtent(value);
        // Unknown passes unchanged so PlanetValueFill can recognise it. Clamping other values at
        // -30 keeps their sign, so only the sign decides the colour.
        style.fill = PlanetValueFill(row, options.DisplayType, value == Unknown ? value : std::max(value, -30));
        break;
    }
    default:
        break; // DisplayTypeFromText keeps stored values in range
    }
    return style;
}

PlanetLook LookOf(const MapGeometry &geometry, const Workspace &ws, int slot, const SniffResult::Row *row,
                  const MapOptions &options, int selectedPlanet)
{
    const TPlanet &p = ws.Planets[slot];
    PlanetLook look;
    look.x = geometry.PlanetX(p);
    look.y = geometry.PlanetY(p);
    look.selected = slot == selectedPlanet;
    // An unexplored planet returns before DiscStyleOf: default extents, no fill or marks, and a
    // white pen only when selected.
    if (p.Owner.isEmpty()) {
        look.ringOnly = true;
        look.pen = look.selected ? Colors::White : Colors::Gray;
        return look;
    }
    const DiscStyle style = DiscStyleOf(ws, slot, row, options);
    look.A = style.A;
    look.B = style.B;
    look.fill = style.fill;
    look.starbaseMark = options.ShowStarbase && !p.Starbase.isEmpty();
    look.homeworldMark = row && row->homeworld;
    look.pen = look.selected ? SelectionPen(look.fill) : Colors::Gray;
    return look;
}

} // namespace korvane
