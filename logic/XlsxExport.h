#pragma once

#include "Reporter.h"
#include "ResultGrid.h"

#include <QString>
#include <QVector>

namespace korvane {

// A text as a workbook can hold it: the characters XML cannot carry
// (control characters other than tab, line feed and carriage return, U+FFFE,
// U+FFFF, unpaired surrogates) become blanks.
QString XlsxText(const QString &text);

// "Sniff Result for the " + race name as a sheet can hold it: the characters
// sheets refuse ([ ] : * ? / and backslash, control characters and those of
// XlsxText) become blanks, the name is cut to 31 characters, and a final
// apostrophe (refused too) becomes a blank.
QString XlsxSheetName(const QString &raceName);

// Letters of a sheet column numbered from 1: A .. Z, AA, AB, ...
QString ColumnLetters(int column);

// The header row's range for a grid of that many columns: "A1:P1" for 16.
QString HeaderRange(int columnCount);

// Width in characters of the sheet column that shows a grid column: 20 for
// the first, pixels / grid font size for the others; 0 hides the column.
int SheetColumnWidth(int gridColumn, int pixels);

// How a cell text goes into the sheet. Plain decimals ("12", "-5",
// "311.11", at most 15 digits) become numbers, as a spreadsheet program
// makes them of typed text. A population is a whole number: with its
// thousands separators ("1,234", "11.200", whatever the separator) it is
// shown with a thousands format. Everything else ("+++", "???", "45%",
// names) stays text.
struct SheetCell {
    enum class Kind { Text, Number, GroupedNumber };
    Kind kind = Kind::Text;
    double number = 0;
};
SheetCell SheetCellOf(const QString &text, int gridColumn);

QString XlsxProgressLabel();
QString WorkbookErrorMessage(const QString &path, const QString &reason);

// Writes the grid as shown (every row and column, hidden ones included) to
// a new workbook at path: the texts, the column widths (columnPixels: the
// grid's width in pixels per column, 0 for a hidden one; missing entries
// count as the header's width), the silver header row with continuous
// borders. The workbook is built in a private scratch folder and then
// reaches the path through WriteFile; the library's own diagnostics do not
// reach standard error.
//
// Shows progress (XlsxProgressLabel, one step per cell) and closes it. On
// failure reports WorkbookErrorMessage as an error, leaves no file behind
// and returns false.
bool ExportXlsx(const ResultGrid &grid, const QVector<int> &columnPixels, const QString &raceName,
                const QString &path, Reporter &reporter);

} // namespace korvane
