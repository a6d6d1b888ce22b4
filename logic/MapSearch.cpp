#include "MapSearch.h"

#include "FindRules.h"

namespace korvane {

void MapSearch::reset()
{
    LastSearch = QStringLiteral("-1");
    SearchCount = 0;
}

MapSearch::Hit MapSearch::FindNext(const Workspace &ws, const QString &text, int selectedPlanet)
{
    const QString t = asciiLower(text);
    SearchCount = (t == LastSearch) ? SearchCount + 1 : 0;
    Hit hit;
    int matches = 0;
    int found = -1;
    for (int i = 1; i <= MaxPlanets; ++i) {
        if (!NameStartsWith(ws.Planets[i].Name, t))
            continue;
        found = i;
        if (++matches == SearchCount + 1)
            break;
    }
    if (found < 0)
        return hit;
    hit.beep = matches < SearchCount + 1;
    if (found == selectedPlanet)
        return hit;
    LastSearch = t;
    hit.slot = found;
    return hit;
}

} // namespace korvane
