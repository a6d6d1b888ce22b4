// The result grid's header on the demo game: tool tips naming the races of
// the "All" columns, and sorting by a click on a header as the Sort menu
// sorts.

#include "WindowFixture.h"
#include "RecordingReporter.h"

#include "FindChild.h"
#include "ResultGridView.h"
#include "Services.h"
#include "SettingsFile.h"
#include "SettingsStore.h"
#include "SortFilter.h"
#include "TdfmSGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

using namespace korvane;
using korvane::testing::FakeDialogs;
using korvane::testing::RecordingReporter;

namespace {

// Collects the Planet Name cell of each result row from row 1 on, skipping row 0, so tests can
// compare the order the grid shows.
QStringList namesShown(const TdfmSGrid &grid)
{
    QStringList names;
    const ResultGrid &g = grid.resultGrid();
    for (int r = 1; r < g.rowCount(); ++r)
        names << g.cell(colName, r);
    return names;
}

// Clicks the middle of a header section. sectionViewportPosition gives the section's left edge in
// viewport coordinates, so the point stays right even if the header is scrolled.
void clickHeader(TdfmSGrid &grid, int column)
{
    QHeaderView *header = grid.grid()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Lists the keys of the checked sort actions in sortItems() order; an empty list means no sort
// mark is shown.
QStringList checkedSortItems(const TdfmSGrid &grid)
{
    QStringList keys;
    for (const SortItem &item : sortItems())
        if (grid.sortAction(item.cliKey)->isChecked())
            keys << item.cliKey;
    return keys;
}

} // namespace

// Each test gets its own grid built on a freshly loaded and sniffed demo workspace; WindowFixture
// supplies m_store and the window setup and teardown.
class ResultHeaderTest : public QObject, protected testing::WindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { SetUpApplication(); }
    void init();
    void cleanup();

    void raceNamesInHeaderToolTips();
    void headerClickSortsAsTheMenu_data();
    void headerClickSortsAsTheMenu();
    void secondClickReverses();
    void keylessHeaderDoesNothing_data();
    void keylessHeaderDoesNothing();
    void filterTakesTheMarkAway();

private:
    std::unique_ptr<Workspace> m_ws;
    std::unique_ptr<TdfmSGrid> m_grid;
};

void ResultHeaderTest::init()
{
    setUpWindows();
    m_ws = std::make_unique<Workspace>();
    RecordingReporter reporter;
    // A failure to load or sniff the demo stops the test at this point.
    QVERIFY(LoadSettings(*m_ws, QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/demo.kvs"), reporter));
    SniffResult result;
    QVERIFY(RunSniff(*m_ws, reporter, result));
    m_grid = std::make_unique<TdfmSGrid>(*m_ws, *m_store, nullptr);
    // The grid takes the result as a shared pointer to a const SniffResult, so the local result is
    // moved into it.
    m_grid->setResult(std::make_shared<const SniffResult>(std::move(result)));
    m_grid->show();
    // Waiting until the window is exposed makes header clicks land on a laid-out header.
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
}

void ResultHeaderTest::cleanup()
{
    // The grid was built on *m_ws, so it is destroyed before the workspace.
    m_grid.reset();
    m_ws.reset();
    tearDownWindows();
}

void ResultHeaderTest::raceNamesInHeaderToolTips()
{
    const QAbstractItemModel *model = m_grid->grid()->model();
    QStringList tips;
    for (int c = 0; c < model->columnCount(); ++c)
        tips << model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
    // Columns before colAll have an empty tool tip. Each All and All/O column after that names its
    // race, for the three races of the demo.
    QStringList expected(colAll, QString());
    expected << "All (1): Humanoids" << "All (2): Rabbitoids" << "All (3): Insectoids" << "All/O (1): Humanoids"
             << "All/O (2): Rabbitoids" << "All/O (3): Insectoids";
    QCOMPARE(tips, expected);
    // The headers themselves stay as they are.
    QCOMPARE(model->headerData(colAll + 1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("All (2)"));
}

void ResultHeaderTest::headerClickSortsAsTheMenu_data()
{
    QTest::addColumn<QString>("key");
    for (const SortItem &item : sortItems())
        QTest::newRow(qPrintable(item.cliKey)) << item.cliKey;
}

void ResultHeaderTest::headerClickSortsAsTheMenu()
{
    QFETCH(QString, key);
    const SortItem *item = sortItemForCliKey(key);
    // The order the menu gives is recorded. Restore then clears both the mark and the order, so
    // the header click has to rebuild that order itself.
    m_grid->sortAction(key)->trigger();
    const QStringList byMenu = namesShown(*m_grid);
    child<QAction>(m_grid, "Restore")->trigger();
    QCOMPARE(checkedSortItems(*m_grid), QStringList());
    // The restored order must differ from the sorted one, or the comparison after the click would
    // show nothing.
    QVERIFY(namesShown(*m_grid) != byMenu);

    // columnIn maps the sort item to its column in the current layout.
    clickHeader(*m_grid, item->columnIn(m_grid->view().layout()));
    QCOMPARE(namesShown(*m_grid), byMenu);
    QCOMPARE(checkedSortItems(*m_grid), QStringList{key});
    // A first click sorts ascending.
    QVERIFY(!child<QAction>(m_grid, "pmRReverse")->isChecked());
}

void ResultHeaderTest::secondClickReverses()
{
    // The first click on Owner sorts ascending. The second reverses the same order and checks
    // pmRReverse, while the mark stays on owner.
    clickHeader(*m_grid, colOwner);
    const QStringList ascending = namesShown(*m_grid);
    clickHeader(*m_grid, colOwner);
    QStringList reversed = ascending;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(namesShown(*m_grid), reversed);
    QVERIFY(child<QAction>(m_grid, "pmRReverse")->isChecked());
    QCOMPARE(checkedSortItems(*m_grid), QStringList{"owner"});
    // The menu item now gives the order shown; a third click turns it back.
    m_grid->sortAction(QStringLiteral("owner"))->trigger();
    // The menu command keeps the reverse flag, so the order on screen does not change.
    QCOMPARE(namesShown(*m_grid), reversed);
    clickHeader(*m_grid, colOwner);
    QCOMPARE(namesShown(*m_grid), ascending);
    QVERIFY(!child<QAction>(m_grid, "pmRReverse")->isChecked());
    // Another column starts in the direction the mark shows.
    clickHeader(*m_grid, colOwner);
    // Tracing the clicks: the third Owner click returned to ascending and the fourth set reverse
    // again, so the Age click sorts Age reversed.
    clickHeader(*m_grid, colAge);
    QCOMPARE(checkedSortItems(*m_grid), QStringList{"age"});
    QVERIFY(child<QAction>(m_grid, "pmRReverse")->isChecked());
}

void ResultHeaderTest::keylessHeaderDoesNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("Planet Name") << int(colName);
    QTest::newRow("compared race") << colAll + 1;
    QTest::newRow("compared race /O") << 18; // the demo compares two races: colAllO is 17
}

void ResultHeaderTest::keylessHeaderDoesNothing()
{
    QFETCH(int, column);
    // Guards the fixed column 18 used in the data rows.
    QCOMPARE(m_grid->view().layout().colAllO, 17);
    clickHeader(*m_grid, colAge);
    const QStringList before = namesShown(*m_grid);
    // Two clicks are made, so a column that only flipped the direction would also show up.
    clickHeader(*m_grid, column);
    clickHeader(*m_grid, column);
    QCOMPARE(namesShown(*m_grid), before);
    QCOMPARE(checkedSortItems(*m_grid), QStringList{"age"});
    QVERIFY(!child<QAction>(m_grid, "pmRReverse")->isChecked());
    // The next click on the sorted column still reverses it.
    clickHeader(*m_grid, colAge);
    QVERIFY(child<QAction>(m_grid, "pmRReverse")->isChecked());
}

void ResultHeaderTest::filterTakesTheMarkAway()
{
    clickHeader(*m_grid, colGrav);
    QCOMPARE(checkedSortItems(*m_grid), QStringList{"gravity"});
    m_grid->filterAction(FilterKind::Enemy)->trigger();
    // Applying a filter removes the sort mark.
    QCOMPARE(checkedSortItems(*m_grid), QStringList());
    // The rows are in slot order again: a click sorts them anew, ascending.
    clickHeader(*m_grid, colGrav);
    QVERIFY(!child<QAction>(m_grid, "pmRReverse")->isChecked());
    QCOMPARE(checkedSortItems(*m_grid), QStringList{"gravity"});
}

QTEST_MAIN(ResultHeaderTest)
#include "ResultHeaderTest.moc"
