#pragma once

#include "Tables.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace korvane {

// The colour of one distance cell of the current race: green inside the
// range, yellow within terraforming reach, red within the limit beyond it,
// black beyond (and for every unknown distance).
TCellColor ClassifyHabCell(const TPlanet &planet, const TPlayer &race, int64_t d, int64_t h, int64_t t);

// "All" cells take the worst of their three components.
TCellColor WorstOfThree(TColor b1, TColor b2, TColor b3);

// A compared race's sum against the current race's: silver where it fares
// better, yellow where equal, gray where worse.
TCellColor CompareRaceCell(int64_t cur, int64_t oth);

// "#RRGGBB" of a $00BBGGRR colour, as text and appended to bytes.
QString ColorToCss(TColor color);
void AppendColorHex(QByteArray &out, TColor color);

} // namespace korvane
