// The result grid and the map follow each other: a row made current selects
// its planet on the open map (scrolled into sight, the panel describing
// it); a planet clicked or found on the map becomes the grid's current row,
// scrolled into view.

#include "MainWindowFixture.h"

#include "FindChild.h"
#include "MapGeometry.h"
#include "PlanetPanelView.h"
#include "ResultGridView.h"
#include "Services.h"
#include "SettingsStore.h"
#include "TdfmFind.h"
#include "TdfmMain.h"
#include "TdfmMap.h"
#include "ResultWindowSupport.h"
#include "TdfmSGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace korvane;
using korvane::testing::FakeDialogs;

namespace {

const QString DemoKvs = QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/demo.kvs");

int slotOfRow(const TdfmSGrid &grid, int row) { return grid.resultGrid().slot(row); }

int currentSlot(const TdfmSGrid &grid)
{
    const int row = grid.grid()->currentGridRow();
    return row >= 1 ? slotOfRow(grid, row) : -1;
}

bool rowInView(const TdfmSGrid &grid)
{
    const ResultGridView *view = grid.grid();
    const QRect row = view->visualRect(view->currentIndex());
    return !row.isEmpty() && view->viewport()->rect().contains(row);
}

QString panelName(const TdfmMap &map)
{
    return child<PlanetPanelView>(&map, "Panel1")->findChild<QLabel *>(QStringLiteral("lblName"))->text();
}

// Whether the planet's image position lies in the visible part of the map,
// at least margin pixels inside its edges.
bool planetInSight(const TdfmMap &map, const Workspace &ws, int slot, int margin = 0)
{
    const QPoint pos = map.canvas().geometry.PlanetPos(ws.Planets[slot]);
    const QWidget *viewport = child<QScrollArea>(&map, "ScrollBox1")->viewport();
    const QRect seen(child<QWidget>(&map, "imgMap")->mapFrom(viewport, QPoint(0, 0)), viewport->size());
    return seen.adjusted(margin, margin, -margin, -margin).contains(pos);
}

void moveTo(QWidget *widget, const QPoint &pos)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void press(QWidget *widget, const QPoint &pos)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A small map window at full scale, so that most planets are out of sight.
TdfmMap &openSmallMap(TdfmMain &w)
{
    w.showMapWindow();
    TdfmMap *map = w.mapWindow();
    map->setWindowState(Qt::WindowNoState);
    map->resize(520, 360);
    child<QComboBox>(map, "cbScale")->setCurrentIndex(Scale100);
    map->cbScaleChange(Scale100);
    QTest::qWait(0);
    return *map;
}

} // namespace

class GridMapFollowTest : public QObject, protected testing::MainWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { SetUpApplication(); }
    void init();
    void cleanup();

    void gridRowSelectsPlanetOnTheMap();
    void gridRowLeavesAHiddenMapAlone();
    void clickOnTheMapMakesTheCurrentRow();
    void findOnTheMapMakesTheCurrentRow();
    void passingOverPlanetsLeavesTheGrid();

private:
    TdfmMain &openMain() { return MainWindowFixture::openMain(DemoKvs); }
};

void GridMapFollowTest::init()
{
    setUpWindows();
}

void GridMapFollowTest::cleanup()
{
    tearDownWindows();
}

void GridMapFollowTest::gridRowSelectsPlanetOnTheMap()
{
    TdfmMain &w = openMain();
    int checked = 0;
    onResultWindow([&](TdfmSGrid &grid) {
        TdfmMap &map = openSmallMap(w);
        const Workspace &ws = w.workspace();
        ResultGridView *view = grid.grid();
        // Rows whose planets lie out of sight at first: the map follows each.
        for (int row = 1; row < grid.resultGrid().rowCount(); row += 7) {
            const int slot = slotOfRow(grid, row);
            // Whether it lies in sight with room for its disc and ring.
            const bool wasInSight = planetInSight(map, ws, slot, 16);
            const QPoint scroll(child<QScrollArea>(&map, "ScrollBox1")->horizontalScrollBar()->value(),
                                child<QScrollArea>(&map, "ScrollBox1")->verticalScrollBar()->value());
            // As a user does it: a click on a cell of the row.
            view->scrollTo(view->model()->index(row - 1, colOwner));
            const QRect cell = view->visualRect(view->model()->index(row - 1, colOwner));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QCOMPARE(currentSlot(grid), slot);
            QCOMPARE(map.SelectedPlanet(), slot);
            QVERIFY2(planetInSight(map, ws, slot), qPrintable(ws.Planets[slot].Name));
            QCOMPARE(panelName(map), ws.Planets[slot].Name);
            if (wasInSight) // no needless scrolling
                QCOMPARE(QPoint(child<QScrollArea>(&map, "ScrollBox1")->horizontalScrollBar()->value(),
                                child<QScrollArea>(&map, "ScrollBox1")->verticalScrollBar()->value()),
                         scroll);
            else
                ++checked;
        }
        // The keyboard moves the current row, and the map with it.
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(map.SelectedPlanet(), currentSlot(grid));
        map.close();
    });
    w.btnSniffClick();
    QVERIFY(checked >= 3);
}

void GridMapFollowTest::gridRowLeavesAHiddenMapAlone()
{
    TdfmMain &w = openMain();
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        TdfmMap &map = openSmallMap(w);
        map.close();
        grid.grid()->selectGridRow(3);
        QVERIFY(!map.isVisible());
        QCOMPARE(map.SelectedPlanet(), -1);
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
}

void GridMapFollowTest::clickOnTheMapMakesTheCurrentRow()
{
    TdfmMain &w = openMain();
    int checked = 0;
    onResultWindow([&](TdfmSGrid &grid) {
        TdfmMap &map = openSmallMap(w);
        const Workspace &ws = w.workspace();
        // Planets at the bottom rows of the grid, so the grid must scroll;
        // a click picks the planet with auto-select on and off.
        const int rows = grid.resultGrid().rowCount();
        for (const auto &[row, autoSelect] : {std::pair{rows - 1, true}, {rows / 2, false}, {1, true}, {rows - 2, false}}) {
            grid.grid()->selectGridRow(rows / 3);
            child<QAction>(&map, "AutoSelectPlanets")->setChecked(autoSelect);
            const int slot = slotOfRow(grid, row);
            // Bring the planet into sight, then click it with auto-select on.
            const QPoint pos = map.canvas().geometry.PlanetPos(ws.Planets[slot]);
            child<QScrollArea>(&map, "ScrollBox1")->horizontalScrollBar()->setValue(pos.x() - 100);
            child<QScrollArea>(&map, "ScrollBox1")->verticalScrollBar()->setValue(pos.y() - 100);
            moveTo(child<QWidget>(&map, "imgMap"), pos);
            press(child<QWidget>(&map, "imgMap"), pos);
            if (map.SelectedPlanet() != slot)
                continue; // another planet drawn on the same spot
            QCOMPARE(currentSlot(grid), slot);
            QVERIFY(rowInView(grid));
            ++checked;
        }
        map.close();
    });
    w.btnSniffClick();
    QVERIFY(checked >= 3);
}

void GridMapFollowTest::findOnTheMapMakesTheCurrentRow()
{
    TdfmMain &w = openMain();
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        TdfmMap &map = openSmallMap(w);
        // The grid and the map side by side, the find dialog over the grid.
        grid.move(0, 0);
        grid.resize(600, 300);
        map.move(620, 0);
        child<QAction>(&map, "mmSFind")->trigger();
        TdfmFind *find = w.findDialog();
        find->move(grid.frameGeometry().center() - QPoint(find->width() / 2, find->height() / 2));
        // Names of the grid's last and middle rows: planets with a row.
        const ResultGrid &rows = grid.resultGrid();
        for (const QString &text : {rows.cell(colName, rows.rowCount() - 1), rows.cell(colName, rows.rowCount() / 2)}) {
            child<QLineEdit>(find, "edtFind")->setText(text);
            child<QPushButton>(find, "btnFind")->click();
            const int slot = map.SelectedPlanet();
            QVERIFY(slot >= 1);
            QCOMPARE(currentSlot(grid), slot);
            QCOMPARE(grid.resultGrid().cell(colName, grid.grid()->currentGridRow()), w.workspace().Planets[slot].Name);
            QVERIFY(rowInView(grid));
            const ResultGridView *view = grid.grid();
            const QRect row = view->visualRect(view->currentIndex());
            const QRect found(view->viewport()->mapToGlobal(QPoint(0, row.top())),
                              QSize(view->viewport()->width(), row.height()));
            QVERIFY(!find->frameGeometry().intersects(found));
        }
        find->hide();
        map.close();
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
}

void GridMapFollowTest::passingOverPlanetsLeavesTheGrid()
{
    TdfmMain &w = openMain();
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        TdfmMap &map = openSmallMap(w);
        child<QAction>(&map, "AutoSelectPlanets")->setChecked(true);
        grid.grid()->selectGridRow(2);
        const int before = currentSlot(grid);
        // Auto-select moves the map's selection under the pointer only.
        for (int x = 20; x < 400; x += 40)
            moveTo(child<QWidget>(&map, "imgMap"), QPoint(x, x / 2 + 20));
        QVERIFY(map.SelectedPlanet() != before);
        QCOMPARE(currentSlot(grid), before);
        map.close();
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
}

QTEST_MAIN(GridMapFollowTest)
#include "GridMapFollowTest.moc"
