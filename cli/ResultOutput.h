#pragma once

#include "ResultGrid.h"
#include "Workspace.h"

#include <QByteArray>

// The result grid as text: tab-separated rows, or a JSON document with the
// cell texts and colours.
QByteArray gridAsTsv(const korvane::ResultGrid &grid);
QByteArray gridAsJson(const korvane::Workspace &ws, const korvane::ResultGrid &grid);
