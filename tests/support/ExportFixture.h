#pragma once

// A small result grid for the export tests: the current race in slot 1 and
// one compared race (slot 2), so 18 columns; planets in slots 5, 7, 9, ...

#include "ResultGrid.h"
#include "ResultRows.h"
#include "Tables.h"
#include "Workspace.h"

#include <QStringList>

namespace korvane::testing {

struct ExportFixture {
    Workspace ws;
    ColumnLayout layout{14, 16, 18};
    testing::ResultRows result{headers(), layout};
    const ResultGrid &grid = result.grid;

    // The result row of a planet slot, to change its texts or colours.
    SniffResult::Row &row(int slot) { return result.row(slot); }

    static QStringList headers()
    {
        return {"Planet Name", "Owner      ", "Grav", "Temp", "Rad ",    "Grav/O",  "Temp/O",     "Rad/O",      "Source",
                "Age",         "S. Value",    "Population", "Distance", " HW ", "All (1)", "All (2)", "All/O (1)", "All/O (2)"};
    }

    // dataRows rows; the first two are the named ones below, the rest plain.
    explicit ExportFixture(int dataRows = 2)
    {
        for (int i = 0; i < dataRows; ++i) {
            const int slot = 5 + 2 * i;
            QStringList cells;
            if (i == 0)
                cells = {"Alpha", "Humanoids", "12", "+++", "???", "3", "4", "5", "1",
                         "0",     "45%",       "1,234", "12.50", "Yes", "12", "10", "9", "11"};
            else if (i == 1)
                cells = {"Beta & <Gamma>", "<Unoccupied>", "7", "8", "\"9\"", "+++", "+++", "+++", "2",
                         "3",              "???",          "0", "???", "No", "???", "0", "0", "???"};
            else
                cells = {QStringLiteral("Planet %1").arg(i), "Rabbitoids", QString::number(i), "1", "2", "3",
                         "4", "5", "2", "1", "10", "100", "3.00", "No", "3", "4", "5", "6"};
            SniffResult::Row &row = result.add(slot, cells);
            TPlanet &p = ws.Planets[slot];
            p.Name = cells[0];
            p.HasReport = true;
            for (int c = 0; c < ColorColumns; ++c)
                row.colors[c] = {TColor(0x010203 * (c + 1)), TColor(0xFFFFFF - 0x030201 * (c + i))};
        }
        if (dataRows > 0)
            row(5).colors[colGrav] = {Colors::White, Colors::Green};
    }
};

} // namespace korvane::testing
