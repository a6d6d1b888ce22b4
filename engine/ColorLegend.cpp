#include "ColorLegend.h"

#include "CellColors.h"

namespace korvane {

const QVector<LegendGroup> &ColorLegend()
{
    // The colours are those of the classes the rules of CellColors give (an
    // unknown distance looks as one out of reach); the samples are sums such
    // a cell might show.
    static const QVector<LegendGroup> legend = {
        {QStringLiteral("Your race: Grav, Temp, Rad and All, now and original (/O)"),
         {
             {ColorOfClass(CellClass::Inside), QStringLiteral("12"), QStringLiteral("inside your race's range")},
             {ColorOfClass(CellClass::Terraformable), QStringLiteral("18"),
              QStringLiteral("reachable with your race's terraforming")},
             {ColorOfClass(CellClass::Near), QStringLiteral("25"),
              QStringLiteral("beyond your terraforming, but not far (within 15 clicks past the range, 30 with "
                             "Total Terraforming)")},
             {ColorOfClass(CellClass::Out), QStringLiteral("40"), QStringLiteral("out of reach, or unknown")},
         }},
        {QStringLiteral("A rival race: its All (n) and All/O (n) columns"),
         {
             {ColorOfClass(CellClass::RivalBetter), QStringLiteral("9"),
              QStringLiteral("the rival fares better there than you")},
             {ColorOfClass(CellClass::RivalEqual), QStringLiteral("18"), QStringLiteral("the rival fares equally well")},
             {ColorOfClass(CellClass::RivalWorse), QStringLiteral("31"), QStringLiteral("the rival fares worse")},
         }},
    };
    return legend;
}

} // namespace korvane
