/*
 * Turns planets and races into the numbers and texts of a result row. It converts habitat values
 * to clicks, measures distances from race centres, subtracts terraforming, tests for homeworlds
 * and reads planet values back from their texts. It also formats distances, populations and large
 * integers. The thousands separator is process-wide state: it comes from the system locale on
 * first use and can be replaced by setThousandsSeparator.
 */
#include "Values.h"

#include "Scales.h"
#include "Text.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace korvane {

namespace {

QString &thousandsSeparator()
{
    // Set once on first call, from the system locale's group separator or "," when the locale
    // gives none. It is returned by reference so that setThousandsSeparator can overwrite it.
    static QString separator = [] {
        const QString s = QLocale::system().groupSeparator();
        return s.isEmpty() ? QStringLiteral(",") : s;
    }();
    return separator;
}

} // namespace

PlanetClicks ClicksOf(const TPlanet &p)
{
    // Only known fields are converted; an unknown field keeps whatever PlanetClicks holds by
    // default.
    PlanetClicks c;
    if (p.Grav != UnknownGrav)
        c.grav = GravToClicks(p.Grav);
    if (p.GravOrig != UnknownGrav)
        c.gravOrig = GravToClicks(p.GravOrig);
    if (p.Temp != Unknown)
        c.temp = TempToClicks(p.Temp);
    if (p.TempOrig != Unknown)
        c.tempOrig = TempToClicks(p.TempOrig);
    if (p.Rad != Unknown)
        c.rad = RadToClicks(p.Rad);
    if (p.RadOrig != Unknown)
        c.radOrig = RadToClicks(p.RadOrig);
    return c;
}

PlanetValues ComputeValues(const TPlanet &p, const TPlayer &race) { return ComputeValues(ClicksOf(p), race); }

RaceCentres CentresOf(const TPlayer &race)
{
    auto dimension = [](const THabRange &range) {
        // An immune dimension gets centre 0 and carries the immune flag.
        return RaceCentres::Dimension{range.Immune ? 0 : RangeCentre(range), range.Immune};
    };
    return {dimension(race.Grav), dimension(race.Temp), dimension(race.Rad)};
}

PlanetValues ComputeValues(const PlanetClicks &c, const TPlayer &race) { return ComputeValues(c, CentresOf(race)); }

int64_t DistanceSumAfterTerraforming(const PlanetValues &v, const TPlayer *race)
{
    const int64_t sum = DistanceSum(v.GravDist, v.TempDist, v.RadDist);
    // A Claim Adjuster race gains nothing from terraforming others' worlds.
    if (sum == Unknown || !race || race->ClaimAdjuster)
        return sum;
    // Each distance loses the race's terraforming but never drops below 0. For example, distances
    // 10, 5 and 0 with terraforming 3 each give 7 + 2 + 0 = 9.
    auto left = [](int64_t dist, int32_t terraform) { return std::max<int64_t>(0, dist - terraform); };
    return left(v.GravDist, race->Grav.Terraform) + left(v.TempDist, race->Temp.Terraform)
        + left(v.RadDist, race->Rad.Terraform);
}

// Made by the compiler: no work at start.
constexpr std::array<SmallNumberText, SmallNumberCount> SmallNumberTexts = [] {
    std::array<SmallNumberText, SmallNumberCount> texts{};
    for (int i = 0; i < SmallNumberCount; ++i) {
        SmallNumberText &text = texts[size_t(i)];
        // Leading zeros are skipped. For example, 205 skips the thousands, then emits 2, 0 and 5
        // to give "205", while 7 gives just "7".
        for (int unit : {1000, 100, 10})
            if (i >= unit)
                text.digits[text.size++] = char16_t(u'0' + i / unit % 10);
        text.digits[text.size++] = char16_t(u'0' + i % 10);
    }
    return texts;
}();

QString LargeNumberText(int64_t value)
{
    // 24 bytes hold any int64 in decimal, sign included.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return QString::fromLatin1(text, end - text);
}

QString DistTextF(double value, ZeroText zero)
{
    if (value == UnknownGrav)
        return QStringLiteral("???");
    if (value == 0)
        return zero == ZeroText::Plus ? QStringLiteral("+++") : QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

double PlanetDistance(const TPlanet &planet, double x, double y)
{
    const double dx = double(planet.X) - x;
    const double dy = double(planet.Y) - y;
    return std::sqrt(dx * dx + dy * dy);
}

bool IsHomeworld(const Workspace &ws, int slot) { return IsHomeworldOf(ws, ws.FindPlayer(ws.Planets[slot].Owner), slot); }

bool IsHomeworldOf(const Workspace &ws, int ownerSlot, int slot)
{
    // Rejects -1 (no player found) and any out-of-range slot before indexing Players; slot 0 is
    // still looked up.
    return ownerSlot >= 0 && ownerSlot <= MaxPlayers && ws.Players[size_t(ownerSlot)].HWId == slot;
}

int OwnerSlot(const Workspace &ws, const QString &owner) { return OwnerSlot(ws.FindPlayer(owner), owner); }

namespace {

// TryStrToInt of a text's Latin-1 form (other characters become '?', which
// no integer contains) less the character at skip (-1: none), without a
// copy on the heap for short texts.
bool readInteger(QStringView text, qsizetype skip, int32_t &value)
{
    // Most values are a few digits, perhaps after a minus: read at once.
    if (skip < 0 && !text.isEmpty() && text.size() <= 10) {
        // Fast path: at most 9 digits, so n cannot overflow, and only '-' is accepted as a sign;
        // "-42" gives -42. A lone "-", a '+', blanks or a tenth digit fall through to TryStrToInt.
        const qsizetype first = text[0] == QLatin1Char('-') ? 1 : 0;
        int64_t n = 0;
        qsizetype i = first;
        for (; i < text.size() && i - first < 9 && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
            n = n * 10 + (text[i].unicode() - u'0');
        if (i == text.size() && i > first) {
            value = int32_t(first ? -n : n);
            return true;
        }
    }
    char bytes[64];
    // Texts longer than the 64-byte buffer are copied to the heap, with the skipped character
    // removed.
    if (text.size() > qsizetype(sizeof bytes)) {
        QString copy = text.toString();
        if (skip >= 0)
            copy.remove(skip, 1);
        return TryStrToInt(copy.toLatin1(), value);
    }
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == skip)
            continue;
        const char16_t c = text[i].unicode();
        bytes[n++] = c > 0xFF ? '?' : char(c);
    }
    return TryStrToInt(QByteArrayView(bytes, n), value);
}

} // namespace

int32_t PlanetValueNumber(const QString &text)
{
    int32_t value = 0;
    // Drops the final character, so "87%" reads as 87. An empty text chops nothing, fails to parse
    // and gives Unknown.
    return readInteger(QStringView(text).chopped(std::min<qsizetype>(1, text.size())), -1, value) ? value : Unknown;
}

int32_t PlanetValueAfterTerraformingNumber(const QString &text)
{
    int32_t value = 0;
    // Removes the first '%' wherever it is, so "-15%" gives -15. When there is none, indexOf
    // returns -1 and nothing is skipped.
    return readInteger(text, text.indexOf(QLatin1Char('%')), value) ? value : Unknown;
}

QString HomeworldDistanceText(const Workspace &ws, const TPlanet &planet)
{
    const TPlayer *race = ws.currentRace();
    if (!race || !ws.isUniverseSlot(race->HWId))
        return QStringLiteral("???");
    const TPlanet &home = ws.Planets[race->HWId];
    return FixedTwoDecimals(PlanetDistance(home, planet.X, planet.Y));
}

QString FixedTwoDecimals(double value)
{
    // Distances are small and positive: the hundredths as an integer give the
    // digits at once, unless the value lies too near a half to round safely
    // (below 10^6 the product errs by less than 10^-8).
    if (!std::signbit(value) && value < 1e6) {
        const double hundredths = value * 100;
        const double whole = std::floor(hundredths);
        if (std::abs(hundredths - whole - 0.5) > 1e-6) {
            // Rounds the hundredths to nearest. For example, 3.14159 gives 314.159, so n = 314 and
            // the text is "3.14"; 2.678 gives 267.8, so n = 268 and the text is "2.68".
            const int64_t n = int64_t(whole) + (hundredths - whole > 0.5 ? 1 : 0);
            char text[16];
            // value < 1e6 keeps n / 100 at 7 digits at most, which fits the 8-byte limit.
            char *end = std::to_chars(text, text + 8, n / 100).ptr;
            *end++ = '.';
            *end++ = char('0' + n % 100 / 10);
            *end++ = char('0' + n % 10);
            return QString::fromLatin1(text, end - text);
        }
    }
    // Exact halves (odd multiples of 1/8) Qt rounds away from zero where
    // to_chars rounds to even; they keep Qt's form.
    const double eighths = value * 8;
    // True for odd multiples of 1/8: 0.125 gives eighths 1 but value * 4 = 0.5.
    const bool exactHalf = std::floor(eighths) == eighths && std::floor(value * 4) != value * 4;
    char text[48];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    if (exactHalf || error != std::errc() || !std::isfinite(value))
        return QString::asprintf("%.2f", value);
    return QString::fromLatin1(text, end - text);
}

QString PopulationText(int64_t population)
{
    // Digits, then the separator before every group of three from the right.
    const uint64_t magnitude = population < 0 ? 0 - uint64_t(population) : uint64_t(population);
    char digits[24];
    const qsizetype n = std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits;
    const QString &sep = thousandsSeparator();
    // One separator per full group of three after the first digit: 7 digits give 2, as in
    // "1,234,567".
    const qsizetype separators = (n - 1) / 3;
    // The exact length is computed up front, so the digits are written in place without growing
    // the string.
    QString text(qsizetype(population < 0) + n + separators * sep.size(), Qt::Uninitialized);
    QChar *at = text.data();
    if (population < 0)
        *at++ = QLatin1Char('-');
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes before digit i whenever the digits left, n - i, are a multiple of 3.
        // For 7 digits that is at i = 1 and i = 4.
        if (i && (n - i) % 3 == 0) {
            std::copy(sep.cbegin(), sep.cend(), at);
            at += sep.size();
        }
        *at++ = QLatin1Char(digits[i]);
    }
    return text;
}

void setThousandsSeparator(const QString &separator)
{
    // An empty separator restores ",".
    thousandsSeparator() = separator.isEmpty() ? QStringLiteral(",") : separator;
}

} // namespace korvane
