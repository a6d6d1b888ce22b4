#include "ColorLegend.h"

namespace korvane {

const QVector<LegendGroup> &ColorLegend()
{
    // The colours are the ones the rules of CellColors give; the samples are
    // sums such a cell might show.
    static const QVector<LegendGroup> legend = {
        {QStringLiteral("Your race: Grav, Temp, Rad and All, now and original (/O)"),
         {
             {{Colors::White, Colors::Green}, QStringLiteral("12"), QStringLiteral("inside your race's range")},
             {{Colors::Black, Colors::Yellow}, QStringLiteral("18"),
              QStringLiteral("reachable with your race's terraforming")},
             {{Colors::White, Colors::Red}, QStringLiteral("25"),
              QStringLiteral("beyond your terraforming, but not far (within 15 clicks past the range, 30 with "
                             "Total Terraforming)")},
             {{Colors::White, Colors::Black}, QStringLiteral("40"), QStringLiteral("out of reach, or unknown")},
         }},
        {QStringLiteral("A rival race: its All (n) and All/O (n) columns"),
         {
             {{Colors::White, Colors::Silver}, QStringLiteral("9"),
              QStringLiteral("the rival fares better there than you")},
             {{Colors::Black, Colors::Yellow}, QStringLiteral("18"), QStringLiteral("the rival fares equally well")},
             {{Colors::White, Colors::Gray}, QStringLiteral("31"), QStringLiteral("the rival fares worse")},
         }},
    };
    return legend;
}

} // namespace korvane
