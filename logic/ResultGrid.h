#pragma once

#include "Sniff.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace korvane {

// One grid of the result window: row 0 holds the headers, rows 1.. the
// planets. The grid refers to the rows of a sniff result (which must
// outlive it) by their index there; sorting and filtering reorder and drop
// those indexes, and every row keeps its result row's texts and colours.
struct ResultGrid {
    const SniffResult *result = nullptr;
    QVector<int> rows; // grid row r >= 1 shows result->rows[rows[r - 1]]

    int rowCount() const { return result ? int(rows.size()) + 1 : 0; }
    int columnCount() const { return result ? result->columnCount() : 0; }
    const QStringList &cells(int row) const { return row == 0 ? result->headers : resultRow(row).cells; }
    const QString &cell(int column, int row) const { return cells(row)[column]; }
    // The planet slot of a row; 0 for the header row.
    int slot(int row) const { return row == 0 ? 0 : resultRow(row).slot; }
    // The result row a grid row (1..) shows.
    const SniffResult::Row &resultRow(int row) const { return result->rows[size_t(rows[row - 1])]; }
};

// The grid of a sniff result: headers, then every row in slot order.
ResultGrid GridFromResult(const SniffResult &result);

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
