#include "Scales.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace korvane {

namespace {

// The game's gravity values in hundredths of a g. The two tables agree on
// clicks 20..80 except at click 43.
constexpr std::array<int, 81> AscendingTable = {
    12,  12,  13,  13,  14,  14,  15,  15,  16,  17,  //  0
    17,  18,  19,  20,  21,  22,  24,  25,  27,  29,  // 10
    31,  33,  36,  40,  44,  50,  51,  52,  53,  54,  // 20
    55,  56,  58,  59,  60,  62,  64,  65,  67,  69,  // 30
    71,  73,  75,  78,  80,  83,  86,  89,  92,  96,  // 40
    100, 104, 108, 112, 116, 120, 124, 128, 132, 136, // 50
    140, 144, 148, 152, 156, 160, 164, 168, 172, 176, // 60
    180, 184, 188, 192, 196, 200, 224, 248, 272, 296, // 70
    320,                                              // 80
};

int descendingHundredths(int click)
{
    return click == 43 ? 77 : (click <= 80 ? AscendingTable[click] : 320 + (click - 80) * 24);
}

// The scale is held as steps of 0.01 g multiples and the value at a click is
// accumulated step by step in double precision, exactly as the game does;
// the last bits decide the click of a gravity equal to a table value.
struct GravityScale {
    std::array<double, 101> ascending{};  // clicks 0..80 used
    std::array<double, 101> descending{}; // clicks 20..100 used
    GravityScale()
    {
        double g = 0.12;
        ascending[0] = g;
        for (int c = 1; c <= 80; ++c) {
            g = g + (AscendingTable[c] - AscendingTable[c - 1]) / 100.0;
            ascending[c] = g;
        }
        g = 8.00;
        descending[100] = g;
        for (int c = 99; c >= 20; --c) {
            g = g - (descendingHundredths(c + 1) - descendingHundredths(c)) / 100.0;
            descending[c] = g;
        }
    }
};

const GravityScale &scale()
{
    static const GravityScale s;
    return s;
}

} // namespace

double AscendingGravity(int click) { return scale().ascending[std::clamp(click, 0, 80)]; }

double DescendingGravity(int click) { return scale().descending[std::clamp(click, 20, 100)]; }

int GravToClicks(double g)
{
    // Both scales rise with the click, so the walks of the game's rule are
    // binary searches: up the ascending scale to the first click at or
    // above g (at most click 80), then down the descending one from click
    // 100 to the first click at or below g (at least click 20).
    const auto &s = scale();
    const double *asc = s.ascending.data();
    const int c = int(std::lower_bound(asc, asc + 80, g) - asc);
    if (c < 80 || asc[80] >= g)
        return c;
    const double *desc = s.descending.data();
    const int d = int(std::upper_bound(desc + 20, desc + 101, g) - desc) - 1;
    return std::max(d, 20);
}

int64_t TempToClicks(int64_t t) { return std::llabs(t + 200) / 4; }

int64_t RadToClicks(int64_t r) { return std::llabs(r); }

int64_t RangeCentre(const THabRange &range) { return int64_t(range.Left) + range.Width / 2; }

void UpdateHabRange(TPlayer &player)
{
    THabRange &g = player.Grav;
    g.Low = g.Left > 80 ? DescendingGravity(g.Left) : AscendingGravity(g.Left);
    const int64_t right = int64_t(g.Left) + g.Width;
    if (g.Width == 0 || right >= 100)
        g.High = 8.00;
    else
        g.High = right < 20 ? AscendingGravity(int(right)) : DescendingGravity(int(right));

    THabRange &t = player.Temp;
    t.Low = double(t.Left) * 4 - 200;
    t.High = double(t.Width) * 4 + t.Low;

    THabRange &r = player.Rad;
    r.Low = r.Left;
    r.High = double(r.Left) + r.Width;
}

} // namespace korvane
