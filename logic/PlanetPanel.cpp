#include "PlanetPanel.h"

#include "MapGeometry.h"
#include "Values.h"

#include <QStringList>

namespace korvane {

namespace {

const QString Dashes = QStringLiteral("---");

PanelValue plain(const QString &text) { return {text, Colors::Black}; }
PanelValue number(int32_t value) { return plain(QString::number(value)); }

// Every value label reads "---"; the three percentage fields keep their sign.
PlanetPanelTexts emptyPanel()
{
    PlanetPanelTexts t;
    for (PanelValue *v : {&t.lblName, &t.lblOwner, &t.lblSBase, &t.lblPop, &t.lblAge, &t.lblMines,
                          &t.lblFactories, &t.lblResources, &t.lblQueue, &t.lblRoute, &t.lblSIron, &t.lblSBora,
                          &t.lblSGerm, &t.lblMRIron, &t.lblMRBora, &t.lblMRGerm, &t.lblMCIron, &t.lblMCBora,
                          &t.lblMCGerm, &t.lblGrav, &t.lblTemp, &t.lblRad, &t.lblAll, &t.lblGravO, &t.lblTempO,
                          &t.lblRadO, &t.lblAllO})
        *v = plain(Dashes);
    t.lblValue = plain(QStringLiteral("---%/---%"));
    t.lblCapacity = plain(QStringLiteral("---%"));
    t.lblDefense = plain(QStringLiteral("---%"));
    return t;
}

QString allOText(const TPlanet &p)
{
    if (DistanceSum(p) == Unknown || p.GravDistOrig == Unknown || p.TempDistOrig == Unknown
        || p.RadDistOrig == Unknown)
        return QStringLiteral("???");
    return QString::number(p.GravDistOrig + p.TempDistOrig + p.RadDistOrig);
}

void fillHabitability(PlanetPanelTexts &t, const Workspace &ws, const TPlanet &p)
{
    auto cell = [&p](const QString &text, int column) { return PanelValue{text, CellBackground(p, column)}; };
    t.lblGrav = cell(DistTextF(double(p.GravDist), ZeroText::Plus), colGrav);
    t.lblTemp = cell(DistText(p.TempDist, ZeroText::Plus), colTemp);
    t.lblRad = cell(DistText(p.RadDist, ZeroText::Plus), colRad);
    t.lblGravO = cell(DistTextF(double(p.GravDistOrig), ZeroText::Plus), colGravO);
    t.lblTempO = cell(DistText(p.TempDistOrig, ZeroText::Plus), colTempO);
    t.lblRadO = cell(DistText(p.RadDistOrig, ZeroText::Plus), colRadO);
    const int64_t all = DistanceSum(p);
    t.lblAll = cell(all == Unknown ? QStringLiteral("???") : QString::number(all), colAll);
    t.lblAllO = cell(allOText(p), ws.colAllO);
}

} // namespace

QString PlanetValuePair(const TPlanet &p)
{
    QString text = p.SValue + QLatin1Char('/') + (p.SValue2.isEmpty() ? QStringLiteral("???") : p.SValue2);
    if (!text.endsWith(QLatin1Char('%')))
        text += QLatin1Char('%');
    return text;
}

PlanetPanelTexts PlanetPanel(const Workspace &ws, int selectedPlanet)
{
    PlanetPanelTexts t = emptyPanel();
    if (selectedPlanet < 1 || selectedPlanet > MaxPlanets)
        return t;
    const TPlanet &p = ws.Planets[selectedPlanet];
    t.lblName = plain(p.Name);
    if (p.Owner.isEmpty()) {
        t.lblOwner = plain(QStringLiteral("<Unknown>"));
        return t;
    }
    t.lblOwner = {p.Owner, CellBackground(p, colOwner)};
    t.lblSBase = plain(p.Starbase);
    t.lblPop = number(p.Population);
    t.lblValue = plain(PlanetValuePair(p));
    t.lblAge = number(p.Age);
    t.lblCapacity = plain(p.Capacity + QLatin1Char('%'));
    t.lblMines = number(p.Mines);
    t.lblFactories = number(p.Factories);
    t.lblResources = number(p.Resources);
    t.lblDefense = plain(p.Defense);
    t.lblQueue = plain(p.Queue);
    t.lblRoute = plain(p.Routing);
    t.lblSIron = number(p.SurfIron);
    t.lblSBora = number(p.SurfBora);
    t.lblSGerm = number(p.SurfGerm);
    t.lblMRIron = number(p.MRIron);
    t.lblMRBora = number(p.MRBora);
    t.lblMRGerm = number(p.MRGerm);
    t.lblMCIron = number(p.MCIron);
    t.lblMCBora = number(p.MCBora);
    t.lblMCGerm = number(p.MCGerm);
    fillHabitability(t, ws, p);
    return t;
}

QString StarbaseHint(const Workspace &ws, int selectedPlanet)
{
    if (selectedPlanet < 1 || selectedPlanet > MaxPlanets)
        return QString();
    const TPlanet &p = ws.Planets[selectedPlanet];
    if (p.Starbase.isEmpty())
        return QString();

    // -1 is the game's "unlimited".
    auto limit = [](int32_t v) { return v == -1 ? QStringLiteral("+++") : QString::number(v); };
    QStringList lines;
    if (p.GateRange != 0) {
        lines << QStringLiteral("Gate Range: ") + limit(p.GateRange);
        lines << QStringLiteral("Gate Mass: ") + limit(p.GateMass);
    } else {
        lines << QStringLiteral("No Stargate");
    }
    if (p.DriverWarp != 0) {
        lines << QStringLiteral("Driver Warp: ") + QString::number(p.DriverWarp);
        if (!p.DriverTarget.isEmpty())
            lines << QStringLiteral("Driver Target: ") + p.DriverTarget;
    } else {
        lines << QStringLiteral("No Massdriver");
    }
    if (p.Damage != 0)
        lines << QStringLiteral("Damage at ") + QString::number(p.Damage) + QLatin1Char('%');
    else
        lines << QStringLiteral("Undamaged");
    return lines.join(QStringLiteral("\n\r"));
}

} // namespace korvane
