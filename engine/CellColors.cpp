#include "CellColors.h"

namespace korvane {

TCellColor ClassifyHabCell(const TPlanet &planet, const TPlayer &race, int64_t d, int64_t h, int64_t t)
{
    const int64_t limit = race.TT ? 30 : 15;
    TCellColor c{Colors::White, Colors::Green};
    if (!race.ClaimAdjuster && h < d && d <= h + t)
        c = {Colors::Black, Colors::Yellow};
    // A Claim Adjuster cannot terraform its own planets beyond the range.
    const int64_t e = (race.ClaimAdjuster && planet.Owner == race.Name) ? h : h + t;
    if (e < d && d <= h + limit)
        c.BColor = Colors::Red;
    if (d > h + limit)
        c = {Colors::White, Colors::Black};
    return c;
}

TCellColor WorstOfThree(TColor b1, TColor b2, TColor b3)
{
    auto any = [&](TColor c) { return b1 == c || b2 == c || b3 == c; };
    TCellColor c{Colors::White, Colors::Green};
    if (any(Colors::Yellow))
        c = {Colors::Black, Colors::Yellow};
    if (any(Colors::Red))
        c = {Colors::White, Colors::Red};
    if (any(Colors::Black))
        c = {Colors::White, Colors::Black};
    return c;
}

TCellColor CompareRaceCell(int64_t cur, int64_t oth)
{
    if (oth < cur)
        return {Colors::White, Colors::Silver};
    if (oth == cur)
        return {Colors::Black, Colors::Yellow};
    return {Colors::White, Colors::Gray};
}

void AppendColorHex(QByteArray &out, TColor color)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    const uint32_t c = uint32_t(color);
    char text[7] = {'#'};
    for (int i = 0; i < 3; ++i) { // red, green, blue: from the low byte up
        const uint32_t byte = (c >> (8 * i)) & 0xFF;
        text[1 + 2 * i] = Hex[byte >> 4];
        text[2 + 2 * i] = Hex[byte & 0xF];
    }
    out.append(text, sizeof text);
}

QString ColorToCss(TColor color)
{
    QByteArray out;
    AppendColorHex(out, color);
    return QString::fromLatin1(out);
}

} // namespace korvane
