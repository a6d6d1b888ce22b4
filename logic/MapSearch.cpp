/*
 * Searches planet names with the match helper of FindNextRule over slots 1..MaxPlanets and turns
 * its result into a Hit.
 */
#include "MapSearch.h"

namespace korvane {

MapSearch::Hit MapSearch::FindNext(const Workspace &ws, const QString &text, int selectedPlanet)
{
    const Match m = match(text, 1, MaxPlanets, [&](int i) -> const QString & { return ws.Planets[i].Name; });
    Hit hit;
    if (m.found < 0)
        return hit;
    hit.beep = m.beep;
    // A match on the selected planet keeps the beep but neither moves nor records the text.
    if (m.found == selectedPlanet)
        return hit;
    LastSearch = m.text;
    hit.slot = m.found;
    return hit;
}

} // namespace korvane
