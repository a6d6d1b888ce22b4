/*
 * Runs the result window of a sniff: a grid view over the `sgResult` of `m_view`, with menus and a
 * toolbar that sort, filter, hide columns, export, find and sniff again. Each command first
 * changes `m_view` or `m_columns`. The `sync*Marks` methods then set the check marks from that
 * state, and `showGrid` or `applyColumnWidths` carry it into the view. `m_lastSort` and
 * `m_lastSortReverse` record the sort behind the order shown, so a header click can flip the
 * direction and `SniffAgain` can replay the filter and the sort on a new result.
 * `m_selectingPlanet` keeps `planetSelected` quiet while the window moves the current row itself.
 * `setResult` comes before the first show, whose `showEvent` loads the stored column choice and
 * colour preference.
 */
#include "TdfmSGrid.h"

#include "BusyCursor.h"
#include "FileDialogs.h"
#include "HtmlExport.h"
#include "RaceHeaders.h"
#include "SettleAction.h"
#include "TdfmLegend.h"
#include "ResultGridView.h"
#include "XlsxModule.h"
#include "Services.h"
#include "TdfmWait.h"
#include "TdfmFind.h"
#include "UserDialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QShowEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace korvane {

TdfmSGrid::TdfmSGrid(Workspace &ws, SettingsStore &store, TdfmFind *find, QWidget *parent)
    : QDialog(parent, Qt::Window)
    , m_ws(ws)
    , m_store(store)
    , m_find(find)
    , m_view(ws.Players)
{
    setObjectName(QStringLiteral("dfmSGrid"));
    setWindowTitle(QStringLiteral("Zenthra! Korvane -  Sniff Result"));
    // The view reads `m_view.sgResult` directly, so every change to that grid needs a model
    // refresh before it shows.
    sgResultView = new ResultGridView(m_view.sgResult, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // `createMenus` creates `resultsMenuBar` and `toolBar`, so it must run before the layout takes
    // them below; otherwise both are still null.
    createMenus();
    layout->setMenuBar(resultsMenuBar);
    layout->addWidget(toolBar);
    layout->addWidget(sgResultView, 1);
    // `headerClick` maps the clicked column to a Sort menu item; a column without one is ignored.
    connect(sgResultView->horizontalHeader(), &QHeaderView::sectionClicked, this, &TdfmSGrid::headerClick);
    // This fires on keyboard and mouse moves alike; `currentRowChanged` announces the planet
    // unless the window itself is moving the row.
    connect(sgResultView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TdfmSGrid::currentRowChanged);
    // A click on the current row picks its planet again (the map may have
    // moved on meanwhile).
    connect(sgResultView, &QAbstractItemView::clicked, this, &TdfmSGrid::currentRowChanged);
    // Only a starting size; `applyColumnWidths` later calls `FitFormWidth`, which resizes to the
    // columns.
    resize(600, 421);
}

TdfmSGrid::~TdfmSGrid()
{
    // The view reads the grids, which go before the widgets do: a window
    // destroyed while shown would have its view ask for them on hiding.
    delete sgResultView;
}

void TdfmSGrid::createMenus()
{
    resultsMenuBar = new QMenuBar(this);
    resultsMenuBar->setObjectName(QStringLiteral("pmResults"));
    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));

    QMenu *files = resultsMenuBar->addMenu(QStringLiteral("&Files"));
    exportHtmlAction = files->addAction(QStringLiteral("&Export to HTML..."), this, &TdfmSGrid::pmRDumpClick);
    exportHtmlAction->setObjectName(QStringLiteral("pmRDump"));
    exportExcelAction = files->addAction(QStringLiteral("Export to Excel..."), this, &TdfmSGrid::ExportExcelClick);
    exportExcelAction->setObjectName(QStringLiteral("ExportExcel"));
    sniffAgainAction = files->addAction(QStringLiteral("Sniff &again"), this, &TdfmSGrid::SniffAgain);
    sniffAgainAction->setObjectName(QStringLiteral("pmRSniffAgain"));
    sniffAgainAction->setShortcut(QKeySequence(Qt::Key_F5));
    sniffAgainAction->setStatusTip(QStringLiteral("Sniff the files again, keeping the view"));
    sniffAgainAction->setEnabled(false); // until a window that can sniff gives its handler
    // Added to the window too, so F5 works while any widget of this window has focus, not only
    // through the menu.
    addAction(sniffAgainAction);
    files->addSeparator();
    closeAction = files->addAction(QStringLiteral("&Close"), this, &QWidget::close);
    closeAction->setObjectName(QStringLiteral("mnuClose"));

    QMenu *search = resultsMenuBar->addMenu(QStringLiteral("&Search"));
    findAction = search->addAction(QStringLiteral("&Find..."), this, &TdfmSGrid::Find1Click);
    findAction->setObjectName(QStringLiteral("Find1"));
    findAction->setShortcut(QKeySequence(Qt::Key_F3));

    QMenu *options = resultsMenuBar->addMenu(QStringLiteral("&Options"));
    sortMenu = options->addMenu(QStringLiteral("&Sort by..."));
    sortMenu->setObjectName(QStringLiteral("pmResultsSort"));
    filterMenu = options->addMenu(QStringLiteral("&Filter..."));
    filterMenu->setObjectName(QStringLiteral("pmResultsFilter"));
    columnMenu = options->addMenu(QStringLiteral("&Columns..."));
    columnMenu->setObjectName(QStringLiteral("pmResultColumn"));
    options->addSeparator();
    reverseSortAction = options->addAction(ReverseSortCaption);
    reverseSortAction->setObjectName(QStringLiteral("pmRReverse"));
    reverseSortAction->setCheckable(true);
    // Toggling only sets the direction `m_view` uses for the next sort; the rows stay in their
    // order until a sort runs.
    connect(reverseSortAction, &QAction::toggled, this, [this](bool on) { m_view.setReverseSort(on); });
    restoreAction = options->addAction(restoreItem().caption, this, &TdfmSGrid::RestoreClick);
    restoreAction->setObjectName(QLatin1String(restoreItem().actionName));
    restoreAction->setToolTip(restoreItem().hint);
    restoreAction->setStatusTip(restoreItem().hint);
    restoreAction->setIcon(restoreIcon());
    options->addSeparator();
    useColorsAction = options->addAction(QStringLiteral("&Use colors"), this, &TdfmSGrid::pmOColorsClick);
    useColorsAction->setObjectName(QStringLiteral("pmOColors"));
    useColorsAction->setCheckable(true);
    // `showEvent` replaces this default with the stored preference on the first show.
    useColorsAction->setChecked(true);
    options->addSeparator();
    displayExportAction = options->addAction(QStringLiteral("Display Export"));
    displayExportAction->setObjectName(QStringLiteral("DisplayHTML"));
    displayExportAction->setCheckable(true);
    // When checked, `pmRDumpClick` opens the saved HTML page after the export.
    displayExportAction->setChecked(true);

    // The three submenus above must exist before these fill them, and the filter actions must
    // exist before the toolbar lines below ask `filterAction()`, which gives null for a kind not
    // yet in `m_filterActions`.
    createSortMenu();
    createFilterActions();
    createColumnMenu();

    showMapAction = resultsMenuBar->addAction(QStringLiteral("Show &Map"), this, &TdfmSGrid::showMapRequested);
    showMapAction->setObjectName(QStringLiteral("pmRMap"));
    showMapAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    showMapAction->setToolTip(QStringLiteral("Show Map"));
    // Shortcuts of the menu bar's own items work in this window only.
    addAction(showMapAction);

    settleAction = createSettleAction(this);
    connect(settleAction, &QAction::triggered, this, &TdfmSGrid::settleRequested);
    resultsMenuBar->addAction(settleAction);

    colorLegendAction = TdfmLegend::createAction(this);
    QMenu *help = resultsMenuBar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(colorLegendAction);

    // The toolbar holds the same `QAction` objects as the Filter menu, so a check mark set in one
    // shows in the other.
    toolBar->addAction(filterAction(FilterKind::Friendly));
    toolBar->addAction(filterAction(FilterKind::Neutral));
    toolBar->addAction(filterAction(FilterKind::Enemy));
    toolBar->addSeparator();
    toolBar->addAction(filterAction(FilterKind::Unoccupied));
    toolBar->addAction(filterAction(FilterKind::Occupied));
    toolBar->addSeparator();
    toolBar->addAction(restoreAction);
    toolBar->addSeparator();
    QAction *tbMap = toolBar->addAction(mapIcon(), QStringLiteral("Show Map"), this, &TdfmSGrid::showMapRequested);
    tbMap->setObjectName(QStringLiteral("tbMap"));
    tbMap->setToolTip(QStringLiteral("Show Map"));
    toolBar->addSeparator();
    toolBar->addAction(colorLegendAction);
    toolBar->widgetForAction(colorLegendAction)->setObjectName(QStringLiteral("tbColorLegend"));
}

void TdfmSGrid::createSortMenu()
{
    for (const SortItem &item : sortItems()) {
        // The lambda keeps a reference to `item`, and `m_lastSort` keeps its address, so each
        // entry of `sortItems()` must stay at the same place while the window lives.
        QAction *a = sortMenu->addAction(item.caption, this, [this, &item] { sortClick(item); });
        a->setObjectName(QLatin1String(item.objectName));
        a->setShortcut(QKeySequence(item.shortcut));
        a->setShortcutContext(Qt::WindowShortcut);
        // The mark shows the sort that made the order shown.
        a->setCheckable(true);
        addAction(a);
        // Keyed by `cliKey`; `syncSortMarks` and `sortAction` look the actions up by that key.
        m_sortActions.insert(item.cliKey, a);
        if (item.separatorAfter)
            sortMenu->addSeparator();
    }
}

void TdfmSGrid::createFilterActions()
{
    // Indexed by `int(item.kind)`, so the array holds one colour per `FilterKind`, in the order of
    // the enum's values.
    const QColor colors[] = {QColor(0, 160, 0), QColor(230, 200, 0), QColor(210, 0, 0), QColor(255, 255, 255),
                             QColor(120, 120, 120)};
    for (const FilterItem &item : filterItems()) {
        QAction *a = filterMenu->addAction(item.action.caption);
        a->setObjectName(QLatin1String(item.action.actionName));
        a->setCheckable(true);
        a->setChecked(true);
        a->setToolTip(item.action.hint);
        a->setStatusTip(item.action.hint);
        // Unoccupied gets only the outline, with no fill.
        a->setIcon(filterIcon(colors[int(item.kind)], item.kind == FilterKind::Unoccupied));
        const FilterKind kind = item.kind;
        // `triggered` comes after the mark has toggled; `filterClick` then sets every mark from
        // `m_view`, so the mark ends as the view's state and not merely as the click left it.
        connect(a, &QAction::triggered, this, [this, kind] { filterClick(kind); });
        m_filterActions.insert(item.kind, a);
        if (item.separatorAfter)
            filterMenu->addSeparator();
    }
}

void TdfmSGrid::createColumnMenu()
{
    QAction *save = columnMenu->addAction(saveSettingsCommand().caption, this, [this] {
        // `RunCommand` runs the command on behalf of this window and, as `sortClick` uses it,
        // tells whether the command completed.
        RunCommand(this, [this] {
            GuiReporter reporter(this, nullptr);
            m_columns.SaveColumnSettings(m_store, reporter);
        });
    });
    save->setObjectName(QLatin1String(saveSettingsCommand().objectName));
    QAction *load = columnMenu->addAction(loadSettingsCommand().caption, this, [this] {
        RunCommand(this, [this] {
            GuiReporter reporter(this, nullptr);
            m_columns.LoadColumnSettings(m_store, reporter, true);
        });
        // The marks and the widths are set from `m_columns` whether or not the load succeeded.
        syncColumnMarks();
        applyColumnWidths(m_columns.widths());
    });
    load->setObjectName(QLatin1String(loadSettingsCommand().objectName));
    // `index` is the item's position in `columnItems()`; separators do not count.
    // `m_columns.isChecked` and `ApplyColumnVisibility` take this same number.
    int index = 0;
    for (const ColumnItem &item : columnItems()) {
        if (item.separatorBefore)
            columnMenu->addSeparator();
        QAction *a = columnMenu->addAction(item.caption);
        a->setObjectName(QLatin1String(item.objectName));
        a->setCheckable(true);
        a->setChecked(true);
        connect(a, &QAction::triggered, this, [this, index] { columnClick(index); });
        m_columnActions.insert(index, a);
        ++index;
    }
}

QIcon TdfmSGrid::filterIcon(const QColor &color, bool hollow)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(color));
    // The circle is inset by 2.5 pixels so the antialiased 1.2 pixel pen stays inside the 16 by 16
    // pixmap.
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pixmap);
}

QIcon TdfmSGrid::restoreIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 90, 30), 2));
    // Angles are in sixteenths of a degree. The arc starts at the top and runs 270 degrees
    // anticlockwise to the right-hand side, leaving the top-right quarter open. The arrowhead
    // below sits at the arc's top end and points right.
    p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
    p.setBrush(QColor(30, 90, 30));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(8, 0.5), QPointF(12, 3), QPointF(8, 5.5)}));
    return QIcon(pixmap);
}

QIcon TdfmSGrid::mapIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const std::pair<QPointF, QColor> planets[] = {{{4, 5}, Qt::green}, {{11, 4}, Qt::yellow},
                                                  {{8, 11}, Qt::red},  {{13, 12}, Qt::white}};
    for (const auto &[at, color] : planets) {
        p.setBrush(color);
        p.drawEllipse(at, 2, 2);
    }
    return QIcon(pixmap);
}

void TdfmSGrid::showGrid()
{
    // The model is refreshed from the grid first; the viewport repaint then draws the new cells.
    sgResultView->gridModel()->refresh();
    sgResultView->viewport()->update();
}

void TdfmSGrid::sortClick(const SortItem &item)
{
    const BusyCursor busy;
    // Repaints are held off while `SortBy` reorders the grid, so no half-sorted state is drawn.
    sgResultView->setUpdatesEnabled(false);
    // A value that does not convert ends the sort; the grid stays as it was.
    if (RunCommand(this, [this, &item] { m_view.SortBy(item); })) {
        // Recorded only on success, with the direction actually used, so that `headerClick` and
        // `reapplyView` can repeat or flip it.
        m_lastSort = &item;
        m_lastSortReverse = m_view.reverseSort();
    }
    sgResultView->setUpdatesEnabled(true);
    syncSortMarks();
    showGrid();
}

void TdfmSGrid::headerClick(int column)
{
    const SortItem *item = nullptr;
    // When several items map to the same column, the last one in `sortItems()` wins.
    for (const SortItem &candidate : sortItems())
        if (candidate.columnIn(m_view.layout()) == column)
            item = &candidate;
    if (!item)
        return;
    // Again on the column of the order shown: the other direction, which
    // "&Reverse sort" shows, as the menu item would sort now.
    const bool reverse = reverseSortAction->isChecked();
    if (item == m_lastSort)
        reverseSortAction->setChecked(!m_lastSortReverse);
    sortClick(*item);
    if (m_lastSort != item || m_lastSortReverse != reverseSortAction->isChecked())
        reverseSortAction->setChecked(reverse); // the sort failed: nothing changed
}

void TdfmSGrid::syncSortMarks()
{
    for (const SortItem &item : sortItems())
        m_sortActions.value(item.cliKey)->setChecked(&item == m_lastSort);
}

void TdfmSGrid::updateHeaderToolTips()
{
    // Built from the current headers and the workspace players; `SniffAgain` calls this again
    // because race names may change.
    sgResultView->gridModel()->setHeaderToolTips(RaceHeaderToolTips(m_headers, m_ws.Players));
}

void TdfmSGrid::currentRowChanged()
{
    const int row = sgResultView->currentGridRow();
    // Grid row 0 is not a model row: model row r shows grid row r + 1, so only rows from 1 up to
    // `rowCount() - 1` have a planet slot. Anything else, or a slot below 1, announces nothing.
    const int slot = row >= 1 && row < m_view.sgResult.rowCount() ? m_view.sgResult.slot(row) : -1;
    if (slot >= 1 && !m_selectingPlanet)
        emit planetSelected(slot);
}

bool TdfmSGrid::selectPlanet(int slot)
{
    int row = -1;
    // The last row with the slot wins. A planet filtered out of the grid gives -1 and thus false.
    for (int r = 1; r < m_view.sgResult.rowCount(); ++r)
        if (m_view.sgResult.slot(r) == slot)
            row = r;
    if (row < 0)
        return false;
    const QModelIndex current = sgResultView->currentIndex();
    // The current column is kept so the cursor moves only vertically; with no current index it
    // lands on the name column.
    const QModelIndex index = sgResultView->model()->index(row - 1, current.isValid() ? current.column() : colName);
    // Without the flag, `setCurrentIndex` would fire `currentRowChanged`, which would emit
    // `planetSelected` back to whoever asked for this selection.
    m_selectingPlanet = true;
    sgResultView->setCurrentIndex(index);
    sgResultView->selectRow(row - 1);
    m_selectingPlanet = false;
    sgResultView->scrollTo(index);
    sgResultView->viewport()->update();
    if (m_find && m_find->isVisible()) {
        const QRect rect = sgResultView->visualRect(index);
        // The row's viewport rectangle is mapped to screen coordinates over the full viewport
        // width, so the find dialog can move off that strip.
        m_find->keepClear(QRect(sgResultView->viewport()->mapToGlobal(QPoint(0, rect.top())),
                                QSize(sgResultView->viewport()->width(), rect.height())));
    }
    return true;
}

void TdfmSGrid::filterClick(FilterKind kind)
{
    GuiReporter reporter(this, nullptr);
    bool changed = false;
    // `FilterExecute` reports whether the rows changed; a change puts the rows back in slot order,
    // so no sort stands behind them any more.
    RunCommand(this, [&] { changed = m_view.FilterExecute(kind, reporter); });
    if (changed)
        m_lastSort = nullptr;
    // The marks are set again even if the command failed, so they show what the view actually has.
    syncFilterMarks();
    syncSortMarks();
    showGrid();
}

void TdfmSGrid::RestoreClick()
{
    m_view.RestoreExecute();
    // Restore shows all rows in slot order, so no sort mark stays.
    m_lastSort = nullptr;
    syncFilterMarks();
    syncSortMarks();
    showGrid();
}

void TdfmSGrid::columnClick(int item)
{
    // `m_columns` decides the new visibility of that item; the marks and the widths are then taken
    // back from it.
    m_columns.ApplyColumnVisibility(item);
    syncColumnMarks();
    applyColumnWidths(m_columns.widths());
}

void TdfmSGrid::syncFilterMarks()
{
    for (auto it = m_filterActions.cbegin(); it != m_filterActions.cend(); ++it)
        it.value()->setChecked(m_view.isChecked(it.key()));
}

void TdfmSGrid::syncColumnMarks()
{
    for (auto it = m_columnActions.cbegin(); it != m_columnActions.cend(); ++it)
        it.value()->setChecked(m_columns.isChecked(it.key()));
}

void TdfmSGrid::setResult(std::shared_ptr<const SniffResult> result)
{
    // `result` must not be null; it is dereferenced here. `m_result` keeps it alive while the grid
    // built from it is shown.
    m_result = std::move(result);
    m_headers = m_result->headers;
    m_view.setResult(GridFromResult(*m_result));
    // The model is refreshed before the widths are applied, so the view already has the new
    // columns that `setColumnHidden` and `setColumnWidth` address.
    sgResultView->gridModel()->refresh();
    m_columns.setColumns(m_headers, m_view.layout());
    applyColumnWidths(m_columns.widths());
    updateHeaderToolTips();
    // The name is used in the title by `showEvent`; without a current race the previous name
    // stays.
    if (const TPlayer *race = m_ws.currentRace())
        m_raceName = race->Name;
}

void TdfmSGrid::setSniffAgainHandler(SniffAgainHandler handler)
{
    m_sniffAgain = std::move(handler);
    // The action is enabled only with a non-empty handler; an empty one disables F5 again.
    sniffAgainAction->setEnabled(bool(m_sniffAgain));
}

void TdfmSGrid::SniffAgain()
{
    if (!m_sniffAgain)
        return;
    // A null result means the handler stopped and has shown its own message; nothing of the window
    // changes.
    std::shared_ptr<const SniffResult> result = m_sniffAgain();
    if (!result)
        return; // the old result stays, and the tables it came from
    const QModelIndex current = sgResultView->currentIndex();
    // The current row is remembered by planet name, because row numbers change with the new
    // result; `row() + 1` turns the model row into the grid row.
    const QString currentName = current.isValid() ? m_view.sgResult.cell(colName, current.row() + 1) : QString();
    const int currentColumn = current.isValid() ? current.column() : colName;
    const int hScroll = sgResultView->horizontalScrollBar()->value();
    const int vScroll = sgResultView->verticalScrollBar()->value();
    // The old headers are kept to tell whether the column set changed.
    const QStringList oldHeaders = m_headers;

    // The view comes back as it was; the user picks no planet by that.
    m_selectingPlanet = true;
    // The old result goes only now: the rows shown refer to it until here.
    m_result = std::move(result);
    m_headers = m_result->headers;
    m_view.setResult(GridFromResult(*m_result));
    // The model follows each change at once: a message of the filter or the
    // sort lets the grid paint meanwhile.
    sgResultView->gridModel()->refresh();
    // Replays the filter marks and the last sort on the fresh grid, then the model is refreshed
    // again for what they changed.
    reapplyView();
    sgResultView->gridModel()->refresh();
    // The same columns keep the widths they have, dragged ones too; other
    // compared races make other columns, sized by the marks of the menu.
    if (m_headers != oldHeaders) {
        m_columns.setColumns(m_headers, m_view.layout());
        // Called without an item, `ApplyColumnVisibility` gives the widths from the current marks
        // for the new column set.
        applyColumnWidths(m_columns.ApplyColumnVisibility());
    }
    updateHeaderToolTips(); // the races may have new names
    syncSortMarks();
    const int row = currentName.isEmpty() ? -1 : FindRowByName(m_view.sgResult, currentName);
    // A found row is at least 1, the first grid row with a planet; for example, grid row 5 becomes
    // model row 4.
    if (row > 0)
        sgResultView->setCurrentIndex(sgResultView->model()->index(row - 1, currentColumn));
    // The rows are laid out now, so the scroll bars have their new ranges before the old positions
    // are set; a value beyond a stale range would be clamped.
    sgResultView->doItemsLayout();
    sgResultView->horizontalScrollBar()->setValue(hScroll);
    sgResultView->verticalScrollBar()->setValue(vScroll);
    sgResultView->viewport()->update();
    // Cleared only here, so the `setCurrentIndex` above did not emit `planetSelected`.
    m_selectingPlanet = false;
}

void TdfmSGrid::reapplyView()
{
    // The filter first, as it starts from the unsorted copy; then the sort
    // that was last made after it.
    const bool filtered = !(m_view.isChecked(FilterKind::Friendly) && m_view.isChecked(FilterKind::Neutral)
                            && m_view.isChecked(FilterKind::Enemy) && m_view.isChecked(FilterKind::Unoccupied));
    if (filtered) {
        GuiReporter reporter(this, nullptr);
        // A false result from `ApplyFilter` makes the window restore the full grid and set the
        // marks to match.
        if (!m_view.ApplyFilter(colOwner, reporter)) {
            // Nothing of the new result passes the marks: all of it is shown.
            m_view.RestoreExecute();
            m_lastSort = nullptr;
            syncFilterMarks();
        }
    }
    if (!m_lastSort)
        return;
    const bool reverse = m_view.reverseSort();
    // The sort runs in the direction it last had, then the menu's direction goes back. For
    // example, a last sort that was reversed, with the mark now cleared, sorts reversed and leaves
    // `m_view` unreversed again.
    m_view.setReverseSort(m_lastSortReverse);
    if (!RunCommand(this, [this] { m_view.SortBy(*m_lastSort); }))
        m_lastSort = nullptr;
    m_view.setReverseSort(reverse);
}

void TdfmSGrid::applyColumnWidths(const QVector<int> &widths)
{
    // A column of width 0 is hidden as well, so that it leaves no grid line.
    for (int c = 0; c < widths.size(); ++c) {
        // The index in `widths` is the column number. For example, {80, 0, 120} hides column 1 and
        // sets columns 0 and 2 to 80 and 120.
        sgResultView->setColumnHidden(c, widths[c] <= 0);
        if (widths[c] > 0)
            sgResultView->setColumnWidth(c, widths[c]);
    }
    FitFormWidth();
}

void TdfmSGrid::FitFormWidth()
{
    int width = 50;
    for (int c = 0; c < m_view.sgResult.columnCount(); ++c)
        width += sgResultView->columnWidth(c);
    int height = this->height();
    // The primary screen is used when the window has no screen yet.
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        // The window's frame fits on the screen too, so that no edge (the
        // horizontal scroll bar at the bottom) is cut off.
        const QSize frame = frameGeometry().size() - size();
        // The frame counts as at least 16 by 40 pixels. For example, an available area of
        // 1920×1040 with a measured 0×0 frame leaves 1904×1000.
        const QSize room = screen->availableGeometry().size() - frame.expandedTo(QSize(16, 40));
        width = std::min(width, room.width());
        height = std::min(height, room.height());
    }
    // The width follows the columns up to the room available; the height is only ever reduced,
    // never grown.
    resize(width, height);
}

bool TdfmSGrid::useColors() const { return useColorsAction->isChecked(); }

void TdfmSGrid::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show the application itself triggers sets up the window; spontaneous shows
    // from the window system and later shows change nothing.
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    // The unfiltered copy, the stored column choice and the filter text.
    m_view.setResult(m_view.sgResult);
    GuiReporter quiet(this, nullptr);
    RunCommand(this, [&] { m_columns.LoadColumnSettings(m_store, quiet, false); });
    syncColumnMarks();
    applyColumnWidths(m_columns.widths());
    const QString stored = m_store.ReadPreference(QStringLiteral("UseGridColor"));
    // An empty or "1" preference turns colours on, and any other value turns them off;
    // `closeEvent` writes "1" or "0".
    useColorsAction->setChecked(stored.isEmpty() || stored == QLatin1String("1"));
    sgResultView->cellDelegate()->setUseColors(useColorsAction->isChecked());
    sgResultView->viewport()->update();
    setWindowTitle(QStringLiteral("Zenthra! Korvane -  Sniff Result for the ") + m_raceName);
    // Centred at its final width, which the column settings decide.
    centreWindowOn(this, m_centreOn);
    sgResultView->setFocus();
}

// `QDialog::reject` would only hide the window. `close` runs `closeEvent`, which stores the colour
// choice and emits `closed` for `ShowModal`.
void TdfmSGrid::reject() { close(); }

void TdfmSGrid::closeEvent(QCloseEvent *event)
{
    // The window system may ask while an export serves its events.
    if (m_wait && m_wait->isBusy()) {
        // Ignoring the event leaves the window open, and `ShowModal` keeps waiting.
        event->ignore();
        return;
    }
    m_store.WriteText(QStringLiteral("UseGridColor"),
                      useColorsAction->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    event->accept();
    // Ends the event loop of `ShowModal`.
    emit closed();
}

void TdfmSGrid::ShowModal(const QRect &centreOn)
{
    m_centreOn = centreOn;
    // A local event loop serves all windows until `closed` arrives; the window itself is not
    // modal.
    QEventLoop loop;
    connect(this, &TdfmSGrid::closed, &loop, &QEventLoop::quit);
    show();
    loop.exec();
}

void TdfmSGrid::pmOColorsClick()
{
    sgResultView->cellDelegate()->setUseColors(useColorsAction->isChecked());
    sgResultView->viewport()->update();
}

void TdfmSGrid::Find1Click()
{
    // A new Find starts the search over, rather than continuing from the last hit.
    m_search.reset();
    if (m_find)
        m_find->openFor(this, false);
}

void TdfmSGrid::FindNext(const QString &text)
{
    const GridSearch::Hit hit = m_search.FindNext(m_view.sgResult, text);
    // A negative row means nothing was found; `hit.beep` also beeps when a row was found.
    if (hit.row < 0 || hit.beep)
        dialogs().beep();
    if (hit.row >= 0)
        sgResultView->selectGridRow(hit.row);
    sgResultView->viewport()->update();
    // The grid keeps the keyboard focus of its window, and the find dialog,
    // open for the next press, does not cover the row found.
    sgResultView->setFocus();
    // Grid row 0 has no model row, so only hits from row 1 on give a rectangle, read at model row
    // `hit.row - 1`.
    if (hit.row >= 1 && m_find) {
        const QRect row = sgResultView->visualRect(sgResultView->model()->index(hit.row - 1, 0));
        const QRect area(sgResultView->viewport()->mapToGlobal(QPoint(0, row.top())),
                         QSize(sgResultView->viewport()->width(), row.height()));
        m_find->keepClear(area);
    }
}


QString TdfmSGrid::documentsFolder() const
{
    // A first export goes beside the workspace, else among the user's
    // documents, never into the program's own folders.
    if (!m_ws.BaseDir.isEmpty())
        return m_ws.BaseDir;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder is used when the system gives no documents location.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void TdfmSGrid::pmRDumpClick()
{
    // Progress goes through `m_wait`; `closeEvent` refuses to close while that window is busy.
    GuiReporter reporter(this, m_wait);
    const BusyCursor busy;
    RunCommand(this, [&] {
        FileDialogOptions open(QStringLiteral("Select HTML template"),
                               {QStringLiteral("Korvane HTML template (*.html)"), QStringLiteral("All files (*.*)")});
        open.directory = ProgramDataPath(QStringLiteral("templates")); // the shipped templates
        open.defaultSuffix = QStringLiteral("htm");
        const QString templatePath = askOpenFile(this, m_store, QStringLiteral("LastTemplateOpen"), open);
        // A cancelled dialog gives an empty path, and the export ends without a message.
        if (templatePath.isEmpty())
            return;
        QCoreApplication::processEvents();

        ProgressScope progress(reporter, HtmlProgressLabel(templatePath), m_view.sgResult.rowCount());
        const HtmlExport exporter(m_view.sgResult);
        const std::optional<QByteArray> page = exporter.BuildPage(readWholeFile(templatePath), templatePath, reporter);
        // Without a page the build stopped, and no save dialog is shown.
        if (!page)
            return;

        FileDialogOptions save(QStringLiteral("Save result to..."),
                               {QStringLiteral("HTML files (*.html)"), QStringLiteral("All files (*.*)")});
        save.directory = documentsFolder();
        save.defaultSuffix = QStringLiteral("htm");
        save.confirmOverwrite = true;
        const QString pagePath = askSaveFile(this, m_store, QStringLiteral("LastTemplateSave"), save);
        if (pagePath.isEmpty())
            return;
        WriteHtmlPage(pagePath, *page);
        if (displayExportAction->isChecked()) {
            // Progress is ended before the page opens, so the wait window is gone when the page
            // appears.
            reporter.progressEnd();
            QCoreApplication::processEvents();
            ShellOpen(this, pagePath, true);
        }
    });
}

void TdfmSGrid::ExportExcelClick()
{
    RunCommand(this, [this] {
        FileDialogOptions save(QStringLiteral("Save result to..."),
                               {QStringLiteral("Excel workbook (*.xlsx)"), QStringLiteral("All files (*.*)")});
        save.directory = documentsFolder();
        save.defaultSuffix = QStringLiteral("xlsx");
        save.confirmOverwrite = true;
        const QString path = askSaveFile(this, m_store, QStringLiteral("LastExcelSave"), save);
        if (path.isEmpty())
            return;
        // Hidden columns go along with width 0; widths the user dragged count.
        QVector<int> widths;
        for (int c = 0; c < m_view.sgResult.columnCount(); ++c)
            widths << sgResultView->columnWidth(c);
        GuiReporter reporter(this, m_wait);
        const BusyCursor busy;
        // The export is written from the grid as shown, with the workspace and race name
        // alongside.
        ExportXlsxOnDemand(m_view.sgResult, m_ws, widths, m_raceName, path, reporter);
    });
}


} // namespace korvane
