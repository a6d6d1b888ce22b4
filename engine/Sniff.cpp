/*
 * Builds the planet table of a run. RunSniff checks the workspace inputs, reads the universe file
 * and merges every planet report through PendingDetails. It then lays out the columns and fills
 * one row per reported planet with text cells, colours and cell classes. These come from the range
 * centres of the current race and of each compared race, taken once per run, while OwnerSlots
 * caches each owner name's player slots. The workspace changes along the way: the current race is
 * marked shown, ReportedCount and colAllO are set, and each planet keeps its colours and classes.
 */
#include "Sniff.h"

#include "CellColors.h"
#include "ReportReader.h"
#include "UniverseReader.h"
#include "Values.h"

#include <QHash>

namespace korvane {

namespace {

bool checkInputs(const Workspace &ws, Reporter &reporter)
{
    // The checks run in this order and only the first failure is reported. validCurPlayer comes
    // before the HabUnknown test because that test indexes Players by curPlayer.
    if (ws.ReportFiles.isEmpty()) {
        reporter.information(QStringLiteral("You must select at least one planet information file."));
        return false;
    }
    if (!ws.validCurPlayer()) {
        reporter.information(QStringLiteral("One race must be selected as \"Current race\" in Edit|Player data."));
        return false;
    }
    if (ws.Players[ws.curPlayer].HabUnknown) {
        reporter.information(QStringLiteral("You must enter the hab range for your current race in Edit|Player data."));
        return false;
    }
    if (ws.MapFile.isEmpty()) {
        reporter.information(QStringLiteral("You must select a universe definition file for your game."));
        return false;
    }
    return true;
}

void layoutColumns(Workspace &ws, SniffResult &result)
{
    const QString cur = QString::number(ws.curPlayer);
    result.headers = {QStringLiteral("Planet Name"), QStringLiteral("Owner      "), QStringLiteral("Grav"),
                      QStringLiteral("Temp"),        QStringLiteral("Rad "),        QStringLiteral("Grav/O"),
                      QStringLiteral("Temp/O"),      QStringLiteral("Rad/O"),       QStringLiteral("Source"),
                      QStringLiteral("Age"),         QStringLiteral("S. Value"),    QStringLiteral("Population"),
                      QStringLiteral("Distance"),    QStringLiteral(" HW ")};
    result.comparedRaces = ComparedRaces(ws);
    // With compared races 3 and 5, the All columns are colAll, colAll+1 and colAll+2, and colAllO
    // is colAll+3. The layout's last value is colAllO+3. This matches the headers All (cur), All
    // (3), All (5), All/O (cur), All/O (3), All/O (5).
    const int colAllO = colAll + 1 + int(result.comparedRaces.size());
    result.layout = {colAll, colAllO, colAllO + 1 + int(result.comparedRaces.size())};
    ws.colAllO = colAllO;
    result.headers << QStringLiteral("All (%1)").arg(cur);
    for (int slot : result.comparedRaces)
        result.headers << QStringLiteral("All (%1)").arg(slot);
    result.headers << QStringLiteral("All/O (%1)").arg(cur);
    for (int slot : result.comparedRaces)
        result.headers << QStringLiteral("All/O (%1)").arg(slot);
}

TCellColor playerColors(const TPlayer &p) { return {p.FColor, p.BColor}; }

// The player slots an owner name stands for, looked up once per name and
// run: the slot whose colours its Owner cell takes (exact name, 1..16, the
// last wins; -1 for none) and the slot FindPlayer gives (for the homeworld).
class OwnerSlots {
public:
    explicit OwnerSlots(const Workspace &ws) : m_ws(ws) {}

    struct Slots {
        int colors = -1;
        int player = -1;
        int owner = -1; // OwnerSlot
    };

    Slots of(const QString &owner)
    {
        auto it = m_slots.constFind(owner);
        if (it != m_slots.constEnd())
            return *it;
        Slots s;
        // Only slots 1..MaxPlayers are scanned, and a later exact match overwrites an earlier one.
        // With the same name in slots 2 and 7, the Owner cell takes slot 7's colours.
        for (int n = 1; n <= MaxPlayers; ++n)
            if (m_ws.Players[n].Name == owner)
                s.colors = n;
        s.player = m_ws.FindPlayer(owner);
        s.owner = OwnerSlot(s.player, owner);
        // Every name is cached, including one that matches no slot.
        m_slots.insert(owner, s);
        return s;
    }

private:
    const Workspace &m_ws;
    QHash<QString, Slots> m_slots;
};

// The range centres of the current race and of each compared race, in
// column order, taken once per run.
struct RunCentres {
    RaceCentres current;
    std::vector<RaceCentres> compared;
};

void fillRow(Workspace &ws, const SniffResult &result, SniffResult::Row &row, std::vector<PlanetValues> &others,
             OwnerSlots &owners, const RunCentres &centres)
{
    const int slot = row.slot;
    TPlanet &p = ws.Planets[slot];
    const TPlayer &race = ws.Players[ws.curPlayer];
    const int columns = result.columnCount();
    const ColumnLayout &layout = result.layout;
    const size_t compared = result.comparedRaces.size();
    // Every cell is written below: the list made at its final size in one
    // allocation, written through a pointer (no detach test per cell).
    row.cells = QStringList(columns);
    QString *const cells = row.cells.data();

    const PlanetClicks clicks = ClicksOf(p);
    // others is reused from row to row, and each entry is overwritten before it is read.
    others.resize(compared);
    for (size_t k = 0; k < compared; ++k) {
        others[k] = ComputeValues(clicks, centres.compared[k]);
        cells[layout.colAll + 1 + int(k)] = DistText(others[k].All, ZeroText::Zero);
        cells[layout.colAllO + 1 + int(k)] = DistText(others[k].AllO, ZeroText::Zero);
    }

    const PlanetValues v = ComputeValues(clicks, centres.current);
    row.values = v;
    StoreDistances(v, p);

    cells[colName] = p.Name;
    cells[colOwner] = p.Owner;
    cells[colGrav] = DistText(v.GravDist, ZeroText::Plus);
    cells[colTemp] = DistText(v.TempDist, ZeroText::Plus);
    cells[colRad] = DistText(v.RadDist, ZeroText::Plus);
    cells[colGravO] = DistText(v.GravDistOrig, ZeroText::Plus);
    cells[colTempO] = DistText(v.TempDistOrig, ZeroText::Plus);
    cells[colRadO] = DistText(v.RadDistOrig, ZeroText::Plus);
    cells[colSource] = NumberText(p.Source);
    cells[colAge] = NumberText(p.Age);
    cells[colSValue] = p.SValue;
    cells[colPop] = PopulationText(p.Population);
    cells[colDist] = HomeworldDistanceText(ws, p);
    const OwnerSlots::Slots ownerSlots = owners.of(p.Owner);
    SetRowNumbers(ws, p, ownerSlots.owner, ownerSlots.player, row);
    cells[colHW] = row.homeworld ? QStringLiteral("Yes") : QStringLiteral("No");
    cells[layout.colAll] = DistText(v.All, ZeroText::Zero);
    cells[layout.colAllO] = DistText(v.AllO, ZeroText::Zero);

    // Colours: everything black on white, then the rules cell by cell.
    const int entries = std::max(columns, int(ColorColumns));
    // Written through pointers: one detach test per vector, not per cell.
    row.colors.fill(TCellColor{}, entries);
    // entries is at least ColorColumns, so the colour and class vectors cover every fixed colour
    // index even when the table has fewer columns.
    TCellColor *const colors = row.colors.data();
    // A Source outside 0..MaxPlayers keeps black on white. ownerSlots.colors is never 0, because
    // OwnerSlots scans from slot 1.
    if (p.Source >= 0 && p.Source <= MaxPlayers)
        colors[colSource] = playerColors(ws.Players[p.Source]);
    if (ownerSlots.colors > 0)
        colors[colOwner] = playerColors(ws.Players[ownerSlots.colors]);

    struct Component {
        int column;
        int columnOrig;
        const THabRange &range;
        int64_t dist;
        int64_t distOrig;
    };
    const Component components[] = {
        {colGrav, colGravO, race.Grav, v.GravDist, v.GravDistOrig},
        {colTemp, colTempO, race.Temp, v.TempDist, v.TempDistOrig},
        {colRad, colRadO, race.Rad, v.RadDist, v.RadDistOrig},
    };
    // Each rule picks a class; the cell's colours follow from it.
    row.classes.fill(CellClass::None, entries);
    CellClass *const classes = row.classes.data();
    auto setClass = [&](int column, CellClass cls) {
        classes[column] = cls;
        colors[column] = ColorOfClass(cls);
    };
    // Each component is classified with half the race's width (a Width of 60 gives 30), once for
    // the current distance and once for the original one.
    for (const Component &c : components) {
        const int64_t h = c.range.Width / 2;
        setClass(c.column, ClassifyHab(p, race, c.dist, h, c.range.Terraform));
        setClass(c.columnOrig, ClassifyHab(p, race, c.distOrig, h, c.range.Terraform));
    }
    // The All columns are set after the three component classes, because WorstClass reads those
    // classes back from the array.
    setClass(layout.colAll, WorstClass(classes[colGrav], classes[colTemp], classes[colRad]));
    setClass(layout.colAllO, WorstClass(classes[colGravO], classes[colTempO], classes[colRadO]));
    // Each compared race's All and All/O cells are classed by comparing the current race's totals
    // with that race's totals.
    for (size_t k = 0; k < compared; ++k) {
        setClass(layout.colAll + 1 + int(k), CompareRace(v.All, others[k].All));
        setClass(layout.colAllO + 1 + int(k), CompareRace(v.AllO, others[k].AllO));
    }
    // The planet table keeps the colours and classes of the last run too;
    // the vectors are shared, not copied.
    p.CellColors = row.colors;
    p.CellClasses = row.classes;
}

} // namespace

void SetRowNumbers(const Workspace &ws, const TPlanet &p, int ownerSlot, int ownerPlayer, SniffResult::Row &row)
{
    const PlanetValues &v = row.values;
    row.owner = ownerSlot;
    row.homeworld = IsHomeworldOf(ws, ownerPlayer, row.slot);
    row.allAfterTerraforming = DistanceSumAfterTerraforming(v, ws.currentRace());
    // An owner with no player slot passes a null race.
    row.ownerAllAfterTerraforming = DistanceSumAfterTerraforming(v, ownerPlayer >= 0 ? &ws.Players[ownerPlayer] : nullptr);
    row.value = PlanetValueNumber(p.SValue);
    // The second value read as the first one is; "60%" reads the same
    // either way (no other "%" can precede a last one that leaves a number).
    const int32_t worthAfter = PlanetValueNumber(p.SValue2);
    row.worthAfterTerraforming = worthAfter != Unknown && worthAfter > 0;
    // A known number from SValue2 ending in '%' is used as it is; any other text is read by
    // PlanetValueAfterTerraformingNumber.
    row.valueAfterTerraforming = worthAfter != Unknown && p.SValue2.endsWith(QLatin1Char('%'))
        ? worthAfter
        : PlanetValueAfterTerraformingNumber(p.SValue2);
}

std::vector<int> ComparedRaces(const Workspace &ws)
{
    std::vector<int> races;
    for (int n = 1; n <= MaxPlayers; ++n) {
        const TPlayer &p = ws.Players[n];
        // Slot 0 and the current race are never compared. A race is compared only when its slot is
        // taken, its hab range is known and it is shown.
        if (!p.isFree() && !p.HabUnknown && p.Show && n != ws.curPlayer)
            races.push_back(n);
    }
    return races;
}

SniffResult::Row &SniffResult::addRow(int slot)
{
    // The slot-to-row index is sized on first use to MaxPlanets+1 entries, with -1 for every slot
    // without a row.
    if (m_rowOfSlot.empty())
        m_rowOfSlot.assign(MaxPlanets + 1, -1);
    // The new row's index is the row count before emplace_back. A slot outside 0..MaxPlanets still
    // gets a row but no index entry.
    if (slot >= 0 && slot <= MaxPlanets)
        m_rowOfSlot[size_t(slot)] = int(rows.size());
    Row &row = rows.emplace_back();
    row.slot = slot;
    return row;
}

bool RunSniff(Workspace &ws, Reporter &reporter, SniffResult &result)
{
    // The result is reset first, so every false return leaves an empty result. The returns before
    // the progress scope show no progress window.
    result = SniffResult();
    if (!checkInputs(ws, reporter))
        return false;
    if (!ReadUniverseFile(ws, ws.universePath(), reporter))
        return false;
    ws.Players[ws.curPlayer].Show = true;

    ProgressScope progress(reporter, QString(), 100);
    PendingDetails details(ws);
    // The first report that fails to read stops the loop and makes the callback return false.
    const bool merged = details.readAll([&] {
        for (const QString &file : ws.ReportFiles)
            if (!ReadPlanetReport(ws, file, reporter, details))
                return false;
        return true;
    });
    if (!merged)
        return false;

    ws.ReportedCount = 0;
    for (int k = 1; k <= MaxPlanets; ++k)
        ws.ReportedCount += ws.Planets[k].HasReport ? 1 : 0;
    reporter.progressText(QStringLiteral("Calculating planet values..."));
    // The count of reported planets is the progress maximum because the fill loop below steps once
    // per reported planet; the same count sizes the row reservation.
    reporter.progressMaximum(ws.ReportedCount);

    // layoutColumns must run before any fillRow, which reads result.layout and comparedRaces.
    layoutColumns(ws, result);
    result.rows.reserve(ws.ReportedCount);
    std::vector<PlanetValues> others;
    OwnerSlots owners(ws);
    // Centres are taken once per run in the order of comparedRaces, so centres.compared[k] belongs
    // to the k-th compared column pair.
    RunCentres centres{CentresOf(ws.Players[ws.curPlayer]), {}};
    for (int slot : result.comparedRaces)
        centres.compared.push_back(CentresOf(ws.Players[slot]));
    for (int k = 1; k <= MaxPlanets; ++k) {
        if (!ws.Planets[k].HasReport)
            continue;
        fillRow(ws, result, result.addRow(k), others, owners, centres);
        reporter.progressStep();
    }
    return true;
}

} // namespace korvane
