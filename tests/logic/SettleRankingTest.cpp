// The "Where to settle" ranking on hand-made workspaces: which planets are
// listed, the sums after terraforming, the distances and the order.

#include "SettleRanking.h"
#include "ResultRows.h"

#include <QtTest>

using namespace korvane;

namespace {

// Short alias so the data rows can mark an unknown distance.
constexpr int64_t U = Unknown;

// Three values per habitat kind, used both for a planet's distances and for the race's terraform
// levels.
struct Dist {
    int64_t grav, temp, rad;
};

// Humans (slot 1) are the current race; Others (slot 2) another one.
Workspace workspace(bool claimAdjuster = false, Dist terraform = {10, 5, 0})
{
    Workspace ws;
    ws.curPlayer = 1;
    // Only Humans is made the current race through curPlayer; Others sits in slot 2 as an owner to
    // compare against.
    Workspace::ClearPlayer(ws.Players[1], QStringLiteral("Humans"), 0);
    Workspace::ClearPlayer(ws.Players[2], QStringLiteral("Others"), 2);
    ws.Players[1].HabUnknown = false;
    ws.Players[1].ClaimAdjuster = claimAdjuster;
    // Terraform levels are narrowed to int32_t. The defaults 10, 5 and 0 are what most expected
    // sums below assume.
    ws.Players[1].Grav.Terraform = int32_t(terraform.grav);
    ws.Players[1].Temp.Terraform = int32_t(terraform.temp);
    ws.Players[1].Rad.Terraform = int32_t(terraform.rad);
    // Others terraform far more: the current race's levels must be the ones used.
    ws.Players[2].Grav.Terraform = ws.Players[2].Temp.Terraform = ws.Players[2].Rad.Terraform = 30;
    // UniverseLines is 20, and the distanceFromChosenPlanet row with fromSlot 25 expects no
    // origin.
    ws.UniverseLines = 20;
    return ws;
}

TPlanet &addPlanet(Workspace &ws, int slot, const QString &name, const QString &owner, Dist d, int x = 0, int y = 0)
{
    // Writes straight into the given slot, with Id mirroring it. HasReport is set so the planet
    // can be listed unless a test clears it afterwards.
    TPlanet &p = ws.Planets[slot];
    p.Id = slot;
    p.Name = name;
    p.Owner = owner;
    p.HasReport = true;
    p.GravDist = d.grav;
    p.TempDist = d.temp;
    p.RadDist = d.rad;
    p.X = x;
    p.Y = y;
    return p;
}

// Collects cell c of each row, in row order.
QStringList column(const std::vector<SettleRow> &rows, int c)
{
    QStringList out;
    for (const SettleRow &row : rows)
        out << row.cells[c];
    return out;
}

} // namespace

class SettleRankingTest : public QObject {
    Q_OBJECT

private slots:
    void sumsAfterTerraforming_data();
    void sumsAfterTerraforming();
    void bestFirstOrder();
    void ownersListed_data();
    void ownersListed();
    void distanceFromChosenPlanet_data();
    void distanceFromChosenPlanet();
    void valueColumnsSortByNumberUnknownLast_data();
    void valueColumnsSortByNumberUnknownLast();
    void cellsAndColours();
    void noCurrentRaceNoRows();
};

void SettleRankingTest::sumsAfterTerraforming_data()
{
    QTest::addColumn<qint64>("grav");
    QTest::addColumn<qint64>("temp");
    QTest::addColumn<qint64>("rad");
    QTest::addColumn<bool>("claimAdjuster");
    QTest::addColumn<QString>("all");
    QTest::addColumn<QString>("after");

    // Terraforming levels 10, 5, 0.
    QTest::newRow("each reduced") << qint64(14) << qint64(8) << qint64(3) << false << "25" << "10"; // 4 + 3 + 3
    // 6 - 10 and 2 - 5 stop at 0 and radiation is already 0, so the after-sum is 0 while the plain
    // sum is 8.
    QTest::newRow("not below 0") << qint64(6) << qint64(2) << qint64(0) << false << "8" << "0";
    QTest::newRow("all zero") << qint64(0) << qint64(0) << qint64(0) << false << "0" << "0";
    // A Claim Adjuster gets no terraforming reduction, so after equals all at 25.
    QTest::newRow("claim adjuster: none") << qint64(14) << qint64(8) << qint64(3) << true << "25" << "25";
    QTest::newRow("unknown gravity") << qint64(U) << qint64(8) << qint64(3) << false << "???" << "???";
    QTest::newRow("unknown radiation, CA") << qint64(1) << qint64(8) << qint64(U) << true << "???" << "???";
    // (100 - 10) + (50 - 5) + (20 - 0) = 155, against a plain sum of 170.
    QTest::newRow("large") << qint64(100) << qint64(50) << qint64(20) << false << "170" << "155";
}

void SettleRankingTest::sumsAfterTerraforming()
{
    QFETCH(qint64, grav);
    QFETCH(qint64, temp);
    QFETCH(qint64, rad);
    QFETCH(bool, claimAdjuster);
    QFETCH(QString, all);
    QFETCH(QString, after);

    Workspace ws = workspace(claimAdjuster);
    // One unoccupied planet in slot 3, and nothing else that could be listed, so there is exactly
    // one row.
    addPlanet(ws, 3, QStringLiteral("Gamma"), UnoccupiedName, {grav, temp, rad});
    const std::vector<SettleRow> rows = SettleRanking(ws, *testing::ResultFromTables(ws), {});
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].cells[scAll], all);
    QCOMPARE(rows[0].cells[scAllAfterTerraforming], after);
    QCOMPARE(rows[0].allAfterTerraforming == Unknown, after == QLatin1String("???"));
}

// After-terraforming sum first, unknown last, then distance, then name.
void SettleRankingTest::bestFirstOrder()
{
    Workspace ws = workspace();
    // Home in slot 1 is the distance origin. Being the current race's own planet, it does not
    // appear in the rows.
    ws.Players[1].HWId = 1;
    addPlanet(ws, 1, QStringLiteral("Home"), QStringLiteral("Humans"), {0, 0, 0}, 0, 0);
    addPlanet(ws, 2, QStringLiteral("Far"), UnoccupiedName, {10, 5, 2}, 300, 400);    // after 2, 500 away
    addPlanet(ws, 3, QStringLiteral("Near"), UnoccupiedName, {12, 7, 0}, 30, 40);     // after 4, 50 away
    addPlanet(ws, 4, QStringLiteral("Close"), UnoccupiedName, {11, 5, 1}, 6, 8);      // after 2, 10 away
    addPlanet(ws, 5, QStringLiteral("Mystery"), UnoccupiedName, {U, 0, 0}, 1, 1);     // unknown
    addPlanet(ws, 6, QStringLiteral("Bravo"), UnoccupiedName, {3, 3, 2}, 300, 400);   // after 2, 500 away
    // Gravity 20 - 10 = 10 with the others at 0. The plain sum of 20 is what a Claim Adjuster
    // sees.
    addPlanet(ws, 7, QStringLiteral("Best"), UnoccupiedName, {20, 0, 0}, 600, 800);   // after 10 (CA: 20)
    addPlanet(ws, 8, QStringLiteral("Alpha"), UnoccupiedName, {3, 3, 2}, 300, 400);   // after 2, 500 away

    const std::vector<SettleRow> rows = SettleRanking(ws, *testing::ResultFromTables(ws), {});
    // Close, Alpha, Bravo and Far all reach 2 after terraforming. Close at distance 10 leads, and
    // the three at 500 follow by name. Near (4), Best (10) and the unknown Mystery come after
    // them.
    QCOMPARE(column(rows, scPlanet), QStringList({"Close", "Alpha", "Bravo", "Far", "Near", "Best", "Mystery"}));
    QCOMPARE(column(rows, scAllAfterTerraforming), QStringList({"2", "2", "2", "2", "4", "10", "???"}));
    QCOMPARE(column(rows, scAll), QStringList({"17", "8", "8", "17", "19", "20", "???"}));
    // Distances have two decimals. Mystery at (1, 1) is sqrt(2), about 1.41, from Home and still
    // comes last because its sum is unknown.
    QCOMPARE(column(rows, scDistance),
             QStringList({"10.00", "500.00", "500.00", "500.00", "50.00", "1000.00", "1.41"}));

    // A Claim Adjuster's order follows the sums as they are.
    ws.Players[1].ClaimAdjuster = true;
    // With the plain sums: Alpha and Bravo at 8, then Close and Far tied at 17 with Close nearer,
    // then Near at 19 and Best at 20.
    QCOMPARE(column(SettleRanking(ws, *testing::ResultFromTables(ws), {}), scPlanet),
             QStringList({"Alpha", "Bravo", "Close", "Far", "Near", "Best", "Mystery"}));
}

void SettleRankingTest::ownersListed_data()
{
    QTest::addColumn<bool>("allOwners");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("unoccupied only") << false << QStringList{"Free"};
    QTest::newRow("with other owners") << true << QStringList{"Rival", "Free"};
}

// The current race's own planets and unreported ones never appear.
void SettleRankingTest::ownersListed()
{
    QFETCH(bool, allOwners);
    QFETCH(QStringList, names);
    Workspace ws = workspace();
    addPlanet(ws, 1, QStringLiteral("Mine"), QStringLiteral("Humans"), {0, 0, 0});
    addPlanet(ws, 2, QStringLiteral("Free"), UnoccupiedName, {10, 10, 10});
    addPlanet(ws, 3, QStringLiteral("Rival"), QStringLiteral("Others"), {1, 1, 1});
    // Unseen is unoccupied but has its report cleared.
    addPlanet(ws, 4, QStringLiteral("Unseen"), UnoccupiedName, {0, 0, 0}).HasReport = false;
    SettleOptions options;
    options.allOwners = allOwners;
    const std::vector<SettleRow> rows = SettleRanking(ws, *testing::ResultFromTables(ws), options);
    QCOMPARE(column(rows, scPlanet), names);
    // Rival comes first: its distances {1, 1, 1} drop to 0, 0 and 1 after terraforming, giving 1,
    // against Free's 0 + 5 + 10 = 15.
    if (allOwners) {
        QCOMPARE(rows[0].cells[scOwner], QStringLiteral("Others"));
        QCOMPARE(rows[0].cells[scAllAfterTerraforming], QStringLiteral("1")); // Humans' levels, not Others'
    }
}

void SettleRankingTest::distanceFromChosenPlanet_data()
{
    QTest::addColumn<int>("homeworld");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("origin");
    QTest::addColumn<QStringList>("distances"); // A, B in slot order
    // Home is at (100, 100). A at (103, 104) is sqrt(9 + 16) = 5 away, and B at (105, 112) is
    // sqrt(25 + 144) = 13 away.
    QTest::newRow("homeworld") << 1 << -1 << 1 << QStringList{"5.00", "13.00"};
    // The chosen slot 3 (A) overrides the homeworld. A is 0 away and B is sqrt(4 + 64), about
    // 8.25.
    QTest::newRow("chosen planet") << 1 << 3 << 3 << QStringList{"0.00", "8.25"};
    // Without a homeworld the chosen slot 4 (B) is still used as the origin.
    QTest::newRow("chosen, no homeworld") << -1 << 4 << 4 << QStringList{"8.25", "0.00"};
    QTest::newRow("no homeworld") << -1 << -1 << -1 << QStringList{"???", "???"};
    QTest::newRow("slot outside the universe") << 1 << 25 << -1 << QStringList{"???", "???"};
}

void SettleRankingTest::distanceFromChosenPlanet()
{
    QFETCH(int, homeworld);
    QFETCH(int, from);
    QFETCH(int, origin);
    QFETCH(QStringList, distances);
    Workspace ws = workspace();
    ws.Players[1].HWId = homeworld;
    addPlanet(ws, 1, QStringLiteral("Home"), QStringLiteral("Humans"), {0, 0, 0}, 100, 100);
    addPlanet(ws, 3, QStringLiteral("A"), UnoccupiedName, {1, 1, 1}, 103, 104);
    addPlanet(ws, 4, QStringLiteral("B"), UnoccupiedName, {1, 1, 1}, 105, 112);
    SettleOptions options;
    options.fromSlot = from;
    // SettleOrigin on its own reports the slot that distances are measured from.
    QCOMPARE(SettleOrigin(ws, options), origin);
    std::vector<SettleRow> rows = SettleRanking(ws, *testing::ResultFromTables(ws), options);
    // Rows come in ranking order. Sorting them by slot lines them up with the A, B order of the
    // data.
    std::sort(rows.begin(), rows.end(), [](const SettleRow &a, const SettleRow &b) { return a.slot < b.slot; });
    QCOMPARE(column(rows, scDistance), distances);
}

void SettleRankingTest::valueColumnsSortByNumberUnknownLast_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("names");
    // The value column sorts as signed numbers, -45 < 5 < 95, and the unknown Odd comes last.
    QTest::newRow("value up") << int(scValue) << int(Qt::AscendingOrder) << QStringList{"Low", "Mid", "High", "Odd"};
    QTest::newRow("value down") << int(scValue) << int(Qt::DescendingOrder)
                                << QStringList{"High", "Mid", "Low", "Odd"};
    // Second values Mid -3, High 12, Low 40. Odd has no SValue2 set and comes last.
    QTest::newRow("after up") << int(scValueAfterTerraforming) << int(Qt::AscendingOrder)
                              << QStringList{"Mid", "High", "Low", "Odd"};
    QTest::newRow("name down") << int(scPlanet) << int(Qt::DescendingOrder)
                               << QStringList{"Odd", "Mid", "Low", "High"};
    // With zero terraforming the after-sums are the gravity distances: Low 3, High 2, Mid 1. The
    // unknown Odd stays last even when descending.
    QTest::newRow("after sum down") << int(scAllAfterTerraforming) << int(Qt::DescendingOrder)
                                    << QStringList{"Low", "High", "Mid", "Odd"};
}

void SettleRankingTest::valueColumnsSortByNumberUnknownLast()
{
    QFETCH(int, sortColumn);
    QFETCH(int, order);
    QFETCH(QStringList, names);
    Workspace ws = workspace(false, {0, 0, 0});
    addPlanet(ws, 1, QStringLiteral("High"), UnoccupiedName, {2, 0, 0}).SValue = QStringLiteral("95%");
    addPlanet(ws, 2, QStringLiteral("Low"), UnoccupiedName, {3, 0, 0}).SValue = QStringLiteral("-45%");
    addPlanet(ws, 3, QStringLiteral("Mid"), UnoccupiedName, {1, 0, 0}).SValue = QStringLiteral("5%");
    addPlanet(ws, 4, QStringLiteral("Odd"), UnoccupiedName, {U, 0, 0}).SValue = QStringLiteral("???");
    ws.Planets[1].SValue2 = QStringLiteral("12%");
    ws.Planets[2].SValue2 = QStringLiteral("40%");
    ws.Planets[3].SValue2 = QStringLiteral("-3%");
    std::vector<SettleRow> rows = SettleRanking(ws, *testing::ResultFromTables(ws), {});
    // stable_sort with SettleLess as the comparator, so ties keep the ranking order.
    std::stable_sort(rows.begin(), rows.end(), [&](const SettleRow &a, const SettleRow &b) {
        return SettleLess(a, b, sortColumn, Qt::SortOrder(order));
    });
    QCOMPARE(column(rows, scPlanet), names);
}

void SettleRankingTest::cellsAndColours()
{
    Workspace ws = workspace();
    // Distances {10, 5, 1} at (3, 4): the plain sum is 16, the after-sum is 0 + 0 + 1 = 1, and the
    // distance from Home at (0, 0) is 5.
    TPlanet &p = addPlanet(ws, 2, QStringLiteral("Gamma"), UnoccupiedName, {10, 5, 1}, 3, 4);
    p.SValue = QStringLiteral("-12%");
    p.SValue2 = QStringLiteral("34%");
    // Colours are set in the result grid's colAll and colOwner slots; SettleRanking maps them onto
    // its own columns.
    p.CellColors[colAll] = {Colors::Black, Colors::Yellow};
    p.CellColors[colOwner] = {Colors::Red, Colors::Silver};
    ws.Players[1].HWId = 1;
    addPlanet(ws, 1, QStringLiteral("Home"), QStringLiteral("Humans"), {0, 0, 0});
    const std::vector<SettleRow> rows = SettleRanking(ws, *testing::ResultFromTables(ws), {});
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].slot, 2);
    // Cells in column order: name, owner, plain sum, after-sum, value, second value, distance.
    QCOMPARE(rows[0].cells, QStringList({"Gamma", "<Unoccupied>", "16", "1", "-12%", "34%", "5.00"}));
    QCOMPARE(SettleHeaders().size(), qsizetype(SettleColumnCount));
    const TCellColor yellow{Colors::Black, Colors::Yellow};
    QCOMPARE(rows[0].colors.size(), size_t(SettleColumnCount));
    QCOMPARE(rows[0].colors[scAll], yellow);
    // The one colAll colour is used for both sum columns.
    QCOMPARE(rows[0].colors[scAllAfterTerraforming], yellow);
    QCOMPARE(rows[0].colors[scOwner], (TCellColor{Colors::Red, Colors::Silver}));
    // With no colour set for the second value, its column gets the default TCellColor.
    QCOMPARE(rows[0].colors[scValueAfterTerraforming], TCellColor{});
}

void SettleRankingTest::noCurrentRaceNoRows()
{
    Workspace ws = workspace();
    addPlanet(ws, 2, QStringLiteral("Gamma"), UnoccupiedName, {1, 1, 1});
    // With no current race nothing is listed, even though an unoccupied, reported planet exists.
    ws.curPlayer = -1;
    QVERIFY(SettleRanking(ws, *testing::ResultFromTables(ws), {}).empty());
}

QTEST_APPLESS_MAIN(SettleRankingTest)
#include "SettleRankingTest.moc"
