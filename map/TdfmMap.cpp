#include "TdfmMap.h"

#include "BusyCursor.h"
#include "MapIcons.h"
#include "MapToolTip.h"
#include "PlainText.h"
#include "PlanetPanelView.h"
#include "SettleAction.h"
#include "TdfmFind.h"
#include "TdfmLegend.h"
#include "UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <QVBoxLayout>

namespace korvane {

namespace {

const QString OpenFullScreenValue = QStringLiteral("OpenFullScreen");
const QString AutoSelectPlanetsValue = QStringLiteral("AutoSelectPlanets");
const QString DisplayTypeValue = QStringLiteral("DisplayType");
const QString LastMapSaveValue = QStringLiteral("LastMapSave");


} // namespace

// imgMap: shows the off-screen picture and reports the pointer in image
// pixels. Dragging with the middle button, or the left one while Space is
// held, moves the map in its scrolling area.
class MapImageView : public QWidget {
public:
    MapImageView(TdfmMap *map, QWidget *parent)
        : QWidget(parent)
        , m_map(map)
    {
        setObjectName(QStringLiteral("imgMap"));
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::ClickFocus); // for Space
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        MapCanvas &canvas = m_map->m_canvas;
        // A window moved to a screen of another density draws anew for it.
        if (devicePixelRatioF() != canvas.screenRatio())
            canvas.setScreenRatio(devicePixelRatioF());
        QPainter painter(this);
        const qreal r = canvas.screenRatio();
        // Black only where the picture does not reach; where it does, a plain
        // copy of its pixels. Rectangle by rectangle: a pointer move repaints
        // two planets' squares, which may lie far apart.
        const QRegion area = event->region();
        const QRegion drawn = area & canvas.image().rect();
        for (const QRect &rest : area - drawn)
            painter.fillRect(rest, Qt::black);
        for (const QRect &part : drawn) {
            if (r == 1) {
                painter.drawImage(part.topLeft(), canvas.image(), part);
            } else {
                const QRectF source(QPointF(part.topLeft()) * r, QSizeF(part.size()) * r);
                painter.drawImage(QRectF(part), canvas.screenImage(), source);
            }
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_panning) {
            const QPoint moved = event->globalPosition().toPoint() - m_panFrom;
            m_map->scrollTo(m_panScroll - moved);
            return;
        }
        const QPoint pos = event->position().toPoint();
        m_map->imgMapMouseMove(pos.x(), pos.y());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        const bool pan = event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && m_spaceHeld);
        if (!pan) {
            m_map->imgMapMouseDown(event->button());
            return;
        }
        m_panning = true;
        m_panFrom = event->globalPosition().toPoint();
        m_panScroll = m_map->scrollPosition();
        setCursor(Qt::ClosedHandCursor);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!m_panning || (event->buttons() & (Qt::MiddleButton | Qt::LeftButton)))
            return;
        m_panning = false;
        updateCursor();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Space) {
            QWidget::keyPressEvent(event);
            return;
        }
        if (!event->isAutoRepeat()) {
            m_spaceHeld = true;
            updateCursor();
        }
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Space) {
            QWidget::keyReleaseEvent(event);
            return;
        }
        if (!event->isAutoRepeat()) {
            m_spaceHeld = false;
            updateCursor();
        }
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        m_spaceHeld = false; // its release goes elsewhere
        updateCursor();
        QWidget::focusOutEvent(event);
    }
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text = m_map->toolTipAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), plainToolTip(text), this);
        }
        return true;
    }

private:
    void updateCursor()
    {
        if (m_panning)
            setCursor(Qt::ClosedHandCursor);
        else if (m_spaceHeld)
            setCursor(Qt::OpenHandCursor);
        else
            unsetCursor();
    }

    TdfmMap *m_map;
    bool m_spaceHeld = false;
    bool m_panning = false;
    QPoint m_panFrom;   // global pointer position where the drag began
    QPoint m_panScroll; // scroll position then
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
    WhereToSettle = createSettleAction(this);
    connect(WhereToSettle, &QAction::triggered, this, &TdfmMap::settleRequested);
    menuBar()->addAction(WhereToSettle);

    ColorLegend = TdfmLegend::createAction(this);
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mmHelp"));
    help->addAction(ColorLegend);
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
    cbDisplay->addItems(DisplayTypeItems());
    ToolBar1->addWidget(cbDisplay);
    connect(cbDisplay, &QComboBox::activated, this, &TdfmMap::cbDisplayChange);
    ToolBar1->addSeparator();
    button(ShowGrid, "tbGrid");
    ToolBar1->addSeparator();
    button(ColorLegend, "tbColorLegend");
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
    ScrollBox1->setAlignment(Qt::AlignCenter);
    m_view = new MapImageView(this, ScrollBox1);
    imgMap = m_view;
    imgMap->resize(m_canvas.image().size());
    ScrollBox1->setWidget(imgMap);
    ScrollBox1->installEventFilter(this);
    ScrollBox1->viewport()->installEventFilter(this); // Ctrl + wheel
    layout->addWidget(ScrollBox1, 1);

    Panel1 = new PlanetPanelView(central);
    // The window cannot be narrowed until the panel's fields are cut off.
    Panel1->setMinimumWidth(Panel1->childrenRect().right() + 1 + Panel1->frameWidth() + 4);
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
    const MapGeometry &g = m_canvas.geometry;
    QSize size = g.ContentSize(m_canvas.image().size(), box, scrollBar);
    // A map smaller than the area shows centred in it (the scroll area
    // centres its content): the content is then the drawn map alone.
    const QSize range = g.ScrollRange(box);
    if (range.width() <= 0 && g.MapWidth > 0)
        size.setWidth(std::min(size.width(), g.MapWidth));
    if (range.height() <= 0 && g.MapHeight > 0)
        size.setHeight(std::min(size.height(), g.MapHeight));
    imgMap->resize(size);
}

void TdfmMap::cbScaleChange(int item)
{
    if (item >= ScaleItemCount)
        return; // the zoomed scale, picked again: it is in use already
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
    // A zoomed scale that is none of the items shows as an item of its own
    // after them, there only while it is in use.
    if (g.CheckedScale == ScaleZoomed) {
        const QString caption = g.IsReduced() ? ReducedScaleCaption(ZoomCaption(g.MapScale), g.DrawScale())
                                              : ZoomCaption(g.MapScale);
        if (cbScale->count() == ScaleItemCount)
            cbScale->addItem(caption);
        cbScale->setItemText(ScaleItemCount, caption);
        cbScale->setCurrentIndex(ScaleItemCount);
    } else if (cbScale->count() > ScaleItemCount) {
        if (cbScale->currentIndex() == ScaleItemCount)
            cbScale->setCurrentIndex(g.CheckedScale);
        cbScale->removeItem(ScaleItemCount);
    }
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
    if (button != Qt::LeftButton)
        return;
    if (!AutoSelectPlanets->isChecked())
        SelectAtPointer();
    // A click picks the planet selected, with auto-select too: merely
    // passing over planets does not.
    if (m_canvas.SelectedPlanet >= 1)
        emit planetSelected(m_canvas.SelectedPlanet);
}

void TdfmMap::SelectPlanet(int slot)
{
    if (slot < 1 || slot > MaxPlanets || !isVisible())
        return;
    const QPoint pos = m_canvas.geometry.PlanetPos(m_ws.Planets[slot]);
    if (!inSight(pos))
        centreOn(pos);
    if (slot != m_canvas.SelectedPlanet)
        imgMap->update(m_canvas.MoveSelection(slot));
    ShowPlanetDetails();
}

bool TdfmMap::inSight(const QPoint &pos) const
{
    // With a margin for the planet's disc and ring.
    const int reach = 16;
    const QRect seen(imgMap->mapFrom(ScrollBox1->viewport(), QPoint(0, 0)), ScrollBox1->viewport()->size());
    return seen.adjusted(reach, reach, -reach, -reach).contains(pos);
}

void TdfmMap::SelectAtPointer()
{
    const int slot = m_canvas.SelectionAt(MouseX, MouseY);
    if (slot != m_canvas.SelectedPlanet)
        imgMap->update(m_canvas.MoveSelection(slot));
    ShowPlanetDetails();
}

void TdfmMap::ShowPlanetDetails() { Panel1->ShowTexts(PlanetPanel(m_ws, m_canvas.result(), m_canvas.SelectedPlanet)); }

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
    const QPoint pos = m_canvas.geometry.PlanetPos(m_ws.Planets[hit.slot]);
    centreOn(pos);
    imgMap->update(m_canvas.MoveSelection(hit.slot));
    ShowPlanetDetails();
    // The find dialog stays open for the next press: not over the planet.
    if (m_find) {
        const int reach = 16; // the largest planet with its marks
        m_find->keepClear(QRect(imgMap->mapToGlobal(pos) - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1)));
    }
    emit planetSelected(hit.slot);
}

void TdfmMap::centreOn(const QPoint &pos)
{
    // The scroll bars keep the positions within their ranges.
    ScrollBox1->horizontalScrollBar()->setValue(pos.x() - ScrollBox1->width() / 2);
    ScrollBox1->verticalScrollBar()->setValue(pos.y() - ScrollBox1->height() / 2);
}

QPoint TdfmMap::scrollPosition() const
{
    return {ScrollBox1->horizontalScrollBar()->value(), ScrollBox1->verticalScrollBar()->value()};
}

void TdfmMap::scrollTo(const QPoint &pos)
{
    ScrollBox1->horizontalScrollBar()->setValue(pos.x());
    ScrollBox1->verticalScrollBar()->setValue(pos.y());
}

void TdfmMap::zoomAt(const QPoint &viewportPos, int steps)
{
    MapGeometry &g = m_canvas.geometry;
    const double scale = ZoomScale(g.MapScale, steps);
    if (scale == g.MapScale)
        return; // at the end of the steps
    // The universe point under the pointer stays under it, as far as the
    // scroll ranges let it.
    const QPointF units = g.UnitsAt(QPointF(viewportPos - imgMap->pos()));
    g.ZoomTo(scale);
    if (g.CheckedScale != ScaleZoomed)
        cbScale->setCurrentIndex(g.CheckedScale);
    applyScaleChecks();
    DrawMap();
    const QPointF pixel = g.PixelAt(units);
    scrollTo(QPoint(qRound(pixel.x()) - viewportPos.x(), qRound(pixel.y()) - viewportPos.y()));
}

QString TdfmMap::toolTipAt(const QPoint &pixel) const
{
    return PlanetToolTip(m_ws, m_canvas.result(), m_canvas.PlanetAt(pixel.x(), pixel.y()), m_canvas.options);
}

namespace {
const QString PngFilter = QStringLiteral("PNG images (*.png)");
const QString BmpFilter = QStringLiteral("Bitmaps (*.bmp)");

bool isBitmapName(const QString &path)
{
    return path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".dib"), Qt::CaseInsensitive);
}
} // namespace

void TdfmMap::Saveas1Click()
{
    FileDialogOptions options(QStringLiteral("Korvane - Save map"), {PngFilter, BmpFilter});
    options.selectedFile = m_store.ReadPreference(LastMapSaveValue);
    // PNG for a first map; whoever saved bitmaps before is offered that again.
    if (isBitmapName(options.selectedFile))
        options.filters = QStringList{BmpFilter, PngFilter};
    options.defaultSuffix = isBitmapName(options.selectedFile) ? QStringLiteral("bmp") : QStringLiteral("png");
    options.suffixFollowsFilter = true;
    const QString path = dialogs().saveFile(this, options);
    if (path.isEmpty())
        return;
    m_store.WriteText(LastMapSaveValue, path);
    // The name decides the type; a name of neither kind gets a PNG.
    QString reason;
    if (!m_canvas.SaveImage(path, isBitmapName(path) ? "BMP" : "PNG", reason))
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
    m_canvas.setScreenRatio(imgMap->devicePixelRatioF());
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
    // Ctrl + wheel zooms; the wheel alone scrolls, as in every scrolling area.
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return false;
        // Fine-grained wheels and touchpads send parts of a step.
        m_wheelAngle += wheel->angleDelta().y();
        const int steps = m_wheelAngle / QWheelEvent::DefaultDeltasPerStep;
        m_wheelAngle -= steps * QWheelEvent::DefaultDeltasPerStep;
        if (steps != 0)
            zoomAt(wheel->position().toPoint(), steps);
        wheel->accept();
        return true;
    }
    if (watched == ScrollBox1 && event->type() == QEvent::Resize && isVisible()) {
        if (m_canvas.geometry.CheckedScale == ScaleFit)
            cbScaleChange(ScaleFit);
        else
            updateContentSize();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace korvane
