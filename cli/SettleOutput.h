#pragma once

#include "SettleRanking.h"
#include "Workspace.h"

#include <QByteArray>
#include <vector>

// The "where to settle" ranking as text: tab-separated rows under a header
// row, or a JSON document with the texts, colours and numbers of each row.
QByteArray settleAsTsv(const std::vector<korvane::SettleRow> &rows);
QByteArray settleAsJson(const korvane::Workspace &ws, int originSlot, const std::vector<korvane::SettleRow> &rows);
