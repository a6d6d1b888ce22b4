#include "ResultOutput.h"

#include "CellColors.h"

using namespace korvane;

namespace {

// UTF-8 of a cell; almost every cell is plain ASCII, which needs no
// conversion buffer of its own.
void appendUtf8(QByteArray &out, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            out += text.toUtf8();
            return;
        }
    }
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char *dst = out.data() + at;
    for (const QChar c : text)
        *dst++ = char(c.unicode());
}

void appendTsvRow(QByteArray &out, const QStringList &cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i)
            out += '\t';
        appendUtf8(out, cells[i]);
    }
    out += '\n';
}

// A colour as a JSON string: "#RRGGBB".
void appendCss(QByteArray &out, TColor color)
{
    out += '"';
    AppendColorHex(out, color);
    out += '"';
}

void appendJsonString(QByteArray &out, const QString &text)
{
    out += '"';
    QByteArray utf8;
    appendUtf8(utf8, text);
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20)
                out += QByteArray("\\u00") + QByteArray::number(c, 16).rightJustified(2, '0');
            else
                out += char(c);
        }
    }
    out += '"';
}

void appendJsonStrings(QByteArray &out, const QStringList &items)
{
    out += '[';
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i)
            out += ", ";
        appendJsonString(out, items[i]);
    }
    out += ']';
}

} // namespace

QByteArray gridAsTsv(const ResultGrid &grid)
{
    QByteArray out;
    for (const GridRow &row : grid.rows)
        appendTsvRow(out, row.cells);
    return out;
}

QByteArray gridAsJson(const Workspace &ws, const ResultGrid &grid)
{
    QByteArray out = "{\"columns\": ";
    appendJsonStrings(out, grid.rows.isEmpty() ? QStringList() : grid.rows.first().cells);
    out += ", \"rows\": [";
    for (int r = 1; r < grid.rowCount(); ++r) {
        const GridRow &row = grid.rows[r];
        out += r > 1 ? ",\n  " : "\n  ";
        out += "{\"slot\": " + QByteArray::number(row.slot) + ", \"cells\": ";
        appendJsonStrings(out, row.cells);
        out += ", \"colors\": [";
        const auto &colors = ws.Planets[row.slot].CellColors;
        for (int c = 0; c < row.cells.size(); ++c) {
            const TCellColor color = c < colors.size() ? colors[c] : TCellColor{};
            if (c)
                out += ", ";
            out += '[';
            appendCss(out, color.FColor);
            out += ", ";
            appendCss(out, color.BColor);
            out += ']';
        }
        out += "]}";
    }
    out += grid.rowCount() > 1 ? "\n]}\n" : "]}\n";
    return out;
}
