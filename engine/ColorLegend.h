#pragma once

#include "Tables.h"

#include <QString>
#include <QVector>

namespace korvane {

// What the cell colours of a result mean, in the words of the help page's
// colour table: the legend window, the HTML templates and the help page
// all say the same, and a test holds them to it.
struct LegendEntry {
    TCellColor colors; // as the grid draws such a cell
    QString sample;    // a cell text shown in those colours
    QString meaning;
};

struct LegendGroup {
    QString title; // which columns the group's colours appear in
    QVector<LegendEntry> entries;
};

// The current race's colours, then a compared race's.
const QVector<LegendGroup> &ColorLegend();

} // namespace korvane
