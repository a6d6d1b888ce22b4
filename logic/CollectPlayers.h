#pragma once

#include "Reporter.h"
#include "Workspace.h"

#include <QString>

namespace korvane {

// Takes the owner names found in the report files into free player slots.
// False (after its message) when the file fields are not filled in; a
// report that cannot be read throws EFileError, keeping what was taken.
bool CollectPlayers(Workspace &ws, Reporter &reporter);

} // namespace korvane
