#pragma once

#include "MapDiscs.h"
#include "Workspace.h"

#include <QString>
#include <QStringList>

namespace korvane {

// The items of cbDisplay, by DisplayType.
const QStringList &DisplayTypeItems();

// The tool tip of a planet on the map: its name, its owner ("<Unknown>"
// while unexplored) and, for an explored planet, the value the display type
// chosen in cbDisplay sizes it by, as "Planet Value: 45%". Lines joined by
// LF; plain text, since the names come from the files. Empty for a slot
// out of range.
// The sums come from the planet's row of the result ("???" without one).
QString PlanetToolTip(const Workspace &ws, const SniffResult &result, int slot, const MapOptions &options);

} // namespace korvane
