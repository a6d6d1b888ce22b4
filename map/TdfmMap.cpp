#include "TdfmMap.h"

#include "BusyCursor.h"
#include "MapIcons.h"
#include "PlanetPanelView.h"
#include "TdfmFind.h"
#include "UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvane {

namespace {

const QString OpenFullScreenValue = QStringLiteral("OpenFullScreen");
const QString AutoSelectPlanetsValue = QStringLiteral("AutoSelectPlanets");
const QString DisplayTypeValue = QStringLiteral("DisplayType");
const QString LastMapSaveValue = QStringLiteral("LastMapSave");


} // namespace

// imgMap: shows the off-screen picture and reports the pointer in image pixels.
class MapImageView : public QWidget {
public:
    MapImageView(TdfmMap *map, QWidget *parent)
        : QWidget(parent)
        , m_map(map)
    {
        setObjectName(QStringLiteral("imgMap"));
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QRect area = event->rect();
        painter.fillRect(area, Qt::black);
        painter.drawImage(area.topLeft(), m_map->m_canvas.image(), area);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint pos = event->position().toPoint();
        m_map->imgMapMouseMove(pos.x(), pos.y());
    }
    void mousePressEvent(QMouseEvent *event) override { m_map->imgMapMouseDown(event->button()); }

private:
    TdfmMap *m_map;
};

TdfmMap::TdfmMap(Workspace &ws, SettingsStore &store, TdfmFind *find, QWidget *parent)
    : QMainWindow(parent)
    , m_ws(ws)
    , m_store(store)
    , m_find(find)
    , m_canvas(ws)
{
    setObjectName(QStringLiteral("dfmMap"));
    setWindowTitle(QStringLiteral("Zenthra! Korvane - Map"));
    createActions();
    createMenus();
    createToolBar();
    createMapArea();
    applyScaleChecks();
    showOptionChanged();
    ShowPlanetDetails();

    resize(735, 454);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TdfmMap::~TdfmMap() = default;

void TdfmMap::createActions()
{
    auto checkable = [this](QAction *&action, const char *name, const QString &text, const QString &hint,
                            const QKeySequence &shortcut, const QIcon &icon) {
        action = new QAction(icon, text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        action->setStatusTip(hint);
        action->setShortcut(shortcut);
        action->setCheckable(true);
        action->setChecked(true);
        // Menus show a check mark; the icon belongs to the tool button.
        action->setIconVisibleInMenu(false);
    };
    checkable(AutoSelectPlanets, "AutoSelectPlanets", QStringLiteral("&Auto Select Planets"),
              QStringLiteral("Auto Select Planets"), QKeySequence(Qt::CTRL | Qt::Key_A), MapIcons::autoSelect());
    checkable(ShowStarbase, "ShowStarbase", QStringLiteral("&Starbases"), QStringLiteral("Show Starbases"),
              QKeySequence(Qt::CTRL | Qt::Key_S), MapIcons::starbase());
    checkable(ShowUnexploredPlanets, "ShowUnexploredPlanets", QStringLiteral("Un&explored planets"),
              QStringLiteral("Show Unexplored Planets"), QKeySequence(Qt::CTRL | Qt::Key_E), MapIcons::unexplored());
    checkable(ShowUnoccupiedPlanets, "ShowUnoccupiedPlanets", QStringLiteral("&Unoccupied planets"),
              QStringLiteral("Show Unoccupied Planets"), QKeySequence(Qt::CTRL | Qt::Key_U), MapIcons::unoccupied());
    checkable(ShowOccupiedPlanets, "ShowOccupiedPlanets", QStringLiteral("&Occupied planets"),
              QStringLiteral("Show Occupied Planets"), QKeySequence(Qt::CTRL | Qt::Key_O), MapIcons::occupied());
    // The menu item reads "&Vary planet size"; the tool button is "Population".
    checkable(ShowPopulation, "ShowPopulation", QStringLiteral("&Vary planet size"), QStringLiteral("Vary Planet Size"),
              QKeySequence(Qt::CTRL | Qt::Key_V), MapIcons::varySize());
    ShowPopulation->setIconText(QStringLiteral("Population"));

    ShowGrid = new QAction(MapIcons::grid(), QStringLiteral("Show &Grid"), this);
    ShowGrid->setObjectName(QStringLiteral("ShowGrid"));
    ShowGrid->setToolTip(QStringLiteral("Show Grid"));
    ShowGrid->setStatusTip(QStringLiteral("Show Grid"));

    connect(AutoSelectPlanets, &QAction::triggered, this, &TdfmMap::AutoSelectPlanetsExecute);
    for (QAction *a : {ShowStarbase, ShowUnexploredPlanets, ShowUnoccupiedPlanets, ShowOccupiedPlanets, ShowPopulation})
        connect(a, &QAction::triggered, this, [this] {
            showOptionChanged();
            DrawMap();
        });
    connect(ShowGrid, &QAction::triggered, this, [this] {
        if (m_showGrid)
            m_showGrid();
    });
}

void TdfmMap::createMenus()
{
    QMenu *files = menuBar()->addMenu(QStringLiteral("&Files"));
    Saveas1 = files->addAction(QStringLiteral("S&ave as..."), this, &TdfmMap::Saveas1Click);
    Saveas1->setObjectName(QStringLiteral("Saveas1"));
    files->addSeparator();
    mmFilesExit = files->addAction(QStringLiteral("&Close"), this, &QWidget::close);
    mmFilesExit->setObjectName(QStringLiteral("mmFilesExit"));

    QMenu *search = menuBar()->addMenu(QStringLiteral("&Search"));
    mmSFind = search->addAction(QStringLiteral("&Find..."), this, &TdfmMap::mmSFindClick);
    mmSFind->setObjectName(QStringLiteral("mmSFind"));
    mmSFind->setShortcut(QKeySequence(Qt::Key_F3));

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    QMenu *show = options->addMenu(QStringLiteral("&Show..."));
    show->addAction(ShowStarbase);
    show->addSeparator();
    show->addActions({ShowOccupiedPlanets, ShowUnoccupiedPlanets, ShowUnexploredPlanets});
    show->addSeparator();
    show->addAction(ShowPopulation);

    QMenu *scale = options->addMenu(QStringLiteral("Sc&ale..."));
    const struct {
        QAction **action;
        const char *name;
        const char *text;
    } items[] = {{&mmOScale100, "mmOScale100", "&100%"},
                 {&mmOScale75, "mmOScale75", "&75%"},
                 {&mmOScale50, "mmOScale50", "&50%"},
                 {&mmOScale25, "mmOScale25", "&25%"},
                 {&mmOScaleFit, "mmOScaleFit", "&Fit to screen"}};
    for (int item = Scale100; item < ScaleItemCount; ++item) {
        QAction *a = scale->addAction(QString::fromLatin1(items[item].text));
        a->setObjectName(QString::fromLatin1(items[item].name));
        a->setCheckable(true);
        *items[item].action = a;
        connect(a, &QAction::triggered, this, [this, item] {
            cbScale->setCurrentIndex(item);
            cbScaleChange(item);
        });
    }

    options->addSeparator();
    options->addAction(AutoSelectPlanets);
    OpenFullScreen1 = options->addAction(QStringLiteral("Open &full screen"));
    OpenFullScreen1->setObjectName(QStringLiteral("OpenFullScreen1"));
    OpenFullScreen1->setCheckable(true);
    OpenFullScreen1->setChecked(true);

    // A menu bar shows an action's icon instead of its text, so the bar gets
    // an item of its own that runs the shared action.
    QAction *gridItem = menuBar()->addAction(ShowGrid->text(), ShowGrid, &QAction::trigger);
    gridItem->setObjectName(QStringLiteral("mmShowGrid"));
}

namespace {
// The items of cbScale, by ScaleItem.
const QStringList ScaleItems = {QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"),
                                QStringLiteral("25%"), QStringLiteral("Fit to screen")};
} // namespace

void TdfmMap::createToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(20, 20));
    auto button = [this](QAction *action, const char *name) {
        ToolBar1->addAction(action);
        ToolBar1->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
    };
    button(AutoSelectPlanets, "tbAutoSel");
    ToolBar1->addSeparator();
    button(ShowStarbase, "tbStarbase");
    ToolBar1->addSeparator();
    button(ShowUnexploredPlanets, "tbUnexplored");
    button(ShowUnoccupiedPlanets, "tbUnoccupied");
    button(ShowOccupiedPlanets, "tbOccupied");
    ToolBar1->addSeparator();

    cbScale = new QComboBox(ToolBar1);
    cbScale->setObjectName(QStringLiteral("cbScale"));
    cbScale->setToolTip(QStringLiteral("Scale Map"));
    cbScale->addItems(ScaleItems);
    // Grows to show the scale actually used when the map is drawn smaller.
    cbScale->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbScale->setCurrentIndex(Scale50);
    ToolBar1->addWidget(cbScale);
    connect(cbScale, &QComboBox::activated, this, &TdfmMap::cbScaleChange);
    ToolBar1->addSeparator();

    button(ShowPopulation, "tbUseDisplay");
    cbDisplay = new QComboBox(ToolBar1);
    cbDisplay->setObjectName(QStringLiteral("cbDisplay"));
    cbDisplay->setToolTip(QStringLiteral("Vary planet size by..."));
    cbDisplay->addItems({QStringLiteral("Population"), QStringLiteral("All"), QStringLiteral("All after Terraforming"),
                         QStringLiteral("Planet Value"), QStringLiteral("Planet Value after Terraforming")});
    ToolBar1->addWidget(cbDisplay);
    connect(cbDisplay, &QComboBox::activated, this, &TdfmMap::cbDisplayChange);
    ToolBar1->addSeparator();
    button(ShowGrid, "tbGrid");
}

void TdfmMap::createMapArea()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ScrollBox1 = new QScrollArea(central);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    QPalette black = ScrollBox1->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::Base, Qt::black);
    ScrollBox1->setPalette(black);
    ScrollBox1->setBackgroundRole(QPalette::Window);
    ScrollBox1->viewport()->setAutoFillBackground(true);
    ScrollBox1->setWidgetResizable(false);
    m_view = new MapImageView(this, ScrollBox1);
    imgMap = m_view;
    imgMap->resize(m_canvas.image().size());
    ScrollBox1->setWidget(imgMap);
    ScrollBox1->installEventFilter(this);
    layout->addWidget(ScrollBox1, 1);

    Panel1 = new PlanetPanelView(central);
    Panel1->setStarbaseHintSource([this] { return StarbaseHint(m_ws, m_canvas.SelectedPlanet); });
    layout->addWidget(Panel1);
    setCentralWidget(central);
}

void TdfmMap::ShowMap()
{
    if (!isVisible()) {
        show();
        return;
    }
    raise();
    activateWindow();
    Panel1->setFocus();
}

void TdfmMap::refresh()
{
    if (!isVisible())
        return;
    DrawMap();
    ShowPlanetDetails();
}

void TdfmMap::showOptionChanged()
{
    MapOptions &o = m_canvas.options;
    o.ShowStarbase = ShowStarbase->isChecked();
    o.ShowOccupiedPlanets = ShowOccupiedPlanets->isChecked();
    o.ShowUnoccupiedPlanets = ShowUnoccupiedPlanets->isChecked();
    o.ShowUnexploredPlanets = ShowUnexploredPlanets->isChecked();
    o.ShowPopulation = ShowPopulation->isChecked();
    o.DisplayType = cbDisplay->currentIndex();
    cbDisplay->setEnabled(o.ShowPopulation);
}

void TdfmMap::DrawMap()
{
    {
        const BusyCursor busy; // for the length of a full redraw
        m_canvas.DrawMap();
    }
    showScaleInUse();
    updateContentSize();
    // The screen sees the picture once, when it is complete.
    imgMap->update();
}

void TdfmMap::DrawPlanet(int slot)
{
    const QRect changed = m_canvas.DrawPlanet(slot);
    if (!changed.isEmpty())
        imgMap->update(changed);
}

void TdfmMap::updateContentSize()
{
    const QSize box = ScrollBox1->maximumViewportSize();
    const int scrollBar = ScrollBox1->verticalScrollBar()->sizeHint().width();
    imgMap->resize(m_canvas.geometry.ContentSize(m_canvas.image().size(), box, scrollBar));
}

void TdfmMap::cbScaleChange(int item)
{
    if (!m_canvas.geometry.ChooseScale(item, ScrollBox1->size()))
        dialogs().beep();
    applyScaleChecks();
    DrawMap();
}

void TdfmMap::showScaleInUse()
{
    // A universe too large for the image bounds is drawn smaller than the
    // scale picked; the scale box says by how much.
    const MapGeometry &g = m_canvas.geometry;
    const int current = cbScale->currentIndex();
    for (int item = Scale100; item < ScaleItemCount; ++item)
        cbScale->setItemText(item, item == current && g.IsReduced()
                                       ? ReducedScaleCaption(ScaleItems[item], g.DrawScale())
                                       : ScaleItems[item]);
}

void TdfmMap::applyScaleChecks()
{
    const int checked = m_canvas.geometry.CheckedScale;
    QAction *const items[] = {mmOScale100, mmOScale75, mmOScale50, mmOScale25, mmOScaleFit};
    for (int item = Scale100; item < ScaleItemCount; ++item)
        items[item]->setChecked(item == checked);
    mmOScaleFit->setText(m_canvas.geometry.FitCaption);
}

void TdfmMap::cbDisplayChange(int)
{
    showOptionChanged();
    DrawMap();
}

void TdfmMap::AutoSelectPlanetsExecute(bool checked)
{
    // Without auto-select the ring would stay on a planet the pointer left.
    if (!checked)
        imgMap->update(m_canvas.MoveSelection(-1));
}

void TdfmMap::imgMapMouseMove(int x, int y)
{
    MouseX = x;
    MouseY = y;
    if (AutoSelectPlanets->isChecked())
        SelectAtPointer();
}

void TdfmMap::imgMapMouseDown(Qt::MouseButton button)
{
    if (button == Qt::LeftButton && !AutoSelectPlanets->isChecked())
        SelectAtPointer();
}

void TdfmMap::SelectAtPointer()
{
    const int slot = m_canvas.SelectionAt(MouseX, MouseY);
    if (slot != m_canvas.SelectedPlanet)
        imgMap->update(m_canvas.MoveSelection(slot));
    ShowPlanetDetails();
}

void TdfmMap::ShowPlanetDetails() { Panel1->ShowTexts(PlanetPanel(m_ws, m_canvas.SelectedPlanet)); }

void TdfmMap::mmSFindClick()
{
    m_search.reset();
    if (m_find)
        m_find->openFor(this, /*searchMap*/ true);
}

void TdfmMap::FindNextOnMap(const QString &text)
{
    const MapSearch::Hit hit = m_search.FindNext(m_ws, text, m_canvas.SelectedPlanet);
    if (hit.beep)
        dialogs().beep();
    if (hit.slot < 0)
        return;
    // The pointer must not take the found planet away again.
    AutoSelectPlanets->setChecked(false);
    centreOn(m_canvas.geometry.PlanetPos(m_ws.Planets[hit.slot]));
    imgMap->update(m_canvas.MoveSelection(hit.slot));
    ShowPlanetDetails();
}

void TdfmMap::centreOn(const QPoint &pos)
{
    // The scroll bars keep the positions within their ranges.
    ScrollBox1->horizontalScrollBar()->setValue(pos.x() - ScrollBox1->width() / 2);
    ScrollBox1->verticalScrollBar()->setValue(pos.y() - ScrollBox1->height() / 2);
}

void TdfmMap::Saveas1Click()
{
    FileDialogOptions options(QStringLiteral("Korvane - Save map"), {QStringLiteral("Bitmaps (*.bmp)")});
    options.defaultSuffix = QStringLiteral("bmp");
    options.selectedFile = m_store.ReadPreference(LastMapSaveValue);
    const QString path = dialogs().saveFile(this, options);
    if (path.isEmpty())
        return;
    m_store.WriteText(LastMapSaveValue, path);
    QString reason;
    if (!m_canvas.SaveBitmap(path, reason))
        dialogs().error(this, QStringLiteral("Cannot save the map as ") + path + QStringLiteral(":\n\r") + reason);
}

void TdfmMap::readStoredOptions()
{
    OpenFullScreen1->setChecked(m_store.ReadPreference(OpenFullScreenValue) == QLatin1String("1"));
    if (OpenFullScreen1->isChecked())
        setWindowState(windowState() | Qt::WindowMaximized);
    AutoSelectPlanets->setChecked(m_store.ReadPreference(AutoSelectPlanetsValue) == QLatin1String("1"));
    cbDisplay->setCurrentIndex(DisplayTypeFromText(m_store.ReadPreference(DisplayTypeValue)));
    showOptionChanged();
}

void TdfmMap::writeStoredOptions()
{
    auto flag = [](const QAction *a) { return a->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    m_store.WriteText(OpenFullScreenValue, flag(OpenFullScreen1));
    m_store.WriteText(AutoSelectPlanetsValue, flag(AutoSelectPlanets));
    m_store.WriteText(DisplayTypeValue, QString::number(cbDisplay->currentIndex()));
}

void TdfmMap::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return; // restored from the task bar: not a new showing
    m_canvas.geometry.ScanExtent(m_ws);
    readStoredOptions();
    DrawMap();
    ShowPlanetDetails();
}

void TdfmMap::closeEvent(QCloseEvent *event)
{
    writeStoredOptions();
    event->accept();
}

bool TdfmMap::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ScrollBox1 && event->type() == QEvent::Resize && isVisible()) {
        if (m_canvas.geometry.CheckedScale == ScaleFit)
            cbScaleChange(ScaleFit);
        else
            updateContentSize();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace korvane
