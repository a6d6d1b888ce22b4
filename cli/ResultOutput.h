#pragma once

#include "ResultGrid.h"
#include "Workspace.h"

#include <QByteArray>

// The result grid as text: tab-separated rows (the headers as the grid pads
// them, or trimmed), or a JSON document with the cell texts, colours and
// classes, the planets' places and owners, and the races.
QByteArray gridAsTsv(const korvane::ResultGrid &grid, bool trimHeaders = false);
QByteArray gridAsJson(const korvane::Workspace &ws, const korvane::ResultGrid &grid);
