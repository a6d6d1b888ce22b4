#pragma once

#include "Tables.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <iterator>

namespace korvane {

// The colours of a cell of the given class; black on white for None. Every
// colour rule below picks a class and takes its colours from here.
inline TCellColor ColorOfClass(CellClass cls)
{
    // By CellClass, in its order.
    static constexpr TCellColor ByClass[] = {
        {}, // None
        {Colors::White, Colors::Green}, // Inside
        {Colors::Black, Colors::Yellow}, // Terraformable
        {Colors::White, Colors::Red}, // Near
        {Colors::White, Colors::Black}, // Out
        {Colors::White, Colors::Black}, // Unknown
        {Colors::White, Colors::Silver}, // RivalBetter
        {Colors::Black, Colors::Yellow}, // RivalEqual
        {Colors::White, Colors::Gray}, // RivalWorse
    };
    static_assert(std::size(ByClass) == size_t(CellClass::RivalWorse) + 1);
    return ByClass[size_t(cls)];
}

// The word scripts read for a class ("inside", "rival-better", ...); empty
// for None.
QByteArray CellClassWord(CellClass cls);

// One distance cell of the current race: inside the range, within
// terraforming reach, within the limit beyond it, beyond (or unknown).
CellClass ClassifyHab(const TPlanet &planet, const TPlayer &race, int64_t d, int64_t h, int64_t t);
// Its colours: green, yellow, red, black.
TCellColor ClassifyHabCell(const TPlanet &planet, const TPlayer &race, int64_t d, int64_t h, int64_t t);

// "All" cells take the worst of their three components: a known distance
// beyond the limit is worse than an unknown one, both are worse than the rest.
CellClass WorstClass(CellClass a, CellClass b, CellClass c);
// The same by the background colours of the three cells.
TCellColor WorstOfThree(TColor b1, TColor b2, TColor b3);

// A compared race's sum against the current race's: better, equal or worse
// (silver, yellow, gray).
inline CellClass CompareRace(int64_t cur, int64_t oth)
{
    if (oth < cur)
        return CellClass::RivalBetter;
    if (oth == cur)
        return CellClass::RivalEqual;
    return CellClass::RivalWorse;
}
TCellColor CompareRaceCell(int64_t cur, int64_t oth);

// "#RRGGBB" of a $00BBGGRR colour, as text and appended to bytes.
QString ColorToCss(TColor color);
void AppendColorHex(QByteArray &out, TColor color);

} // namespace korvane
