#pragma once

// Sniff results built by hand for the tests of their readers: rows with
// the texts, colours and numbers a test needs, and the grid of them.

#include "ResultGrid.h"
#include "Sniff.h"
#include "Values.h"
#include "Workspace.h"

#include <QStringList>
#include <memory>

namespace korvane::testing {

class ResultRows {
public:
    explicit ResultRows(const QStringList &headers = {}, const ColumnLayout &layout = {})
    {
        m_result->headers = headers;
        m_result->layout = layout;
        grid = GridFromResult(*m_result);
    }

    // A row of the slot with these cells, black on white with no class in
    // every column (at least ColorColumns entries, as the sniff makes them).
    SniffResult::Row &add(int slot, const QStringList &cells)
    {
        SniffResult::Row &row = m_result->addRow(slot);
        row.cells = cells;
        const qsizetype entries = std::max<qsizetype>(ColorColumns, std::max(cells.size(), m_result->headers.size()));
        row.colors.fill(TCellColor{}, entries);
        row.classes.fill(CellClass::None, entries);
        grid = GridFromResult(*m_result);
        return row;
    }
    SniffResult::Row &row(int slot) { return const_cast<SniffResult::Row &>(*m_result->rowOf(slot)); }

    SniffResult &result() { return *m_result; }
    const SniffResult &result() const { return *m_result; }
    std::shared_ptr<const SniffResult> shared() const { return m_result; }
    operator const ResultGrid &() const { return grid; }

    // Every row in the order added; tests may reorder or drop them.
    ResultGrid grid;

private:
    std::shared_ptr<SniffResult> m_result = std::make_shared<SniffResult>();
};

// A result of the planet table as a test set it up by hand, the way a sniff
// leaves table and result side by side: one row per planet with a report
// (or, withOwned, with an owner named), its numbers from the distances the table holds (by
// the engine's rules for the sums, owner slot, homeworld and values) and
// its colours and classes from CellColors and CellClasses.
inline std::shared_ptr<const SniffResult> ResultFromTables(const Workspace &ws, bool withOwned = false)
{
    auto result = std::make_shared<SniffResult>();
    result->layout.colAllO = ws.colAllO;
    for (int slot = 1; slot <= MaxPlanets; ++slot) {
        const TPlanet &p = ws.Planets[size_t(slot)];
        if (!p.HasReport && !(withOwned && !p.Owner.isEmpty()))
            continue;
        SniffResult::Row &row = result->addRow(slot);
        row.cells = QStringList{p.Name, p.Owner};
        row.colors = p.CellColors;
        row.classes = p.CellClasses;
        row.values = StoredDistances(p);
        SetRowNumbers(ws, p, OwnerSlot(ws, p.Owner), ws.FindPlayer(p.Owner), row);
    }
    return result;
}

// What the sniff leaves in the tables besides the result: colours,
// classes, distances and the layout. The readers of the result must not
// need them: a test wipes them and expects the same output.
inline void wipeSideTables(Workspace &ws)
{
    for (TPlanet &p : ws.Planets) {
        p.CellColors.fill(TCellColor{Colors::Red, Colors::Red});
        p.CellClasses.clear();
        p.GravDist = p.TempDist = p.RadDist = 7;
        p.GravDistOrig = p.TempDistOrig = p.RadDistOrig = 7;
    }
    ws.colAllO = 0;
}

} // namespace korvane::testing
