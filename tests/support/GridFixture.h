#pragma once

// Small result grids built in code for the tests of sorting, filters and
// column settings.

#include "RecordingReporter.h"

#include "ResultGrid.h"
#include "ResultRows.h"
#include "SortFilter.h"

#include <QStringList>

namespace gridtest {

using namespace korvane;

using korvane::testing::RecordingReporter;

// One planet row; the columns a test does not care about are blank.
struct Planet {
    QString name;
    QString owner = UnoccupiedName;
    QString grav = QStringLiteral("1");
    QString svalue = QStringLiteral("0%");
};

inline QStringList fixedHeaders()
{
    return {QStringLiteral("Planet Name"), QStringLiteral("Owner      "), QStringLiteral("Grav"),
            QStringLiteral("Temp"),        QStringLiteral("Rad "),        QStringLiteral("Grav/O"),
            QStringLiteral("Temp/O"),      QStringLiteral("Rad/O"),       QStringLiteral("Source"),
            QStringLiteral("Age"),         QStringLiteral("S. Value"),    QStringLiteral("Population"),
            QStringLiteral("Distance"),    QStringLiteral(" HW "),        QStringLiteral("All (1)"),
            QStringLiteral("All/O (1)")};
}

// Rows in slot order: the first planet is slot 1. Its grid lives as long
// as a copy of it does.
inline testing::ResultRows gridOf(const QList<Planet> &planets)
{
    testing::ResultRows grid(fixedHeaders());
    int slot = 0;
    for (const Planet &p : planets) {
        QStringList cells(FixedColumnCount);
        cells[colName] = p.name;
        cells[colOwner] = p.owner;
        cells[colGrav] = p.grav;
        cells[colSValue] = p.svalue;
        grid.add(++slot, cells);
    }
    return grid;
}

inline QStringList namesOf(const ResultGrid &grid)
{
    QStringList names;
    for (int r = 1; r < grid.rowCount(); ++r)
        names << grid.cell(colName, r);
    return names;
}

inline void setPlayer(PlayerSlots &players, int slot, const QString &name, int relation)
{
    players[size_t(slot)].Name = name;
    players[size_t(slot)].Relation = relation;
}

} // namespace gridtest
