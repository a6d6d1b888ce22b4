#pragma once

#include "Workspace.h"

#include <QString>
#include <cstdint>

namespace korvane {

// How far a planet lies from the centre of a race's ranges, in clicks, for
// its values now and its original values. Unknown is 2147483647.
struct PlanetValues {
    int64_t GravDist = Unknown, TempDist = Unknown, RadDist = Unknown;
    int64_t GravDistOrig = Unknown, TempDistOrig = Unknown, RadDistOrig = Unknown;
    int64_t All = Unknown, AllO = Unknown;
};

PlanetValues ComputeValues(const TPlanet &planet, const TPlayer &race);

// A planet's three values now and originally on the click scales, with
// Unknown where the report gave none. Computed once, they serve every race.
struct PlanetClicks {
    int64_t grav = Unknown, temp = Unknown, rad = Unknown;
    int64_t gravOrig = Unknown, tempOrig = Unknown, radOrig = Unknown;
};
PlanetClicks ClicksOf(const TPlanet &planet);
PlanetValues ComputeValues(const PlanetClicks &clicks, const TPlayer &race);

enum class ZeroText { Plus, Zero }; // "+++" for distances, "0" for sums

QString DistText(int64_t value, ZeroText zero);
// A number in decimal.
QString NumberText(int64_t value);
QString DistTextF(double value, ZeroText zero);

double PlanetDistance(const TPlanet &planet, double x, double y);
bool IsHomeworld(const Workspace &ws, int slot);

// The "Distance" cell: to the current race's homeworld, "???" when unknown.
QString HomeworldDistanceText(const Workspace &ws, const TPlanet &planet);
// A number with two decimals, as printf's "%.2f" gives it (halves away from zero).
QString FixedTwoDecimals(double value);

// Population with the locale's thousands separators ("," when it has none).
QString PopulationText(int64_t population);
void setThousandsSeparator(const QString &separator);

} // namespace korvane
