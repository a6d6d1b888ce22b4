/*
 * Builds the "where to settle" table from a sniff result. Each reported planet not owned by the
 * current race becomes a SettleRow; unless allOwners is set, only unoccupied planets are taken.
 * Each row holds the planet's numbers, display texts and grid colours. Rows are ranked by
 * compareBestFirst, and SettleLess sorts by a chosen column while falling back to that same order
 * on ties. Unknown numbers, marked by Unknown or by a negative distance, sort after known ones in
 * either direction.
 */
#include "SettleRanking.h"

#include "Values.h"

#include <algorithm>

namespace korvane {

namespace {

// Known numbers first, in the order asked for; unknown ones after them, equal.
template <typename T> int compareKnownFirst(T a, T b, bool aKnown, bool bKnown, int sign = 1)
{
    // The known/unknown split ignores sign, so a descending sort never moves unknown values to the
    // front.
    if (aKnown != bKnown)
        return aKnown ? -1 : 1;
    // Two unknowns compare equal, which leaves the decision to the caller's next key.
    if (!aKnown || a == b)
        return 0;
    // A sign of -1 reverses the result. With a=3, b=5 and sign -1 this returns 1, so 5 sorts
    // first.
    return a < b ? -sign : sign;
}

int compareInt(int64_t a, int64_t b, int sign = 1)
{
    return compareKnownFirst(a, b, a != Unknown, b != Unknown, sign);
}

int compareDistance(const SettleRow &a, const SettleRow &b, int sign = 1)
{
    return compareKnownFirst(a.distance, b.distance, a.distance >= 0, b.distance >= 0, sign);
}

int compareBestFirst(const SettleRow &a, const SettleRow &b)
{
    if (const int c = compareInt(a.allAfterTerraforming, b.allAfterTerraforming))
        return c;
    if (const int c = compareDistance(a, b))
        return c;
    // Planet names are compared case-sensitively here, while SettleLess compares the Planet and
    // Owner columns without regard to case. The slot decides the last tie.
    if (const int c = a.cells[scPlanet].compare(b.cells[scPlanet]))
        return c;
    return a.slot < b.slot ? -1 : (a.slot > b.slot ? 1 : 0);
}

} // namespace

const QStringList &SettleHeaders()
{
    static const QStringList headers = {
        QStringLiteral("Planet Name"), QStringLiteral("Owner"),
        QStringLiteral("All"),         QStringLiteral("All after Terraforming"),
        QStringLiteral("Planet Value"), QStringLiteral("Value after Terraforming"),
        QStringLiteral("Distance"),
    };
    return headers;
}

int SettleOrigin(const Workspace &ws, const SettleOptions &options)
{
    // A negative fromSlot stands for the current race's homeworld; with no current race the slot
    // becomes -1.
    int slot = options.fromSlot;
    if (slot < 0) {
        const TPlayer *race = ws.currentRace();
        slot = race ? race->HWId : -1;
    }
    // A chosen slot and a homeworld slot must both pass isUniverseSlot; otherwise the origin is
    // -1.
    return ws.isUniverseSlot(slot) ? slot : -1;
}

std::vector<SettleRow> SettleRanking(const Workspace &ws, const SniffResult &result, const SettleOptions &options)
{
    std::vector<SettleRow> rows;
    const TPlayer *race = ws.currentRace();
    // Without a current race there is no owner to exclude or colours to use, so the list is empty.
    if (!race)
        return rows;
    const int origin = SettleOrigin(ws, options);
    for (const SniffResult::Row &planet : result.rows) {
        const TPlanet &p = ws.Planets[size_t(planet.slot)];
        // Planets the race already owns are skipped. Planets owned by other races are also skipped
        // unless allOwners is set.
        if (p.Owner == race->Name)
            continue;
        if (p.Owner != UnoccupiedName && !options.allOwners)
            continue;
        SettleRow row;
        row.slot = planet.slot;
        row.all = planet.values.All;
        row.allAfterTerraforming = planet.allAfterTerraforming;
        row.value = planet.value;
        row.valueAfterTerraforming = planet.valueAfterTerraforming;
        if (origin > 0)
            row.distance = PlanetDistance(ws.Planets[origin], p.X, p.Y);
        row.cells = {p.Name,
                     p.Owner,
                     DistText(row.all, ZeroText::Zero),
                     DistText(row.allAfterTerraforming, ZeroText::Zero),
                     p.SValue,
                     p.SValue2,
                     row.distance >= 0 ? FixedTwoDecimals(row.distance) : QStringLiteral("???")};
        // The All cells keep the grid's colour of the current race's sum:
        // the map's "All after Terraforming" discs take the same one.
        const TCellColor all = planet.color(colAll);
        // There is one colour per column, in column order. The after-terraforming value column
        // gets a default-constructed colour.
        row.colors = {planet.color(colName), planet.color(colOwner), all, all,
                      planet.color(colSValue), TCellColor{}, planet.color(colDist)};
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SettleRow &a, const SettleRow &b) { return compareBestFirst(a, b) < 0; });
    return rows;
}

bool SettleLess(const SettleRow &a, const SettleRow &b, int column, Qt::SortOrder order)
{
    // The sign flips only the column comparison. Ties fall to compareBestFirst, which always runs
    // ascending, so equal rows keep their best-first order in both directions.
    const int sign = order == Qt::AscendingOrder ? 1 : -1;
    int c = 0;
    switch (column) {
    case scPlanet:
    case scOwner:
        c = sign * a.cells[column].compare(b.cells[column], Qt::CaseInsensitive);
        break;
    case scAll:
        c = compareInt(a.all, b.all, sign);
        break;
    case scAllAfterTerraforming:
        c = compareInt(a.allAfterTerraforming, b.allAfterTerraforming, sign);
        break;
    case scValue:
        c = compareInt(a.value, b.value, sign);
        break;
    case scValueAfterTerraforming:
        c = compareInt(a.valueAfterTerraforming, b.valueAfterTerraforming, sign);
        break;
    case scDistance:
        c = compareDistance(a, b, sign);
        break;
    // For an unknown column, c stays 0 and the result is the plain best-first order.
    default:
        break;
    }
    return (c ? c : compareBestFirst(a, b)) < 0;
}

} // namespace korvane
