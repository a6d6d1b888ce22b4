#include "TdfmSGrid.h"

#include "ResultGridView.h"
#include "TdfmFind.h"
#include "UserDialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace korvane {

TdfmSGrid::TdfmSGrid(Workspace &ws, SettingsStore &store, TdfmFind *find, QWidget *parent)
    : QDialog(parent, Qt::Window)
    , m_ws(ws)
    , m_store(store)
    , m_find(find)
{
    setObjectName(QStringLiteral("dfmSGrid"));
    setWindowTitle(QStringLiteral("Zenthra! Korvane -  Sniff Result"));
    sgResultView = new ResultGridView(m_ws, sgResult, this);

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
    pmRDump = files->addAction(QStringLiteral("&Export to HTML..."));
    pmRDump->setObjectName(QStringLiteral("pmRDump"));
    ExportExcel = files->addAction(QStringLiteral("Export to Excel..."));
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
    pmRReverse = options->addAction(QStringLiteral("&Reverse sort"));
    pmRReverse->setObjectName(QStringLiteral("pmRReverse"));
    pmRReverse->setCheckable(true);
    Restore = options->addAction(QStringLiteral("Re&store"));
    Restore->setObjectName(QStringLiteral("pmRRestore"));
    Restore->setToolTip(QStringLiteral("Restore Sniff"));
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

    pmRMap = pmResults->addAction(QStringLiteral("Show &Map"), this, &TdfmSGrid::showMapRequested);
    pmRMap->setObjectName(QStringLiteral("pmRMap"));
    pmRMap->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    pmRMap->setToolTip(QStringLiteral("Show Map"));
    // Shortcuts of the menu bar's own items work in this window only.
    addAction(pmRMap);
}

void TdfmSGrid::setResult(const SniffResult &result)
{
    sgResult = GridFromResult(result);
    m_layout = LayoutOf(result);
    sgResultView->gridModel()->refresh();
    QVector<int> widths;
    for (const QString &header : result.headers)
        widths << HeaderWidth(header);
    applyColumnWidths(widths);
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
    for (int c = 0; c < sgResult.columnCount(); ++c)
        width += sgResultView->columnWidth(c);
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width());
    resize(width, height());
}

bool TdfmSGrid::useColors() const { return pmOColors->isChecked(); }

void TdfmSGrid::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    CopyGrid(sgResult, sgCopy);
    FitFormWidth();
    const QString stored = m_store.ReadText(QStringLiteral("UseGridColor"));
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
    const GridSearch::Hit hit = m_search.FindNext(sgResult, text);
    if (hit.row < 0 || hit.beep)
        dialogs().beep();
    if (hit.row >= 0)
        sgResultView->selectGridRow(hit.row);
    sgResultView->viewport()->update();
}

} // namespace korvane
