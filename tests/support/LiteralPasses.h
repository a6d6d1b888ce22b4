/*
 * Builds an HTML page from a template by repeated textual passes, for comparison with HtmlExport.
 * Each pass copies the document and replaces every "<#Name params>" tag with its expansion; a
 * FillTable tag becomes one table row plus a new FillTable tag for the next row, so one more row
 * appears per pass. page drives the passes, and the grid and layout are only read.
 */
#pragma once

// The HTML export done the slow way, as the page was always made: the whole
// document expanded again and again, one FillTable row per pass, until no
// "FillTable" is left (or a pass expands none). Written apart from
// HtmlExport so that the two can be compared.

#include "ResultGrid.h"
#include "Text.h"
#include "Workspace.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <cctype>

namespace korvane::testing {

class LiteralPasses {
public:
    using Param = QPair<QByteArray, QByteArray>;

    // Holds references to grid and layout, so both must outlive this object.
    LiteralPasses(const ResultGrid &grid, const ColumnLayout &layout, QByteArray date, QByteArray dateTime,
                  QByteArray banner)
        : m_grid(grid), m_layout(layout), m_date(date), m_dateTime(dateTime), m_banner(banner)
    {
    }

    // The page, or an empty array when the banner is missing.
    QByteArray page(const QByteArray &templateBytes)
    {
        int fillTables = 0;
        QByteArray doc = pass(templateBytes, fillTables);
        passes = 1;
        // A pass that expanded no FillTable tag ends the loop even if the word is still in the
        // text, and the cap bounds the loop otherwise.
        while (doc.contains("FillTable") && passes < 100000) {
            // Each later pass appends CR LF; the trim below removes these again along with any
            // other trailing CR, LF or NUL bytes.
            doc = pass(doc + "\r\n", fillTables);
            ++passes;
            if (fillTables == 0)
                break;
        }
        if (!doc.contains(m_banner))
            return QByteArray();
        while (!doc.isEmpty() && (doc.endsWith('\r') || doc.endsWith('\n') || doc.endsWith('\0')))
            doc.chop(1);
        return doc + "\r\n";
    }

    // The passes made by the last page call, including the first.
    int passes = 0;

private:
    // Tag names take only ASCII letters, digits and underscores; any other byte ends the name.
    static bool nameChar(char c) { return (uchar(c) < 0x80 && isalnum(uchar(c))) || c == '_'; }
    // Every control byte and the space count as blank.
    static bool blank(char c) { return uchar(c) <= 32; }

    QByteArray pass(const QByteArray &doc, int &fillTables)
    {
        fillTables = 0;
        QByteArray out;
        int i = 0;
        while (i < doc.size()) {
            if (doc[i] == '<' && i + 1 < doc.size() && doc[i + 1] == '#') {
                int j = i + 2;
                while (j < doc.size() && nameChar(doc[j]))
                    j++;
                // The tag runs to the next '>' after the name. With none, the '<' is copied as
                // text and scanning resumes at the byte after it.
                const int close = doc.indexOf('>', j);
                if (close >= 0) {
                    const QByteArray name = doc.mid(i + 2, j - i - 2);
                    const QList<Param> params = split(doc.mid(j, close - j));
                    if (name == "FillTable")
                        ++fillTables;
                    out += expand(name, params);
                    i = close + 1;
                    continue;
                }
            }
            out += doc[i];
            i++;
        }
        return out;
    }

    // Trims, splits on blanks outside quotes and drops the quote marks; `any` keeps a field
    // written as "" as an empty field. Example: ` Count=3 Color="1" x` gives (Count,3), (Color,1),
    // (x,empty).
    static QList<Param> split(QByteArray text)
    {
        while (!text.isEmpty() && blank(text.front()))
            text.remove(0, 1);
        while (!text.isEmpty() && blank(text.back()))
            text.chop(1);
        QList<QByteArray> fields;
        QByteArray current;
        bool quoted = false, any = false;
        for (char c : text) {
            if (c == '"') {
                quoted = !quoted;
                any = true;
            } else if (blank(c) && !quoted) {
                if (any)
                    fields << current;
                current.clear();
                any = false;
            } else {
                current += c;
                any = true;
            }
        }
        if (any)
            fields << current;
        QList<Param> params;
        for (const QByteArray &f : fields) {
            const int eq = f.indexOf('=');
            params << (eq < 0 ? Param(f, "") : Param(f.left(eq), f.mid(eq + 1)));
        }
        return params;
    }

    // Matches names case-insensitively, and the first match wins.
    static const QByteArray *lookup(const QList<Param> &params, const char *name)
    {
        for (const Param &p : params)
            if (p.first.toLower() == QByteArray(name).toLower())
                return &p.second;
        return nullptr;
    }

    // Unknown tag names expand to nothing, so they vanish from the page.
    QByteArray expand(const QByteArray &name, const QList<Param> &params)
    {
        if (name == "Korvane_Version")
            return "v0.4.9.10";
        if (name == "Korvane_Banner")
            return m_banner;
        if (name == "Date")
            return m_date;
        if (name == "DateTime")
            return m_dateTime;
        if (name == "FillTable")
            return fillTable(params);
        return "";
    }

    static QByteArray html(const QString &text)
    {
        QString t = text;
        // Ampersands are escaped first so the entities added after are not escaped again.
        t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\"", "&quot;");
        return toCp1252(t);
    }

    static QByteArray color(TColor c)
    {
        // Prints the low byte first, so 0x010203 becomes "#030201", quotes included.
        return QString::asprintf("\"#%02X%02X%02X\"", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF).toLatin1();
    }

    QByteArray fillTable(const QList<Param> &params)
    {
        const QByteArray *countText = lookup(params, "Count");
        // A missing Count gives -1, which selects the header row.
        const long long count = countText ? StrToInt(QByteArrayView(*countText)) : -1;
        const bool colored = lookup(params, "Color") && *lookup(params, "Color") == "1";
        const long long rows = m_grid.rowCount();
        auto on = [&](const char *n) { return lookup(params, n) && *lookup(params, n) == "1"; };

        struct Col {
            const char *param;
            const char *label;
            int column;
            bool tinted;
        };
        const Col singles[] = {
            {"Planetname", "Planetname", 0, false}, {"Owner", "Owner", 1, true},  {"Grav", "Grav", 2, true},
            {"Temp", "Temp", 3, true},              {"Rad", "Rad", 4, true},      {"GravO", "Grav[o]", 5, true},
            {"TempO", "Temp[o]", 6, true},          {"RadO", "Rad[o]", 7, true},  {"Source", "Source", 8, false},
            {"Age", "Age", 9, false},               {"SValue", "S. Value", 10, false},
            {"Population", "Population", 11, false}, {"Distance", "Distance", 12, false},
            {"HW", "HW", 13, false},
        };
        QList<Col> cols;
        for (const Col &c : singles)
            if (on(c.param))
                cols << c;
        if (on("All"))
            for (int c = m_layout.colAll; c < m_layout.colAllO; c++)
                cols << Col{"All", nullptr, c, true};
        if (on("AllO"))
            for (int c = m_layout.colAllO; c < m_grid.columnCount(); c++)
                cols << Col{"AllO", nullptr, c, true};

        QByteArray row = "<TR>";
        // Grid row 0 is the header. A header cell uses the fixed label, or for the All columns the
        // grid's own header text. Data row k comes from result row k+1.
        if (count < 0) {
            for (const Col &c : cols) {
                row += "<TD";
                if (colored)
                    row += " BGCOLOR=" + color(0xC0C0C0);
                row += ">";
                row += c.label ? QByteArray(c.label) : html(m_grid.cell(c.column, 0));
                row += "</TD>";
            }
        } else if (count < rows - 1) {
            const SniffResult::Row &r = m_grid.resultRow(int(count) + 1);
            for (const Col &c : cols) {
                QString text = r.cells[c.column];
                // Only the owner text "<Unoccupied>" bypasses escaping, becoming "[Unoccupied]".
                QByteArray cell = (c.column == 1 && text == "<Unoccupied>") ? QByteArray("[Unoccupied]") : html(text);
                if (colored && c.tinted) {
                    // A column beyond the row's colour list gets a default TCellColor.
                    const TCellColor cc = c.column < r.colors.size() ? r.colors[c.column] : TCellColor{};
                    row += "<TD BGCOLOR=" + color(cc.BColor) + "><FONT COLOR=" + color(cc.FColor) + ">" + cell
                           + "</FONT></TD>";
                } else {
                    row += "<TD>" + cell + "</TD>";
                }
            }
        }
        row += "</TR>\n\r";
        // Chains the next row. With rowCount 3, no Count gives header then Count=0, Count=0 gives
        // row 1 then Count=1, and Count=1 gives row 2 and no tag. The old Count is copied after
        // the new one, but lookup takes the first.
        if (count + 1 < rows - 1) {
            row += "<#FillTable Count=" + QByteArray::number(count + 1) + " ";
            for (const Param &p : params)
                row += p.first + "=" + p.second + " ";
            row += ">";
        }
        return row;
    }

    const ResultGrid &m_grid;
    const ColumnLayout &m_layout;
    QByteArray m_date, m_dateTime, m_banner;
};

} // namespace korvane::testing
