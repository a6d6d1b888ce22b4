#pragma once

#include "Reporter.h"
#include "Tables.h"
#include "Values.h"
#include "Workspace.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

namespace korvane {

// Where the sum columns of a result lie: the "All" columns are colAll ..
// colAllO - 1 (the current race's, then one per compared race), the "All/O"
// columns colAllO .. columnCount - 1.
struct ColumnLayout {
    int colAll = korvane::colAll;
    int colAllO = korvane::colAll + 1;
    int columnCount = FixedColumnCount;
    bool operator==(const ColumnLayout &) const = default;
};

// The result of a sniff run: the header row, the column layout, the compared
// races and one row per reported planet in slot order. A row carries what
// every reader of the result needs (the grid, the exports, the command line,
// the map and the ranking of where to settle), so that none of them has to
// recompute a rule or look into the workspace's side tables.
struct SniffResult {
    struct Row {
        int slot = 0;
        QStringList cells;
        // The cell colours and the classes the colour rules gave them: at
        // least one entry per column.
        QVector<TCellColor> colors;
        QVector<CellClass> classes;
        // The numbers behind the texts: the current race's click distances
        // now and originally and their sums ("All", "All/O").
        PlanetValues values;
        // "All" less the current race's terraforming, and less that of the
        // planet's owner (as the map sizes its discs).
        int64_t allAfterTerraforming = Unknown;
        int64_t ownerAllAfterTerraforming = Unknown;
        // The owner's player slot: 0 unoccupied (or no owner named), -1 when
        // no slot holds the owner's name.
        int owner = -1;
        bool homeworld = false;
        // The two planet values of the reports as numbers (PlanetValueNumber,
        // PlanetValueAfterTerraformingNumber).
        int32_t value = Unknown;
        int32_t valueAfterTerraforming = Unknown;
        // A world worth nothing now that terraforming makes worth something:
        // the second value, read as the first one is, is above 0.
        bool worthAfterTerraforming = false;

        // Black on white, and no class, for a column beyond the entries.
        TCellColor color(int column) const
        {
            return column >= 0 && column < colors.size() ? colors[column] : TCellColor{};
        }
        CellClass cellClass(int column) const
        {
            return column >= 0 && column < classes.size() ? classes[column] : CellClass::None;
        }
    };

    QStringList headers;
    ColumnLayout layout;
    std::vector<int> comparedRaces; // player slots, in column order
    std::vector<Row> rows;

    int columnCount() const { return int(headers.size()); }
    // The row of a planet slot; nullptr when the slot has none.
    const Row *rowOf(int slot) const
    {
        if (slot < 0 || size_t(slot) >= m_rowOfSlot.size() || m_rowOfSlot[size_t(slot)] < 0)
            return nullptr;
        return &rows[size_t(m_rowOfSlot[size_t(slot)])];
    }
    // Adds a row and makes rowOf find it.
    Row &addRow(int slot);

private:
    std::vector<int> m_rowOfSlot; // by slot 0..MaxPlanets: index into rows, or -1
};

// Fills the numbers of a row besides its distances (row.values, set
// before): the owner's slot (ownerSlot by OwnerSlot, ownerPlayer the slot
// FindPlayer gives), the homeworld mark, the sums after terraforming and
// the planet values.
void SetRowNumbers(const Workspace &ws, const TPlanet &planet, int ownerSlot, int ownerPlayer, SniffResult::Row &row);

// Races that get their own pair of columns besides the current race.
std::vector<int> ComparedRaces(const Workspace &ws);

// Checks the inputs, reads the universe file and every report, and computes
// the texts and colours of the result. Returns false when a check or a
// reader stopped the run (its message has been shown); the conversion and
// file errors propagate as exceptions. Planet data merged so far stays.
bool RunSniff(Workspace &ws, Reporter &reporter, SniffResult &result);

} // namespace korvane
