#include "GridSearch.h"

#include "FindRules.h"

namespace korvane {

void GridSearch::reset()
{
    LastSearch = QStringLiteral("-1");
    SearchCount = 0;
}

GridSearch::Hit GridSearch::FindNext(const ResultGrid &grid, const QString &text)
{
    const QString s = asciiLower(text);
    SearchCount = (s == LastSearch) ? SearchCount + 1 : 0;
    Hit hit;
    int matches = 0;
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (!NameStartsWith(grid.cell(colName, r), s))
            continue;
        hit.row = r;
        if (++matches == SearchCount + 1)
            break;
    }
    hit.beep = hit.row >= 0 && matches < SearchCount + 1;
    LastSearch = s;
    return hit;
}

} // namespace korvane
