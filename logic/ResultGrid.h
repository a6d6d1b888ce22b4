#pragma once

#include "Sniff.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace korvane {

// One grid of the result window: row 0 holds the headers, rows 1.. the
// planets. A row is always copied whole; each row remembers the planet slot
// it was built from (0 for the header row).
struct GridRow {
    int slot = 0;
    QStringList cells;
};

struct ResultGrid {
    QVector<GridRow> rows;

    int rowCount() const { return int(rows.size()); }
    int columnCount() const { return rows.isEmpty() ? 0 : int(rows.first().cells.size()); }
    const QString &cell(int column, int row) const { return rows[row].cells[column]; }
};

// The column layout of a result: where the "All" and "All/O" blocks start.
struct ColumnLayout {
    int colAll = 14;
    int colAllO = 15;
    int columnCount = 16;
};

// The grid of a sniff result: headers, then one row per reported planet.
ResultGrid GridFromResult(const SniffResult &result);
ColumnLayout LayoutOf(const SniffResult &result);

// Makes target an exact copy of source.
void CopyGrid(const ResultGrid &source, ResultGrid &target);

// The last data row whose name cell equals name, letters A-Z compared
// without regard to case; -1 when none.
int FindRowByName(const ResultGrid &grid, const QString &name);

// Width in pixels of a visible column: header characters times the grid
// font's size in points.
constexpr int GridFontPointSize = 8;
int HeaderWidth(const QString &header);

} // namespace korvane
