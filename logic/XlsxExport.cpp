/*
 * Turns a result grid into an .xlsx workbook through the libxlsxwriter C library. ExportXlsx makes
 * a scratch folder, and buildWorkbook opens a workbook there with standard error sent to a log.
 * fillWorkbook writes the grid sheet cell by cell, using SheetCellOf to choose text or number and
 * Formats to share one format per colour pair, and fillLegend adds the second sheet. The closed
 * file's bytes are read back and passed to WriteFile. Each step returns an empty text on success
 * or the reason for its first failure, which ExportXlsx turns into one reported error.
 */
#include "XlsxExport.h"

#include "ColorLegend.h"
#include "FileWriter.h"
#include "HabSummary.h"
#include "RaceHeaders.h"
#include "Scales.h"
#include "Tables.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <map>
#include <tuple>

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace korvane {

namespace {

// The longest sheet name a workbook accepts, counted in QString's UTF-16 units.
constexpr int MaxSheetNameLength = 31;
// Both parsers count digits against this limit, leaving out the sign and separators, and keep
// longer numbers as text so no digit is lost.
constexpr int MaxExactDigits = 15; // what a spreadsheet keeps of a number
constexpr lxw_color_t HeaderFill = 0xC0C0C0;
// Widths in characters of the legend sheet's first five columns, one per race caption: player,
// race and the three hab summary columns.
constexpr double LegendWidths[] = {10, 30, 36, 36, 36};

// ASCII digits only, since QChar::isDigit would also accept other scripts' digits, which the
// parsers below could not convert.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Accepts an optional minus, one or more digits, and optionally a point followed by one or more
// digits, with nothing around them. "-5" and "311.11" pass; "+5", ".5", "12." and " 12" do not.
std::optional<double> plainDecimal(const QString &text)
{
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype intStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    qsizetype digits = i - intStart;
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        const qsizetype fracStart = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == fracStart)
            return std::nullopt;
        digits += i - fracStart;
    }
    // The whole text must be consumed and at most 15 digits seen, so "1e5" stops at "e" and is
    // refused.
    if (i != text.size() || digits > MaxExactDigits)
        return std::nullopt;
    // Latin-1 is exact here, because every character was checked to be a digit, '-' or '.'.
    const QByteArray ascii = text.toLatin1();
    double value = 0;
    std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    return value == 0 ? 0.0 : value; // no "-0"
}

// "1,234,567": one separator character, the same throughout, between groups
// of three digits (the locale's thousands separator, whichever it is).
std::optional<double> groupedInteger(const QString &text)
{
    // The first group holds one to three digits, and each later group exactly three after a single
    // separator; at least one separator is needed, so "1234" is refused here and left to
    // plainDecimal. Tracing "11.200": group "11", separator ".", group "200", so digits is "11200"
    // and the value is 11200. "1,23", "1,234.567" (two separators) and "1,,234" are refused.
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const bool negative = i == 1;
    QString digits;
    qsizetype group = 0;
    while (i < text.size() && isDigit(text[i]))
        digits += text[i++], ++group;
    if (group == 0 || group > 3)
        return std::nullopt;
    QString separator;
    int groups = 0;
    while (i < text.size()) {
        const qsizetype sepStart = i;
        while (i < text.size() && !isDigit(text[i]))
            ++i;
        const QString sep = text.mid(sepStart, i - sepStart);
        // Letters are refused so "1k234" is not a grouping, while a comma, dot, space or
        // apostrophe can each serve.
        if (sep.size() != 1 || sep[0].isLetter())
            return std::nullopt;
        if (separator.isEmpty())
            separator = sep;
        else if (sep != separator)
            return std::nullopt;
        group = 0;
        while (i < text.size() && isDigit(text[i]))
            digits += text[i++], ++group;
        if (group != 3)
            return std::nullopt;
        ++groups;
    }
    if (groups == 0 || digits.size() > MaxExactDigits)
        return std::nullopt;
    const double value = digits.toDouble();
    return negative && value != 0 ? -value : value;
}

QString lxwReason(lxw_error error) { return QString::fromUtf8(lxw_strerror(error)); }

// The library's file errors guess at the cause ("Usually a permissions
// error"); the system's own reason, when there is one, is the true one.
QString libraryFailure(lxw_error error, int systemError)
{
    // Only the file and zip errors take errno's reason. Any other error, or an errno left at 0,
    // gives the library's own text.
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        if (systemError != 0)
            return SystemErrorText(systemError);
        break;
    default:
        break;
    }
    return lxwReason(error);
}

// The library prints its own diagnostics ("[ERROR][packager.c:...]") on
// standard error; the user gets the program's one message instead. While
// the library works, they go to a file in its scratch folder.
class LibraryDiagnosticsHidden {
public:
    // stderr is flushed before the swap so text buffered earlier still reaches the real standard
    // error. If the log cannot be opened, or stderr cannot be copied or replaced, m_saved stays -1
    // and stderr is left as it was.
    explicit LibraryDiagnosticsHidden(const QString &logPath)
    {
        std::fflush(stderr);
        const int log = ::open(QFile::encodeName(logPath).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (log < 0)
            return;
        // The copy of the real stderr is close-on-exec so processes started meanwhile do not
        // inherit it.
        m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (m_saved >= 0 && ::dup2(log, STDERR_FILENO) < 0) {
            ::close(m_saved);
            m_saved = -1;
        }
        ::close(log);
    }
    // Flushing first sends the library's last buffered lines to the log rather than to the
    // restored stream. The saved descriptor then goes back onto STDERR_FILENO and is closed.
    ~LibraryDiagnosticsHidden()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    LibraryDiagnosticsHidden(const LibraryDiagnosticsHidden &) = delete;
    LibraryDiagnosticsHidden &operator=(const LibraryDiagnosticsHidden &) = delete;

private:
    // Duplicate of the original stderr while it is redirected; -1 means there is nothing to
    // restore.
    int m_saved = -1;
};

// The formats of a workbook: the library keeps every format it is given
// until the workbook closes, so cells of the same colours share one.
class Formats {
public:
    // The silver, bordered header format is made once; cell() makes cell formats on first use.
    explicit Formats(lxw_workbook *book)
        : m_book(book)
    {
        m_header = workbook_add_format(book);
        format_set_bg_color(m_header, HeaderFill);
        format_set_pattern(m_header, LXW_PATTERN_SOLID);
        format_set_border(m_header, LXW_BORDER_THIN);
    }

    lxw_format *header() const { return m_header; }

    // Keyed on the converted text and fill colours plus whether the thousands format applies. Two
    // cells with the same colours, one grouped and one not, therefore get separate formats.
    lxw_format *cell(const TCellColor &colors, bool grouped)
    {
        const Key key{XlsxColor(colors.FColor), XlsxColor(colors.BColor), grouped};
        // The map lookup creates a null entry for a new key, which is then filled in place.
        lxw_format *&format = m_cells[key];
        if (!format) {
            format = workbook_add_format(m_book);
            format_set_font_color(format, std::get<0>(key));
            format_set_bg_color(format, std::get<1>(key));
            format_set_pattern(format, LXW_PATTERN_SOLID);
            if (grouped)
                format_set_num_format(format, "#,##0");
        }
        return format;
    }

private:
    using Key = std::tuple<uint32_t, uint32_t, bool>;
    lxw_workbook *m_book;
    lxw_format *m_header = nullptr;
    // The workbook owns these formats, and they stay valid only until it is closed or freed, so a
    // Formats must not outlive its workbook.
    std::map<Key, lxw_format *> m_cells;
};

// Every string passes through XlsxText first, so characters XML cannot carry become blanks.
lxw_error writeText(lxw_worksheet *sheet, int row, int column, const QString &text, lxw_format *format)
{
    return worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), XlsxText(text).toUtf8().constData(),
                                  format);
}

// Stops at the first cell that fails and returns that error.
lxw_error writeHeader(lxw_worksheet *sheet, int row, const QStringList &captions, lxw_format *format)
{
    for (int c = 0; c < captions.size(); ++c)
        if (const lxw_error e = writeText(sheet, row, c, captions[c], format))
            return e;
    return LXW_NO_ERROR;
}

// The second sheet: what the colours mean, each in its colours, then the
// races the result compares.
QString fillLegend(lxw_workbook *book, Formats &formats, const ResultGrid &grid, const Workspace &ws)
{
    // Added after the grid sheet, so the legend is the second sheet.
    lxw_worksheet *sheet = workbook_add_worksheet(book, XlsxText(LegendSheetName()).toUtf8().constData());
    if (!sheet)
        return QStringLiteral("the sheet name is not accepted");
    for (int c = 0; c < int(std::size(LegendWidths)); ++c)
        if (const lxw_error e = worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), LegendWidths[c], nullptr))
            return lxwReason(e);

    int row = 0;
    if (const lxw_error e = writeHeader(sheet, row++, LegendColorCaptions(), formats.header()))
        return lxwReason(e);
    // Each legend group gets a title row in column 0, then one row per entry: the sample text in
    // the entry's colours in column 0 and its meaning, uncoloured, in column 1.
    for (const LegendGroup &group : ColorLegend()) {
        if (const lxw_error e = writeText(sheet, row++, 0, group.title, nullptr))
            return lxwReason(e);
        for (const LegendEntry &entry : group.entries) {
            lxw_error e = writeText(sheet, row, 0, entry.sample, formats.cell(entry.colors, false));
            if (!e)
                e = writeText(sheet, row, 1, entry.meaning, nullptr);
            if (e)
                return lxwReason(e);
            ++row;
        }
    }

    ++row; // a blank row between the two tables
    if (const lxw_error e = writeHeader(sheet, row++, LegendRaceCaptions(), formats.header()))
        return lxwReason(e);
    for (int slot : RacesOfGrid(grid)) {
        // The workspace keeps the ranges in degrees current only for the
        // current race; the others' follow from their clicks, as the player
        // dialog derives them.
        TPlayer race = ws.Players[size_t(slot)];
        // Changes only the copy, so the workspace passed in as const stays untouched.
        UpdateHabRange(race);
        // Player slot as a number in column 0, name in column 1, and the hab summary lines from
        // column 2 on, under the remaining captions.
        lxw_error e = worksheet_write_number(sheet, lxw_row_t(row), 0, slot, nullptr);
        if (!e)
            e = writeText(sheet, row, 1, race.Name, nullptr);
        const QStringList lines = HabSummaryLines(race);
        for (int i = 0; i < lines.size() && !e; ++i)
            e = writeText(sheet, row, 2 + i, lines[i], nullptr);
        if (e)
            return lxwReason(e);
        ++row;
    }
    return QString();
}

// Fills an open workbook; returns the reason of the first failure, or an
// empty text.
QString fillWorkbook(lxw_workbook *book, const ResultGrid &grid, const Workspace &ws,
                     const QVector<int> &columnPixels, const QString &raceName, Reporter &reporter)
{
    // Added first, so the grid is the workbook's first sheet.
    lxw_worksheet *sheet = workbook_add_worksheet(book, XlsxSheetName(raceName).toUtf8().constData());
    if (!sheet)
        return QStringLiteral("the sheet name is not accepted");

    Formats formats(book);
    const int columns = grid.columnCount();
    for (int c = 0; c < columns; ++c) {
        // Columns beyond columnPixels take the header text's width. For example, 64 pixels at a
        // grid font size of 8 give 8 characters. A width of 0 also marks the column hidden, so
        // hidden grid columns are exported but stay hidden.
        const int pixels = c < columnPixels.size() ? columnPixels[c] : HeaderWidth(grid.cell(c, 0));
        const int width = SheetColumnWidth(c, pixels);
        lxw_row_col_options hidden = {};
        hidden.hidden = width == 0;
        if (const lxw_error e = worksheet_set_column_opt(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr, &hidden))
            return lxwReason(e);
    }

    for (int r = 0; r < grid.rowCount(); ++r) {
        const QStringList &cells = grid.cells(r);
        for (int c = 0; c < columns; ++c) {
            // Rows shorter than the header are padded with empty text, so every cell still gets
            // its colours and a progress step.
            const QString text = c < cells.size() ? cells[c] : QString();
            const SheetCell cell = SheetCellOf(text, c);
            // Row 0 takes the silver header format. Data cells take the grid's colours, with the
            // thousands format only for populations that had separators.
            lxw_format *format = r == 0 ? formats.header()
                                        : formats.cell(GridCellColors(grid, c, r),
                                                       cell.kind == SheetCell::Kind::GroupedNumber);
            lxw_error e = LXW_NO_ERROR;
            if (cell.kind == SheetCell::Kind::Text)
                e = writeText(sheet, r, c, text, format);
            else
                e = worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.number, format);
            if (e)
                return lxwReason(e);
            // One step per cell, matching the rowCount × columnCount total that ExportXlsx gives
            // the progress.
            reporter.progressStep();
        }
    }
    // The same Formats is passed on, so legend samples reuse the colour formats of the grid sheet.
    return fillLegend(book, formats, grid, ws);
}

// Has the library write the workbook into the scratch folder (its own
// temporary files too) and returns its bytes; the reason of the first
// failure, or an empty text.
QString buildWorkbook(const QTemporaryDir &scratch, const ResultGrid &grid, const Workspace &ws,
                      const QVector<int> &columnPixels,
                      const QString &raceName, Reporter &reporter, QByteArray &book)
{
    // The inner block ends before the file is read, so stderr is restored and the library has
    // finished with the file first.
    const QString bookPath = scratch.filePath(QStringLiteral("book.xlsx"));
    {
        LibraryDiagnosticsHidden hidden(scratch.filePath(QStringLiteral("library.log")));
        QByteArray tmpdir = QFile::encodeName(scratch.path());
        lxw_workbook_options options = {};
        // options.tmpdir points into tmpdir's buffer, which lives until the block ends, after
        // workbook_close.
        options.tmpdir = tmpdir.data();
        lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(bookPath).constData(), &options);
        // A null workbook comes with no error code, so the allocation failure text is reported.
        if (!workbook)
            return lxwReason(LXW_ERROR_MEMORY_MALLOC_FAILED);
        const QString reason = fillWorkbook(workbook, grid, ws, columnPixels, raceName, reporter);
        // After a fill failure the workbook is freed without being closed, so book.xlsx is not
        // completed.
        if (!reason.isEmpty()) {
            lxw_workbook_free(workbook);
            return reason;
        }
        // errno is cleared first so a value left by earlier calls is not taken as the cause of a
        // close failure. It is read right after the close, before anything else can change it.
        errno = 0;
        const lxw_error e = workbook_close(workbook);
        const int systemError = errno;
        if (e)
            return libraryFailure(e, systemError);
    }
    QFile file(bookPath);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    book = file.readAll();
    // readAll does not report failure itself, so the device error is checked afterwards.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QString();
}

} // namespace

QString XlsxText(const QString &text)
{
    // Works on UTF-16 units. A high surrogate followed by a low one is a valid pair and both are
    // skipped. Any other surrogate, the control characters, U+FFFE and U+FFFF become a space each,
    // so the length never changes.
    QString clean = text;
    for (qsizetype i = 0; i < clean.size(); ++i) {
        const char16_t c = clean[i].unicode();
        const bool pairedHigh = QChar::isHighSurrogate(c) && i + 1 < clean.size() && clean[i + 1].isLowSurrogate();
        if (pairedHigh) {
            ++i;
            continue;
        }
        const bool control = c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
        if (control || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c))
            clean[i] = QLatin1Char(' ');
    }
    return clean;
}

QString XlsxSheetName(const QString &raceName)
{
    QString name = XlsxText(QStringLiteral("Sniff Result for the ") + raceName);
    // Runs after XlsxText, so unpaired surrogates are already blanks. The c < 0x20 test also
    // blanks tab, line feed and carriage return, which XlsxText keeps.
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20)
            c = QLatin1Char(' ');
    // The prefix takes 21 of the 31 units, so only the first 10 units of the race name remain.
    // When the 31st unit is a high surrogate, the cut moves to 30 so a pair is not split.
    if (name.size() > MaxSheetNameLength) {
        qsizetype cut = MaxSheetNameLength;
        if (name[cut - 1].isHighSurrogate())
            --cut;
        name.truncate(cut);
    }
    // Checked after the cut, because truncation can leave an apostrophe at the end.
    if (name.endsWith(QLatin1Char('\'')))
        name.back() = QLatin1Char(' ');
    return name;
}

int SheetColumnWidth(int gridColumn, int pixels)
{
    // The first column's width is fixed regardless of pixels. For the others, integer division
    // means a column narrower than one font size, such as 5 pixels at size 8, also gets 0 and is
    // hidden.
    if (gridColumn == 0)
        return 20;
    return pixels > 0 ? pixels / GridFontPointSize : 0;
}

SheetCell SheetCellOf(const QString &text, int gridColumn)
{
    // A population is a whole number grouped with the separator of the locale
    // that wrote it: "11.200" is eleven thousand two hundred, never 11.2.
    if (gridColumn == colPop) {
        if (const std::optional<double> value = groupedInteger(text))
            return {SheetCell::Kind::GroupedNumber, *value};
        // Without separators a population must be a plain integer like "1234". A text with a point
        // that is not a valid grouping, such as "11.2", stays text rather than becoming a
        // fraction.
        if (!text.contains(QLatin1Char('.')))
            if (const std::optional<double> value = plainDecimal(text))
                return {SheetCell::Kind::Number, *value};
        return {};
    }
    // Other columns never read separators, so "1,234" there stays text.
    if (const std::optional<double> value = plainDecimal(text))
        return {SheetCell::Kind::Number, *value};
    return {};
}

uint32_t XlsxColor(TColor color)
{
    // Swaps the low and third bytes. For example, $000080FF (red FF, green 80, blue 00) becomes
    // $FF8000.
    const uint32_t c = uint32_t(color);
    const uint32_t rgb = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    return rgb == 0 ? uint32_t(LXW_COLOR_BLACK) : rgb;
}

TCellColor GridCellColors(const ResultGrid &grid, int column, int row)
{
    // The header row and any row past the end get a default-constructed TCellColor.
    if (row < 1 || row >= grid.rowCount())
        return {};
    return grid.resultRow(row).color(column);
}

QString LegendSheetName() { return QStringLiteral("Legend"); }

QStringList LegendColorCaptions() { return {QStringLiteral("Sample"), QStringLiteral("Meaning")}; }

QStringList LegendRaceCaptions()
{
    return {QStringLiteral("Player"), QStringLiteral("Race"), QStringLiteral("Gravity"),
            QStringLiteral("Temperature"), QStringLiteral("Radiation")};
}

QVector<int> RacesOfGrid(const ResultGrid &grid)
{
    // Reads only the header row, and headers that RaceOfHeader maps to 0 or less are not race
    // columns. A repeated slot keeps its first position, so the order follows the columns.
    QVector<int> races;
    if (grid.rowCount() == 0)
        return races;
    for (const QString &header : grid.cells(0)) {
        const int slot = RaceOfHeader(header);
        if (slot > 0 && !races.contains(slot))
            races << slot;
    }
    return races;
}

QString XlsxProgressLabel() { return QStringLiteral("Sending data to Excel..."); }

QString WorkbookErrorMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Unable to create the workbook ") + path + QStringLiteral(": ") + reason;
}

bool ExportXlsx(const ResultGrid &grid, const Workspace &ws, const QVector<int> &columnPixels,
                const QString &raceName, const QString &path, Reporter &reporter)
{
    // The total equals the steps fillWorkbook takes, one per cell. ProgressScope closes the
    // progress on every return path below.
    ProgressScope progress(reporter, XlsxProgressLabel(), grid.rowCount() * grid.columnCount());
    auto fail = [&](const QString &reason) {
        reporter.error(WorkbookErrorMessage(path, reason));
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no file name"));

    // The library writes into a private scratch folder; the finished bytes
    // reach the path as every file the program writes does.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(scratch.errorString());
    QByteArray book;
    QString reason = buildWorkbook(scratch, grid, ws, columnPixels, raceName, reporter, book);
    // reason already holds the build failure if there was one; otherwise WriteFile fills it when
    // writing fails, so fail gets the right text either way.
    if (!reason.isEmpty() || !WriteFile(path, book, &reason))
        return fail(reason);
    return true;
}

} // namespace korvane
