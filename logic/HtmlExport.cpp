#include "HtmlExport.h"

#include "CellColors.h"
#include "FileWriter.h"
#include "KorvaneConfig.h"
#include "Text.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>


namespace korvane {

namespace {

constexpr QByteArrayView FillTableName("FillTable");
constexpr QByteArrayView PageLineEnd("\r\n");
// Rows end in LF CR, the order the pages always had.
constexpr QByteArrayView RowEnd("</TR>\n\r");

bool isNameByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isBlank(char c) { return uchar(c) <= ' '; }

// The tag that starts at the "<#" at position lt, if a ">" closes it.
struct TagAt {
    QByteArrayView name;
    QByteArrayView paramText;
    qsizetype end; // one past the ">"
};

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
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        QByteArray one;
        if (code < 0x10000 && toCp1252(QString(QChar(char16_t(code))), one))
            bytes.append(one[0]);
        else
            add("&#" + QByteArray::number(uint(code)) + ';');
    }
    out.append(bytes.constData(), bytes.size());
}

void appendHtmlColor(QByteArray &out, TColor color)
{
    out += '"';
    AppendColorHex(out, ResolveSystemColor(color));
    out += '"';
}

// The columns a FillTable row can hold, in the order they always come.
enum class Block { Single, All, AllO };

struct FillColumn {
    QByteArrayView param;
    QByteArrayView label;
    int column;
    bool colored;
    Block block;
};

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

bool isOn(const TagParams &params, QByteArrayView name)
{
    const QByteArray *value = FindTagParam(params, name);
    return value && *value == "1";
}

qint64 countOf(const TagParams &params)
{
    const QByteArray *count = FindTagParam(params, "Count");
    return count ? StrToInt(QByteArrayView(*count)) : -1;
}

// Parameters as a FillTable row writes them into the tag for the next row.
QByteArray serializedParams(const TagParams &params)
{
    QByteArray text;
    for (const TagParam &p : params)
        text += p.name + '=' + p.value + ' ';
    return text;
}

QString pageLimitText(qsizetype bytes)
{
    constexpr qsizetype MB = 1024 * 1024;
    return bytes % MB == 0 ? QStringLiteral("%1 MB").arg(bytes / MB) : QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace

QByteArray HtmlBanner()
{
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
    const uint32_t c = uint32_t(color);
    const uint32_t high = c & 0xFF000000;
    if (high != 0xFF000000 && high != 0x80000000)
        return color;
    const uint32_t index = c & 0xFF;
    if (index >= SchemeRgb.size())
        return Colors::Black; // what Windows answers for an unknown index
    const uint32_t rgb = SchemeRgb[index];
    return TColor(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

TagParams ParseTagParams(QByteArrayView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;

    TagParams params;
    QByteArray field;
    bool inField = false;
    bool inQuotes = false;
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

HtmlExport::HtmlExport(const ResultGrid &grid)
    : m_grid(grid), m_layout(grid.result ? grid.result->layout : ColumnLayout{}), m_clock([] { return QDateTime::currentDateTime(); }),
      m_locale(QLocale::system())
{
}

void HtmlExport::setClock(Clock clock) { m_clock = std::move(clock); }

void HtmlExport::setLocale(const QLocale &locale) { m_locale = locale; }

QByteArray HtmlExport::ExpandTag(QByteArrayView name, const TagParams &params) const
{
    QByteArray out;
    appendTag(out, name, params);
    return out;
}

QByteArray HtmlExport::ExpandTemplate(QByteArrayView document) const
{
    QByteArray out;
    expandInto(document, out);
    return out;
}

void HtmlExport::expandInto(QByteArrayView document, QByteArray &out) const
{
    out.reserve(out.size() + document.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lt = document.indexOf("<#", pos);
        if (lt < 0)
            break;
        const std::optional<TagAt> tag = tagAt(document, lt);
        if (!tag)
            break; // no ">" anywhere after: the rest is plain text
        out += document.sliced(pos, lt - pos);
        appendTag(out, tag->name, ParseTagParams(tag->paramText));
        pos = tag->end;
    }
    out += document.sliced(pos);
}

void HtmlExport::appendTag(QByteArray &out, QByteArrayView name, const TagParams &params) const
{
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
        appendFillTable(out, params);
    }
}

qint64 HtmlExport::lastCount() const { return qint64(m_grid.rowCount()) - 1; }

void HtmlExport::appendFillTable(QByteArray &out, const TagParams &params) const
{
    const qint64 count = countOf(params);
    appendRow(out, rowSpecOf(params), count);

    // The next row comes from the next pass, through a tag that repeats
    // every parameter after the new Count (the first Count is the one read).
    const qint64 next = count + 1;
    if (next >= lastCount())
        return;
    out += "<#";
    out += FillTableName;
    out += " Count=" + QByteArray::number(next) + ' ';
    out += serializedParams(params);
    out += '>';
}

HtmlExport::RowSpec HtmlExport::rowSpecOf(const TagParams &params) const
{
    RowSpec rowSpec;
    rowSpec.color = isOn(params, "Color");
    const int lastColumn = m_grid.rowCount() > 0 ? m_grid.columnCount() : m_layout.columnCount;
    for (const FillColumn &fc : FillColumns) {
        if (!isOn(params, fc.param))
            continue;
        switch (fc.block) {
        case Block::Single:
            rowSpec.cells.append({fc.column, fc.colored, fc.label});
            break;
        case Block::All:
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
        const int row = int(count) + 1;
        for (const RowCell &cell : rowSpec.cells) {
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
    if (row >= m_grid.rowCount())
        return;
    const QStringList &cells = m_grid.cells(row);
    if (column < 0 || column >= cells.size())
        return;
    const QString &text = cells[column];
    if (column == colOwner && row > 0 && text == UnoccupiedName)
        out += "[Unoccupied]";
    else
        appendPageText(out, text);
}

TCellColor HtmlExport::cellColor(int column, int row) const
{
    if (row < 1 || row >= m_grid.rowCount())
        return {};
    return m_grid.resultRow(row).color(column);
}

// The passes of the export without their cost. The document is kept in
// pieces: text that every pass scans; blocks of finished table rows, which
// hold no "<#" and begin and end with bytes that cannot join a neighbour
// into one, so that a pass only has to look into them when a tag before
// them reads its parameters on into a row; and the FillTable tags that
// continue a table, kept as what they mean (row settings and next Count)
// rather than as their ever longer text.
//
// A tag other than such a continuation always begins with a "<" that the
// template brought, and expanding it uses that "<" up. Once a pass expands
// continuations only, every later pass does the same, so the remaining
// rows of each table are then written in one go.
class HtmlExport::PagePasses {
public:
    PagePasses(const HtmlExport &exporter, Reporter &reporter)
        : m_x(exporter), m_reporter(reporter)
    {
    }

    QByteArray run(QByteArrayView templateBytes)
    {
        m_doc.push_back(Piece::text(QByteArray(templateBytes.data(), templateBytes.size())));
        Tally tally = pass();
        for (bool first = true;; first = false) {
            if (!first && tally.fillTables == 0)
                break; // "FillTable" outside any tag would repeat the passes forever
            if (tally.otherTags == 0)
                return finishTables();
            if (!containsFillTable())
                break;
            appendText(m_doc, PageLineEnd);
            tally = pass();
        }
        return joined();
    }

private:
    // A table continued by the next pass: the tag "<#FillTable Count=next ",
    // the Counts of the rows before it down to firstNext, and the parameters
    // of the tag that began the table, as they read after being written out.
    struct Table {
        RowSpec rowSpec;
        TagParams params;          // as every tag after the first reads them
        QByteArray firstParamText; // as the first continuation writes them
        qint64 firstNext = 0;
        qint64 next = 0;
    };

    struct Piece {
        enum class Kind { Text, Rows, Table } kind = Kind::Text;
        QByteArray bytes;      // Text and Rows
        int fillTableRows = 0; // Rows: rows whose text holds "FillTable"
        std::shared_ptr<Table> table;

        static Piece text(QByteArray bytes) { return {Kind::Text, std::move(bytes), 0, nullptr}; }
    };
    using Pieces = std::vector<Piece>;

    struct Tally {
        int fillTables = 0; // FillTable tags expanded, continuations included
        int otherTags = 0;  // tags read from text
    };

    static void appendText(Pieces &out, QByteArrayView text)
    {
        if (text.isEmpty())
            return;
        if (out.empty() || out.back().kind != Piece::Kind::Text)
            out.push_back(Piece::text(QByteArray()));
        out.back().bytes += text;
    }

    void appendRow(Pieces &out, const RowSpec &rowSpec, qint64 count)
    {
        if (out.empty() || out.back().kind != Piece::Kind::Rows)
            out.push_back({Piece::Kind::Rows, QByteArray(), 0, nullptr});
        Piece &rows = out.back();
        const qsizetype begin = rows.bytes.size();
        m_x.appendRow(rows.bytes, rowSpec, count);
        if (QByteArrayView(rows.bytes).sliced(begin).indexOf(FillTableName) >= 0)
            ++rows.fillTableRows;
        ++m_rowsWritten;
    }

    // One pass over m_doc.
    Tally pass()
    {
        Pieces out;
        out.reserve(m_doc.size() + 4);
        Tally tally;
        size_t i = 0;
        qsizetype pos = 0; // in m_doc[i]
        while (i < m_doc.size()) {
            Piece &piece = m_doc[i];
            if (piece.kind == Piece::Kind::Table) {
                continueTable(std::move(piece), out);
                ++tally.fillTables;
                ++i;
                continue;
            }
            if (piece.kind == Piece::Kind::Rows) {
                out.push_back(std::move(piece));
                ++i;
                continue;
            }
            const qsizetype lt = piece.bytes.indexOf("<#", pos);
            if (lt < 0) {
                if (pos == 0 && (out.empty() || out.back().kind != Piece::Kind::Text))
                    out.push_back(std::move(piece));
                else
                    appendText(out, QByteArrayView(piece.bytes).sliced(pos));
                ++i;
                pos = 0;
                continue;
            }
            // Pieces of text never meet (they are joined) and the others
            // begin with "<", so a tag's name ends inside its own piece.
            qsizetype p = lt + 2;
            while (p < piece.bytes.size() && isNameByte(piece.bytes[p]))
                ++p;
            const QByteArray name = piece.bytes.sliced(lt + 2, p - lt - 2);
            QByteArray paramText;
            appendText(out, QByteArrayView(piece.bytes).sliced(pos, lt - pos));
            const size_t tagPiece = i;
            if (!closeTag(i, p, pos, paramText)) {
                // No ">" after it: the rest of the document is plain text.
                for (size_t j = tagPiece; j < m_doc.size(); ++j)
                    appendText(out, QByteArrayView(m_doc[j].bytes).sliced(j == tagPiece ? lt : 0));
                break;
            }
            ++tally.otherTags;
            expandTag(name, ParseTagParams(paramText), out, tally);
        }
        m_doc = std::move(out);
        checkPageSize(pageBytes());
        m_reporter.progressStep();
        return tally;
    }

    // Finds the ">" that ends the tag whose name ends at p in m_doc[i],
    // collecting the parameter text before it, and moves i and pos past it.
    // False when there is none.
    bool closeTag(size_t &i, qsizetype p, qsizetype &pos, QByteArray &paramText)
    {
        for (size_t j = i; j < m_doc.size(); ++j) {
            if (m_doc[j].kind == Piece::Kind::Table)
                m_doc[j] = Piece::text(tableTagText(*m_doc[j].table)); // a row always comes between
            else if (m_doc[j].kind == Piece::Kind::Rows)
                splitFirstRow(j);
            const QByteArray &bytes = m_doc[j].bytes;
            const qsizetype from = j == i ? p : 0;
            const qsizetype gt = bytes.indexOf('>', from);
            if (gt < 0) {
                paramText += QByteArrayView(bytes).sliced(from);
                continue;
            }
            paramText += QByteArrayView(bytes).sliced(from, gt - from);
            i = j;
            pos = gt + 1;
            return true;
        }
        return false;
    }

    // A tag reads its parameters on into a block of rows: its first row
    // becomes text, the rows after it stay a block.
    void splitFirstRow(size_t j)
    {
        Piece &rows = m_doc[j];
        const qsizetype rowEnd = rows.bytes.indexOf(RowEnd);
        const qsizetype split = rowEnd < 0 ? rows.bytes.size() : rowEnd + RowEnd.size();
        Piece first = Piece::text(rows.bytes.first(split));
        Piece rest{Piece::Kind::Rows, rows.bytes.sliced(split), rows.fillTableRows, nullptr};
        if (first.bytes.indexOf(FillTableName) >= 0)
            --rest.fillTableRows;
        m_doc[j] = std::move(first);
        if (!rest.bytes.isEmpty())
            m_doc.insert(m_doc.begin() + qsizetype(j) + 1, std::move(rest));
    }

    void expandTag(const QByteArray &name, const TagParams &params, Pieces &out, Tally &tally)
    {
        if (name != FillTableName) {
            QByteArray text;
            m_x.appendTag(text, name, params);
            appendText(out, text);
            return;
        }
        ++tally.fillTables;
        ++m_tables;
        if (FindTagParam(params, "Count"))
            m_countGiven = true;
        const qint64 count = countOf(params);
        appendRow(out, m_x.rowSpecOf(params), count);
        if (count + 1 >= m_x.lastCount())
            return;
        auto table = std::make_shared<Table>();
        table->firstParamText = serializedParams(params);
        table->params = ParseTagParams(table->firstParamText);
        table->rowSpec = m_x.rowSpecOf(table->params);
        table->firstNext = table->next = count + 1;
        out.push_back({Piece::Kind::Table, QByteArray(), 0, std::move(table)});
    }

    void continueTable(Piece &&piece, Pieces &out)
    {
        Table &table = *piece.table;
        appendRow(out, table.rowSpec, table.next);
        if (++table.next < m_x.lastCount())
            out.push_back(std::move(piece));
    }

    // The continuation tag as a pass would find it in the document.
    static QByteArray tableTagText(const Table &table)
    {
        QByteArray text = "<#" + FillTableName.toByteArray() + " Count=" + QByteArray::number(table.next) + ' ';
        for (qint64 c = table.next - 1; c >= table.firstNext; --c)
            text += "Count=" + QByteArray::number(c) + ' ';
        text += table.next == table.firstNext ? table.firstParamText : serializedParams(table.params);
        text += '>';
        return text;
    }

    bool containsFillTable() const
    {
        for (const Piece &piece : m_doc) {
            if (piece.kind == Piece::Kind::Table || piece.fillTableRows > 0
                || (piece.kind == Piece::Kind::Text && piece.bytes.contains(FillTableName)))
                return true;
        }
        return false;
    }

    qsizetype pageBytes() const
    {
        qsizetype size = 0;
        for (const Piece &piece : m_doc)
            size += piece.bytes.size();
        return size;
    }

    // Every pass from now on turns each continuation into its row and the
    // next continuation, and changes nothing else.
    QByteArray finishTables()
    {
        QByteArray page;
        page.reserve(std::min(pageBytes() + 2, m_x.m_maxPageBytes));
        qint64 passes = 0;
        for (const Piece &piece : m_doc) {
            if (piece.kind != Piece::Kind::Table) {
                page += piece.bytes;
                checkPageSize(page.size());
                continue;
            }
            const Table &table = *piece.table;
            passes = std::max(passes, m_x.lastCount() - table.next);
            for (qint64 count = table.next; count < m_x.lastCount(); ++count) {
                const qsizetype before = page.size();
                m_x.appendRow(page, table.rowSpec, count);
                ++m_rowsWritten;
                checkPageSize(page.size());
                if (count == table.next) { // the rows of a table are much alike in length
                    const qint64 rest = (page.size() - before) * (m_x.lastCount() - count) * 5 / 4;
                    page.reserve(page.size() + qsizetype(std::min<qint64>(rest, m_x.m_maxPageBytes)));
                }
            }
        }
        // When the tables are done, "FillTable" left in the text or in a cell
        // asks for one more pass, which finds no tag.
        if (page.contains(FillTableName))
            ++passes;
        for (qint64 i = 0; i < passes; ++i)
            m_reporter.progressStep();
        return page;
    }

    QByteArray joined() const
    {
        QByteArray page;
        page.reserve(pageBytes());
        for (const Piece &piece : m_doc)
            page += piece.kind == Piece::Kind::Table ? tableTagText(*piece.table) : piece.bytes;
        return page;
    }

    void checkPageSize(qsizetype size) const
    {
        if (size <= m_x.m_maxPageBytes)
            return;
        const QString limit = pageLimitText(m_x.m_maxPageBytes);
        if (m_countGiven)
            throw KorvaneError(QStringLiteral("The page would be larger than %1; check the Count values "
                                              "of the FillTable tags.")
                                   .arg(limit));
        if (m_tables > 0)
            throw KorvaneError(QStringLiteral("The page would be larger than %1, the limit for a page, after %2 "
                                              "rows of %3 FillTable tags; use fewer FillTable tags or fewer "
                                              "columns.")
                                   .arg(limit)
                                   .arg(m_rowsWritten)
                                   .arg(m_tables));
        throw KorvaneError(QStringLiteral("The page would be larger than %1, the limit for a page: the template's "
                                          "tags write more text than that.")
                               .arg(limit));
    }

    const HtmlExport &m_x;
    Reporter &m_reporter;
    Pieces m_doc;
    bool m_countGiven = false; // a FillTable tag of the template names a Count
    int m_tables = 0;          // FillTable tags read from the text
    qint64 m_rowsWritten = 0;
};

std::optional<QByteArray> HtmlExport::BuildPage(QByteArrayView templateBytes, const QString &templatePath,
                                                Reporter &reporter) const
{
    QByteArray document = PagePasses(*this, reporter).run(templateBytes);
    if (!document.contains(HtmlBanner())) {
        reporter.information(BannerMissingMessage(templatePath));
        return std::nullopt;
    }
    qsizetype end = document.size();
    while (end > 0 && (document[end - 1] == '\r' || document[end - 1] == '\n' || document[end - 1] == '\0'))
        --end;
    document.truncate(end);
    document += PageLineEnd;
    return document;
}

void WriteHtmlPage(const QString &path, const QByteArray &page)
{
    if (path.isEmpty())
        throw EFileError(CannotCreateFileText(path, QString()));
    WriteFileOrThrow(path, page);
}

} // namespace korvane
