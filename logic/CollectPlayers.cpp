/*
 * Fills free player slots with the owner names found in the workspace's report files. Every line
 * after the first in each report is asked for its owner. A name unknown to the workspace goes into
 * the lowest free slot, which is cleared for that name and gets its three habitat ranges zeroed.
 * Names that find no slot are gathered and reported once, after all files are read.
 */
#include "CollectPlayers.h"

#include "ReportReader.h"
#include "Text.h"

namespace korvane {

namespace {

int firstFreeSlot(const Workspace &ws)
{
    // Slots are searched from 1 to MaxPlayers; slot 0 is never handed out, and -1 means all are
    // taken.
    for (int n = 1; n <= MaxPlayers; ++n)
        if (ws.Players[n].isFree())
            return n;
    return -1;
}

void takeIntoSlot(TPlayer &p, const QString &owner)
{
    Workspace::ClearPlayer(p, owner, 2);
    for (THabRange *r : {&p.Grav, &p.Temp, &p.Rad})
        r->Left = r->Width = 0; // terraform and immunity stay as they were
}

} // namespace

bool CollectPlayers(Workspace &ws, Reporter &reporter)
{
    if (ws.ReportFiles.isEmpty()) {
        reporter.information(QStringLiteral("You must select one or more planet information files to access one of "
                                            "these options:\n\r\n\rEdit player data and Sniff >>."));
        return false;
    }
    if (ws.MapFile.isEmpty()) {
        reporter.information(QStringLiteral("You must select a universe definition file for your game."));
        return false;
    }
    QStringList unplaced;
    for (const QString &file : ws.ReportFiles) {
        const QByteArray data = readWholeFile(ws.resolvePath(file));
        const std::vector<QByteArrayView> lines = splitLines(data);
        // The first line of each report is skipped; only later lines are read for an owner.
        for (size_t i = 1; i < lines.size(); ++i) {
            const QByteArrayView ownerBytes = ReportLineOwner(lines[i]);
            if (ownerBytes.isEmpty())
                continue;
            const QString owner = fromCp1252(ownerBytes);
            // Known owners and names already left unplaced are skipped, so a name appears at most
            // once in the message.
            if (ws.IsKnownOwner(owner) || unplaced.contains(owner))
                continue;
            const int slot = firstFreeSlot(ws);
            if (slot < 0)
                unplaced << owner; // never more than sixteen races
            else
                takeIntoSlot(ws.Players[slot], owner);
        }
    }
    if (!unplaced.isEmpty())
        reporter.information(QStringLiteral("There is no free player slot left for: ") + unplaced.join(QLatin1String(", "))
                             + QLatin1Char('.'));
    return true;
}

} // namespace korvane
