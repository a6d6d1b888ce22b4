#pragma once

#include "PlanetNameIndex.h"
#include "Tables.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace korvane {

struct PlanetIndexEntry {
    QString name;
    int slot;
};

// The user's workspace: the planet and player tables, the current race and
// the two file fields. One object owns them; every window and command works
// on it.
class Workspace {
public:
    Workspace();

    // Planet slots 1..1000; element 0 is unused.
    std::vector<TPlanet> Planets;
    // Player slots 0..16; slot 0 is the pseudo player "<Unoccupied>".
    std::array<TPlayer, MaxPlayers + 1> Players;
    int curPlayer = -1;
    int ReportedCount = 0;
    // Planet names in universe file order, with their slots.
    std::vector<PlanetIndexEntry> PlanetIndex;
    // Number of planet lines (empty ones included) of the last universe file read.
    int UniverseLines = 0;
    // First "All/O" column of the last sniff result; the "All" columns are
    // colAll .. colAllO - 1 and the "All/O" columns colAllO .. the last.
    int colAllO = FixedColumnCount - 1;

    // The planet information files field (a comma list), the list parsed
    // from it, and the universe definition file field.
    QString SniffFiles;
    QStringList ReportFiles;
    QString MapFile;
    // Folder that relative paths of the file fields are resolved against:
    // the folder of the workspace file, or the current folder when empty.
    QString BaseDir;

    void ResetWorkspace();
    // A player slot as a new race starts: the name and relation given, black
    // on white, no traits, ranges unknown, no homeworld, not shown. The
    // ranges themselves are left to the caller.
    static void ClearPlayer(TPlayer &player, const QString &name, int relation);

    // Sets the planet information files field and re-parses the list.
    void setSniffFiles(const QString &text);

    int FindPlanet(const QString &name) const;
    int FindPlanetCp1252(QByteArrayView name) const;
    const PlanetNameIndex &planetNames() const { return m_nameToSlot; }
    int FindPlayer(const QString &name) const;
    bool IsKnownOwner(const QString &name) const;

    // The current race, or nullptr when curPlayer names no slot 1..16.
    const TPlayer *currentRace() const;
    TPlayer *currentRace();
    bool validCurPlayer() const { return curPlayer >= 1 && curPlayer <= MaxPlayers; }
    // True when slot is a planet slot that the last universe file filled.
    bool isUniverseSlot(int slot) const { return slot >= 1 && slot <= UniverseLines; }

    // Absolute path of a file named in a file field.
    QString resolvePath(const QString &path) const;
    // The universe file named by its field: the field's text, without the
    // quotes a one-item comma list puts around a path with blanks.
    QString universePath() const;

    void clearPlanetIndex();
    void reservePlanetIndex(size_t names);
    void addToPlanetIndex(const QString &name, QByteArrayView cp1252Name, int slot);

private:
    PlanetNameIndex m_nameToSlot;
};

} // namespace korvane
