#pragma once

#include "CliOptions.h"
#include "ResultGrid.h"
#include "Reporter.h"
#include "Workspace.h"

// Applies --show and --sort/--reverse to the grid as the result window
// would. False (after a message) when the filters leave no planet.
bool applyCliView(const CliOptions &options, const korvane::Workspace &ws, korvane::ResultGrid &grid,
                  korvane::Reporter &reporter);
