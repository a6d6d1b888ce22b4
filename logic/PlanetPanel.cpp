/*
 * Fills the planet panel's labels for the selected slot from the workspace and the sniff result.
 * PlanetPanel starts from emptyPanel, where every label reads dashes, and overwrites fields only
 * as far as the planet is known. A slot out of range keeps them all, and an unexplored planet gets
 * only its name and an unknown owner. An explored planet gets its report numbers and texts, plus
 * habitability cells coloured by its result row. StarbaseHint builds the separate multi-line
 * starbase hint for the same slot.
 */
#include "PlanetPanel.h"

#include "Values.h"

#include <QStringList>

namespace korvane {

namespace {

const QString Dashes = QStringLiteral("---");

// The colour slot that fillHabitability fills with a cell's background colour is black here.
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
    // The percentage fields are set after the loop, overriding nothing the loop wrote.
    t.lblValue = plain(QStringLiteral("---%/---%"));
    t.lblCapacity = plain(QStringLiteral("---%"));
    t.lblDefense = plain(QStringLiteral("---%"));
    return t;
}

QString sumText(int64_t sum) { return sum == Unknown ? QStringLiteral("???") : QString::number(sum); }

// Without a row (no report of the last sniff named the planet) the
// distances are unknown and the cells black on white.
void fillHabitability(PlanetPanelTexts &t, const SniffResult &result, const SniffResult::Row *row)
{
    const SniffResult::Row none;
    const SniffResult::Row &r = row ? *row : none;
    const PlanetValues &v = r.values;
    // Each habitability label takes the background colour of the row's cell in the given column.
    auto cell = [&r](const QString &text, int column) { return PanelValue{text, r.color(column).BColor}; };
    t.lblGrav = cell(DistTextF(double(v.GravDist), ZeroText::Plus), colGrav);
    t.lblTemp = cell(DistText(v.TempDist, ZeroText::Plus), colTemp);
    t.lblRad = cell(DistText(v.RadDist, ZeroText::Plus), colRad);
    t.lblGravO = cell(DistTextF(double(v.GravDistOrig), ZeroText::Plus), colGravO);
    t.lblTempO = cell(DistText(v.TempDistOrig, ZeroText::Plus), colTempO);
    t.lblRadO = cell(DistText(v.RadDistOrig, ZeroText::Plus), colRadO);
    t.lblAll = cell(sumText(v.All), colAll);
    // The AllO colour column comes from the result's layout, not a fixed column constant.
    t.lblAllO = cell(sumText(v.AllO), result.layout.colAllO);
}

} // namespace

QString PlanetValuePair(const TPlanet &p)
{
    QString text = p.SValue + QLatin1Char('/') + (p.SValue2.isEmpty() ? QStringLiteral("???") : p.SValue2);
    if (!text.endsWith(QLatin1Char('%')))
        text += QLatin1Char('%');
    return text;
}

PlanetPanelTexts PlanetPanel(const Workspace &ws, const SniffResult &result, int selectedPlanet)
{
    PlanetPanelTexts t = emptyPanel();
    // An out-of-range selection leaves every label at its dashes.
    if (selectedPlanet < 1 || selectedPlanet > MaxPlanets)
        return t;
    const TPlanet &p = ws.Planets[selectedPlanet];
    t.lblName = plain(p.Name);
    if (p.Owner.isEmpty()) {
        t.lblOwner = plain(QStringLiteral("<Unknown>"));
        return t;
    }
    const SniffResult::Row *row = result.rowOf(selectedPlanet);
    // Without a row, the owner takes the background of a default TCellColor.
    t.lblOwner = {p.Owner, row ? row->color(colOwner).BColor : TCellColor().BColor};
    t.lblSBase = plain(p.Starbase);
    t.lblPop = number(p.Population);
    t.lblValue = plain(PlanetValuePair(p));
    t.lblAge = number(p.Age);
    // Capacity always gets a "%" appended, while defense is shown as its text stands.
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
    // Runs last, replacing the dashes of the habitability labels, with or without a row.
    fillHabitability(t, result, row);
    return t;
}

QString StarbaseHint(const Workspace &ws, int selectedPlanet)
{
    // An out-of-range slot or a planet without a starbase gets no hint.
    if (selectedPlanet < 1 || selectedPlanet > MaxPlanets)
        return QString();
    const TPlanet &p = ws.Planets[selectedPlanet];
    if (p.Starbase.isEmpty())
        return QString();

    // -1 is the game's "unlimited".
    auto limit = [](int32_t v) { return v == -1 ? QStringLiteral("+++") : QString::number(v); };
    QStringList lines;
    // A gate range of 0 means no stargate, and -1 in range or mass is shown as "+++".
    if (p.GateRange != 0) {
        lines << QStringLiteral("Gate Range: ") + limit(p.GateRange);
        lines << QStringLiteral("Gate Mass: ") + limit(p.GateMass);
    } else {
        lines << QStringLiteral("No Stargate");
    }
    if (p.DriverWarp != 0) {
        lines << QStringLiteral("Driver Warp: ") + QString::number(p.DriverWarp);
        // The driver target line appears only when the warp is nonzero and the target text is not
        // empty.
        if (!p.DriverTarget.isEmpty())
            lines << QStringLiteral("Driver Target: ") + p.DriverTarget;
    } else {
        lines << QStringLiteral("No Massdriver");
    }
    if (p.Damage != 0)
        lines << QStringLiteral("Damage at ") + QString::number(p.Damage) + QLatin1Char('%');
    else
        lines << QStringLiteral("Undamaged");
    // Lines are joined by LF then CR, unlike the tool tip's plain LF.
    return lines.join(QStringLiteral("\n\r"));
}

} // namespace korvane
