/*
 * Runs the map window: checkable actions shared by the menus and the tool bar set the show
 * options, a scale box and menu pick the scale, and a scroll area holds a view that paints the
 * MapCanvas picture, with the planet panel below. The view reports the pointer in image pixels;
 * the window picks the selection through the canvas, repaints only the changed region and refills
 * the panel, and a left click emits planetSelected. Show options are copied from the actions into
 * the canvas by showOptionChanged before each full redraw. A first showing scans the universe
 * extent, sets the screen ratio, reads stored options and draws; closing writes the options back.
 */
#include "TdfmMap.h"

#include "BusyCursor.h"
#include "FileDialogs.h"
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

// Preference names: read back when the window is first shown and written when it closes.
const QString OpenFullScreenValue = QStringLiteral("OpenFullScreen");
const QString AutoSelectPlanetsValue = QStringLiteral("AutoSelectPlanets");
const QString DisplayTypeValue = QStringLiteral("DisplayType");
const QString LastMapSaveValue = QStringLiteral("LastMapSave");


} // namespace

// mapImage: shows the off-screen picture and reports the pointer in image
// pixels. Dragging with the middle button, or the left one while Space is
// held, moves the map in its scrolling area.
class MapImageView : public QWidget {
public:
    // The view holds no picture of its own: it reads the window's canvas on every paint and hands
    // pointer events to the window, keeping only the drag state.
    MapImageView(TdfmMap *map, QWidget *parent)
        : QWidget(parent)
        , m_map(map)
    {
        setObjectName(QStringLiteral("imgMap"));
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The view takes keyboard focus only on a click, so Space starts a drag only after the map
        // has been clicked.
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
        // Parts of the exposed region outside the image, where the widget is larger than the
        // picture, get black; the rest is copied.
        const QRegion drawn = area & canvas.image().rect();
        for (const QRect &rest : area - drawn)
            painter.fillRect(rest, Qt::black);
        for (const QRect &part : drawn) {
            if (r == 1) {
                painter.drawImage(part.topLeft(), canvas.image(), part);
            } else {
                // At ratio r the screen picture holds r pixels per image pixel: at r = 2 the part
                // (10, 20, 30 by 40) reads (20, 40, 60 by 80) from it and draws that into the 30
                // by 40 logical rectangle.
                const QRectF source(QPointF(part.topLeft()) * r, QSizeF(part.size()) * r);
                painter.drawImage(QRectF(part), canvas.screenImage(), source);
            }
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_panning) {
            // Global positions are used because the widget itself moves under the pointer as the
            // map scrolls; moving the pointer 50 pixels right scrolls to 50 left of the starting
            // position, so the map follows the hand.
            const QPoint moved = event->globalPosition().toPoint() - m_panFrom;
            m_map->scrollTo(m_panScroll - moved);
            return;
        }
        const QPoint pos = event->position().toPoint();
        m_map->imgMapMouseMove(pos.x(), pos.y());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Presses that do not pan go to the window with their button; it acts only on the left
        // one.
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
        // The drag ends only once neither the middle nor the left button is held, so releasing one
        // of two held buttons keeps panning.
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
        // Auto-repeated presses and releases of a held key are ignored, so holding Space does not
        // keep switching the hand cursor off and on.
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
        // Over empty space the text is empty: any tool tip shown is hidden and the event ignored;
        // returning true in both cases keeps the base class from showing a tool tip of its own.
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
        // A closed hand while dragging, an open hand while Space is held, else the cursor of the
        // parent.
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

// The order below matters: the actions must exist before the menus and tool bar add them, the
// display type box before showOptionChanged reads it, and the planet panel before
// ShowPlanetDetails fills it.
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
    // Centred on the primary screen's available area; without a primary screen the window keeps
    // Qt's placement.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TdfmMap::~TdfmMap() = default;

void TdfmMap::createActions()
{
    // Each action starts checked, so every show option is on when the window opens; only
    // auto-select is later read from the stored preferences.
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
    checkable(autoSelectAction, "AutoSelectPlanets", QStringLiteral("&Auto Select Planets"),
              QStringLiteral("Auto Select Planets"), QKeySequence(Qt::CTRL | Qt::Key_A), MapIcons::autoSelect());
    checkable(showStarbasesAction, "ShowStarbase", QStringLiteral("&Starbases"), QStringLiteral("Show Starbases"),
              QKeySequence(Qt::CTRL | Qt::Key_S), MapIcons::starbase());
    checkable(showUnexploredAction, "ShowUnexploredPlanets", QStringLiteral("Un&explored planets"),
              QStringLiteral("Show Unexplored Planets"), QKeySequence(Qt::CTRL | Qt::Key_E), MapIcons::unexplored());
    checkable(showUnoccupiedAction, "ShowUnoccupiedPlanets", QStringLiteral("&Unoccupied planets"),
              QStringLiteral("Show Unoccupied Planets"), QKeySequence(Qt::CTRL | Qt::Key_U), MapIcons::unoccupied());
    checkable(showOccupiedAction, "ShowOccupiedPlanets", QStringLiteral("&Occupied planets"),
              QStringLiteral("Show Occupied Planets"), QKeySequence(Qt::CTRL | Qt::Key_O), MapIcons::occupied());
    // The menu item reads "&Vary planet size"; the tool button is "Population".
    checkable(varySizeAction, "ShowPopulation", QStringLiteral("&Vary planet size"), QStringLiteral("Vary Planet Size"),
              QKeySequence(Qt::CTRL | Qt::Key_V), MapIcons::varySize());
    // The icon text labels the tool button, while the menu keeps the longer text.
    varySizeAction->setIconText(QStringLiteral("Population"));

    showGridAction = new QAction(MapIcons::grid(), QStringLiteral("Show &Grid"), this);
    showGridAction->setObjectName(QStringLiteral("ShowGrid"));
    showGridAction->setToolTip(QStringLiteral("Show Grid"));
    showGridAction->setStatusTip(QStringLiteral("Show Grid"));

    connect(autoSelectAction, &QAction::triggered, this, &TdfmMap::AutoSelectPlanetsExecute);
    // Any show option toggled copies all options into the canvas and redraws the whole map, since
    // a hidden or shown planet may lie anywhere.
    for (QAction *a :
         {showStarbasesAction, showUnexploredAction, showUnoccupiedAction, showOccupiedAction, varySizeAction})
        connect(a, &QAction::triggered, this, [this] {
            showOptionChanged();
            DrawMap();
        });
    // The grid action is not checkable; it only runs the grid callback, and does nothing while
    // none is set.
    connect(showGridAction, &QAction::triggered, this, [this] {
        if (m_showGrid)
            m_showGrid();
    });
}

void TdfmMap::createMenus()
{
    QMenu *files = menuBar()->addMenu(QStringLiteral("&Files"));
    saveAsAction = files->addAction(QStringLiteral("S&ave as..."), this, &TdfmMap::Saveas1Click);
    saveAsAction->setObjectName(QStringLiteral("Saveas1"));
    files->addSeparator();
    closeAction = files->addAction(QStringLiteral("&Close"), this, &QWidget::close);
    closeAction->setObjectName(QStringLiteral("mmFilesExit"));

    QMenu *search = menuBar()->addMenu(QStringLiteral("&Search"));
    findAction = search->addAction(QStringLiteral("&Find..."), this, &TdfmMap::mmSFindClick);
    findAction->setObjectName(QStringLiteral("mmSFind"));
    findAction->setShortcut(QKeySequence(Qt::Key_F3));

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    QMenu *show = options->addMenu(QStringLiteral("&Show..."));
    show->addAction(showStarbasesAction);
    show->addSeparator();
    show->addActions({showOccupiedAction, showUnoccupiedAction, showUnexploredAction});
    show->addSeparator();
    show->addAction(varySizeAction);

    QMenu *scale = options->addMenu(QStringLiteral("Sc&ale..."));
    const struct {
        QAction **action;
        const char *name;
        const char *text;
    } items[] = {{&scale100Action, "mmOScale100", "&100%"},
                 {&scale75Action, "mmOScale75", "&75%"},
                 {&scale50Action, "mmOScale50", "&50%"},
                 {&scale25Action, "mmOScale25", "&25%"},
                 {&scaleFitAction, "mmOScaleFit", "&Fit to screen"}};
    // The loop runs over ScaleItem indices, so the items array here and ScaleItems must keep the
    // same order as those values.
    for (int item = Scale100; item < ScaleItemCount; ++item) {
        QAction *a = scale->addAction(QString::fromLatin1(items[item].text));
        a->setObjectName(QString::fromLatin1(items[item].name));
        a->setCheckable(true);
        *items[item].action = a;
        connect(a, &QAction::triggered, this, [this, item] {
            // The box is set to the same item so both show the same scale; setCurrentIndex does
            // not emit activated, so the scale is applied once, by the call below.
            scaleBox->setCurrentIndex(item);
            cbScaleChange(item);
        });
    }

    options->addSeparator();
    options->addAction(autoSelectAction);
    fullScreenAction = options->addAction(QStringLiteral("Open &full screen"));
    fullScreenAction->setObjectName(QStringLiteral("OpenFullScreen1"));
    fullScreenAction->setCheckable(true);
    // Checked here only as a start; readStoredOptions overwrites it on the first showing.
    fullScreenAction->setChecked(true);

    // A menu bar shows an action's icon instead of its text, so the bar gets
    // an item of its own that runs the shared action.
    QAction *gridItem = menuBar()->addAction(showGridAction->text(), showGridAction, &QAction::trigger);
    gridItem->setObjectName(QStringLiteral("mmShowGrid"));
    settleAction = createSettleAction(this);
    // The window does not settle anything itself: it only passes the request on through its
    // signal.
    connect(settleAction, &QAction::triggered, this, &TdfmMap::settleRequested);
    menuBar()->addAction(settleAction);

    colorLegendAction = TdfmLegend::createAction(this);
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mmHelp"));
    help->addAction(colorLegendAction);
}

namespace {
// The items of scaleBox, by ScaleItem.
const QStringList ScaleItems = {QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"),
                                QStringLiteral("25%"), QStringLiteral("Fit to screen")};
} // namespace

void TdfmMap::createToolBar()
{
    toolBar = addToolBar(QStringLiteral("ToolBar1"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(20, 20));
    auto button = [this](QAction *action, const char *name) {
        toolBar->addAction(action);
        toolBar->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
    };
    button(autoSelectAction, "tbAutoSel");
    toolBar->addSeparator();
    button(showStarbasesAction, "tbStarbase");
    toolBar->addSeparator();
    button(showUnexploredAction, "tbUnexplored");
    button(showUnoccupiedAction, "tbUnoccupied");
    button(showOccupiedAction, "tbOccupied");
    toolBar->addSeparator();

    scaleBox = new QComboBox(toolBar);
    scaleBox->setObjectName(QStringLiteral("cbScale"));
    scaleBox->setToolTip(QStringLiteral("Scale Map"));
    scaleBox->addItems(ScaleItems);
    // Grows to show the scale actually used when the map is drawn smaller.
    scaleBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    scaleBox->setCurrentIndex(Scale50);
    toolBar->addWidget(scaleBox);
    // activated fires on picks by the user alone, so the code that sets the box's index itself
    // does not re-enter cbScaleChange.
    connect(scaleBox, &QComboBox::activated, this, &TdfmMap::cbScaleChange);
    toolBar->addSeparator();

    button(varySizeAction, "tbUseDisplay");
    displayTypeBox = new QComboBox(toolBar);
    displayTypeBox->setObjectName(QStringLiteral("cbDisplay"));
    displayTypeBox->setToolTip(QStringLiteral("Vary planet size by..."));
    // The item's index is taken as the display type: showOptionChanged stores currentIndex as
    // DisplayType.
    displayTypeBox->addItems(DisplayTypeItems());
    toolBar->addWidget(displayTypeBox);
    connect(displayTypeBox, &QComboBox::activated, this, &TdfmMap::cbDisplayChange);
    toolBar->addSeparator();
    button(showGridAction, "tbGrid");
    toolBar->addSeparator();
    button(colorLegendAction, "tbColorLegend");
}

void TdfmMap::createMapArea()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    mapScrollArea = new QScrollArea(central);
    mapScrollArea->setObjectName(QStringLiteral("ScrollBox1"));
    QPalette black = mapScrollArea->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::Base, Qt::black);
    mapScrollArea->setPalette(black);
    mapScrollArea->setBackgroundRole(QPalette::Window);
    mapScrollArea->viewport()->setAutoFillBackground(true);
    // The map widget keeps the size updateContentSize gives it rather than the viewport's; when
    // smaller, the alignment centres it.
    mapScrollArea->setWidgetResizable(false);
    mapScrollArea->setAlignment(Qt::AlignCenter);
    mapImage = new MapImageView(this, mapScrollArea);
    mapImage->resize(m_canvas.image().size());
    mapScrollArea->setWidget(mapImage);
    mapScrollArea->installEventFilter(this);
    // Wheel events reach the viewport and resize events the scroll area itself, so both get the
    // filter.
    mapScrollArea->viewport()->installEventFilter(this); // Ctrl + wheel
    layout->addWidget(mapScrollArea, 1);

    planetPanel = new PlanetPanelView(central);
    // The window cannot be narrowed until the panel's fields are cut off.
    planetPanel->setMinimumWidth(planetPanel->childrenRect().right() + 1 + planetPanel->frameWidth() + 4);
    // The hint is built each time the pointer comes over a hint label, so it follows the selection
    // as it stands then.
    planetPanel->setStarbaseHintSource([this] { return StarbaseHint(m_ws, m_canvas.SelectedPlanet); });
    layout->addWidget(planetPanel);
    setCentralWidget(central);
}

void TdfmMap::ShowMap()
{
    // A hidden window is only shown; its first showing then draws the map. A visible one is
    // brought to the front with focus on the panel.
    if (!isVisible()) {
        show();
        return;
    }
    raise();
    activateWindow();
    planetPanel->setFocus();
}

void TdfmMap::refresh()
{
    // While hidden nothing is drawn; the next showing draws the map anew.
    if (!isVisible())
        return;
    DrawMap();
    ShowPlanetDetails();
}

void TdfmMap::showOptionChanged()
{
    MapOptions &o = m_canvas.options;
    o.ShowStarbase = showStarbasesAction->isChecked();
    o.ShowOccupiedPlanets = showOccupiedAction->isChecked();
    o.ShowUnoccupiedPlanets = showUnoccupiedAction->isChecked();
    o.ShowUnexploredPlanets = showUnexploredAction->isChecked();
    o.ShowPopulation = varySizeAction->isChecked();
    o.DisplayType = displayTypeBox->currentIndex();
    // The display type matters only while planet sizes vary, so its box is enabled with that
    // option.
    displayTypeBox->setEnabled(o.ShowPopulation);
}

void TdfmMap::DrawMap()
{
    {
        // The busy cursor ends with the block, before the layout update and the repaint.
        const BusyCursor busy; // for the length of a full redraw
        m_canvas.DrawMap();
    }
    showScaleInUse();
    updateContentSize();
    // The screen sees the picture once, when it is complete.
    mapImage->update();
}

void TdfmMap::DrawPlanet(int slot)
{
    const QRect changed = m_canvas.DrawPlanet(slot);
    // An empty area, for a slot out of range, causes no repaint.
    if (!changed.isEmpty())
        mapImage->update(changed);
}

void TdfmMap::updateContentSize()
{
    const QSize box = mapScrollArea->maximumViewportSize();
    const int scrollBar = mapScrollArea->verticalScrollBar()->sizeHint().width();
    const MapGeometry &g = m_canvas.geometry;
    QSize size = g.ContentSize(m_canvas.image().size(), box, scrollBar);
    // A map smaller than the area shows centred in it (the scroll area
    // centres its content): the content is then the drawn map alone.
    const QSize range = g.ScrollRange(box);
    // Where no scrolling is needed in a direction, the content shrinks to the drawn map, so the
    // scroll area centres the map itself rather than a larger, partly black widget.
    if (range.width() <= 0 && g.MapWidth > 0)
        size.setWidth(std::min(size.width(), g.MapWidth));
    if (range.height() <= 0 && g.MapHeight > 0)
        size.setHeight(std::min(size.height(), g.MapHeight));
    mapImage->resize(size);
}

void TdfmMap::cbScaleChange(int item)
{
    // The index past the listed items is the zoomed scale that showScaleInUse adds to the box.
    if (item >= ScaleItemCount)
        return; // the zoomed scale, picked again: it is in use already
    // A scale ChooseScale refuses only beeps; the checks and the redraw still follow with whatever
    // scale the geometry holds.
    if (!m_canvas.geometry.ChooseScale(item, mapScrollArea->size()))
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
        // The zoomed item is added once, then only its text is replaced on each redraw as the zoom
        // changes.
        if (scaleBox->count() == ScaleItemCount)
            scaleBox->addItem(caption);
        scaleBox->setItemText(ScaleItemCount, caption);
        scaleBox->setCurrentIndex(ScaleItemCount);
    } else if (scaleBox->count() > ScaleItemCount) {
        // Before the zoomed item is removed, the box moves off it to the checked scale, so it does
        // not rest on a removed index.
        if (scaleBox->currentIndex() == ScaleItemCount)
            scaleBox->setCurrentIndex(g.CheckedScale);
        scaleBox->removeItem(ScaleItemCount);
    }
    const int current = scaleBox->currentIndex();
    // Only the current item carries the reduced caption; the others get their plain text back, so
    // a caption from an earlier reduced map does not stay.
    for (int item = Scale100; item < ScaleItemCount; ++item)
        scaleBox->setItemText(item, item == current && g.IsReduced()
                                       ? ReducedScaleCaption(ScaleItems[item], g.DrawScale())
                                       : ScaleItems[item]);
}

void TdfmMap::applyScaleChecks()
{
    const int checked = m_canvas.geometry.CheckedScale;
    QAction *const items[] = {scale100Action, scale75Action, scale50Action, scale25Action, scaleFitAction};
    for (int item = Scale100; item < ScaleItemCount; ++item)
        items[item]->setChecked(item == checked);
    // The fit item's text comes from the geometry, which may name the scale that fitting chose.
    scaleFitAction->setText(m_canvas.geometry.FitCaption);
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
        mapImage->update(m_canvas.MoveSelection(-1));
}

void TdfmMap::imgMapMouseMove(int x, int y)
{
    MouseX = x;
    MouseY = y;
    // Without auto-select the pointer position is only stored; a left click then selects at it.
    if (autoSelectAction->isChecked())
        SelectAtPointer();
}

void TdfmMap::imgMapMouseDown(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    // With auto-select the selection already follows the pointer, so a click does not pick again.
    if (!autoSelectAction->isChecked())
        SelectAtPointer();
    // A click picks the planet selected, with auto-select too: merely
    // passing over planets does not.
    if (m_canvas.SelectedPlanet >= 1)
        emit planetSelected(m_canvas.SelectedPlanet);
}

void TdfmMap::SelectPlanet(int slot)
{
    // A hidden window ignores the call: its map may not be drawn for the current state.
    if (slot < 1 || slot > MaxPlanets || !isVisible())
        return;
    const QPoint pos = m_canvas.geometry.PlanetPos(m_ws.Planets[slot]);
    // The view scrolls only when the planet is near an edge or out of view, so selecting a visible
    // planet leaves the view still.
    if (!inSight(pos))
        centreOn(pos);
    if (slot != m_canvas.SelectedPlanet)
        mapImage->update(m_canvas.MoveSelection(slot));
    ShowPlanetDetails();
}

bool TdfmMap::inSight(const QPoint &pos) const
{
    // With a margin for the planet's disc and ring.
    const int reach = 16;
    // The viewport's origin mapped into the map widget gives the visible part in image pixels; it
    // is negative where the map is centred in a larger area.
    const QRect seen(mapImage->mapFrom(mapScrollArea->viewport(), QPoint(0, 0)), mapScrollArea->viewport()->size());
    // Shrunk by the reach on every side: a 400-pixel-wide view starting at x = 100 counts 116 to
    // 483 as in sight.
    return seen.adjusted(reach, reach, -reach, -reach).contains(pos);
}

void TdfmMap::SelectAtPointer()
{
    // SelectionAt keeps the current selection when the nearest planet is hidden, so the comparison
    // then finds no change.
    const int slot = m_canvas.SelectionAt(MouseX, MouseY);
    if (slot != m_canvas.SelectedPlanet)
        mapImage->update(m_canvas.MoveSelection(slot));
    // The panel is refilled even without a change; ShowTexts touches only the fields whose values
    // differ.
    ShowPlanetDetails();
}

void TdfmMap::ShowPlanetDetails() { planetPanel->ShowTexts(PlanetPanel(m_ws, m_canvas.result(), m_canvas.SelectedPlanet)); }

void TdfmMap::mmSFindClick()
{
    m_search.reset();
    if (m_find)
        m_find->openFor(this, /*searchMap*/ true);
}

void TdfmMap::FindNextOnMap(const QString &text)
{
    // The beep and the slot are independent: a beep may come with a hit, and a miss may come
    // without one.
    const MapSearch::Hit hit = m_search.FindNext(m_ws, text, m_canvas.SelectedPlanet);
    if (hit.beep)
        dialogs().beep();
    if (hit.slot < 0)
        return;
    // The pointer must not take the found planet away again.
    autoSelectAction->setChecked(false);
    const QPoint pos = m_canvas.geometry.PlanetPos(m_ws.Planets[hit.slot]);
    // A found planet is always centred, unlike SelectPlanet, which scrolls only when the planet is
    // out of sight.
    centreOn(pos);
    mapImage->update(m_canvas.MoveSelection(hit.slot));
    ShowPlanetDetails();
    // The find dialog stays open for the next press: not over the planet.
    if (m_find) {
        const int reach = 16; // the largest planet with its marks
        m_find->keepClear(
            QRect(mapImage->mapToGlobal(pos) - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1)));
    }
    emit planetSelected(hit.slot);
}

void TdfmMap::centreOn(const QPoint &pos)
{
    // The scroll bars keep the positions within their ranges.
    mapScrollArea->horizontalScrollBar()->setValue(pos.x() - mapScrollArea->width() / 2);
    // Half the scroll area's own size, frame and scroll bars included, is subtracted to put the
    // point near the middle.
    mapScrollArea->verticalScrollBar()->setValue(pos.y() - mapScrollArea->height() / 2);
}

QPoint TdfmMap::scrollPosition() const
{
    return {mapScrollArea->horizontalScrollBar()->value(), mapScrollArea->verticalScrollBar()->value()};
}

void TdfmMap::scrollTo(const QPoint &pos)
{
    mapScrollArea->horizontalScrollBar()->setValue(pos.x());
    mapScrollArea->verticalScrollBar()->setValue(pos.y());
}

void TdfmMap::zoomAt(const QPoint &viewportPos, int steps)
{
    MapGeometry &g = m_canvas.geometry;
    // ZoomScale returns the scale unchanged at the end of the steps, which the test below catches.
    const double scale = ZoomScale(g.MapScale, steps);
    if (scale == g.MapScale)
        return; // at the end of the steps
    // The universe point under the pointer stays under it, as far as the
    // scroll ranges let it.
    const QPointF units = g.UnitsAt(QPointF(viewportPos - mapImage->pos()));
    g.ZoomTo(scale);
    if (g.CheckedScale != ScaleZoomed)
        scaleBox->setCurrentIndex(g.CheckedScale);
    applyScaleChecks();
    DrawMap();
    const QPointF pixel = g.PixelAt(units);
    // The unit point's new pixel minus the pointer's viewport position gives the scroll that puts
    // it back under the pointer: pixel (800, 600) under a pointer at (200, 150) scrolls to (600,
    // 450).
    scrollTo(QPoint(qRound(pixel.x()) - viewportPos.x(), qRound(pixel.y()) - viewportPos.y()));
}

QString TdfmMap::toolTipAt(const QPoint &pixel) const
{
    // Over empty space PlanetAt gives -1; the tool tip text for it decides whether the view shows
    // anything.
    return PlanetToolTip(m_ws, m_canvas.result(), m_canvas.PlanetAt(pixel.x(), pixel.y()), m_canvas.options);
}

namespace {
const QString PngFilter = QStringLiteral("PNG images (*.png)");
const QString BmpFilter = QStringLiteral("Bitmaps (*.bmp)");

bool isBitmapName(const QString &path)
{
    // Case is ignored, so ".BMP" and ".DIB" count as bitmaps as well.
    return path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".dib"), Qt::CaseInsensitive);
}
} // namespace

void TdfmMap::Saveas1Click()
{
    FileDialogOptions options(QStringLiteral("Korvane - Save map"), {PngFilter, BmpFilter});
    // PNG for a first map; whoever saved bitmaps before is offered that again.
    const bool bitmaps = isBitmapName(rememberedFile(m_store, LastMapSaveValue));
    if (bitmaps)
        options.filters = QStringList{BmpFilter, PngFilter};
    options.defaultSuffix = bitmaps ? QStringLiteral("bmp") : QStringLiteral("png");
    options.suffixFollowsFilter = true;
    const QString path = askSaveFile(this, m_store, LastMapSaveValue, options, OnCancel::Quiet);
    if (path.isEmpty())
        return;
    // The name decides the type; a name of neither kind gets a PNG.
    QString reason;
    // A name ending in neither bitmap suffix is saved as PNG, whatever filter was chosen in the
    // dialog.
    if (!m_canvas.SaveImage(path, isBitmapName(path) ? "BMP" : "PNG", reason))
        dialogs().error(this, QStringLiteral("Cannot save the map as ") + path + QStringLiteral(":\n\r") + reason);
}

void TdfmMap::readStoredOptions()
{
    // Only the exact text "1" counts as on; a missing or other value turns the option off, so
    // auto-select is off until stored on.
    fullScreenAction->setChecked(m_store.ReadPreference(OpenFullScreenValue) == QLatin1String("1"));
    if (fullScreenAction->isChecked())
        setWindowState(windowState() | Qt::WindowMaximized);
    autoSelectAction->setChecked(m_store.ReadPreference(AutoSelectPlanetsValue) == QLatin1String("1"));
    displayTypeBox->setCurrentIndex(DisplayTypeFromText(m_store.ReadPreference(DisplayTypeValue)));
    // Copies the restored display type into the canvas before the redraw that follows in
    // showEvent.
    showOptionChanged();
}

void TdfmMap::writeStoredOptions()
{
    auto flag = [](const QAction *a) { return a->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    m_store.WriteText(OpenFullScreenValue, flag(fullScreenAction));
    m_store.WriteText(AutoSelectPlanetsValue, flag(autoSelectAction));
    // The display type is stored as the box's index, which DisplayTypeFromText reads back.
    m_store.WriteText(DisplayTypeValue, QString::number(displayTypeBox->currentIndex()));
}

void TdfmMap::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return; // restored from the task bar: not a new showing
    // The extent, the screen ratio and the stored options are all set before the first draw, so
    // the first picture uses them.
    m_canvas.geometry.ScanExtent(m_ws);
    m_canvas.setScreenRatio(mapImage->devicePixelRatioF());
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
    if (watched == mapScrollArea->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return false;
        // Fine-grained wheels and touchpads send parts of a step.
        m_wheelAngle += wheel->angleDelta().y();
        // Partial steps build up: three events of 40 make 120, one step, with 0 left; integer
        // division truncates toward zero, so -130 gives -1 step and keeps -10.
        const int steps = m_wheelAngle / QWheelEvent::DefaultDeltasPerStep;
        m_wheelAngle -= steps * QWheelEvent::DefaultDeltasPerStep;
        if (steps != 0)
            zoomAt(wheel->position().toPoint(), steps);
        // The event is consumed so the scroll area does not also scroll by it.
        wheel->accept();
        return true;
    }
    // When the visible scroll area is resized, a fit scale is chosen anew for the new size; any
    // other scale only resizes the content.
    if (watched == mapScrollArea && event->type() == QEvent::Resize && isVisible()) {
        if (m_canvas.geometry.CheckedScale == ScaleFit)
            cbScaleChange(ScaleFit);
        else
            updateContentSize();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace korvane
