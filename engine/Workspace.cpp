#include "Workspace.h"

#include "CommaList.h"
#include "Text.h"

#include <QDir>

namespace korvane {

Workspace::Workspace()
    // Copies of one empty planet share its tables (the colours of its
    // cells) until a run fills them: one allocation instead of a thousand.
    : Planets(MaxPlanets + 1, TPlanet())
{
    ResetWorkspace();
}

void Workspace::ResetWorkspace()
{
    SniffFiles.clear();
    ReportFiles.clear();
    MapFile.clear();
    BaseDir.clear(); // relative paths of a new workspace start from the current folder
    curPlayer = -1;

    ClearPlayer(Players[0], UnoccupiedName, 3); // its ranges stay as they are
    for (int n = 1; n <= MaxPlayers; ++n) {
        TPlayer &p = Players[n];
        ClearPlayer(p, FreeSlotName, 2);
        for (THabRange *r : {&p.Grav, &p.Temp, &p.Rad})
            r->Left = r->Width = r->Terraform = 0; // Immune is left as it is
    }

    for (int k = 1; k <= MaxPlanets; ++k) {
        TPlanet &pl = Planets[k];
        pl.Id = 0;
        pl.Name = FreeSlotName;
        pl.Owner.clear();
        pl.X = pl.Y = 0;
        pl.HasReport = false;
    }
}

void Workspace::ClearPlayer(TPlayer &p, const QString &name, int relation)
{
    p.Name = name;
    p.BColor = Colors::White;
    p.FColor = Colors::Black;
    p.Relation = relation;
    p.ClaimAdjuster = p.TT = false;
    p.HabUnknown = true;
    p.HWName.clear();
    p.HWId = -1;
    p.Show = false;
}

void Workspace::setSniffFiles(const QString &text)
{
    SniffFiles = text;
    ReportFiles = parseCommaList(text);
}

void Workspace::clearPlanetIndex()
{
    PlanetIndex.clear();
    m_nameToSlot.clear();
}

void Workspace::reservePlanetIndex(size_t names)
{
    PlanetIndex.reserve(names);
    m_nameToSlot.reserve(names);
}

void Workspace::addToPlanetIndex(const QString &name, QByteArrayView cp1252Name, int slot)
{
    PlanetIndex.push_back({name, slot});
    m_nameToSlot.add(cp1252Name, slot);
}

int Workspace::FindPlanetCp1252(QByteArrayView name) const
{
    return m_nameToSlot.find(name);
}

int Workspace::FindPlanet(const QString &name) const
{
    QByteArray bytes;
    if (!toCp1252(name, bytes))
        return -1; // no planet of a game file has such a name
    return FindPlanetCp1252(bytes);
}

int Workspace::FindPlayer(const QString &name) const
{
    // Letter by letter without regard to case; a letter never becomes two.
    int found = -1;
    const qsizetype size = name.size();
    for (int n = 0; n <= MaxPlayers; ++n) {
        const QString &player = Players[n].Name;
        if (player.size() != size)
            continue;
        // Most names differ in their last letter; two ASCII characters are
        // equal without regard to case only if they agree but for bit 0x20.
        if (size > 0 && player.constData() != name.constData()) {
            const char16_t a = player.back().unicode();
            const char16_t b = name.back().unicode();
            if (a != b && a < 0x80 && b < 0x80 && (a | 0x20) != (b | 0x20))
                continue;
        }
        if (player.constData() == name.constData() || player.compare(name, Qt::CaseInsensitive) == 0)
            found = n; // the highest matching slot wins
    }
    return found;
}

bool Workspace::IsKnownOwner(const QString &name) const
{
    for (int n = 1; n <= MaxPlayers; ++n)
        if (Players[n].Name == name)
            return true;
    return false;
}

const TPlayer *Workspace::currentRace() const
{
    return validCurPlayer() ? &Players[curPlayer] : nullptr;
}

TPlayer *Workspace::currentRace()
{
    return validCurPlayer() ? &Players[curPlayer] : nullptr;
}

QString Workspace::resolvePath(const QString &path) const
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir(BaseDir.isEmpty() ? QDir::currentPath() : BaseDir).filePath(path);
}

QString Workspace::universePath() const
{
    QString path = MapFile;
    if (path.startsWith(QLatin1Char('"'))) {
        const QStringList items = parseCommaList(path);
        path = items.isEmpty() ? QString() : items.first();
    }
    return path;
}

} // namespace korvane
