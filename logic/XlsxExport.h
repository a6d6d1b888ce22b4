#pragma once

#include "Reporter.h"
#include "ResultGrid.h"
#include "Tables.h"
#include "Workspace.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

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

// A $00BBGGRR colour as the workbook library takes it: $RRGGBB, with black
// as the library's own black value (its zero means "no colour"). The high
// byte is ignored, as the grid ignores it when it draws.
uint32_t XlsxColor(TColor color);

// The colours of a grid cell as the grid draws them with "Use colors" on:
// those of its result row; black on white for the header row and where the
// row has no entry for the column.
TCellColor GridCellColors(const ResultGrid &grid, int column, int row);

// The name of the second sheet, and its captions.
QString LegendSheetName();
QStringList LegendColorCaptions();
QStringList LegendRaceCaptions();

// The races a grid compares, in the order of their "All (n)" columns: the
// current race first. Each slot once.
QVector<int> RacesOfGrid(const ResultGrid &grid);

QString XlsxProgressLabel();
QString WorkbookErrorMessage(const QString &path, const QString &reason);

// Writes the grid as shown (every row and column, hidden ones included) to
// a new workbook at path: the texts, the column widths (columnPixels: the
// grid's width in pixels per column, 0 for a hidden one; missing entries
// count as the header's width), the silver header row with continuous
// borders, and every data cell in the fill and text colour the grid draws it
// with (GridCellColors). A second sheet (LegendSheetName) says what the
// colours mean (ColorLegend, in those colours) and lists the races compared
// (RacesOfGrid: player number, name and hab summary lines). The workbook is built in a private scratch folder and then
// reaches the path through WriteFile; the library's own diagnostics do not
// reach standard error.
//
// Shows progress (XlsxProgressLabel, one step per cell) and closes it. On
// failure reports WorkbookErrorMessage as an error, leaves no file behind
// and returns false.
bool ExportXlsx(const ResultGrid &grid, const Workspace &ws, const QVector<int> &columnPixels,
                const QString &raceName, const QString &path, Reporter &reporter);

} // namespace korvane
