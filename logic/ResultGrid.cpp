/*
 * Builds and searches grids that refer to a sniff result's rows by index.
 */
#include "ResultGrid.h"

#include "FindRules.h"

namespace korvane {

ResultGrid GridFromResult(const SniffResult &result)
{
    ResultGrid grid;
    grid.result = &result;
    // The grid starts as an identity mapping. For example, three result rows give rows {0,1,2} and
    // a rowCount of 4.
    grid.rows.resize(qsizetype(result.rows.size()));
    for (qsizetype i = 0; i < grid.rows.size(); ++i)
        grid.rows[i] = int(i);
    return grid;
}

void CopyGrid(const ResultGrid &source, ResultGrid &target) { target = source; }

int FindRowByName(const ResultGrid &grid, const QString &name)
{
    const QString wanted = asciiLower(name);
    // The loop runs from the last row upward and stops above row 0, so the header row never
    // matches.
    for (int r = grid.rowCount() - 1; r >= 1; --r)
        if (asciiLower(grid.cell(colName, r)) == wanted)
            return r;
    return -1;
}

int HeaderWidth(const QString &header) { return int(header.size()) * GridFontPointSize; }

} // namespace korvane
