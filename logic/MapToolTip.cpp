/*
 * Builds the plain-text tool tip of one map planet from its workspace slot, the sniff result and
 * the chosen display type. PlanetToolTip writes the name and owner lines and stops there for an
 * unexplored planet. Otherwise it adds one line, labelled with the display type's item and valued
 * by displayedValue.
 */
#include "MapToolTip.h"

namespace korvane {

namespace {

QString orUnknown(const QString &text) { return text.isEmpty() ? QStringLiteral("???") : text; }

QString sumText(int64_t sum) { return sum == Unknown ? QStringLiteral("???") : QString::number(sum); }

QString displayedValue(const TPlanet &p, const SniffResult::Row *row, int displayType)
{
    switch (displayType) {
    case dtPopulation:
        return QString::number(p.Population);
    case dtAll:
        return sumText(row ? row->values.All : Unknown);
    case dtAllAfterTerraforming:
        return sumText(row ? row->ownerAllAfterTerraforming : Unknown);
    case dtPlanetValue:
        return orUnknown(p.SValue);
    case dtPlanetValueAfterTerraforming:
        return orUnknown(p.SValue2);
    default:
        return QStringLiteral("???");
    }
}

} // namespace

const QStringList &DisplayTypeItems()
{
    static const QStringList items = {QStringLiteral("Population"), QStringLiteral("All"),
                                      QStringLiteral("All after Terraforming"), QStringLiteral("Planet Value"),
                                      QStringLiteral("Planet Value after Terraforming")};
    return items;
}

QString PlanetToolTip(const Workspace &ws, const SniffResult &result, int slot, const MapOptions &options)
{
    if (slot < 1 || slot > MaxPlanets)
        return QString();
    const TPlanet &p = ws.Planets[slot];
    QStringList lines = {p.Name};
    if (p.Owner.isEmpty()) {
        lines << QStringLiteral("Owner: <Unknown>");
        return lines.join(QLatin1Char('\n'));
    }
    lines << QStringLiteral("Owner: ") + p.Owner;
    // An out-of-range type falls back to item 0, Population, so the index into the five items
    // stays within them.
    const int type = options.DisplayType >= 0 && options.DisplayType < DisplayTypeCount ? options.DisplayType : 0;
    lines << DisplayTypeItems()[type] + QStringLiteral(": ") + displayedValue(p, result.rowOf(slot), type);
    return lines.join(QLatin1Char('\n'));
}

} // namespace korvane
