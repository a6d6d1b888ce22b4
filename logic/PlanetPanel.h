#pragma once

#include "Sniff.h"
#include "Workspace.h"

#include <QString>

namespace korvane {

// One value label of the planet panel: its text and text colour.
struct PanelValue {
    QString text;
    TColor color = Colors::Black;
    bool operator==(const PanelValue &) const = default;
};

// Everything the planet panel shows, one member per value label.
struct PlanetPanelTexts {
    PanelValue lblName, lblOwner;
    PanelValue lblSBase, lblPop;
    PanelValue lblValue, lblAge, lblCapacity;
    PanelValue lblMines, lblFactories, lblResources, lblDefense;
    PanelValue lblQueue, lblRoute;
    PanelValue lblSIron, lblSBora, lblSGerm;
    PanelValue lblMRIron, lblMRBora, lblMRGerm;
    PanelValue lblMCIron, lblMCBora, lblMCGerm;
    PanelValue lblGrav, lblTemp, lblRad, lblAll;
    PanelValue lblGravO, lblTempO, lblRadO, lblAllO;
};

// The panel for the selected planet slot (-1: none), its habitability from
// the planet's row of the result. Without a selection, or for an
// unexplored planet, every figure reads "---".
PlanetPanelTexts PlanetPanel(const Workspace &ws, const SniffResult &result, int selectedPlanet);

// "45%/60%"; a missing second value reads "???", and the pair always ends
// with "%".
QString PlanetValuePair(const TPlanet &planet);

// The starbase hint of the selected planet: its gate, mass driver and
// damage, lines joined by LF CR. Empty when there is no selection or no
// starbase, which switches the hint off.
QString StarbaseHint(const Workspace &ws, int selectedPlanet);

} // namespace korvane
