#pragma once

#include "Sniff.h"
#include "Workspace.h"

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace korvane {

// "Where to settle": the reported planets the current race could take,
// ranked by how well they suit it after terraforming. Built from the rows
// of a sniff result, whose distances and colours are the current race's.

enum SettleColumn : int {
    scPlanet = 0,
    scOwner,
    scAll,
    scAllAfterTerraforming,
    scValue,
    scValueAfterTerraforming,
    scDistance,
    SettleColumnCount
};

struct SettleRow {
    int slot = 0;
    int64_t all = Unknown;                  // the grid's "All" of the current race
    int64_t allAfterTerraforming = Unknown; // each distance less the race's terraforming
    double distance = -1;                   // from the origin planet; < 0 when unknown
    int32_t value = Unknown;                // the two planet values as numbers
    int32_t valueAfterTerraforming = Unknown;
    QStringList cells;                      // SettleColumnCount texts
    std::vector<TCellColor> colors;         // one pair per cell, the grid's colours
};

struct SettleOptions {
    bool allOwners = false; // planets owned by other races as well
    int fromSlot = -1;      // distance origin; -1: the current race's homeworld
};

// The column captions, in column order.
const QStringList &SettleHeaders();

// The origin slot the options stand for, or -1 when there is none (no
// homeworld set, or a slot outside the universe).
int SettleOrigin(const Workspace &ws, const SettleOptions &options);

// The rows, best first: after-terraforming sum ascending (unknown last),
// then distance (unknown last), then planet name, then slot. Empty without
// a valid current race.
std::vector<SettleRow> SettleRanking(const Workspace &ws, const SniffResult &result, const SettleOptions &options);

// Whether row a comes before row b when sorted by column in the order
// given; unknown numbers go last either way, ties keep the best-first order.
bool SettleLess(const SettleRow &a, const SettleRow &b, int column, Qt::SortOrder order = Qt::AscendingOrder);

} // namespace korvane
