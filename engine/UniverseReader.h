#pragma once

#include "Reporter.h"
#include "Workspace.h"

#include <QString>

namespace korvane {

// Reads the universe definition file into the planet slots and rebuilds the
// planet index. Returns false after showing its message; throws
// EConvertError for a malformed number.
bool ReadUniverseFile(Workspace &ws, const QString &path, Reporter &reporter);

} // namespace korvane
