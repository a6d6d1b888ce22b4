// The "Where to settle" window: its rows, options, sorting and colours on a
// hand-made workspace, and in the program: opened from the result window
// and the map, following Sniff again, and a picked row selecting the planet
// in the grid and on the map.

#include "ResultRows.h"
#include "WindowFixture.h"

#include "FindChild.h"
#include "ResultGridView.h"
#include "Services.h"
#include "SettingsStore.h"
#include "TdfmMain.h"
#include "TdfmMap.h"
#include "ResultWindowSupport.h"
#include "TdfmSGrid.h"
#include "TdfmSettle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace korvane;
using korvane::testing::FakeDialogs;

namespace {

// The demo game, found through the source directory define, that both program tests load into
// TdfmMain.
const QString DemoKvs = QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/demo.kvs");

// Humans (slot 1) settle from Home (slot 1); Rival belongs to Others.
Workspace smallGame()
{
    Workspace ws;
    ws.curPlayer = 1;
    Workspace::ClearPlayer(ws.Players[1], QStringLiteral("Humans"), 0);
    Workspace::ClearPlayer(ws.Players[2], QStringLiteral("Others"), 2);
    // Only the current race gets known ranges, homeworld planet slot 1 and a gravity Terraform of
    // 10. The expected columns fit this: Near (3, 1, 0) shows 4 in All and 1 after terraforming,
    // Far (12, 0, 0) shows 12 and 2.
    ws.Players[1].HabUnknown = false;
    ws.Players[1].HWId = 1;
    ws.Players[1].Grav.Terraform = 10;
    ws.UniverseLines = 5;
    struct P {
        const char *name;
        QString owner;
        int64_t g, t, r;
        int x, y;
    };
    const P planets[] = {
        {"Home", QStringLiteral("Humans"), 0, 0, 0, 0, 0},
        {"Far", UnoccupiedName, 12, 0, 0, 30, 40},  // after 2, 50 away
        {"Near", UnoccupiedName, 3, 1, 0, 3, 4},    // after 1, 5 away
        {"Rival", QStringLiteral("Others"), 0, 0, 0, 6, 8},
        {"Fog", UnoccupiedName, Unknown, 0, 0, 60, 80},
    };
    int slot = 0;
    // Slots follow the array order: Home 1, Far 2, Near 3, Rival 4, Fog 5, the numbers the tests
    // compare with.
    for (const P &p : planets) {
        TPlanet &t = ws.Planets[++slot];
        t.Name = QString::fromLatin1(p.name);
        ws.PlanetIndex.push_back({t.Name, slot});
        t.Owner = p.owner;
        t.HasReport = true;
        t.GravDist = p.g;
        t.TempDist = p.t;
        t.RadDist = p.r;
        t.X = p.x;
        t.Y = p.y;
        // Each pair is text then background colour: Near (slot 3) gets white on green, all others
        // white on red, as rowsBestFirstWithColours expects.
        t.CellColors[colAll] = {Colors::White, slot == 3 ? Colors::Green : Colors::Red};
    }
    return ws;
}

// Collects the display text of one column from the view's model, top row first, so it follows the
// current sort.
QStringList columnTexts(const TdfmSettle &w, int column)
{
    QStringList out;
    const QAbstractItemModel *m = child<QTableView>(&w, "tvSettle")->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, column).data().toString();
    return out;
}

// x is the section's left edge in viewport coordinates plus half its width, and y the header's
// middle, so the click lands inside that section.
void clickHeader(const TdfmSettle &w, int column)
{
    QHeaderView *header = child<QTableView>(&w, "tvSettle")->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
}

// Grid row 0 is the header, so only rows from 1 map to planet slots; -1 means no planet row is
// current.
int currentSlot(const TdfmSGrid &grid)
{
    const int row = grid.grid()->currentGridRow();
    return row >= 1 ? grid.resultGrid().slot(row) : -1;
}

} // namespace

// WindowFixture provides m_store, SetUpApplication, setUpWindows, tearDownWindows and
// onResultWindow; every test runs between setUpWindows and tearDownWindows.
class SettleWindowTest : public QObject, protected testing::WindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { SetUpApplication(); }
    void init();
    void cleanup();

    void rowsBestFirstWithColours();
    void otherOwnersAndOrigin();
    void headerClickSortsAndReverses();
    void pickedRowIsAnnounced();
    void openedFromResultWindowAndMapFollowsSelection();
    void sniffAgainBeforeTheMapWasOpened();
};

void SettleWindowTest::init()
{
    setUpWindows();
}

void SettleWindowTest::cleanup()
{
    tearDownWindows();
}

void SettleWindowTest::rowsBestFirstWithColours()
{
    const Workspace ws = smallGame();
    TdfmSettle w(ws, testing::ResultFromTables(ws));
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Korvane - Where to settle"));
    QCOMPARE(child<QLabel>(&w, "lblRace")->text(), QStringLiteral("Current race: Humans"));
    // Only unoccupied planets, best after terraforming first: Near 1, Far 2, Fog unknown last;
    // Home belongs to the race and Rival to another owner.
    QCOMPARE(columnTexts(w, scPlanet), QStringList({"Near", "Far", "Fog"}));
    QCOMPARE(columnTexts(w, scAllAfterTerraforming), QStringList({"1", "2", "???"}));
    // Distances from Home at (0,0): Near at (3,4) is 5, Far at (30,40) is 50, Fog at (60,80) is
    // 100, all with two decimals.
    QCOMPARE(columnTexts(w, scDistance), QStringList({"5.00", "50.00", "100.00"}));
    const QAbstractItemModel *m = child<QTableView>(&w, "tvSettle")->model();
    QCOMPARE(m->headerData(scAllAfterTerraforming, Qt::Horizontal).toString(),
             QStringLiteral("All after Terraforming"));
    QCOMPARE(m->index(0, scAll).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 0));
    QCOMPARE(m->index(1, scAllAfterTerraforming).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(m->index(1, scAll).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 255, 255));
    QCOMPARE(m->index(1, scPlanet).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
}

void SettleWindowTest::otherOwnersAndOrigin()
{
    const Workspace ws = smallGame();
    TdfmSettle w(ws, testing::ResultFromTables(ws));
    // With every owner shown, Rival joins and comes first, since all its distances are 0.
    child<QCheckBox>(&w, "cbAllOwners")->setChecked(true);
    QCOMPARE(columnTexts(w, scPlanet), QStringList({"Rival", "Near", "Far", "Fog"}));
    QCOMPARE(columnTexts(w, scOwner), QStringList({"Others", "<Unoccupied>", "<Unoccupied>", "<Unoccupied>"}));

    QCOMPARE(child<QComboBox>(&w, "cbFrom")->itemText(0), QStringLiteral("Homeworld (Home)"));
    child<QComboBox>(&w, "cbFrom")->setCurrentIndex(child<QComboBox>(&w, "cbFrom")->findText(QStringLiteral("Far")));
    // The order stays (Rival 0, Near 1, Far 2 after terraforming); the distances change.
    QCOMPARE(columnTexts(w, scPlanet), QStringList({"Rival", "Near", "Far", "Fog"}));
    // From Far at (30,40): Rival at (6,8) is 40 away, Near at (3,4) 45, Far itself 0, Fog at
    // (60,80) 50.
    QCOMPARE(columnTexts(w, scDistance), QStringList({"40.00", "45.00", "0.00", "50.00"}));

    // Sniff again keeps the options.
    w.refresh();
    QVERIFY(child<QCheckBox>(&w, "cbAllOwners")->isChecked());
    QCOMPARE(child<QComboBox>(&w, "cbFrom")->currentText(), QStringLiteral("Far"));
    QCOMPARE(columnTexts(w, scDistance), QStringList({"40.00", "45.00", "0.00", "50.00"}));
}

void SettleWindowTest::headerClickSortsAndReverses()
{
    const Workspace ws = smallGame();
    TdfmSettle w(ws, testing::ResultFromTables(ws));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Far (slot 2) is selected before sorting so the end can check the selection.
    w.selectPlanet(2);
    clickHeader(w, scDistance);
    // Sorting by distance gives the default order here: 5, 50, 100.
    QCOMPARE(columnTexts(w, scPlanet), QStringList({"Near", "Far", "Fog"}));
    clickHeader(w, scPlanet);
    QCOMPARE(columnTexts(w, scPlanet), QStringList({"Far", "Fog", "Near"}));
    clickHeader(w, scPlanet); // a second click reverses
    QCOMPARE(columnTexts(w, scPlanet), QStringList({"Near", "Fog", "Far"}));
    clickHeader(w, scAll);
    // Ascending All: Near 4, Far 12, then Fog's unknown value.
    QCOMPARE(columnTexts(w, scAll), QStringList({"4", "12", "???"}));
    clickHeader(w, scAll); // unknown stays last
    QCOMPARE(columnTexts(w, scAll), QStringList({"12", "4", "???"}));
    QCOMPARE(w.selectedPlanet(), 2); // the selected planet stays selected
}

void SettleWindowTest::pickedRowIsAnnounced()
{
    const Workspace ws = smallGame();
    TdfmSettle w(ws, testing::ResultFromTables(ws));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QSignalSpy spy(&w, &TdfmSettle::planetSelected);
    const QTableView *table = child<QTableView>(&w, "tvSettle");
    // Row 1 is Far in the default order; a click on any column of the row, here Owner, picks the
    // planet.
    const QRect cell = table->visualRect(table->model()->index(1, scOwner));
    QTest::mouseClick(child<QTableView>(&w, "tvSettle")->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.takeFirst().value(0).toInt(), 2); // Far
    // Moving the current row with the keyboard also emits planetSelected: Down from Far reaches
    // Fog.
    QTest::keyClick(child<QTableView>(&w, "tvSettle"), Qt::Key_Down);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.takeFirst().value(0).toInt(), 5); // Fog
    // Selected from elsewhere: not announced back.
    QVERIFY(w.selectPlanet(3));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(w.selectedPlanet(), 3);
    QVERIFY(!w.selectPlanet(1)); // the race's own planet has no row
}

void SettleWindowTest::openedFromResultWindowAndMapFollowsSelection()
{
    // The callback given to onResultWindow runs only after btnSniffClick below opens the result
    // window, and checked confirms it ran.
    TdfmMain w(*m_store, DemoKvs);
    w.show();
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        QVERIFY(child<QAction>(&grid, "WhereToSettle"));
        QCOMPARE(child<QAction>(&grid, "WhereToSettle")->text(), QStringLiteral("Where to &settle..."));
        QCOMPARE(child<QAction>(&grid, "WhereToSettle")->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
        grid.activateWindow();
        child<QAction>(&grid, "WhereToSettle")->trigger();
        TdfmSettle *settle = w.settleWindow();
        QVERIFY(settle && settle->isVisible());
        const QAbstractItemModel *m = child<QTableView>(settle, "tvSettle")->model();
        // The demo game is expected to offer more than ten rows, so rows 4 and 7 used below exist.
        QVERIFY(m->rowCount() > 10);
        QCOMPARE(child<QLabel>(settle, "lblRace")->text(),
                 QStringLiteral("Current race: ") + w.workspace().currentRace()->Name);

        w.showMapWindow();
        TdfmMap *map = w.mapWindow();
        QVERIFY(child<QAction>(map, "WhereToSettle"));
        QCOMPARE(child<QAction>(map, "WhereToSettle")->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));

        // A row picked in the window: the grid's current row and the map's planet.
        const int row = 4;
        // Column 0's UserRole holds the planet slot of the row, compared below with the grid and
        // the map.
        const int slot = m->index(row, 0).data(Qt::UserRole).toInt();
        const QRect cell = child<QTableView>(settle, "tvSettle")->visualRect(m->index(row, scPlanet));
        QTest::mouseClick(child<QTableView>(settle, "tvSettle")->viewport(), Qt::LeftButton, Qt::NoModifier,
                          cell.center());
        QCOMPARE(currentSlot(grid), slot);
        QCOMPARE(map->SelectedPlanet(), slot);

        // A grid row of an unoccupied planet selects it in the window too.
        const int other = m->index(7, 0).data(Qt::UserRole).toInt();
        // Makes the grid row showing that slot current; the settle window is expected to follow
        // without any click in it.
        for (int r = 1; r < grid.resultGrid().rowCount(); ++r)
            if (grid.resultGrid().slot(r) == other)
                grid.grid()->selectGridRow(r);
        QCOMPARE(settle->selectedPlanet(), other);

        // Sniff again keeps the window in step and the map's menu opens it.
        const int rows = m->rowCount();
        // The window is closed before Sniff again, yet its model keeps the same row count, and the
        // map's action then shows the same window again.
        settle->close();
        grid.SniffAgain();
        QCOMPARE(m->rowCount(), rows);
        child<QAction>(map, "WhereToSettle")->trigger();
        QVERIFY(settle->isVisible());
        map->close();
        settle->close();
        checked = true;
    });
    // Runs Sniff, which opens the result window and so the callback above.
    w.btnSniffClick();
    QVERIFY(checked);
}

// Sniff again with no map built yet: the settle window follows, nothing
// touches the missing map.
void SettleWindowTest::sniffAgainBeforeTheMapWasOpened()
{
    TdfmMain w(*m_store, DemoKvs);
    w.show();
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        child<QAction>(&grid, "WhereToSettle")->trigger();
        TdfmSettle *settle = w.settleWindow();
        QVERIFY(settle);
        child<QCheckBox>(settle, "cbAllOwners")->setChecked(true);
        const int rows = child<QTableView>(settle, "tvSettle")->model()->rowCount();
        // No map window exists before or after Sniff again, so refreshing the settle window must
        // not need one.
        QVERIFY(!w.mapWindow());
        grid.SniffAgain();
        QVERIFY(!w.mapWindow());
        QCOMPARE(child<QTableView>(settle, "tvSettle")->model()->rowCount(), rows);
        // The all-owners option is still on, and the row count compared above includes other
        // owners' planets.
        QVERIFY(child<QCheckBox>(settle, "cbAllOwners")->isChecked());
        settle->close();
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
}

QTEST_MAIN(SettleWindowTest)
#include "SettleWindowTest.moc"
