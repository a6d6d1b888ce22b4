// The result window as the sniff of the main window shows it on the demo
// game: its sort, filter and column commands, its options, the find dialog
// on its rows and its exports.

#include "MainWindowFixture.h"
#include "FindChild.h"
#include "ResultWindowSupport.h"

#include "ResultGridView.h"
#include "SettingsStore.h"
#include "SortFilter.h"
#include "TdfmFind.h"
#include "TdfmMain.h"
#include "TdfmSGrid.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace korvane;
using korvane::testing::FakeDialogs;

namespace {

// Path to the demo game's settings in the source tree.
const QString DemoKvs = QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/demo.kvs");

} // namespace

class ResultWindowTest : public QObject, protected testing::MainWindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sortByAllAscendsNumerically();
    void relationFiltersAndTheEmptyFilterRefused();
    void hiddenColumnGroupStaysHidden();
    void htmlExportWritesAndOpensThePage();
    void workbookExportWritesTheBook();
    void useColorsIsRemembered();
    void findNextInGrid();
    void sortMenuOffersEachCommand();

private:
    // The sniff of the demo game, check run on the result window it shows.
    void onDemoResult(const std::function<void(TdfmSGrid &)> &check)
    {
        TdfmMain &w = openMain(DemoKvs);
        bool checked = false;
        // openMain loads the demo into a main window, and onResultWindow registers the check for
        // the next result window. btnSniffClick must show that window during the call, or checked
        // stays false.
        onResultWindow([&](TdfmSGrid &grid) {
            check(grid);
            checked = true;
        });
        w.btnSniffClick();
        // Fails if the sniff showed no result window.
        QVERIFY(checked);
    }
};

void ResultWindowTest::init()
{
    setUpWindows();
}

void ResultWindowTest::cleanup()
{
    tearDownWindows();
}

void ResultWindowTest::sortByAllAscendsNumerically()
{
    onDemoResult([&](TdfmSGrid &grid) {
        // Sorting by "All" orders the plain numbers ascending.
        grid.sortAction(QStringLiteral("all"))->trigger();
        QList<int> sums;
        for (int r = 1; r < grid.resultGrid().rowCount(); ++r) {
            bool ok = false;
            // Cells that are not plain integers are skipped, so only the numeric sums have to be
            // in order.
            const int v = grid.resultGrid().cell(colAll, r).toInt(&ok);
            if (ok)
                sums << v;
        }
        QVERIFY(std::is_sorted(sums.begin(), sums.end()));
    });
}

void ResultWindowTest::relationFiltersAndTheEmptyFilterRefused()
{
    onDemoResult([&](TdfmSGrid &grid) {
        // Only unoccupied planets: the three relation filters off.
        for (FilterKind kind : {FilterKind::Friendly, FilterKind::Neutral, FilterKind::Enemy})
            grid.filterAction(kind)->trigger();
        // Every row from 1 on must belong to an unoccupied planet.
        for (int r = 1; r < grid.resultGrid().rowCount(); ++r)
            QCOMPARE(grid.resultGrid().cell(colOwner, r), QStringLiteral("<Unoccupied>"));
        // Unoccupied off as well would leave nothing: refused, mark kept.
        grid.filterAction(FilterKind::Unoccupied)->trigger();
        // The refusal is reported as an info message, and the Unoccupied action stays checked.
        QVERIFY(grid.filterAction(FilterKind::Unoccupied)->isChecked());
        QCOMPARE(m_dialogs->infos.last(),
                 QStringLiteral("The filter options you selected removed all planets. Restoring old filter..."));
        // Restore brings the filters back, Friendly among them.
        child<QAction>(&grid, "Restore")->trigger();
        QVERIFY(grid.filterAction(FilterKind::Friendly)->isChecked());
    });
}

void ResultWindowTest::hiddenColumnGroupStaysHidden()
{
    onDemoResult([&](TdfmSGrid &grid) {
        // A hidden column group has width 0.
        int allItem = 0;
        // Finds the All item by its object name rather than by a fixed index.
        while (QLatin1String(columnItems()[allItem].objectName) != QLatin1String("pmRColumnAll"))
            ++allItem;
        // Triggering the item unchecks it, which hides colAll and the column after it.
        grid.columnAction(allItem)->trigger();
        QCOMPARE(grid.grid()->columnWidth(colAll), 0);
        QCOMPARE(grid.grid()->columnWidth(colAll + 1), 0);
        // Sorting and filtering keep the columns as they are.
        grid.sortAction(QStringLiteral("owner"))->trigger();
        grid.filterAction(FilterKind::Enemy)->trigger();
        QCOMPARE(grid.grid()->columnWidth(colAll), 0);
        // The Name column keeps its header width.
        QCOMPARE(grid.grid()->columnWidth(colName), 88);
        child<QAction>(&grid, "Restore")->trigger();
    });
}

void ResultWindowTest::htmlExportWritesAndOpensThePage()
{
    const QString page = m_dir->filePath("page.html");
    onDemoResult([&](TdfmSGrid &grid) {
        // The file dialogs are answered in queue order: first the template to read, then the page
        // to write.
        m_dialogs->files.enqueue(QStringLiteral(KORVANE_SOURCE_DIR "/templates/plain.html"));
        m_dialogs->files.enqueue(page);
        child<QAction>(&grid, "pmRDump")->trigger();
        QVERIFY(QFile::exists(page));
        // The written page is opened exactly once, and its path is kept as LastTemplateSave.
        QCOMPARE(m_dialogs->opened, QStringList{page});
        QCOMPARE(m_store->ReadText("LastTemplateSave"), page);
        QVERIFY(m_dialogs->errors.isEmpty());
    });
}

void ResultWindowTest::workbookExportWritesTheBook()
{
    const QString book = m_dir->filePath("book.xlsx");
    onDemoResult([&](TdfmSGrid &grid) {
        // Only the save path is asked for.
        m_dialogs->files.enqueue(book);
        child<QAction>(&grid, "ExportExcel")->trigger();
        QVERIFY(QFile::exists(book));
        QCOMPARE(m_store->ReadText("LastExcelSave"), book);
        QVERIFY(m_dialogs->errors.isEmpty());
    });
}

void ResultWindowTest::useColorsIsRemembered()
{
    TdfmMain &w = openMain(DemoKvs);
    onResultWindow([](TdfmSGrid &grid) {
        QVERIFY(child<QAction>(&grid, "pmOColors")->isChecked());
        child<QAction>(&grid, "pmOColors")->trigger();
        // Unchecking pmOColors turns off colors in the cell delegate at once.
        QVERIFY(!grid.grid()->cellDelegate()->useColors());
    });
    w.btnSniffClick();
    // The choice is stored as the text "0", so the next result window opens with pmOColors
    // unchecked.
    QCOMPARE(m_store->ReadText("UseGridColor"), QStringLiteral("0"));
    onResultWindow([](TdfmSGrid &grid) { QVERIFY(!child<QAction>(&grid, "pmOColors")->isChecked()); });
    w.btnSniffClick();
}

void ResultWindowTest::findNextInGrid()
{
    TdfmMain &w = openMain(DemoKvs);
    onResultWindow([&](TdfmSGrid &grid) {
        child<QAction>(&grid, "Find1")->trigger();
        // Find1 opens the main window's find dialog, set to search the grid and not the map.
        TdfmFind *find = w.findDialog();
        QVERIFY(find->isVisible());
        QVERIFY(find->SearchGrid && !find->SearchMap);
        // Every further press moves to the next planet beginning with "sa",
        // whatever the letter case; past the last one it beeps and stays.
        QList<int> expected;
        // The expected rows are the result rows from 1 on whose name starts with "sa" in any
        // letter case.
        for (int r = 1; r < grid.resultGrid().rowCount(); ++r)
            if (grid.resultGrid().cell(colName, r).toLower().startsWith(QStringLiteral("sa")))
                expected << r;
        QVERIFY(expected.size() >= 2);
        // One extra press past the last match must stay on that row, so the last row is listed
        // again.
        expected << expected.last();
        child<QLineEdit>(find, "edtFind")->setText(QStringLiteral("SA"));
        QList<int> rows;
        for (int i = 0; i < expected.size(); ++i) {
            child<QPushButton>(find, "btnFind")->click();
            // The view's row 0 is result row 1, hence the +1.
            rows << grid.grid()->currentIndex().row() + 1;
        }
        QCOMPARE(rows, expected);
        // Only the press past the last match beeps.
        QCOMPARE(m_dialogs->beeps, 1);
        child<QLineEdit>(find, "edtFind")->clear();
        // Searching with empty text beeps as well.
        child<QPushButton>(find, "btnFind")->click();
        QCOMPARE(m_dialogs->beeps, 2);
        find->hide();
    });
    w.btnSniffClick();
}

// The Sort menu as the player sees it: the commands in order, each with its
// caption and shortcut, separators after the two "All" groups.
void ResultWindowTest::sortMenuOffersEachCommand()
{
    // A bare Workspace is enough, because the menu already exists right after the window is built.
    Workspace ws;
    TdfmSGrid grid(ws, *m_store, nullptr);
    const QMenu *menu = grid.findChild<QMenu *>(QStringLiteral("pmResultsSort"));
    QVERIFY(menu);
    QStringList items;
    for (const QAction *a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-")
                                   : a->objectName() + '|' + a->text() + '|' + a->shortcut().toString());
    QCOMPARE(items, (QStringList{"pmRSortGrav|&Gravity|Ctrl+G",
                                 "pmRSortTemp|&Temperature|Ctrl+T",
                                 "pmRSortRad|&Radiation|Ctrl+R",
                                 "pmRSortAll|\"&All\"|Ctrl+A",
                                 "-",
                                 "pmRSortOGrav|&Original Gravity|Ctrl+Alt+G",
                                 "pmRSortOTemp|Or&iginal Temperature|Ctrl+Alt+T",
                                 "pmRSortORad|Origi&nal Radiation|Ctrl+Alt+R",
                                 "pmRSortOAll|Origina&l \"All\"|Ctrl+Alt+A",
                                 "-",
                                 "pmRSortOwner|O&wner|Ctrl+O",
                                 "pmRSortAge|Ag&e|Ctrl+E",
                                 "pmRSortSource|&Source|Ctrl+S",
                                 "pmRSortSValue|Source &value|Ctrl+V",
                                 "pmRSortPop|Pop&ulation|Ctrl+P",
                                 "pmRSortDist|&Distance|Ctrl+D",
                                 "pmRSortHW|&Homeworld|Ctrl+H"}));
}

QTEST_MAIN(ResultWindowTest)
#include "ResultWindowTest.moc"
