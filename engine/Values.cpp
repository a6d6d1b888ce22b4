#include "Values.h"

#include "Scales.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <cstdlib>

namespace korvane {

namespace {

int64_t distance(int64_t centre, int64_t clicks) { return std::llabs(centre - clicks); }

// The two distances of one dimension: 0 when the race is immune, unknown
// when the planet's value now is.
void dimensionDistances(const THabRange &range, int64_t now, int64_t orig, int64_t &dist, int64_t &distOrig)
{
    if (range.Immune) {
        dist = distOrig = 0;
        return;
    }
    if (now == Unknown)
        return;
    const int64_t centre = RangeCentre(range);
    dist = distance(centre, now);
    distOrig = orig == Unknown ? Unknown : distance(centre, orig);
}

QString &thousandsSeparator()
{
    static QString separator = [] {
        const QString s = QLocale::system().groupSeparator();
        return s.isEmpty() ? QStringLiteral(",") : s;
    }();
    return separator;
}

} // namespace

PlanetClicks ClicksOf(const TPlanet &p)
{
    PlanetClicks c;
    if (p.Grav != UnknownGrav)
        c.grav = GravToClicks(p.Grav);
    if (p.GravOrig != UnknownGrav)
        c.gravOrig = GravToClicks(p.GravOrig);
    if (p.Temp != Unknown)
        c.temp = TempToClicks(p.Temp);
    if (p.TempOrig != Unknown)
        c.tempOrig = TempToClicks(p.TempOrig);
    if (p.Rad != Unknown)
        c.rad = RadToClicks(p.Rad);
    if (p.RadOrig != Unknown)
        c.radOrig = RadToClicks(p.RadOrig);
    return c;
}

PlanetValues ComputeValues(const TPlanet &p, const TPlayer &race) { return ComputeValues(ClicksOf(p), race); }

PlanetValues ComputeValues(const PlanetClicks &c, const TPlayer &race)
{
    PlanetValues v;
    dimensionDistances(race.Grav, c.grav, c.gravOrig, v.GravDist, v.GravDistOrig);
    dimensionDistances(race.Temp, c.temp, c.tempOrig, v.TempDist, v.TempDistOrig);
    dimensionDistances(race.Rad, c.rad, c.radOrig, v.RadDist, v.RadDistOrig);

    // Only the values now decide whether the sums are known; an original
    // value the report left empty makes All/O unknown as well.
    if (v.GravDist != Unknown && v.TempDist != Unknown && v.RadDist != Unknown) {
        v.All = v.GravDist + v.TempDist + v.RadDist;
        if (v.GravDistOrig != Unknown && v.TempDistOrig != Unknown && v.RadDistOrig != Unknown)
            v.AllO = v.GravDistOrig + v.TempDistOrig + v.RadDistOrig;
    }
    return v;
}

QString NumberText(int64_t value)
{
    // Most cells hold small numbers; sharing their texts saves an allocation
    // for nearly every cell of a large result.
    static const std::array<QString, 1024> small = [] {
        std::array<QString, 1024> texts;
        for (int i = 0; i < 1024; ++i)
            texts[size_t(i)] = QString::number(i);
        return texts;
    }();
    return value >= 0 && value < 1024 ? small[size_t(value)] : QString::number(value);
}

QString DistText(int64_t value, ZeroText zero)
{
    static const QString unknown = QStringLiteral("???");
    static const QString plus = QStringLiteral("+++");
    if (value == Unknown)
        return unknown;
    if (value == 0 && zero == ZeroText::Plus)
        return plus;
    return NumberText(value);
}

QString DistTextF(double value, ZeroText zero)
{
    if (value == UnknownGrav)
        return QStringLiteral("???");
    if (value == 0)
        return zero == ZeroText::Plus ? QStringLiteral("+++") : QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

double PlanetDistance(const TPlanet &planet, double x, double y)
{
    const double dx = double(planet.X) - x;
    const double dy = double(planet.Y) - y;
    return std::sqrt(dx * dx + dy * dy);
}

bool IsHomeworld(const Workspace &ws, int slot)
{
    const int player = ws.FindPlayer(ws.Planets[slot].Owner);
    return player >= 0 && ws.Players[player].HWId == slot;
}

QString HomeworldDistanceText(const Workspace &ws, const TPlanet &planet)
{
    const TPlayer *race = ws.currentRace();
    if (!race || !ws.isUniverseSlot(race->HWId))
        return QStringLiteral("???");
    const TPlanet &home = ws.Planets[race->HWId];
    return QString::asprintf("%.2f", PlanetDistance(home, planet.X, planet.Y));
}

QString PopulationText(int64_t population)
{
    QString digits = QString::number(std::llabs(population));
    const QString &sep = thousandsSeparator();
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, sep);
    return population < 0 ? QLatin1Char('-') + digits : digits;
}

void setThousandsSeparator(const QString &separator)
{
    thousandsSeparator() = separator.isEmpty() ? QStringLiteral(",") : separator;
}

} // namespace korvane
