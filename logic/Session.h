#pragma once

#include "Reporter.h"
#include "Workspace.h"

#include <QString>
#include <QStringList>

namespace korvane {

// The caption and three lines of the hab summary box for the current race.
struct HabSummary {
    QString caption;
    QStringList lines;
};
HabSummary HabSummaryFor(const Workspace &ws);

// Takes the owner names found in the report files into free player slots.
// False (after its message) when the file fields are not filled in; a
// report that cannot be read throws EFileError, keeping what was taken.
bool CollectPlayers(Workspace &ws, Reporter &reporter);

// "Zenthra! Korvane" or "Zenthra! Korvane: " and the workspace file.
QString MainCaption(const QString &workspaceFile);

} // namespace korvane
