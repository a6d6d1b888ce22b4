#pragma once

#include <QIcon>

namespace korvane {

// The map tool bar's pictures, drawn in code in the map's own style: planet
// discs on black.
namespace MapIcons {
QIcon autoSelect();
QIcon starbase();
QIcon unexplored();
QIcon unoccupied();
QIcon occupied();
QIcon varySize();
QIcon grid();
} // namespace MapIcons

} // namespace korvane
