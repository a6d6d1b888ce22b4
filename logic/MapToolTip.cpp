#include "MapToolTip.h"

namespace korvane {

namespace {

QString orUnknown(const QString &text) { return text.isEmpty() ? QStringLiteral("???") : text; }

QString sumText(int64_t sum) { return sum == Unknown ? QStringLiteral("???") : QString::number(sum); }

QString displayedValue(const Workspace &ws, const TPlanet &p, int displayType)
{
    switch (displayType) {
    case dtPopulation:
        return QString::number(p.Population);
    case dtAll:
        return sumText(DistanceSum(p));
    case dtAllAfterTerraforming:
        return sumText(DistanceSumAfterTerraforming(ws, p, ws.FindPlayer(p.Owner)));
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

QString PlanetToolTip(const Workspace &ws, int slot, const MapOptions &options)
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
    const int type = options.DisplayType >= 0 && options.DisplayType < DisplayTypeCount ? options.DisplayType : 0;
    lines << DisplayTypeItems()[type] + QStringLiteral(": ") + displayedValue(ws, p, type);
    return lines.join(QLatin1Char('\n'));
}

} // namespace korvane
