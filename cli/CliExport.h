#pragma once

#include "CliOptions.h"
#include "ResultGrid.h"
#include "Reporter.h"
#include "Workspace.h"

// --html and --xlsx: the exports of the grid as shown. Return the exit status.
int exportHtmlCli(const CliOptions &options, const korvane::ResultGrid &grid, korvane::Reporter &reporter);
int exportXlsxCli(const CliOptions &options, const korvane::Workspace &ws, const korvane::ResultGrid &grid,
                  korvane::Reporter &reporter);

// What is said when standard output does not take the output: a closed
// stream, a full disk behind it.
QString StandardOutputErrorMessage(const QString &reason);
