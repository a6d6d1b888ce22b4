#include "ResultOutput.h"

#include "CellColors.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

using namespace korvane;

namespace {

// One growing byte buffer written through a plain pointer: callers ask for
// room for the most a piece can take, write it, and move the end on. A large
// result is a million small pieces; this keeps each of them a few stores (the
// array itself is touched only when it grows, so no detach test per piece).
class ByteBuffer {
public:
    explicit ByteBuffer(qsizetype expected) { grow(std::max<qsizetype>(expected, 256)); }

    // A pointer to at least n writable bytes at the end.
    char *room(qsizetype n)
    {
        if (m_end - m_at < n)
            grow(n);
        return m_at;
    }
    // The bytes up to end (inside the last room) are now written.
    void commit(char *end) { m_at = end; }

    void append(const char *text, qsizetype n)
    {
        char *at = room(n);
        std::memcpy(at, text, size_t(n));
        commit(at + n);
    }
    template <qsizetype N> void append(const char (&literal)[N]) { append(literal, N - 1); }
    void append(const QByteArray &bytes) { append(bytes.constData(), bytes.size()); }
    void append(char c) { append(&c, 1); }

    void appendNumber(long long value)
    {
        char *at = room(24);
        commit(std::to_chars(at, at + 24, value).ptr);
    }

    QByteArray take()
    {
        m_bytes.truncate(m_at - m_begin);
        m_begin = m_at = m_end = nullptr;
        return std::move(m_bytes);
    }

private:
    void grow(qsizetype n)
    {
        const qsizetype used = m_at - m_begin;
        m_bytes.resize(std::max(m_bytes.size() * 2, used + n));
        m_begin = m_bytes.data();
        m_at = m_begin + used;
        m_end = m_begin + m_bytes.size();
    }

    QByteArray m_bytes;
    char *m_begin = nullptr;
    char *m_at = nullptr;
    char *m_end = nullptr;
};

// The UTF-16 units of a text; constData, unlike utf16(), never copies a
// text over static data.
inline const char16_t *unitsOf(const QString &text) { return reinterpret_cast<const char16_t *>(text.constData()); }

// UTF-8 takes at most three bytes for a UTF-16 unit (four for a pair).
constexpr qsizetype MaxUtf8PerUnit = 3;

// A cell as UTF-8 at `at`, which has room for MaxUtf8PerUnit bytes a unit.
// Almost every cell is plain ASCII, copied as it is checked; any other is
// converted whole by Qt.
inline char *putUtf8(char *at, const QString &text)
{
    const char16_t *units = unitsOf(text);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (units[i] >= 0x80) {
            const QByteArray utf8 = text.toUtf8(); // over the units copied so far
            std::memcpy(at, utf8.constData(), size_t(utf8.size()));
            return at + utf8.size();
        }
        at[i] = char(units[i]);
    }
    return at + n;
}

// Room is asked once a row, for the most its cells can take.
void appendTsvRow(ByteBuffer &out, const QStringList &cells)
{
    qsizetype units = 0;
    for (const QString &cell : cells)
        units += cell.size();
    char *at = out.room(MaxUtf8PerUnit * units + cells.size() + 1);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i)
            *at++ = '\t';
        at = putUtf8(at, cells[i]);
    }
    *at++ = '\n';
    out.commit(at);
}

// How a byte below 0x80 stands inside a JSON string: 0 as itself, else the
// letter after its backslash ('u' for \u00XX).
constexpr std::array<char, 128> JsonEscapes = [] {
    std::array<char, 128> e{};
    for (int c = 0; c < 0x20; ++c)
        e[size_t(c)] = 'u';
    e['"'] = '"';
    e['\\'] = '\\';
    e['\n'] = 'n';
    e['\r'] = 'r';
    e['\t'] = 't';
    return e;
}();

// One byte inside a JSON string, bytes from 0x80 on as they are; writes at
// most six bytes.
inline char *putJsonByte(char *at, unsigned char c)
{
    static constexpr char Hex[] = "0123456789abcdef";
    const char escape = c < 0x80 ? JsonEscapes[c] : 0;
    if (!escape) {
        *at++ = char(c);
    } else if (escape != 'u') {
        *at++ = '\\';
        *at++ = escape;
    } else {
        std::memcpy(at, "\\u00", 4);
        at[4] = Hex[c >> 4];
        at[5] = Hex[c & 0xF];
        at += 6;
    }
    return at;
}

// The most a UTF-16 unit takes inside a JSON string: six bytes for an
// escaped control character (a unit beyond ASCII takes at most three).
constexpr qsizetype MaxJsonPerUnit = 6;

// A text as a JSON string at `at`, which has room for MaxJsonPerUnit bytes a
// unit and the quotes.
inline char *putJsonString(char *at, const QString &text)
{
    const char16_t *units = unitsOf(text);
    const qsizetype n = text.size();
    char *const start = at;
    *at++ = '"';
    qsizetype i = 0;
    for (; i < n && units[i] < 0x80; ++i)
        at = putJsonByte(at, static_cast<unsigned char>(units[i]));
    if (i < n) {
        // Not plain ASCII (rare): the whole text as UTF-8 from the start.
        at = start + 1;
        for (const char c : text.toUtf8())
            at = putJsonByte(at, static_cast<unsigned char>(c));
    }
    *at++ = '"';
    return at;
}

void appendJsonString(ByteBuffer &out, const QString &text)
{
    out.commit(putJsonString(out.room(MaxJsonPerUnit * text.size() + 2), text));
}

// Room is asked once for the whole list.
void appendJsonStrings(ByteBuffer &out, const QStringList &items)
{
    qsizetype units = 0;
    for (const QString &item : items)
        units += item.size();
    char *at = out.room(MaxJsonPerUnit * units + 4 * items.size() + 2);
    *at++ = '[';
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i) {
            *at++ = ',';
            *at++ = ' ';
        }
        at = putJsonString(at, items[i]);
    }
    *at++ = ']';
    out.commit(at);
}

// The JSON texts of the few colour pairs a result uses, each made once:
// ["#RRGGBB", "#RRGGBB"] (text, background), followed by ", ".
class ColorPairTexts {
public:
    static constexpr qsizetype Size = 22;
    using Text = std::array<char, Size + 2>;

    const Text &of(const TCellColor &color)
    {
        const uint32_t f = uint32_t(color.FColor), b = uint32_t(color.BColor);
        size_t slot = ((f * 0x9E3779B1u) ^ (b * 0x85EBCA77u)) >> (32 - Bits);
        for (;; slot = (slot + 1) & (Slots - 1)) {
            Entry &e = m_table[slot];
            if (e.used && e.color == color)
                return e.text;
            if (!e.used)
                return make(e, color);
        }
    }

private:
    static constexpr int Bits = 8;
    static constexpr size_t Slots = size_t(1) << Bits;
    struct Entry {
        bool used = false;
        TCellColor color;
        Text text{};
    };

    const Text &make(Entry &e, const TCellColor &color)
    {
        if (++m_count >= Slots / 2) // keep the table sparse; a result has far fewer pairs
            m_table.assign(Slots, Entry()), m_count = 1;
        QByteArray text = "[\"";
        AppendColorHex(text, color.FColor);
        text += "\", \"";
        AppendColorHex(text, color.BColor);
        text += "\"], ";
        e.used = true;
        e.color = color;
        std::memcpy(e.text.data(), text.constData(), e.text.size());
        return e.text;
    }

    std::vector<Entry> m_table = std::vector<Entry>(Slots);
    size_t m_count = 0;
};

// The class words of a row's cells as a JSON array: the word in quotes, or
// null for a cell no colour rule classed.
void appendJsonClasses(ByteBuffer &out, const SniffResult::Row &row, int cells)
{
    // Each class's JSON text, quoted once rather than per cell, in a fixed
    // width that is copied whole (no call to copy a few bytes).
    struct Word {
        std::array<char, 16> text{};
        qsizetype size = 0;
    };
    static const std::array<Word, size_t(CellClass::RivalWorse) + 1> Words = [] {
        std::array<Word, size_t(CellClass::RivalWorse) + 1> words;
        for (size_t c = 0; c < words.size(); ++c) {
            const QByteArray word = CellClassWord(CellClass(c));
            const QByteArray json = word.isEmpty() ? QByteArray("null") : '"' + word + '"';
            Q_ASSERT(size_t(json.size()) <= words[c].text.size());
            std::memcpy(words[c].text.data(), json.constData(), size_t(json.size()));
            words[c].size = json.size();
        }
        return words;
    }();
    out.append('[');
    if (cells > 0) {
        char *at = out.room(qsizetype(cells) * (Word().text.size() + 2));
        for (int c = 0; c < cells; ++c) {
            const Word &word = Words[size_t(row.cellClass(c))];
            std::memcpy(at, word.text.data(), word.text.size());
            at += word.size;
            std::memcpy(at, ", ", 2);
            at += 2;
        }
        out.commit(at - 2); // no ", " after the last word
    }
    out.append(']');
}

QByteArray relationWord(int relation)
{
    switch (relation) {
    case 0:
        return QByteArrayLiteral("friendly");
    case 1:
        return QByteArrayLiteral("neutral");
    case 2:
        return QByteArrayLiteral("enemy");
    default:
        return QByteArray();
    }
}

// Every named player slot, with the grid columns (by index) that hold its
// values: the distance columns and the "All" pair for the current race, the
// "All" pair for a compared one.
void appendJsonRaces(ByteBuffer &out, const Workspace &ws, const ResultGrid &grid)
{
    const QStringList headers = grid.rowCount() == 0 ? QStringList() : grid.cells(0);
    out.append("[");
    bool first = true;
    for (int n = 1; n <= MaxPlayers; ++n) {
        const TPlayer &p = ws.Players[n];
        if (p.isFree())
            continue;
        if (!first)
            out.append(',');
        out.append("\n  ");
        first = false;
        const bool current = n == ws.curPlayer;
        std::vector<int> columns;
        if (current)
            for (int c = colGrav; c <= colRadO && c < headers.size(); ++c)
                columns.push_back(c);
        for (const QString &name : {QStringLiteral("All (%1)").arg(n), QStringLiteral("All/O (%1)").arg(n)}) {
            const qsizetype at = headers.indexOf(name);
            if (at >= 0)
                columns.push_back(int(at));
        }
        out.append("{\"player\": ");
        out.appendNumber(n);
        out.append(", \"name\": ");
        appendJsonString(out, p.Name);
        out.append(", \"relation\": ");
        const QByteArray relation = relationWord(p.Relation);
        if (relation.isEmpty()) {
            out.append("null");
        } else {
            out.append('"');
            out.append(relation);
            out.append('"');
        }
        out.append(current ? ", \"current\": true" : ", \"current\": false");
        out.append(", \"columns\": [");
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i)
                out.append(", ");
            out.appendNumber(columns[i]);
        }
        out.append("]}");
    }
    if (!first)
        out.append('\n');
    out.append(']');
}

// A header without the blanks the grid pads it with for its width.
QStringList trimmed(const QStringList &headers)
{
    QStringList out;
    out.reserve(headers.size());
    for (const QString &h : headers)
        out << h.trimmed();
    return out;
}

} // namespace

QByteArray gridAsTsv(const ResultGrid &grid, bool trimHeaders)
{
    ByteBuffer out(qsizetype(grid.rowCount()) * grid.columnCount() * 4);
    for (int r = 0; r < grid.rowCount(); ++r)
        appendTsvRow(out, r == 0 && trimHeaders ? trimmed(grid.cells(r)) : grid.cells(r));
    return out.take();
}

QByteArray gridAsJson(const Workspace &ws, const ResultGrid &grid)
{
    // About 32 bytes per cell: its text and its two colours.
    ByteBuffer out(qsizetype(grid.rowCount()) * grid.columnCount() * 32);
    ColorPairTexts pairs;
    out.append("{\"columns\": ");
    appendJsonStrings(out, grid.rowCount() == 0 ? QStringList() : grid.cells(0));
    out.append(", \"rows\": [");
    for (int r = 1; r < grid.rowCount(); ++r) {
        const SniffResult::Row &row = grid.resultRow(r);
        if (r > 1)
            out.append(",\n  ");
        else
            out.append("\n  ");
        out.append("{\"slot\": ");
        out.appendNumber(row.slot);
        out.append(", \"cells\": ");
        appendJsonStrings(out, row.cells);
        out.append(", \"colors\": [");
        const int cells = int(row.cells.size());
        if (cells > 0) {
            char *at = out.room(qsizetype(cells) * ColorPairTexts::Text().size());
            for (int c = 0; c < cells; ++c) {
                const ColorPairTexts::Text &text = pairs.of(row.color(c));
                std::memcpy(at, text.data(), text.size());
                at += text.size();
            }
            out.commit(at - 2); // no ", " after the last pair
        }
        const TPlanet &planet = ws.Planets[row.slot];
        out.append("], \"x\": ");
        out.appendNumber(planet.X);
        out.append(", \"y\": ");
        out.appendNumber(planet.Y);
        out.append(", \"owner\": ");
        if (row.owner >= 0)
            out.appendNumber(row.owner);
        else
            out.append("null");
        out.append(", \"classes\": ");
        appendJsonClasses(out, row, cells);
        out.append('}');
    }
    if (grid.rowCount() > 1)
        out.append('\n');
    out.append("], \"races\": ");
    appendJsonRaces(out, ws, grid);
    out.append("}\n");
    return out.take();
}
