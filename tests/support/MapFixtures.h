#pragma once

// Small universes built in code for the map's tests.

#include "MapDiscs.h"
#include "Workspace.h"

namespace korvane::testing {

// A planet slot with a position; owner empty = unexplored.
inline TPlanet &placePlanet(Workspace &ws, int slot, const QString &name, int x, int y, const QString &owner = {})
{
    TPlanet &p = ws.Planets[slot];
    p.Id = slot;
    p.Name = name;
    p.X = x;
    p.Y = y;
    p.Owner = owner;
    p.HasReport = !owner.isEmpty();
    return p;
}

inline TPlayer &addPlayer(Workspace &ws, int slot, const QString &name, TColor background)
{
    TPlayer &player = ws.Players[slot];
    player.Name = name;
    player.BColor = background;
    player.HabUnknown = false;
    return player;
}

inline void setDistances(TPlanet &p, int64_t grav, int64_t temp, int64_t rad)
{
    p.GravDist = grav;
    p.TempDist = temp;
    p.RadDist = rad;
}

} // namespace korvane::testing
