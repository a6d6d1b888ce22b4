#pragma once

#include "FindRules.h"
#include "Workspace.h"

#include <QString>

namespace korvane {

// Find-next over the planet slots for the map: each search with the same
// text moves to the next slot whose name begins with it, and past the last
// one stays there with a beep.
class MapSearch : public FindNextRule {
public:
    struct Hit {
        int slot = -1;      // -1: nothing to move to
        bool beep = false;  // fewer matches than asked for: the last one
    };
    // Every slot takes part, shown on the map or not. A search that finds
    // nothing, or only the planet already selected, leaves LastSearch as it
    // was and returns slot -1.
    Hit FindNext(const Workspace &ws, const QString &text, int selectedPlanet);
};

} // namespace korvane
