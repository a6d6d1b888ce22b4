/*
 * Turns distance sums into cell classes, and classes into the words scripts read and the colours
 * the grid draws. ClassifyHab judges one component of the current race, WorstClass and
 * WorstOfThree merge three components into an "All" cell, and CompareRace rates a rival's sum.
 * Colours always come from ColorOfClass, so a class and its colours cannot disagree.
 * AppendColorHex and ColorToCss turn a colour into CSS text.
 */
#include "CellColors.h"

namespace korvane {

QByteArray CellClassWord(CellClass cls)
{
    switch (cls) {
    case CellClass::None:
        break;
    case CellClass::Inside:
        return QByteArrayLiteral("inside");
    case CellClass::Terraformable:
        return QByteArrayLiteral("terraformable");
    case CellClass::Near:
        return QByteArrayLiteral("near");
    case CellClass::Out:
        return QByteArrayLiteral("out");
    case CellClass::Unknown:
        return QByteArrayLiteral("unknown");
    case CellClass::RivalBetter:
        return QByteArrayLiteral("rival-better");
    case CellClass::RivalEqual:
        return QByteArrayLiteral("rival-equal");
    case CellClass::RivalWorse:
        return QByteArrayLiteral("rival-worse");
    }
    return QByteArray();
}

CellClass ClassifyHab(const TPlanet &planet, const TPlayer &race, int64_t d, int64_t h, int64_t t)
{
    // The tests run in turn, each later one overriding the earlier.
    const int64_t limit = race.TT ? 30 : 15;
    // Example, a race without TT or Claim Adjuster, h 10, t 5, so the limit is 15: d 8 stays
    // Inside; d 12 is Terraformable; d 20 is past e (15) and within 25, so Near; d 30 is Out, or
    // Unknown if it is at or above Unknown.
    CellClass c = CellClass::Inside;
    if (!race.ClaimAdjuster && h < d && d <= h + t)
        c = CellClass::Terraformable;
    // A Claim Adjuster cannot terraform its own planets beyond the range.
    const int64_t e = (race.ClaimAdjuster && planet.Owner == race.Name) ? h : h + t;
    if (e < d && d <= h + limit)
        c = CellClass::Near;
    if (d > h + limit)
        c = d >= Unknown ? CellClass::Unknown : CellClass::Out;
    return c;
}

TCellColor ClassifyHabCell(const TPlanet &planet, const TPlayer &race, int64_t d, int64_t h, int64_t t)
{
    return ColorOfClass(ClassifyHab(planet, race, d, h, t));
}

namespace {

// How bad a component class is for its "All" cell.
int badness(CellClass cls)
{
    switch (cls) {
    case CellClass::Terraformable:
        return 1;
    case CellClass::Near:
        return 2;
    case CellClass::Unknown:
        return 3;
    case CellClass::Out:
        return 4;
    default:
        return 0;
    }
}

// Black maps to Out, so an Unknown component, drawn black, counts as Out here.
CellClass classOfBackground(TColor b)
{
    switch (b) {
    case Colors::Yellow:
        return CellClass::Terraformable;
    case Colors::Red:
        return CellClass::Near;
    case Colors::Black:
        return CellClass::Out;
    default:
        return CellClass::Inside;
    }
}

} // namespace

CellClass WorstClass(CellClass a, CellClass b, CellClass c)
{
    CellClass worst = CellClass::Inside;
    // Only a strictly worse class replaces the current one, so on a tie the earlier argument wins.
    for (CellClass cls : {a, b, c})
        if (badness(cls) > badness(worst))
            worst = cls;
    return worst;
}

TCellColor WorstOfThree(TColor b1, TColor b2, TColor b3)
{
    return ColorOfClass(WorstClass(classOfBackground(b1), classOfBackground(b2), classOfBackground(b3)));
}

TCellColor CompareRaceCell(int64_t cur, int64_t oth) { return ColorOfClass(CompareRace(cur, oth)); }

void AppendColorHex(QByteArray &out, TColor color)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    const uint32_t c = uint32_t(color);
    // Seven bytes with no terminator; sizeof text appends exactly "#RRGGBB".
    char text[7] = {'#'};
    // Red sits in the low byte, so 0x00336699 gives "#996633".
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
