#pragma once

#include "Tables.h"
#include "Workspace.h"

#include <QString>
#include <QStringList>

namespace korvane {

// The three lines of a race's hab summary, as the main window and the player
// data dialog show them: "unknown." lines while the race's ranges are not
// known, else per dimension "immune." or the range with its terraform level.
// The labels use a fixed-pitch font so that the colons line up.
QStringList HabSummaryLines(const TPlayer &race);
QStringList UnknownHabSummaryLines();

// Added to the summary caption of a race with the Claim Adjuster trait.
inline const QString ClaimAdjusterSuffix = QStringLiteral("   (Claim Adjuster)");

// The caption and three lines of the hab summary box for the current race.
struct HabSummary {
    QString caption;
    QStringList lines;
};
HabSummary HabSummaryFor(const Workspace &ws);

} // namespace korvane
