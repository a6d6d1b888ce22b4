/*
 * Expands an HTML page template. Text between "<#" and ">" is read as a tag with parameters and
 * replaced by the build string, the banner, the time or rows of the result grid, and unknown tags
 * are dropped. A FillTable tag writes one table row and, while grid rows remain, a new FillTable
 * tag for the following row, so the page grows pass by pass. BuildPage runs passes through
 * expandInto until no FillTable tag is left. When only such chained tags remain, finishChains
 * writes all their remaining rows at once instead of one pass per row. Page text is escaped to
 * Windows-1252 and the page size is capped.
 */
#include "HtmlExport.h"

#include "CellColors.h"
#include "FileWriter.h"
#include "Text.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>

#ifndef KORVANE_HOMEPAGE
#define KORVANE_HOMEPAGE "https://korvane.example.org/"
#endif

namespace korvane {

namespace {

// Serves both as the tag name matched in appendTag and as the marker BuildPage looks for in the
// expanded page to decide whether another pass is needed.
constexpr QByteArrayView FillTableName("FillTable");
// Appended to the page before each extra pass, and once at the very end of the finished page after
// trailing CR, LF and NUL bytes are cut.
constexpr QByteArrayView PageLineEnd("\r\n");
// Rows end in LF CR, the order the pages always had.
constexpr QByteArrayView RowEnd("</TR>\n\r");

// These are the bytes that may form a tag name; the name ends at the first other byte, so "<#Date
// x>" has the name "Date".
bool isNameByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Every control byte and the space count as blank, so tabs and line breaks separate tag parameters
// too.
bool isBlank(char c) { return uchar(c) <= ' '; }

// The tag that starts at the "<#" at position lt, if a ">" closes it.
struct TagAt {
    QByteArrayView name;
    QByteArrayView paramText;
    qsizetype end; // one past the ">"
};

// Expects "<#" at lt. The parameter text is everything from the end of the name up to the first
// ">", with no regard to quotes: "<#FillTable Count=3 Color=1>" gives the name "FillTable", the
// parameter text " Count=3 Color=1" and an end just past the ">". Returns nothing when no ">"
// follows.
std::optional<TagAt> tagAt(QByteArrayView document, qsizetype lt)
{
    qsizetype p = lt + 2;
    while (p < document.size() && isNameByte(document[p]))
        ++p;
    const qsizetype gt = document.indexOf('>', p);
    if (gt < 0)
        return std::nullopt;
    return TagAt{document.sliced(lt + 2, p - lt - 2), document.sliced(p, gt - p), gt + 1};
}

// Text the export writes into the page: HTML-escaped Windows-1252, with a
// numeric character reference for what the code page cannot hold.
void appendPageText(QByteArray &out, const QString &text)
{
    // The escaped bytes are collected in a stack buffer first, so out grows only once per text.
    QVarLengthArray<char, 256> bytes;
    auto add = [&bytes](QByteArrayView piece) { bytes.append(piece.data(), piece.size()); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'&': add("&amp;"); continue;
        case u'<': add("&lt;"); continue;
        case u'>': add("&gt;"); continue;
        case u'"': add("&quot;"); continue;
        default: break;
        }
        if (c < 0x80) {
            bytes.append(char(c));
            continue;
        }
        // A surrogate pair becomes one code point above 0xFFFF, which the single-byte code page
        // cannot hold, so it always turns into a reference; an unpaired surrogate is tried as it
        // stands.
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        QByteArray one;
        // Only characters the code page holds keep a single byte; anything else becomes a decimal
        // reference, e.g. U+4E2D is written as "&#20013;".
        if (code < 0x10000 && toCp1252(QString(QChar(char16_t(code))), one))
            bytes.append(one[0]);
        else
            add("&#" + QByteArray::number(uint(code)) + ';');
    }
    out.append(bytes.constData(), bytes.size());
}

// Writes the colour quoted as an attribute value, with system colours first turned into their
// scheme RGB.
void appendHtmlColor(QByteArray &out, TColor color)
{
    out += '"';
    AppendColorHex(out, ResolveSystemColor(color));
    out += '"';
}

// The columns a FillTable row can hold, in the order they always come.
enum class Block { Single, All, AllO };

// Describes one selectable column: the FillTable parameter that turns it on, the text for the
// header row (empty means the grid's own header cell), the grid column, whether it may take cell
// colours, and which block it belongs to.
struct FillColumn {
    QByteArrayView param;
    QByteArrayView label;
    int column;
    bool colored;
    Block block;
};

// The order here, not the order of the parameters in the tag, fixes the order of the cells in
// every row.
constexpr std::array<FillColumn, 16> FillColumns = {{
    {"Planetname", "Planetname", colName, false, Block::Single},
    {"Owner", "Owner", colOwner, true, Block::Single},
    {"Grav", "Grav", colGrav, true, Block::Single},
    {"Temp", "Temp", colTemp, true, Block::Single},
    {"Rad", "Rad", colRad, true, Block::Single},
    {"GravO", "Grav[o]", colGravO, true, Block::Single},
    {"TempO", "Temp[o]", colTempO, true, Block::Single},
    {"RadO", "Rad[o]", colRadO, true, Block::Single},
    {"Source", "Source", colSource, false, Block::Single},
    {"Age", "Age", colAge, false, Block::Single},
    {"SValue", "S. Value", colSValue, false, Block::Single},
    {"Population", "Population", colPop, false, Block::Single},
    {"Distance", "Distance", colDist, false, Block::Single},
    {"HW", "HW", colHW, false, Block::Single},
    {"All", {}, colAll, true, Block::All},
    {"AllO", {}, colAll, true, Block::AllO},
}};

// Only the exact value "1" turns a switch on; "yes", "01" or a missing parameter leave it off.
bool isOn(const TagParams &params, QByteArrayView name)
{
    const QByteArray *value = FindTagParam(params, name);
    return value && *value == "1";
}

// A missing Count gives -1, which appendRow turns into the header row.
qint64 countOf(const TagParams &params)
{
    const QByteArray *count = FindTagParam(params, "Count");
    return count ? StrToInt(QByteArrayView(*count)) : -1;
}

// Throws a KorvaneError, which stops the whole build, as soon as a page outgrows MaxPageBytes.
void checkPageSize(const QByteArray &page)
{
    if (page.size() > HtmlExport::MaxPageBytes)
        throw KorvaneError(QStringLiteral("The page would be larger than %1 MB; check the Count values "
                                          "of the FillTable tags.")
                               .arg(HtmlExport::MaxPageBytes / (1024 * 1024)));
}

} // namespace

QByteArray HtmlBanner()
{
    // BuildPage compares against this text byte for byte, so a template must produce exactly this
    // through its <#Korvane_Banner> tag.
    return QByteArray("<P><CENTER><A HREF=\"" KORVANE_HOMEPAGE "\">This page was created by the Zenthra! Korvane ")
           + KorvaneBuild + ".</A></CENTER>";
}

TColor ResolveSystemColor(TColor color)
{
    // Windows' default scheme, as GetSysColor gives it, in $RRGGBB.
    static constexpr std::array<uint32_t, 31> SchemeRgb = {
        0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
        0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
        0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
        0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
    };
    // A high byte of 0xFF or 0x80 marks a system colour whose scheme index sits in the low byte;
    // every other value is an ordinary colour and comes back unchanged.
    const uint32_t c = uint32_t(color);
    const uint32_t high = c & 0xFF000000;
    if (high != 0xFF000000 && high != 0x80000000)
        return color;
    const uint32_t index = c & 0xFF;
    // Indexes of 31 and beyond lie outside the table.
    if (index >= SchemeRgb.size())
        return Colors::Black; // what Windows answers for an unknown index
    const uint32_t rgb = SchemeRgb[index];
    // Moves the table's red byte to the low byte and its blue byte to the third, so 0x0078D7 in
    // the table becomes 0xD77800 as a TColor.
    return TColor(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

QString ColorToHtml(TColor color)
{
    // Shares appendHtmlColor's quoting, so the returned string includes the surrounding double
    // quotes.
    QByteArray out;
    appendHtmlColor(out, color);
    return QString::fromLatin1(out);
}

TagParams ParseTagParams(QByteArrayView text)
{
    // Leading and trailing blanks are cut first, so empty or blank text yields no parameters.
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;

    TagParams params;
    QByteArray field;
    bool inField = false;
    bool inQuotes = false;
    // Splits a finished field at its first "=": "Count=3" gives Count and 3, "a=b=c" gives a and
    // "b=c", and "Color" alone gives Color with an empty value.
    auto finishField = [&] {
        if (!inField)
            return;
        const qsizetype eq = field.indexOf('=');
        if (eq < 0)
            params.append({field, QByteArray()});
        else
            params.append({field.left(eq), field.mid(eq + 1)});
        field.clear();
        inField = false;
    };
    for (const char c : text.sliced(b, e - b)) {
        // Quotes are dropped and only toggle whether blanks split fields, so ` Title="a b" Count=3
        // ` gives Title with "a b" and Count with 3. A lone "" still makes a field, with an empty
        // name.
        if (c == '"') {
            inQuotes = !inQuotes;
            inField = true;
        } else if (!inQuotes && isBlank(c)) {
            finishField();
        } else {
            field += c;
            inField = true;
        }
    }
    finishField();
    return params;
}

// Names match case-insensitively and the first match wins, so the Count put in front of a chained
// tag hides any later Count.
const QByteArray *FindTagParam(const TagParams &params, QByteArrayView name)
{
    for (const TagParam &p : params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p.value;
    return nullptr;
}

QString HtmlProgressLabel(const QString &templatePath)
{
    return QStringLiteral("Parsing HTML template ") + templatePath;
}

QString BannerMissingMessage(const QString &templatePath)
{
    return QStringLiteral("<#Korvane_Banner> not found in template \"%1\". Please add the tag and try again.")
        .arg(templatePath);
}

// The clock defaults to the current local time and the locale to the system locale; setClock and
// setLocale replace them, for example to get fixed dates.
HtmlExport::HtmlExport(const ResultGrid &grid, const ColumnLayout &layout, const Workspace &ws)
    : m_grid(grid), m_layout(layout), m_ws(ws), m_clock([] { return QDateTime::currentDateTime(); }),
      m_locale(QLocale::system())
{
}

void HtmlExport::setClock(Clock clock) { m_clock = std::move(clock); }

void HtmlExport::setLocale(const QLocale &locale) { m_locale = locale; }

// Expands one tag without a pass, so a FillTable here still writes its chained tag but records no
// span and counts nothing.
QByteArray HtmlExport::ExpandTag(QByteArrayView name, const TagParams &params) const
{
    QByteArray out;
    appendTag(out, name, params, nullptr);
    return out;
}

QByteArray HtmlExport::ExpandTemplate(QByteArrayView document) const
{
    Pass pass;
    expandInto(document, pass);
    return pass.text;
}

void HtmlExport::expandInto(QByteArrayView document, Pass &pass) const
{
    QByteArray &out = pass.text;
    // Most text is copied unchanged, so the input size is a lower bound for the output.
    out.reserve(document.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lt = document.indexOf("<#", pos);
        if (lt < 0)
            break;
        const std::optional<TagAt> tag = tagAt(document, lt);
        if (!tag)
            break; // no ">" anywhere after: the rest is plain text
        // Text before an unclosed "<#" is not copied here but by the final append below, so
        // nothing is lost.
        out += document.sliced(pos, lt - pos);
        // The output goes into the same buffer the chained tag spans refer to, so their offsets
        // are positions in pass.text.
        appendTag(out, tag->name, ParseTagParams(tag->paramText), &pass);
        pos = tag->end;
    }
    out += document.sliced(pos);
}

void HtmlExport::appendTag(QByteArray &out, QByteArrayView name, const TagParams &params, Pass *pass) const
{
    // Names compare case-sensitively here; any other name, an empty one included, expands to
    // nothing and so vanishes from the page.
    if (name == "Korvane_Version") {
        out += KorvaneBuild;
    } else if (name == "Korvane_Banner") {
        out += HtmlBanner();
    } else if (name == "Date") {
        // The tag named Date has always given the time of day.
        appendPageText(out, m_locale.toString(m_clock().time(), QLocale::LongFormat));
    } else if (name == "DateTime") {
        const QDateTime now = m_clock();
        appendPageText(out, m_locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                                + m_locale.toString(now.time(), QLocale::LongFormat));
    } else if (name == FillTableName) {
        appendFillTable(out, params, pass);
    }
}

// Gives the number of data rows, since the grid's row 0 is its header. A Count runs from -1
// (header) up to lastCount() - 1.
qint64 HtmlExport::lastCount() const { return qint64(m_grid.rowCount()) - 1; }

void HtmlExport::appendFillTable(QByteArray &out, const TagParams &params, Pass *pass) const
{
    // Example with a header and two data rows, so lastCount() is 2: no Count writes the header and
    // a tag with Count=0; that tag's pass writes row 1 and Count=1, which writes row 2 and no
    // further tag because next reaches 2.
    const qint64 count = countOf(params);
    appendRow(out, rowSpecOf(params), count);
    if (pass)
        ++pass->fillTables;

    // The next row comes from the next pass, through a tag that repeats
    // every parameter after the new Count (the first Count is the one read).
    const qint64 next = count + 1;
    if (next >= lastCount())
        return;
    // The span from "<#" to just past ">" lets hasOtherTags and finishChains find this tag again
    // without searching.
    const qsizetype begin = out.size();
    out += "<#";
    out += FillTableName;
    // The old parameters, the old Count included, follow the new Count; FindTagParam's first match
    // makes the new one count.
    out += " Count=" + QByteArray::number(next) + ' ';
    for (const TagParam &p : params)
        out += p.name + '=' + p.value + ' ';
    out += '>';
    if (pass)
        pass->chainTags.append({begin, out.size()});
}

HtmlExport::RowSpec HtmlExport::rowSpecOf(const TagParams &params) const
{
    RowSpec rowSpec;
    rowSpec.color = isOn(params, "Color");
    // Without grid rows, the layout's column count bounds the AllO block instead.
    const int lastColumn = m_grid.rowCount() > 0 ? m_grid.columnCount() : m_layout.columnCount;
    for (const FillColumn &fc : FillColumns) {
        if (!isOn(params, fc.param))
            continue;
        switch (fc.block) {
        case Block::Single:
            rowSpec.cells.append({fc.column, fc.colored, fc.label});
            break;
        case Block::All:
            // All and AllO add whole ranges of layout columns; each of these cells may take
            // colours and is labelled by its grid header cell.
            for (int c = m_layout.colAll; c < m_layout.colAllO; ++c)
                rowSpec.cells.append({c, true, {}});
            break;
        case Block::AllO:
            for (int c = m_layout.colAllO; c < lastColumn; ++c)
                rowSpec.cells.append({c, true, {}});
            break;
        }
    }
    return rowSpec;
}

void HtmlExport::appendRow(QByteArray &out, const RowSpec &rowSpec, qint64 count) const
{
    out += "<TR>";
    // A negative count writes the header row: labels or grid header cells, each with a silver
    // background when Color is on, whatever its colored flag.
    if (count < 0) {
        for (const RowCell &cell : rowSpec.cells) {
            out += "<TD";
            if (rowSpec.color) {
                out += " BGCOLOR=";
                appendHtmlColor(out, Colors::Silver);
            }
            out += '>';
            if (cell.label.isEmpty())
                appendCellText(out, cell.column, 0);
            else
                out += cell.label;
            out += "</TD>";
        }
    } else if (count < lastCount()) {
        // Count 0 stands for the first data row, which is grid row 1.
        const int row = int(count) + 1;
        for (const RowCell &cell : rowSpec.cells) {
            // Only columns marked colored take the planet's colours; the others stay plain even
            // with Color on.
            if (rowSpec.color && cell.colored) {
                const TCellColor colors = cellColor(cell.column, row);
                out += "<TD BGCOLOR=";
                appendHtmlColor(out, colors.BColor);
                out += "><FONT COLOR=";
                appendHtmlColor(out, colors.FColor);
                out += '>';
                appendCellText(out, cell.column, row);
                out += "</FONT></TD>";
            } else {
                out += "<TD>";
                appendCellText(out, cell.column, row);
                out += "</TD>";
            }
        }
    }
    out += RowEnd;
}

void HtmlExport::appendCellText(QByteArray &out, int column, int row) const
{
    // Missing rows and columns write nothing, which leaves the cell empty.
    if (row >= m_grid.rowCount())
        return;
    const QStringList &cells = m_grid.rows[row].cells;
    if (column < 0 || column >= cells.size())
        return;
    const QString &text = cells[column];
    // In data rows, an owner equal to UnoccupiedName is replaced by a fixed text; in the header
    // row it is escaped as usual.
    if (column == colOwner && row > 0 && text == UnoccupiedName)
        out += "[Unoccupied]";
    else
        appendPageText(out, text);
}

TCellColor HtmlExport::cellColor(int column, int row) const
{
    // The colours come from the planet in the row's workspace slot; a slot outside the planet
    // table, or a column beyond that planet's colour list, gives a default TCellColor.
    const int slot = m_grid.rows[row].slot;
    if (slot < 1 || size_t(slot) >= m_ws.Planets.size())
        return {};
    const QVector<TCellColor> &colors = m_ws.Planets[size_t(slot)].CellColors;
    return column < colors.size() ? colors[column] : TCellColor{};
}

// Returns true when some "<#" before the last ">" is not the start of a recorded chained tag. The
// spans are matched in order, so they must be sorted, as expandInto records them.
bool HtmlExport::hasOtherTags(const QByteArray &document, const QVector<TagSpan> &chainTags) const
{
    // A "<#" with no ">" after it never becomes a tag.
    const qsizetype lastGt = document.lastIndexOf('>');
    qsizetype pos = 0;
    qsizetype next = 0;
    for (;;) {
        const qsizetype lt = document.indexOf("<#", pos);
        if (lt < 0 || lt > lastGt)
            return false;
        // A chained tag is skipped as a whole, so a "<#" inside its parameters is not seen.
        if (next < chainTags.size() && lt == chainTags[next].begin) {
            pos = chainTags[next++].end;
            continue;
        }
        return true;
    }
}

QByteArray HtmlExport::finishChains(const QByteArray &document, const QVector<TagSpan> &chainTags,
                                    int &passes) const
{
    // Each pass would turn every pending FillTable tag into its row and the
    // tag for the row after; nothing else in the document would change. The
    // tag's parameters, once written by a pass, read back the same in every
    // later pass except for the Count put in front.
    QByteArray out;
    // passes ends as the most rows any one chained tag wrote, which is the number of passes the
    // chain would otherwise have taken.
    passes = 0;
    qsizetype pos = 0;
    for (const TagSpan &span : chainTags) {
        out += QByteArrayView(document).sliced(pos, span.begin - pos);
        // The span was recorded at a "<#" followed by a ">", so tagAt finds the tag here.
        const TagParams params = ParseTagParams(tagAt(document, span.begin)->paramText);
        const RowSpec rowSpec = rowSpecOf(params);
        qint64 count = countOf(params);
        int rows = 0;
        // At least one row is written, as a pass would write; rows continue until count reaches
        // lastCount().
        do {
            const qsizetype before = out.size();
            appendRow(out, rowSpec, count);
            if (rows++ == 0) { // the rows of a table are much alike in length
                // Estimates the room still needed from the first row: its length times the rows
                // left plus a quarter, plus the rest of the document and the final line end,
                // capped at the page limit. A 200-byte row with 100 rows left reserves 25000 bytes
                // plus the tail.
                const qint64 rest = (out.size() - before) * std::max<qint64>(lastCount() - count, 0) * 5 / 4
                                    + document.size() - span.end + 2;
                out.reserve(out.size() + qsizetype(std::min<qint64>(rest, MaxPageBytes)));
            }
            // Checked after every row, so a runaway table stops near the limit rather than after
            // it is fully built.
            checkPageSize(out);
        } while (++count < lastCount());
        passes = std::max(passes, rows);
        pos = span.end;
    }
    out += QByteArrayView(document).sliced(pos);
    return out;
}

std::optional<QByteArray> HtmlExport::BuildPage(QByteArrayView templateBytes, const QString &templatePath,
                                                Reporter &reporter) const
{
    Pass pass;
    // The first pass expands the template itself; every pass, and each row finished in bulk,
    // counts as one progress step.
    expandInto(templateBytes, pass);
    reporter.progressStep();
    QByteArray document = std::move(pass.text);
    QVector<TagSpan> chainTags = std::move(pass.chainTags);

    // Any "FillTable" text left, even outside a tag, asks for another round.
    while (document.contains(FillTableName)) {
        // With only chained tags left, the remaining passes would add rows and nothing else, so
        // finishChains writes them all at once.
        if (!hasOtherTags(document, chainTags)) {
            int passes = 0;
            document = finishChains(document, chainTags, passes);
            for (int i = 0; i < passes; ++i)
                reporter.progressStep();
            break;
        }
        // Tags glued together by earlier passes (an unknown tag between "<"
        // and "#"): take the passes one by one until none is left.
        document += PageLineEnd;
        Pass next;
        expandInto(document, next);
        reporter.progressStep();
        // This size check covers pages built pass by pass; finishChains checks its own output.
        checkPageSize(next.text);
        document = std::move(next.text);
        chainTags = std::move(next.chainTags);
        if (next.fillTables == 0)
            break; // "FillTable" outside any tag would repeat the passes forever
    }

    // A template without the banner tag, or one whose banner came out altered, yields no page, and
    // the reporter is told why.
    if (!document.contains(HtmlBanner())) {
        reporter.information(BannerMissingMessage(templatePath));
        return std::nullopt;
    }
    qsizetype end = document.size();
    // Whatever CR, LF and NUL bytes the passes left at the end are cut and replaced by one CRLF.
    while (end > 0 && (document[end - 1] == '\r' || document[end - 1] == '\n' || document[end - 1] == '\0'))
        --end;
    document.truncate(end);
    document += PageLineEnd;
    return document;
}

void WriteHtmlPage(const QString &path, const QByteArray &page)
{
    QString reason;
    // An empty path is refused with the same error as a failed write; reason holds whatever
    // WriteFile reported.
    if (path.isEmpty() || !WriteFile(path, page, &reason))
        throw EFileError(QStringLiteral("Cannot create file %1. %2").arg(path, reason));
}

} // namespace korvane
