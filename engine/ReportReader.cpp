#include "ReportReader.h"

#include "Text.h"

#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <string>

namespace korvane {

namespace {

const QString LineBreak = QStringLiteral("\n\r");

bool equalsCp1252(const QString &text, QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    if (text.size() != n)
        return false;
    // Most characters are their own byte; the table only for those that are not.
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
    const char *b = bytes.data();
    for (qsizetype i = 0; i < n; ++i)
        if (t[i] != uint8_t(b[i]) && t[i] != cp1252ToUnicode(uint8_t(b[i])))
            return false;
    return true;
}

// Exact byte comparison that rejects most other names at their last byte.
bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = a.size();
    return n == b.size() && (n == 0 || (a[n - 1] == b[n - 1] && std::memcmp(a.data(), b.data(), size_t(n)) == 0));
}

// Equal texts; an owner stored from a player's name shares its string.
bool sameText(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// Stores a text field; the common case of an unchanged value allocates nothing.
void assignText(QString &target, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        target.clear();
    else if (!equalsCp1252(target, bytes))
        target = fromCp1252(bytes);
}

// The place of the first tab in p[0..n), or n. Eight bytes at a time while
// the line has them: the lowest byte of x ^ tabs that is zero shows in
// (y - 0x01...) & ~y & 0x80... (higher ones may show falsely, never lower).
inline qsizetype findTab(const char *p, qsizetype n)
{
    qsizetype i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= n; i += 8) {
            uint64_t y;
            std::memcpy(&y, p + i, 8);
            y ^= 0x0909090909090909ull;
            const uint64_t hit = (y - 0x0101010101010101ull) & ~y & 0x8080808080808080ull;
            if (hit)
                return i + std::countr_zero(hit) / 8;
        }
    }
    while (i < n && p[i] != '\t')
        ++i;
    return i;
}

// The field up to the next tab (or the end), the line shortened past that
// tab.
inline QByteArrayView takeField(QByteArrayView &line)
{
    const char *p = line.data();
    const qsizetype n = line.size();
    const qsizetype tab = findTab(p, n);
    const QByteArrayView field(p, tab);
    line = tab < n ? QByteArrayView(p + tab + 1, n - tab - 1) : QByteArrayView();
    return field;
}

// An integer field: the game writes plain digits; up to nine of them, with
// or without a minus, need no range check, and are read in the same pass
// that finds the field's end. Anything else goes through StrToInt.
inline int32_t takeIntField(QByteArrayView &line)
{
    const char *p = line.data();
    const qsizetype n = line.size();
    const bool negative = n > 0 && p[0] == '-';
    const qsizetype first = negative;
    const qsizetype last = std::min(n, first + 9);
    int32_t value = 0;
    qsizetype i = first;
    for (; i < last; ++i) {
        const unsigned digit = unsigned(p[i] - '0');
        if (digit > 9)
            break;
        value = value * 10 + int32_t(digit);
    }
    if (i > first && (i == n || p[i] == '\t')) {
        line = i < n ? QByteArrayView(p + i + 1, n - i - 1) : QByteArrayView();
        return negative ? -value : value;
    }
    const QByteArrayView text = takeField(line);
    return text.isEmpty() ? 0 : StrToInt(text);
}

// A field with unit characters at its end (gravity "1.23g", temperature
// "-48°C", radiation "45mR"). Without a tab left it reads as empty and the
// line stays as it is.
QByteArrayView NextUnitField(QByteArrayView &line, int unitChars)
{
    const char *p = line.data();
    const qsizetype n = line.size();
    const qsizetype tab = findTab(p, n);
    if (tab == n)
        return {};
    const QByteArrayView field(p, tab);
    line = QByteArrayView(p + tab + 1, n - tab - 1);
    return field.size() > unitChars ? field.first(field.size() - unitChars) : QByteArrayView();
}

double NextGravField(QByteArrayView &line)
{
    const QByteArrayView text = NextUnitField(line, 1);
    return text.isEmpty() ? UnknownGrav : StrToFloat(text);
}

int32_t NextTwoUnitField(QByteArrayView &line)
{
    const QByteArrayView text = NextUnitField(line, 2);
    return text.isEmpty() ? Unknown : StrToInt(text);
}

// Fields 7 to 36 of a report line, in their order, for a walker that
// either reads them into a planet or only checks their numbers: one list,
// so that both take the fields exactly alike.
template <class Walker> void walkPlanetDetails(Walker &w)
{
    w.text(&TPlanet::Queue);
    w.integer(&TPlanet::Mines);
    w.integer(&TPlanet::Factories);
    w.text(&TPlanet::Defense);
    w.integer(&TPlanet::SurfIron);
    w.integer(&TPlanet::SurfBora);
    w.integer(&TPlanet::SurfGerm);
    w.integer(&TPlanet::MRIron);
    w.integer(&TPlanet::MRBora);
    w.integer(&TPlanet::MRGerm);
    w.integer(&TPlanet::MCIron);
    w.integer(&TPlanet::MCBora);
    w.integer(&TPlanet::MCGerm);
    w.integer(&TPlanet::Resources);
    w.gravity(&TPlanet::Grav);
    w.twoUnit(&TPlanet::Temp);
    w.twoUnit(&TPlanet::Rad);
    w.gravity(&TPlanet::GravOrig);
    w.twoUnit(&TPlanet::TempOrig);
    w.twoUnit(&TPlanet::RadOrig);
    w.text(&TPlanet::SValue2);
    w.text(&TPlanet::Capacity);
    w.integer(&TPlanet::Column29);
    w.integer(&TPlanet::Column30);
    w.text(&TPlanet::DriverTarget);
    w.integer(&TPlanet::DriverWarp);
    w.text(&TPlanet::Routing);
    w.integer(&TPlanet::GateRange);
    w.integer(&TPlanet::GateMass);
    w.integer(&TPlanet::Damage);
}

// Reads the fields into the planet; a malformed number throws EConvertError
// with the fields before it stored.
struct DetailReader {
    TPlanet &p;
    QByteArrayView &line;

    void text(QString TPlanet::*field) { assignText(p.*field, takeField(line)); }
    void integer(int32_t TPlanet::*field) { p.*field = takeIntField(line); }
    void gravity(double TPlanet::*field) { p.*field = NextGravField(line); }
    void twoUnit(int32_t TPlanet::*field) { p.*field = NextTwoUnitField(line); }
};

void readPlanetDetails(TPlanet &p, QByteArrayView &line)
{
    DetailReader reader{p, line};
    walkPlanetDetails(reader);
}

// A number text StrToFloat converts.
bool convertsToFloat(QByteArrayView text)
{
    // The game's own form, a few digits with a point, always does.
    const char *c = text.data();
    const char *end = c + text.size();
    if (text.size() <= 12) {
        if (c < end && *c == '-')
            ++c;
        const char *digits = c;
        while (c < end && unsigned(*c - '0') < 10)
            ++c;
        if (c > digits && c < end && *c == '.')
            for (++c; c < end && unsigned(*c - '0') < 10;)
                ++c;
        if (c > digits && c == end)
            return true;
    }
    try {
        StrToFloat(text);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

// Checks that reading the fields would convert every number, without
// storing anything.
struct DetailChecker {
    QByteArrayView line;
    bool ok = true;

    static bool convertsToInt(QByteArrayView text)
    {
        int32_t value;
        return text.isEmpty() || TryStrToInt(text, value);
    }
    void text(QString TPlanet::*) { NextField(line); }
    void integer(int32_t TPlanet::*) { ok = ok && convertsToInt(NextField(line)); }
    void gravity(double TPlanet::*)
    {
        const QByteArrayView number = NextUnitField(line, 1);
        ok = ok && (number.isEmpty() || convertsToFloat(number));
    }
    void twoUnit(int32_t TPlanet::*) { ok = ok && convertsToInt(NextUnitField(line, 2)); }
};

// Applies a line read by readPlainDetails to the planet, field by field as
// DetailReader would.
struct KeptReader {
    TPlanet &p;
    const PendingDetails::Kept &kept;
    PendingDetails &details;
    size_t integers = 0, gravities = 0, texts = 0;

    void text(QString TPlanet::*field)
    {
        const PendingDetails::Values &v = kept.values;
        details.assignText(p.*field, QByteArrayView(kept.text.data() + v.textStarts[texts], v.textSizes[texts]));
        ++texts;
    }
    void integer(int32_t TPlanet::*field) { p.*field = kept.values.integers[integers++]; }
    void gravity(double TPlanet::*field) { p.*field = kept.values.gravities[gravities++]; }
    void twoUnit(int32_t TPlanet::*field) { p.*field = kept.values.integers[integers++]; }
};

// Powers of ten that a double holds exactly: a decimal of up to nine digits
// divided by one of them is the nearest double to its value, as
// StrToFloat gives it.
constexpr std::array<double, 10> ExactPowersOfTen = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// Eight bytes from p, the first one lowest.
inline uint64_t loadLittleEndian(const char *p)
{
    uint64_t x;
    std::memcpy(&x, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        x = __builtin_bswap64(x);
    return x;
}

// One pass over the fields of an ordinary line, [begin, end) followed by
// PlainPadding zero bytes, reading them into values: ok stays true when
// every number in it has a plain form that certainly converts ("-" and up
// to nine digits; gravity also with a point), and every unit field a tab
// after it; the values are then those DetailReader would store. Once not
// ok it says nothing (and leaves values half filled); the exact check then
// decides. The padding lets a field end at the first byte that is no digit
// without a check for the end of the line, and a text look for its tab
// eight bytes at a time.
constexpr size_t PlainPadding = 8;

struct PlainReader {
    PendingDetails::Values &values;
    const char *const begin;
    const char *const end;
    const char *p = begin;
    bool ok = true;
    size_t integers = 0, gravities = 0, texts = 0;

    void text(QString TPlanet::*)
    {
        if (!ok)
            return;
        if (*p == '\t') { // empty
            values.textStarts[texts] = uint32_t(p - begin);
            values.textSizes[texts++] = 0;
            ++p;
            return;
        }
        // The lowest byte of x ^ tabs that is zero shows in
        // (y - 0x01...) & ~y & 0x80... (higher ones may show falsely).
        const char *q = p;
        while (q < end) {
            const uint64_t y = loadLittleEndian(q) ^ 0x0909090909090909ull;
            const uint64_t hit = (y - 0x0101010101010101ull) & ~y & 0x8080808080808080ull;
            if (hit) {
                q += std::countr_zero(hit) / 8;
                break;
            }
            q += 8;
        }
        if (q > end) // no tab before the padding
            q = end;
        values.textStarts[texts] = uint32_t(p - begin);
        values.textSizes[texts++] = uint32_t(q - p);
        p = q < end ? q + 1 : end;
    }
    void integer(int32_t TPlanet::*)
    {
        if (!ok)
            return;
        // Most numbers have no sign: their path checks only the count.
        const char *q = p;
        if (*q != '-') [[likely]] {
            const uint32_t value = digits(q);
            ok = size_t(q - p) <= 9 && fieldEnd(q);
            values.integers[integers++] = int32_t(value); // an empty field reads as 0
        } else {
            const uint32_t value = digits(++q);
            ok = size_t(q - p - 2) <= 8 && fieldEnd(q); // one to nine digits
            values.integers[integers++] = int32_t(0u - value);
        }
    }
    void twoUnit(int32_t TPlanet::*)
    {
        if (!ok)
            return;
        const bool negative = *p == '-';
        const char *first = p + negative;
        const char *q = first;
        const uint32_t value = digits(q);
        const size_t count = size_t(q - first);
        ok = count <= 9 && count >= size_t(negative) && units<2>(q);
        values.integers[integers++] = count == 0 ? Unknown : int32_t(negative ? 0u - value : value);
    }
    void gravity(double TPlanet::*)
    {
        if (!ok)
            return;
        const bool negative = *p == '-';
        const char *first = p + negative;
        const char *q = first;
        uint32_t value = digits(q);
        size_t count = size_t(q - first), fractionDigits = 0;
        if (*q == '.' && count > 0) {
            const char *fraction = ++q;
            for (unsigned digit; (digit = unsigned(uint8_t(*q)) - '0') < 10; ++q)
                value = value * 10 + digit; // the digits so far times ten each
            fractionDigits = size_t(q - fraction);
            count += 1 + fractionDigits;
            ok = fractionDigits > 0;
        }
        ok = ok && count <= 9 && count >= size_t(negative) && units<1>(q);
        const double magnitude = double(value) / ExactPowersOfTen[fractionDigits < 10 ? fractionDigits : 0];
        values.gravities[gravities++] = count == 0 ? UnknownGrav : negative ? -magnitude : magnitude;
    }

    // The value of the digits from q on, q moved past them; it wraps only
    // past nine digits, which the callers refuse.
    static uint32_t digits(const char *&q)
    {
        uint32_t value = 0;
        for (unsigned digit; (digit = unsigned(uint8_t(*q)) - '0') < 10; ++q)
            value = value * 10 + digit;
        return value;
    }
    // A number ends at a tab or at the end of the line.
    bool fieldEnd(const char *q)
    {
        if (*q == '\t') [[likely]] {
            p = q + 1;
            return true;
        }
        p = q;
        return q == end;
    }
    // Units characters, then a tab.
    template <int Units> bool units(const char *q)
    {
        for (int u = 0; u < Units; ++u, ++q)
            if (q >= end || *q == '\t')
                return false;
        if (q >= end || *q != '\t')
            return false;
        p = q + 1;
        return true;
    }
};

bool readPlainDetails(const char *begin, const char *end, PendingDetails::Values &values)
{
    PlainReader reader{values, begin, end};
    walkPlanetDetails(reader);
    return reader.ok;
}

// The exact check, for a line whose numbers are not all plain.
bool detailNumbersConvert(QByteArrayView line)
{
    DetailChecker checker{line};
    walkPlanetDetails(checker);
    return checker.ok;
}

} // namespace

QByteArrayView NextField(QByteArrayView &line)
{
    return takeField(line);
}

int32_t NextIntField(QByteArrayView &line)
{
    return takeIntField(line);
}

QByteArrayView ReportLineOwner(QByteArrayView line)
{
    NextField(line); // the planet name
    return NextField(line);
}

bool SourcePlayerFromPath(const QString &path, int &player)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (dot < 0 || dot < separator)
        return false;
    int32_t number;
    if (!TryStrToInt(toCp1252(path.mid(dot + 2)), number))
        return false;
    player = number;
    return true;
}

PendingDetails::PendingDetails(Workspace &ws)
    : m_ws(ws), m_lines(ws.Planets.size()), m_kept(ws.Planets.size()),
      m_ownerPlayers(ws.Planets.size(), -1), m_texts(1024)
{
}

void PendingDetails::assignText(QString &target, QByteArrayView bytes)
{
    if (bytes.size() > qsizetype(sizeof(CachedText::bytes)) || bytes.isEmpty()) {
        korvane::assignText(target, bytes);
        return;
    }
    if (equalsCp1252(target, bytes))
        return;
    std::array<uint64_t, 2> words{};
    std::memcpy(words.data(), bytes.data(), size_t(bytes.size()));
    const uint64_t mixed = (words[0] * 0x9E3779B97F4A7C15ull) ^ (words[1] * 0xC2B2AE3D27D4EB4Full) ^ uint64_t(bytes.size());
    CachedText &cached = m_texts[size_t((mixed * 0xFF51AFD7ED558CCDull) >> 54)]; // 1024 entries
    if (cached.size != bytes.size() || cached.bytes != words) {
        cached.text = fromCp1252(bytes);
        cached.size = bytes.size();
        cached.bytes = words;
    }
    target = cached.text;
}

void PendingDetails::take(int slot, QByteArrayView details)
{
    // Read from a copy with the plain reader's padding: the view may end
    // where the report's memory does.
    const size_t size = size_t(details.size());
    if (m_padded.size() < size + PlainPadding)
        m_padded.resize(size + PlainPadding);
    char *const text = m_padded.data();
    if (size > 0)
        std::memcpy(text, details.data(), size);
    std::memset(text + size, 0, PlainPadding);

    const bool plain = readPlainDetails(text, text + size, m_values);
    if (!plain && !detailNumbersConvert(details)) {
        // Stop where reading the line at once would: every line kept so far
        // read first, then this one up to its malformed number.
        apply();
        readPlanetDetails(m_ws.Planets[size_t(slot)], details);
        return;
    }
    Kept &kept = m_lines[size_t(slot)];
    kept.text.assign(text, size);
    kept.read = plain;
    if (plain)
        kept.values = m_values;
    if (!m_kept[size_t(slot)]) {
        m_kept[size_t(slot)] = true;
        m_slots.push_back(slot);
    }
}

void PendingDetails::apply()
{
    for (const int slot : m_slots) {
        const Kept &kept = m_lines[size_t(slot)];
        TPlanet &planet = m_ws.Planets[size_t(slot)];
        if (kept.read) {
            KeptReader reader{planet, kept, *this};
            walkPlanetDetails(reader);
        } else {
            QByteArrayView line(kept.text.data(), qsizetype(kept.text.size()));
            readPlanetDetails(planet, line);
        }
        m_kept[size_t(slot)] = false;
    }
    m_slots.clear();
}

bool PendingDetails::readAll(const std::function<bool()> &read)
{
    bool ok = false;
    try {
        ok = read();
    } catch (...) {
        apply();
        throw;
    }
    apply();
    return ok;
}

bool ReadPlanetReport(Workspace &ws, const QString &path, Reporter &reporter)
{
    PendingDetails details(ws);
    return details.readAll([&] { return ReadPlanetReport(ws, path, reporter, details); });
}

bool ReadPlanetReport(Workspace &ws, const QString &path, Reporter &reporter, PendingDetails &details)
{
    reporter.progressText(QStringLiteral("Reading: ") + path);

    int source = 0;
    if (!SourcePlayerFromPath(path, source) || source < 1 || source > MaxPlayers) {
        reporter.information(QStringLiteral("Unable to extract source player from extension of \"") + path + LineBreak
                             + QStringLiteral("\". Assuming current player as source of this .pXX."));
        source = ws.curPlayer;
    }

    const QByteArray data = readWholeFile(ws.resolvePath(path));
    const std::vector<QByteArrayView> lines = splitLines(data);
    if (lines.empty() || !lines[0].startsWith("Planet")) {
        reporter.information(QStringLiteral("Error reading planet information file: ") + path + LineBreak + LineBreak
                             + QStringLiteral("Illegal file format."));
        return false;
    }
    reporter.progressMaximum(int(std::min<size_t>(lines.size() - 1, INT_MAX)));

    // Owner names as the report files write them, to compare bytes directly,
    // and by their last byte the players whose name may match (bit n for
    // player n), so that a line compares one or two names, lowest first.
    std::array<QByteArray, MaxPlayers + 1> ownerBytes;
    std::array<uint32_t, 256> playersByLastByte{};
    for (int n = 1; n <= MaxPlayers; ++n)
        if (toCp1252(ws.Players[n].Name, ownerBytes[n]) && !ownerBytes[n].isEmpty())
            playersByLastByte[uint8_t(ownerBytes[n].back())] |= 1u << n;
    const bool sourceKnown = source >= 0 && source <= MaxPlayers;
    const QString &sourceName = sourceKnown ? ws.Players[source].Name : FreeSlotName;

    // Whether a planet's stored owner is the source player, without
    // comparing texts where that owner still shares its string with the
    // owner name a line of a report stored (player 0 for unoccupied).
    std::array<const QString *, MaxPlayers + 1> ownerNames;
    std::array<bool, MaxPlayers + 1> ownerIsSource;
    for (int n = 0; n <= MaxPlayers; ++n) {
        ownerNames[n] = n == 0 ? &UnoccupiedName : &ws.Players[n].Name;
        ownerIsSource[n] = sourceKnown && sameText(*ownerNames[n], sourceName);
    }
    std::vector<int8_t> &ownerPlayers = details.ownerPlayers();
    const auto storedOwnerIsSource = [&](const TPlanet &p, int slot) {
        const int n = ownerPlayers[size_t(slot)];
        if (n >= 0 && p.Owner.constData() == ownerNames[n]->constData() && p.Owner.size() == ownerNames[n]->size())
            return ownerIsSource[n];
        return sourceKnown && sameText(p.Owner, sourceName);
    };

    // The planet of a line is looked for first where the same line of the
    // report before found it, then after the planet of the line before.
    const PlanetNameIndex &names = ws.planetNames();
    std::vector<int> &lineSlots = details.lineSlots();
    if (lineSlots.size() < lines.size())
        lineSlots.resize(lines.size(), 0);
    int previousSlot = 0;

    for (size_t i = 1; i < lines.size(); ++i) {
        QByteArrayView line = lines[i];
        const QByteArrayView name = takeField(line);
        const QByteArrayView ownerField = takeField(line);

        int owner = 0;
        if (!ownerField.isEmpty()) {
            owner = -1;
            for (uint32_t players = playersByLastByte[uint8_t(ownerField.back())]; players && owner < 0;
                 players &= players - 1) {
                const int n = std::countr_zero(players);
                if (sameBytes(ownerBytes[n], ownerField))
                    owner = n;
            }
            if (owner < 0) {
                reporter.error(QStringLiteral("Owner of planet ") + fromCp1252(name) + QStringLiteral(" unknown: \"")
                               + fromCp1252(ownerField) + QStringLiteral("\".") + LineBreak
                               + QStringLiteral("After adding new .pXX files to the list of planetary information files, "
                                                "always adjust the settings in the Edit|Player data dialog!"));
                return false;
            }
        }

        const QByteArrayView starbase = takeField(line);
        const int32_t age = takeIntField(line);
        const int32_t population = takeIntField(line);
        const QByteArrayView value = takeField(line);

        int slot = lineSlots[i];
        if (!names.foundAt(name, slot)) {
            slot = previousSlot + 1;
            if (!names.foundAt(name, slot))
                slot = ws.FindPlanetCp1252(name);
        }
        if (slot < 0) {
            reporter.error(QStringLiteral("This should not have happened: Planet \"") + fromCp1252(name)
                           + QStringLiteral("\" not found!"));
            return false;
        }
        lineSlots[i] = slot;
        previousSlot = slot;

        TPlanet &p = ws.Planets[slot];
        // A younger report wins; at equal or greater age only the planet's
        // own owner (as last stored) may replace the data.
        if (age < p.Age || storedOwnerIsSource(p, slot)) {
            p.HasReport = true;
            details.assignText(p.Name, name);
            p.Owner = *ownerNames[owner];
            ownerPlayers[size_t(slot)] = int8_t(owner);
            p.Age = age;
            p.Source = source;
            if (value.isEmpty())
                p.SValue = QStringLiteral("???");
            else
                details.assignText(p.SValue, value);
            p.Population = population;
            details.assignText(p.Starbase, starbase);
            details.take(slot, line);
        }
        reporter.progressStep();
    }
    return true;
}

} // namespace korvane
