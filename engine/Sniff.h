#pragma once

#include "Reporter.h"
#include "Tables.h"
#include "Workspace.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace korvane {

// The result grid of a sniff run: the header row and one row per reported
// planet in slot order. The colours of a row are its planet's CellColors.
struct SniffResult {
    struct Row {
        int slot = 0;
        QStringList cells;
    };

    QStringList headers;
    std::vector<Row> rows;
    int colAll = 14;
    int colAllO = 15;
    std::vector<int> comparedRaces; // player slots, in column order

    int columnCount() const { return int(headers.size()); }
};

// Races that get their own pair of columns besides the current race.
std::vector<int> ComparedRaces(const Workspace &ws);

// Checks the inputs, reads the universe file and every report, and computes
// the texts and colours of the result. Returns false when a check or a
// reader stopped the run (its message has been shown); the conversion and
// file errors propagate as exceptions. Planet data merged so far stays.
bool RunSniff(Workspace &ws, Reporter &reporter, SniffResult &result);

} // namespace korvane
