#include "ResultOutput.h"

#include "CellColors.h"

using namespace korvane;

namespace {

void appendTsvRow(QByteArray &out, const QStringList &cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i)
            out += '\t';
        out += cells[i].toUtf8();
    }
    out += '\n';
}

void appendJsonString(QByteArray &out, const QString &text)
{
    out += '"';
    for (const char ch : text.toUtf8()) {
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

QByteArray resultAsTsv(const SniffResult &result)
{
    QByteArray out;
    appendTsvRow(out, result.headers);
    for (const SniffResult::Row &row : result.rows)
        appendTsvRow(out, row.cells);
    return out;
}

QByteArray resultAsJson(const Workspace &ws, const SniffResult &result)
{
    QByteArray out = "{\"columns\": ";
    appendJsonStrings(out, result.headers);
    out += ", \"rows\": [";
    for (size_t r = 0; r < result.rows.size(); ++r) {
        const SniffResult::Row &row = result.rows[r];
        out += r ? ",\n  " : "\n  ";
        out += "{\"slot\": " + QByteArray::number(row.slot) + ", \"cells\": ";
        appendJsonStrings(out, row.cells);
        out += ", \"colors\": [";
        const auto &colors = ws.Planets[row.slot].CellColors;
        for (int c = 0; c < result.columnCount(); ++c) {
            if (c)
                out += ", ";
            out += "[\"" + ColorToCss(colors[c].FColor).toLatin1() + "\", \"" + ColorToCss(colors[c].BColor).toLatin1()
                   + "\"]";
        }
        out += "]}";
    }
    out += result.rows.empty() ? "]}\n" : "\n]}\n";
    return out;
}
