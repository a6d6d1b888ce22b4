#pragma once

#include "Workspace.h"

#include <QString>
#include <array>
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

// "All": the sum of the three distances, Unknown if any of them is.
inline int64_t DistanceSum(int64_t grav, int64_t temp, int64_t rad)
{
    // Without short-circuits: one test of three flags, no branches.
    const bool unknown = (grav == Unknown) | (temp == Unknown) | (rad == Unknown);
    return unknown ? int64_t(Unknown) : grav + temp + rad;
}
// "All" less the terraforming levels of a race (the current race when
// choosing where to settle, the owner on the map): each distance down to 0
// at most. No reduction for a Claim Adjuster, nor without a race (nullptr).
int64_t DistanceSumAfterTerraforming(const PlanetValues &values, const TPlayer *race);

// A planet's three values now and originally on the click scales, with
// Unknown where the report gave none. Computed once, they serve every race.
struct PlanetClicks {
    int64_t grav = Unknown, temp = Unknown, rad = Unknown;
    int64_t gravOrig = Unknown, tempOrig = Unknown, radOrig = Unknown;
};
PlanetClicks ClicksOf(const TPlanet &planet);
PlanetValues ComputeValues(const PlanetClicks &clicks, const TPlayer &race);

// What ComputeValues needs of a race: per dimension the centre of its range
// in clicks, or that it is immune. Taken once per run, they serve every planet.
struct RaceCentres {
    struct Dimension {
        int64_t centre = 0;
        bool immune = false;

        // The two distances of a planet's values: 0 when the race is
        // immune, left unknown when the value now is.
        void distances(int64_t now, int64_t orig, int64_t &dist, int64_t &distOrig) const
        {
            if (immune) {
                dist = distOrig = 0;
                return;
            }
            if (now == Unknown)
                return;
            dist = now > centre ? now - centre : centre - now;
            distOrig = orig == Unknown ? Unknown : orig > centre ? orig - centre : centre - orig;
        }
    };
    Dimension grav, temp, rad;
};
RaceCentres CentresOf(const TPlayer &race);

// Fills All and All/O from the six distances. Only the values now decide
// whether the sums are known; an original value the report left empty makes
// All/O unknown as well.
inline void SumDistances(PlanetValues &v)
{
    v.All = DistanceSum(v.GravDist, v.TempDist, v.RadDist);
    v.AllO = v.All == Unknown ? Unknown : DistanceSum(v.GravDistOrig, v.TempDistOrig, v.RadDistOrig);
}

// The current race's distances as a planet keeps them, with their sums;
// and the other way round.
inline PlanetValues StoredDistances(const TPlanet &p)
{
    PlanetValues v;
    v.GravDist = p.GravDist;
    v.TempDist = p.TempDist;
    v.RadDist = p.RadDist;
    v.GravDistOrig = p.GravDistOrig;
    v.TempDistOrig = p.TempDistOrig;
    v.RadDistOrig = p.RadDistOrig;
    SumDistances(v);
    return v;
}
inline void StoreDistances(const PlanetValues &v, TPlanet &p)
{
    p.GravDist = v.GravDist;
    p.TempDist = v.TempDist;
    p.RadDist = v.RadDist;
    p.GravDistOrig = v.GravDistOrig;
    p.TempDistOrig = v.TempDistOrig;
    p.RadDistOrig = v.RadDistOrig;
}

inline PlanetValues ComputeValues(const PlanetClicks &c, const RaceCentres &race)
{
    PlanetValues v;
    race.grav.distances(c.grav, c.gravOrig, v.GravDist, v.GravDistOrig);
    race.temp.distances(c.temp, c.tempOrig, v.TempDist, v.TempDistOrig);
    race.rad.distances(c.rad, c.radOrig, v.RadDist, v.RadDistOrig);

    SumDistances(v);
    return v;
}

enum class ZeroText { Plus, Zero }; // "+++" for distances, "0" for sums

// The texts of 0 .. SmallNumberCount - 1 as constant data (null-terminated
// digits): most cells hold such a number, and a text over static data, as
// QStringLiteral makes it, neither allocates nor counts references.
constexpr int64_t SmallNumberCount = 1024;
struct SmallNumberText {
    char16_t digits[5];
    uint16_t size;
};
extern const std::array<SmallNumberText, SmallNumberCount> SmallNumberTexts;
// A number in decimal; NumberText takes the constant text where there is one.
QString LargeNumberText(int64_t value);
inline QString NumberText(int64_t value)
{
    if (value < 0 || value >= SmallNumberCount)
        return LargeNumberText(value);
    const SmallNumberText &text = SmallNumberTexts[size_t(value)];
    return QString(QStringPrivate(nullptr, const_cast<char16_t *>(text.digits), text.size));
}

inline const QString UnknownDistText = QStringLiteral("???");
inline const QString PlusDistText = QStringLiteral("+++");
// A distance or a sum: "???" when unknown, "+++" for a distance of 0.
inline QString DistText(int64_t value, ZeroText zero)
{
    if (value == Unknown)
        return UnknownDistText;
    if (value == 0 && zero == ZeroText::Plus)
        return PlusDistText;
    return NumberText(value);
}
QString DistTextF(double value, ZeroText zero);

double PlanetDistance(const TPlanet &planet, double x, double y);
// Whether a planet is its owner's homeworld: the homeworld of the player
// slot its owner's name finds (FindPlayer). IsHomeworldOf takes that slot
// as found already (-1: none).
bool IsHomeworld(const Workspace &ws, int slot);
bool IsHomeworldOf(const Workspace &ws, int ownerSlot, int slot);
// The player slot of a planet's owner: the one FindPlayer gives, 0 when no
// owner is named, -1 when no slot holds the name.
int OwnerSlot(const Workspace &ws, const QString &owner);
// The same from the slot FindPlayer gave for the name.
inline int OwnerSlot(int foundSlot, const QString &owner) { return foundSlot < 0 && owner.isEmpty() ? 0 : foundSlot; }

// The planet values of a report as numbers, Unknown when the text holds no
// integer: the first ("45%") less its last character, the second ("60%",
// or "60") less its first "%".
int32_t PlanetValueNumber(const QString &text);
int32_t PlanetValueAfterTerraformingNumber(const QString &text);

// The "Distance" cell: to the current race's homeworld, "???" when unknown.
QString HomeworldDistanceText(const Workspace &ws, const TPlanet &planet);
// A number with two decimals, as printf's "%.2f" gives it (halves away from zero).
QString FixedTwoDecimals(double value);

// Population with the locale's thousands separators ("," when it has none).
QString PopulationText(int64_t population);
void setThousandsSeparator(const QString &separator);

} // namespace korvane
