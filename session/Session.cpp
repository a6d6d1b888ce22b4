/*
 * Turns workspace state into text and player slots. HabSummaryFor formats the current race into a
 * caption and three range lines, CollectPlayers scans each report file for owner names and seats
 * each new owner in the first free slot of ws.Players, and MainCaption builds the main window
 * title. CollectPlayers does nothing unless report files and a universe file are set.
 */
#include "Session.h"

#include "Text.h"

namespace korvane {

namespace {

const QString Unknown3[3] = {QStringLiteral("Gravity    : unknown."), QStringLiteral("Temperature: unknown."),
                             QStringLiteral("Radiation  : unknown.")};

// The owner of a report line: the text between its first and second tab.
QByteArrayView ownerOfLine(QByteArrayView line)
{
    // Example: for the line "12\tBob\t5" the result is "Bob"; a line with fewer than two tabs, or
    // with two adjacent tabs, gives an empty view, which the caller skips.
    const qsizetype first = line.indexOf('\t');
    if (first < 0)
        return {};
    const qsizetype second = line.indexOf('\t', first + 1);
    if (second < 0)
        return {};
    return line.sliced(first + 1, second - first - 1);
}

int firstFreeSlot(const Workspace &ws)
{
    // The search starts at slot 1, so slot 0 is never handed out here.
    for (int n = 1; n <= MaxPlayers; ++n)
        if (ws.Players[n].isFree())
            return n;
    return -1;
}

void takeIntoSlot(TPlayer &p, const QString &owner)
{
    p.Name = owner;
    p.BColor = Colors::White;
    p.FColor = Colors::Black;
    // Relation 2 is Enemy, following the Relation button ids in the player dialog.
    p.Relation = 2;
    p.ClaimAdjuster = p.TT = false;
    p.HabUnknown = true;
    for (THabRange *r : {&p.Grav, &p.Temp, &p.Rad})
        r->Left = r->Width = 0; // terraform and immunity stay as they were
    p.HWName.clear();
    p.HWId = -1;
    p.Show = false;
}

} // namespace

HabSummary HabSummaryFor(const Workspace &ws)
{
    const TPlayer *race = ws.currentRace();
    if (!race)
        return {QStringLiteral("Select a race..."), Unknown3[0], Unknown3[1], Unknown3[2]};
    HabSummary s;
    s.caption = QStringLiteral("Race stats for current race: (") + race->Name + QLatin1Char(')');
    if (race->ClaimAdjuster)
        s.caption += QStringLiteral("   (Claim Adjuster)");
    if (race->HabUnknown) {
        s.grav = Unknown3[0];
        s.temp = Unknown3[1];
        s.rad = Unknown3[2];
        return s;
    }
    // Example: Low 0.22, High 4.4 and Terraform 3 give "Gravity    : 0.22g to 4.40g. [3]".
    s.grav = race->Grav.Immune ? QStringLiteral("Gravity    : immune.")
                               : QString::asprintf("Gravity    : %.2fg to %.2fg. [%d]", race->Grav.Low,
                                                   race->Grav.High, race->Grav.Terraform);
    s.temp = race->Temp.Immune ? QStringLiteral("Temperature: immune.")
                               : QString::asprintf("Temperature: %.0f\u00B0C to %.0f\u00B0C. [%d]", race->Temp.Low,
                                                   race->Temp.High, race->Temp.Terraform);
    s.rad = race->Rad.Immune ? QStringLiteral("Radiation  : immune.")
                             : QString::asprintf("Radiation  : %.0fmR to %.0fmR. [%d]", race->Rad.Low, race->Rad.High,
                                                 race->Rad.Terraform);
    return s;
}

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
        // Index 1 is the first line read, so the first line of each file is skipped.
        for (size_t i = 1; i < lines.size(); ++i) {
            const QByteArrayView ownerBytes = ownerOfLine(lines[i]);
            if (ownerBytes.isEmpty())
                continue;
            const QString owner = fromCp1252(ownerBytes);
            // Owners already in the table or already refused are skipped, so each name is seated
            // or reported once.
            if (ws.IsKnownOwner(owner) || unplaced.contains(owner))
                continue;
            const int slot = firstFreeSlot(ws);
            if (slot < 0)
                unplaced << owner; // never more than sixteen races
            else
                takeIntoSlot(ws.Players[slot], owner);
        }
    }
    // Every refused owner is listed in one message rather than one per name.
    if (!unplaced.isEmpty())
        reporter.information(QStringLiteral("There is no free player slot left for: ") + unplaced.join(QLatin1String(", "))
                             + QLatin1Char('.'));
    // Still true when some owners found no slot.
    return true;
}

QString MainCaption(const QString &workspaceFile)
{
    return workspaceFile.isEmpty() ? QStringLiteral("Zenthra! Korvane")
                                   : QStringLiteral("Zenthra! Korvane: ") + workspaceFile;
}

} // namespace korvane
