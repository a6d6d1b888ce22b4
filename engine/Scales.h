#pragma once

#include "Tables.h"

#include <cstdint>

namespace korvane {

// The three habitability scales run over clicks 0..100. Temperature click c
// is 4c - 200 degrees C, radiation click c is c mR, gravity follows the
// game's non-linear scale from 0.12 g to 8.00 g.

// Gravity at a click of the ascending scale (clicks 0..80) and of the
// descending scale (clicks 20..100). Clicks outside a scale are clamped.
double AscendingGravity(int click);
double DescendingGravity(int click);

int GravToClicks(double g);
int64_t TempToClicks(int64_t t);
int64_t RadToClicks(int64_t r);

// Recomputes Low and High of the three ranges from Left and Width.
void UpdateHabRange(TPlayer &player);

// Centre of a range in clicks: Left + Width / 2.
int64_t RangeCentre(const THabRange &range);

} // namespace korvane
