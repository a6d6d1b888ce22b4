#pragma once

#include "Workspace.h"

#include <QString>
#include <QStringList>

namespace korvane {

// The player data dialog's changes to the player table, as plain operations
// on the workspace. A slot outside 1..16 (no selection, or "<Unoccupied>")
// makes them do nothing.

// Entries of the player list: the names of the occupied slots 0..16, in slot
// order, so "<Unoccupied>" comes first.
QStringList OccupiedPlayerNames(const Workspace &ws);

// The slot a list entry stands for: the highest slot bearing exactly that
// name; -1 when none does.
int SlotOfEntry(const Workspace &ws, const QString &entry);

// Entries of the homeworld list: every planet slot's name (free slots left
// out), sorted without regard to letter case, a name listed once whatever
// its letter case. The spelling of the lowest slot is kept.
QStringList HomeworldNames(const Workspace &ws);

// Gives the race in slot s the player number k: the two slots trade their
// whole records (k may be free), and the current race stays the same race.
void SetPlayerNumber(Workspace &ws, int s, int k);

// Relation of slot s to the user: 0 Friendly, 1 Neutral, 2 Enemy.
void SetRelation(Workspace &ws, int s, int relation);

// "Current race" checked or cleared for slot s. Making a race with known
// ranges current also shows it in the sniff; clearing hides it, and leaves no
// current race when s was the current one.
void SetCurrentRace(Workspace &ws, int s, bool current);

enum class ShowChange {
    Taken,              // Show is what the user asked for
    KeptForCurrentRace, // the current race with known ranges is always shown
    RefusedUnknownHab,  // a race with unknown ranges cannot be shown
};

// "Show race in Sniff" checked or cleared for slot s.
ShowChange SetShowInSniff(Workspace &ws, int s, bool show);

// A homeworld chosen from the list: the name is taken over, the slot only
// when the planet index knows the name.
void SetHomeworld(Workspace &ws, int s, const QString &planetName);

} // namespace korvane
