#pragma once

#include "FindRules.h"
#include "ResultGrid.h"

#include <QString>

namespace korvane {

// Find-next over the planet names of a grid: each search with the same
// text moves to the next row whose name begins with it.
class GridSearch : public FindNextRule {
public:
    struct Hit {
        int row = -1;      // -1: no row matches at all
        bool beep = false; // fewer matches than asked for: stays on the last
    };
    // The header row takes part, as it always did.
    Hit FindNext(const ResultGrid &grid, const QString &text);
};

} // namespace korvane
