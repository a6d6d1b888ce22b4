#include "ResultGrid.h"

#include "FindRules.h"

namespace korvane {

ResultGrid GridFromResult(const SniffResult &result)
{
    ResultGrid grid;
    grid.rows.reserve(qsizetype(result.rows.size()) + 1);
    grid.rows.append({0, result.headers});
    for (const SniffResult::Row &row : result.rows)
        grid.rows.append({row.slot, row.cells});
    return grid;
}

ColumnLayout LayoutOf(const SniffResult &result)
{
    return {result.colAll, result.colAllO, result.columnCount()};
}

void CopyGrid(const ResultGrid &source, ResultGrid &target) { target.rows = source.rows; }

int FindRowByName(const ResultGrid &grid, const QString &name)
{
    const QString wanted = asciiLower(name);
    for (int r = grid.rowCount() - 1; r >= 1; --r)
        if (asciiLower(grid.rows[r].cells[colName]) == wanted)
            return r;
    return -1;
}

int HeaderWidth(const QString &header) { return int(header.size()) * GridFontPointSize; }

} // namespace korvane
