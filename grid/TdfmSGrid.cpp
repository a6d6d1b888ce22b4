#include "TdfmSGrid.h"

#include "BusyCursor.h"
#include "HtmlExport.h"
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
#include <QApplication>
#include <QScreen>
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
    sgResultView = new ResultGridView(m_ws, m_view.sgResult, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createMenus();
    layout->setMenuBar(pmResults);
    layout->addWidget(ToolBar1);
    layout->addWidget(sgResultView, 1);
    resize(600, 421);
}

TdfmSGrid::~TdfmSGrid() = default;

void TdfmSGrid::createMenus()
{
    pmResults = new QMenuBar(this);
    pmResults->setObjectName(QStringLiteral("pmResults"));
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));

    QMenu *files = pmResults->addMenu(QStringLiteral("&Files"));
    pmRDump = files->addAction(QStringLiteral("&Export to HTML..."), this, &TdfmSGrid::pmRDumpClick);
    pmRDump->setObjectName(QStringLiteral("pmRDump"));
    ExportExcel = files->addAction(QStringLiteral("Export to Excel..."), this, &TdfmSGrid::ExportExcelClick);
    ExportExcel->setObjectName(QStringLiteral("ExportExcel"));
    files->addSeparator();
    mnuClose = files->addAction(QStringLiteral("&Close"), this, &QWidget::close);
    mnuClose->setObjectName(QStringLiteral("mnuClose"));

    QMenu *search = pmResults->addMenu(QStringLiteral("&Search"));
    Find1 = search->addAction(QStringLiteral("&Find..."), this, &TdfmSGrid::Find1Click);
    Find1->setObjectName(QStringLiteral("Find1"));
    Find1->setShortcut(QKeySequence(Qt::Key_F3));

    QMenu *options = pmResults->addMenu(QStringLiteral("&Options"));
    pmResultsSort = options->addMenu(QStringLiteral("&Sort by..."));
    pmResultsSort->setObjectName(QStringLiteral("pmResultsSort"));
    pmResultsFilter = options->addMenu(QStringLiteral("&Filter..."));
    pmResultsFilter->setObjectName(QStringLiteral("pmResultsFilter"));
    pmResultColumn = options->addMenu(QStringLiteral("&Columns..."));
    pmResultColumn->setObjectName(QStringLiteral("pmResultColumn"));
    options->addSeparator();
    pmRReverse = options->addAction(ReverseSortCaption);
    pmRReverse->setObjectName(QStringLiteral("pmRReverse"));
    pmRReverse->setCheckable(true);
    connect(pmRReverse, &QAction::toggled, this, [this](bool on) { m_view.setReverseSort(on); });
    Restore = options->addAction(restoreItem().caption, this, &TdfmSGrid::RestoreClick);
    Restore->setObjectName(QLatin1String(restoreItem().actionName));
    Restore->setToolTip(restoreItem().hint);
    Restore->setStatusTip(restoreItem().hint);
    Restore->setIcon(restoreIcon());
    options->addSeparator();
    pmOColors = options->addAction(QStringLiteral("&Use colors"), this, &TdfmSGrid::pmOColorsClick);
    pmOColors->setObjectName(QStringLiteral("pmOColors"));
    pmOColors->setCheckable(true);
    pmOColors->setChecked(true);
    options->addSeparator();
    DisplayHTML = options->addAction(QStringLiteral("Display Export"));
    DisplayHTML->setObjectName(QStringLiteral("DisplayHTML"));
    DisplayHTML->setCheckable(true);
    DisplayHTML->setChecked(true);

    createSortMenu();
    createFilterActions();
    createColumnMenu();

    pmRMap = pmResults->addAction(QStringLiteral("Show &Map"), this, &TdfmSGrid::showMapRequested);
    pmRMap->setObjectName(QStringLiteral("pmRMap"));
    pmRMap->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    pmRMap->setToolTip(QStringLiteral("Show Map"));
    // Shortcuts of the menu bar's own items work in this window only.
    addAction(pmRMap);

    ToolBar1->addAction(filterAction(FilterKind::Friendly));
    ToolBar1->addAction(filterAction(FilterKind::Neutral));
    ToolBar1->addAction(filterAction(FilterKind::Enemy));
    ToolBar1->addSeparator();
    ToolBar1->addAction(filterAction(FilterKind::Unoccupied));
    ToolBar1->addAction(filterAction(FilterKind::Occupied));
    ToolBar1->addSeparator();
    ToolBar1->addAction(Restore);
    ToolBar1->addSeparator();
    QAction *tbMap = ToolBar1->addAction(mapIcon(), QStringLiteral("Show Map"), this, &TdfmSGrid::showMapRequested);
    tbMap->setObjectName(QStringLiteral("tbMap"));
    tbMap->setToolTip(QStringLiteral("Show Map"));
}

void TdfmSGrid::createSortMenu()
{
    for (const SortItem &item : sortItems()) {
        QAction *a = pmResultsSort->addAction(item.caption, this, [this, &item] { sortClick(item); });
        a->setObjectName(QLatin1String(item.objectName));
        a->setShortcut(QKeySequence(item.shortcut));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        m_sortActions.insert(item.cliKey, a);
        if (item.separatorAfter)
            pmResultsSort->addSeparator();
    }
}

void TdfmSGrid::createFilterActions()
{
    const QColor colors[] = {QColor(0, 160, 0), QColor(230, 200, 0), QColor(210, 0, 0), QColor(255, 255, 255),
                             QColor(120, 120, 120)};
    for (const FilterItem &item : filterItems()) {
        QAction *a = pmResultsFilter->addAction(item.action.caption);
        a->setObjectName(QLatin1String(item.action.actionName));
        a->setCheckable(true);
        a->setChecked(true);
        a->setToolTip(item.action.hint);
        a->setStatusTip(item.action.hint);
        a->setIcon(filterIcon(colors[int(item.kind)], item.kind == FilterKind::Unoccupied));
        const FilterKind kind = item.kind;
        connect(a, &QAction::triggered, this, [this, kind] { filterClick(kind); });
        m_filterActions.insert(item.kind, a);
        if (item.separatorAfter)
            pmResultsFilter->addSeparator();
    }
}

void TdfmSGrid::createColumnMenu()
{
    QAction *save = pmResultColumn->addAction(saveSettingsCommand().caption, this, [this] {
        RunCommand(this, [this] {
            GuiReporter reporter(this, nullptr);
            m_columns.SaveColumnSettings(m_store, reporter);
        });
    });
    save->setObjectName(QLatin1String(saveSettingsCommand().objectName));
    QAction *load = pmResultColumn->addAction(loadSettingsCommand().caption, this, [this] {
        RunCommand(this, [this] {
            GuiReporter reporter(this, nullptr);
            m_columns.LoadColumnSettings(m_store, reporter, true);
        });
        syncColumnMarks();
        applyColumnWidths(m_columns.widths());
    });
    load->setObjectName(QLatin1String(loadSettingsCommand().objectName));
    int index = 0;
    for (const ColumnItem &item : columnItems()) {
        if (item.separatorBefore)
            pmResultColumn->addSeparator();
        QAction *a = pmResultColumn->addAction(item.caption);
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
    sgResultView->gridModel()->refresh();
    sgResultView->viewport()->update();
}

void TdfmSGrid::sortClick(const SortItem &item)
{
    const BusyCursor busy;
    sgResultView->setUpdatesEnabled(false);
    // A value that does not convert ends the sort; the grid stays as it was.
    RunCommand(this, [this, &item] { m_view.SortBy(item); });
    sgResultView->setUpdatesEnabled(true);
    showGrid();
}

void TdfmSGrid::filterClick(FilterKind kind)
{
    GuiReporter reporter(this, nullptr);
    RunCommand(this, [&] { m_view.FilterExecute(kind, reporter); });
    syncFilterMarks();
    showGrid();
}

void TdfmSGrid::RestoreClick()
{
    m_view.RestoreExecute();
    syncFilterMarks();
    showGrid();
}

void TdfmSGrid::columnClick(int item)
{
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

void TdfmSGrid::setResult(const SniffResult &result)
{
    m_layout = LayoutOf(result);
    m_headers = result.headers;
    m_view.setResult(GridFromResult(result), m_layout);
    sgResultView->gridModel()->refresh();
    m_columns.setColumns(m_headers, m_layout);
    applyColumnWidths(m_columns.widths());
    if (const TPlayer *race = m_ws.currentRace())
        m_raceName = race->Name;
}

void TdfmSGrid::applyColumnWidths(const QVector<int> &widths)
{
    for (int c = 0; c < widths.size(); ++c)
        sgResultView->setColumnWidth(c, widths[c]);
    FitFormWidth();
}

void TdfmSGrid::FitFormWidth()
{
    int width = 50;
    for (int c = 0; c < m_view.sgResult.columnCount(); ++c)
        width += sgResultView->columnWidth(c);
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width());
    resize(width, height());
}

bool TdfmSGrid::useColors() const { return pmOColors->isChecked(); }

void TdfmSGrid::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    // The unfiltered copy, the stored column choice and the filter text.
    m_view.setResult(m_view.sgResult, m_layout);
    GuiReporter quiet(this, nullptr);
    RunCommand(this, [&] { m_columns.LoadColumnSettings(m_store, quiet, false); });
    syncColumnMarks();
    applyColumnWidths(m_columns.widths());
    const QString stored = m_store.ReadPreference(QStringLiteral("UseGridColor"));
    pmOColors->setChecked(stored.isEmpty() || stored == QLatin1String("1"));
    sgResultView->cellDelegate()->setUseColors(pmOColors->isChecked());
    sgResultView->viewport()->update();
    setWindowTitle(QStringLiteral("Zenthra! Korvane -  Sniff Result for the ") + m_raceName);
}

void TdfmSGrid::closeEvent(QCloseEvent *event)
{
    m_store.WriteText(QStringLiteral("UseGridColor"), pmOColors->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QDialog::closeEvent(event);
    emit closed();
}

void TdfmSGrid::ShowModal()
{
    QEventLoop loop;
    connect(this, &TdfmSGrid::closed, &loop, &QEventLoop::quit);
    show();
    loop.exec();
}

void TdfmSGrid::pmOColorsClick()
{
    sgResultView->cellDelegate()->setUseColors(pmOColors->isChecked());
    sgResultView->viewport()->update();
}

void TdfmSGrid::Find1Click()
{
    m_search.reset();
    if (m_find)
        m_find->openFor(this, false);
}

void TdfmSGrid::FindNext(const QString &text)
{
    const GridSearch::Hit hit = m_search.FindNext(m_view.sgResult, text);
    if (hit.row < 0 || hit.beep)
        dialogs().beep();
    if (hit.row >= 0)
        sgResultView->selectGridRow(hit.row);
    sgResultView->viewport()->update();
}


void TdfmSGrid::pmRDumpClick()
{
    GuiReporter reporter(this, m_wait);
    const BusyCursor busy;
    RunCommand(this, [&] {
        FileDialogOptions open(QStringLiteral("Select HTML template"),
                               {QStringLiteral("Korvane HTML template (*.html)"), QStringLiteral("All files (*.*)")});
        open.selectedFile = m_store.ReadPreference(QStringLiteral("LastTemplateOpen"));
        open.directory = ProgramDataPath(QStringLiteral("templates")); // the shipped templates
        open.defaultSuffix = QStringLiteral("htm");
        const QString templatePath = dialogs().openFile(this, open);
        if (templatePath.isEmpty()) {
            dialogs().beep();
            return;
        }
        m_store.WriteText(QStringLiteral("LastTemplateOpen"), templatePath);
        QCoreApplication::processEvents();

        ProgressScope progress(reporter, HtmlProgressLabel(templatePath), m_view.sgResult.rowCount());
        const HtmlExport exporter(m_view.sgResult, m_view.layout, m_ws);
        const std::optional<QByteArray> page = exporter.BuildPage(readWholeFile(templatePath), templatePath, reporter);
        if (!page)
            return;

        FileDialogOptions save(QStringLiteral("Save result to..."),
                               {QStringLiteral("HTML files (*.html)"), QStringLiteral("All files (*.*)")});
        save.selectedFile = m_store.ReadPreference(QStringLiteral("LastTemplateSave"));
        save.defaultSuffix = QStringLiteral("htm");
        save.confirmOverwrite = true;
        const QString pagePath = dialogs().saveFile(this, save);
        if (pagePath.isEmpty()) {
            dialogs().beep();
            return;
        }
        m_store.WriteText(QStringLiteral("LastTemplateSave"), pagePath);
        WriteHtmlPage(pagePath, *page);
        if (DisplayHTML->isChecked()) {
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
        save.selectedFile = m_store.ReadPreference(QStringLiteral("LastExcelSave"));
        save.defaultSuffix = QStringLiteral("xlsx");
        save.confirmOverwrite = true;
        const QString path = dialogs().saveFile(this, save);
        if (path.isEmpty()) {
            dialogs().beep();
            return;
        }
        m_store.WriteText(QStringLiteral("LastExcelSave"), path);
        // Hidden columns go along with width 0; widths the user dragged count.
        QVector<int> widths;
        for (int c = 0; c < m_view.sgResult.columnCount(); ++c)
            widths << sgResultView->columnWidth(c);
        GuiReporter reporter(this, m_wait);
        const BusyCursor busy;
        ExportXlsxOnDemand(m_view.sgResult, widths, m_raceName, path, reporter);
    });
}


} // namespace korvane
