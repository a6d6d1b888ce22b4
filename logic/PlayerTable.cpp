/*
 * Carries out the player dialog's edits directly on the workspace's Players array and its
 * curPlayer index. The setters check that the slot lies in 1..MaxPlayers and otherwise return
 * without changing anything. The list helpers read Players and Planets to build the dialog's
 * entries, and SlotOfEntry maps an entry back to its slot. When records move or the current flag
 * changes, the setters keep curPlayer on the same race.
 */
#include "PlayerTable.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace korvane {

namespace {

bool isRaceSlot(int slot) { return slot >= 1 && slot <= MaxPlayers; }

bool lessIgnoringCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

bool equalIgnoringCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList OccupiedPlayerNames(const Workspace &ws)
{
    QStringList names;
    for (const TPlayer &p : ws.Players)
        if (!p.isFree())
            names << p.Name;
    return names;
}

int SlotOfEntry(const Workspace &ws, const QString &entry)
{
    // Searching from the highest slot down makes the higher slot win when two slots share a name;
    // slot 0 is checked last.
    for (int n = MaxPlayers; n >= 0; --n)
        if (ws.Players[n].Name == entry)
            return n;
    return -1;
}

QStringList HomeworldNames(const Workspace &ws)
{
    // Slots beyond the last universe file keep the names of a longer, earlier
    // one; those are listed as well.
    std::vector<QString> names;
    for (int k = 1; k <= MaxPlanets; ++k) {
        const QString &name = ws.Planets[k].Name;
        if (!name.isEmpty() && name != FreeSlotName)
            names.push_back(name);
    }
    // stable_sort keeps names that differ only in case in slot order, and unique keeps the first
    // of each run. For example, "terra" in slot 3 and "Terra" in slot 9 leave only "terra".
    std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
    names.erase(std::unique(names.begin(), names.end(), equalIgnoringCase), names.end());
    return QStringList(names.begin(), names.end());
}

void SetPlayerNumber(Workspace &ws, int s, int k)
{
    if (!isRaceSlot(s) || !isRaceSlot(k))
        return;
    // curPlayer follows the race across the swap. If s=3 is current and k=7, the race ends up in
    // slot 7, so curPlayer becomes 7; if 7 was current, it becomes 3.
    const int c = ws.curPlayer;
    if (s == c)
        ws.curPlayer = k;
    else if (k == c)
        ws.curPlayer = s;
    std::swap(ws.Players[s], ws.Players[k]);
}

void SetRelation(Workspace &ws, int s, int relation)
{
    // A relation outside 0..2 is ignored, and the old relation stays.
    if (isRaceSlot(s) && relation >= 0 && relation <= 2)
        ws.Players[s].Relation = relation;
}

void SetCurrentRace(Workspace &ws, int s, bool current)
{
    if (!isRaceSlot(s))
        return;
    TPlayer &race = ws.Players[s];
    if (current) {
        // A race with unknown ranges still becomes current, but its Show flag is left as it was.
        if (!race.HabUnknown)
            race.Show = true;
        ws.curPlayer = s;
    } else {
        race.Show = false;
        if (ws.curPlayer == s)
            ws.curPlayer = -1;
    }
}

ShowChange SetShowInSniff(Workspace &ws, int s, bool show)
{
    if (!isRaceSlot(s))
        return ShowChange::Taken;
    TPlayer &race = ws.Players[s];
    // This check comes before the request is looked at, so the current race with known ranges is
    // set back to shown even when hiding was asked for.
    if (s == ws.curPlayer && !race.HabUnknown) {
        race.Show = true;
        return ShowChange::KeptForCurrentRace;
    }
    if (show && race.HabUnknown) {
        race.Show = false;
        return ShowChange::RefusedUnknownHab;
    }
    race.Show = show;
    return ShowChange::Taken;
}

void SetHomeworld(Workspace &ws, int s, const QString &planetName)
{
    if (!isRaceSlot(s))
        return;
    TPlayer &race = ws.Players[s];
    race.HWName = planetName;
    // When FindPlanet returns -1, HWId keeps its previous value while HWName takes the new name.
    const int slot = ws.FindPlanet(planetName);
    if (slot != -1)
        race.HWId = slot;
}

} // namespace korvane
