#pragma once

#include "SortFilter.h"

#include <QString>
#include <QStringList>

namespace korvane {

// The player slot named by an "All (n)" or "All/O (n)" header; -1 for any
// other header.
int RaceOfHeader(const QString &header);

// The tool tip of a header: "All (3): Rabbitoids" for a column of a race,
// empty for every other column and for a slot without a player.
QString RaceHeaderToolTip(const QString &header, const PlayerSlots &players);
QStringList RaceHeaderToolTips(const QStringList &headers, const PlayerSlots &players);

} // namespace korvane
