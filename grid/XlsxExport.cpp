/*
 * Writes a result grid to an .xlsx workbook through libxlsxwriter. ExportXlsx creates a hidden
 * temporary file next to the target. It has fillWorkbook size the columns and write every cell,
 * closes the workbook, and renames the temporary file over the target, removing it on any failure.
 * Each cell's text passes through SheetCellOf: plain decimals become numbers, and grouped integers
 * of the population column become numbers shown with thousands separators. Cells of the Text kind
 * are written as strings. The progress scope counts one step per written cell, rows times columns.
 */
#include "XlsxExport.h"

#include "Tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <charconv>
#include <filesystem>
#include <system_error>

#include <xlsxwriter.h>

namespace korvane {

namespace {

// The longest sheet name the workbook accepts; XlsxSheetName cuts longer names to it.
constexpr int MaxSheetNameLength = 31;
constexpr int MaxExactDigits = 15; // what a spreadsheet keeps of a number
constexpr lxw_color_t HeaderFill = 0xC0C0C0;
// Owner read and write, group and others read; used only when no file is being replaced.
constexpr QFileDevice::Permissions NewFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ReadGroup | QFileDevice::ReadOther;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Accepts an optional minus, one or more digits, and optionally a dot followed by one or more
// digits, with nothing else and at most 15 digits in all. Example: "-12.50" has 2 + 2 digits and
// gives -12.5, while "12.", ".5", "1e3" and "+1" give nothing.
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
    // Trailing characters, as in "12 kg", or a 16-digit value leave the cell as it is.
    if (i != text.size() || digits > MaxExactDigits)
        return std::nullopt;
    const QByteArray ascii = text.toLatin1();
    double value = 0;
    std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    // from_chars turns "-0" or "-0.00" into negative zero, which is stored as plain 0.
    return value == 0 ? 0.0 : value; // no "-0"
}

// "1,234,567": one separator character, the same throughout, between groups
// of three digits (the locale's thousands separator, whichever it is).
std::optional<double> groupedInteger(const QString &text)
{
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const bool negative = i == 1;
    QString digits;
    qsizetype group = 0;
    while (i < text.size() && isDigit(text[i]))
        digits += text[i++], ++group;
    // The leading group holds one to three digits, so "1234,567" fails here.
    if (group == 0 || group > 3)
        return std::nullopt;
    QString separator;
    int groups = 0;
    while (i < text.size()) {
        const qsizetype sepStart = i;
        while (i < text.size() && !isDigit(text[i]))
            ++i;
        const QString sep = text.mid(sepStart, i - sepStart);
        // Each separator is exactly one character that is neither a digit nor a letter. "1 234"
        // and "1.234" pass, but "1,,234" and "1k234" do not.
        if (sep.size() != 1 || sep[0].isLetter())
            return std::nullopt;
        if (separator.isEmpty())
            separator = sep;
        else if (sep != separator)
            return std::nullopt;
        group = 0;
        while (i < text.size() && isDigit(text[i]))
            digits += text[i++], ++group;
        // Every group after the first has exactly three digits, so "12,34" and "1,2345" fail.
        if (group != 3)
            return std::nullopt;
        ++groups;
    }
    // Plain "123" has no separator and is left to plainDecimal. "1,234,567" collects digits
    // "1234567" over two groups and gives 1234567.
    if (groups == 0 || digits.size() > MaxExactDigits)
        return std::nullopt;
    const double value = digits.toDouble();
    // A negative zero such as "-0,000" comes back as plain 0.
    return negative && value != 0 ? -value : value;
}

QString lxwReason(lxw_error error) { return QString::fromUtf8(lxw_strerror(error)); }

// Fills an open workbook; returns the reason of the first failure, or an
// empty text.
QString fillWorkbook(lxw_workbook *book, const ResultGrid &grid, const QVector<int> &columnPixels,
                     const QString &raceName, Reporter &reporter)
{
    // A null sheet means the library rejected the name.
    lxw_worksheet *sheet = workbook_add_worksheet(book, XlsxSheetName(raceName).toUtf8().constData());
    if (!sheet)
        return QStringLiteral("the sheet name is not accepted");

    lxw_format *header = workbook_add_format(book);
    format_set_bg_color(header, HeaderFill);
    format_set_pattern(header, LXW_PATTERN_SOLID);
    format_set_border(header, LXW_BORDER_THIN);
    lxw_format *grouped = workbook_add_format(book);
    format_set_num_format(grouped, "#,##0");

    const int columns = grid.columnCount();
    for (int c = 0; c < columns; ++c) {
        // Columns past the end of columnPixels get the width of their header cell.
        const int pixels = c < columnPixels.size() ? columnPixels[c] : HeaderWidth(grid.cell(c, 0));
        const int width = SheetColumnWidth(c, pixels);
        lxw_row_col_options hidden = {};
        // A column whose width came out 0 is also marked hidden.
        hidden.hidden = width == 0;
        if (const lxw_error e = worksheet_set_column_opt(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr, &hidden))
            return lxwReason(e);
    }

    for (int r = 0; r < grid.rowCount(); ++r) {
        const QStringList &cells = grid.rows[r].cells;
        for (int c = 0; c < columns; ++c) {
            // Short rows are padded with empty cells, so each row writes columnCount cells and the
            // progress total is reached.
            const QString text = c < cells.size() ? cells[c] : QString();
            const SheetCell cell = SheetCellOf(text, c);
            lxw_format *format = r == 0 ? header : nullptr;
            lxw_error e = LXW_NO_ERROR;
            if (cell.kind == SheetCell::Kind::Text)
                e = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(), format);
            else
                e = worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.number,
                                           format ? format : cell.kind == SheetCell::Kind::GroupedNumber ? grouped : nullptr);
            if (e)
                return lxwReason(e);
            reporter.progressStep();
        }
    }
    return QString();
}

} // namespace

QString XlsxSheetName(const QString &raceName)
{
    // Forbidden sheet-name characters become spaces, the name is cut to 31 UTF-16 units, and a
    // trailing apostrophe becomes a space. The prefix is 21 characters, so a race name of up to 10
    // keeps all its characters.
    QString name = QStringLiteral("Sniff Result for the ") + raceName;
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char(' ');
    if (name.size() > MaxSheetNameLength) {
        qsizetype cut = MaxSheetNameLength;
        // When the last unit kept would be the first half of a surrogate pair, the cut falls
        // before it, giving 30 units rather than a broken character.
        if (name[cut - 1].isHighSurrogate())
            --cut;
        name.truncate(cut);
    }
    if (name.endsWith(QLatin1Char('\'')))
        name.back() = QLatin1Char(' ');
    return name;
}

// Converts a 1-based column number to letters: 1 gives "A" and 26 gives "Z". For 27, (26 % 26)
// gives A, then 26 / 26 = 1 gives another A, so "AA"; 28 gives "AB". Zero or less gives an empty
// text.
QString ColumnLetters(int column)
{
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

// The first-row range over columnCount columns; for example, 3 gives "A1:C1".
QString HeaderRange(int columnCount)
{
    return QStringLiteral("A1:") + ColumnLetters(columnCount) + QLatin1Char('1');
}

int SheetColumnWidth(int gridColumn, int pixels)
{
    // The first grid column always gets width 20 whatever its pixels. Others get pixels divided by
    // the grid font point size, so a hidden or very narrow column gets 0.
    if (gridColumn == 0)
        return 20;
    return pixels > 0 ? pixels / GridFontPointSize : 0;
}

// A plain decimal is a number in any column. Grouped integers count only in the population column,
// so "1,234" elsewhere is not taken as a grouped number.
SheetCell SheetCellOf(const QString &text, int gridColumn)
{
    if (const std::optional<double> value = plainDecimal(text))
        return {SheetCell::Kind::Number, *value};
    if (gridColumn == colPop)
        if (const std::optional<double> value = groupedInteger(text))
            return {SheetCell::Kind::GroupedNumber, *value};
    return {};
}

QString XlsxProgressLabel() { return QStringLiteral("Sending data to Excel..."); }

QString WorkbookErrorMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Unable to create the workbook ") + path + QStringLiteral(": ") + reason;
}

bool ExportXlsx(const ResultGrid &grid, const QVector<int> &columnPixels, const QString &raceName,
                const QString &path, Reporter &reporter)
{
    // The total equals the cells fillWorkbook steps through, one per cell.
    ProgressScope progress(reporter, XlsxProgressLabel(), grid.rowCount() * grid.columnCount());
    auto fail = [&](const QString &reason) {
        reporter.error(WorkbookErrorMessage(path, reason));
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no file name"));

    const QFileInfo target(path);
    QString tempPath;
    {
        // The temporary file sits in the target's folder, hidden by a leading dot, so the final
        // rename stays within one file system. Its handle is closed at the end of this block,
        // before libxlsxwriter opens the path.
        QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
        // The file stays on disk after the QTemporaryFile object goes; every later failure removes
        // it through failRemoving.
        temp.setAutoRemove(false);
        if (!temp.open())
            return fail(temp.errorString());
        tempPath = temp.fileName();
    }
    auto failRemoving = [&](const QString &reason) {
        QFile::remove(tempPath);
        return fail(reason);
    };

    lxw_workbook *book = workbook_new(QFile::encodeName(tempPath).constData());
    // libxlsxwriter gives no error code here, so a null workbook is reported as an allocation
    // failure.
    if (!book)
        return failRemoving(lxwReason(LXW_ERROR_MEMORY_MALLOC_FAILED));
    const QString reason = fillWorkbook(book, grid, columnPixels, raceName, reporter);
    if (!reason.isEmpty()) {
        // On a fill failure the workbook is freed without being written; only workbook_close
        // writes the file.
        lxw_workbook_free(book);
        return failRemoving(reason);
    }
    // workbook_close writes the file and frees the workbook whether or not it succeeds, so book is
    // not touched afterwards.
    if (const lxw_error e = workbook_close(book))
        return failRemoving(lxwReason(e));
    // The temporary file is private to the user; the workbook gets the
    // permissions of the file it replaces, or those of a new file.
    QFile::setPermissions(tempPath, target.exists() ? target.permissions() : NewFilePermissions);

    std::error_code ec;
    // Renaming over the target replaces it, so a failed export never leaves a half-written
    // workbook under the target's name.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(tempPath).toStdString()),
                            std::filesystem::path(QFile::encodeName(target.absoluteFilePath()).toStdString()), ec);
    if (ec)
        return failRemoving(QString::fromLocal8Bit(ec.message()));
    return true;
}

} // namespace korvane
