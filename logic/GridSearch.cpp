/*
 * Runs the shared find-next rule down the grid's name column.
 */
#include "GridSearch.h"

namespace korvane {

GridSearch::Hit GridSearch::FindNext(const ResultGrid &grid, const QString &text)
{
    const Match m = match(text, 0, grid.rowCount() - 1, [&](int r) -> const QString & { return grid.cell(colName, r); });
    // This is set after match, which compared against the previous text.
    LastSearch = m.text;
    return {m.found, m.beep};
}

} // namespace korvane
