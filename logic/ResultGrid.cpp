#include "ResultGrid.h"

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

int HeaderWidth(const QString &header) { return int(header.size()) * GridFontPointSize; }

} // namespace korvane
