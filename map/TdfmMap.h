#pragma once

#include "FindTarget.h"
#include "MapCanvas.h"
#include "MapSearch.h"
#include "SettingsStore.h"
#include "Workspace.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QComboBox;
class QScrollArea;
class QToolBar;

namespace korvane {

class PlanetPanelView;
class TdfmFind;
class MapImageView;

// "Zenthra! Korvane - Map": the universe drawn from the planet and player
// tables, with the details panel of the planet under the pointer. Created
// once at start-up; closing only hides it.
class TdfmMap : public QMainWindow, public FindTarget {
    Q_OBJECT
public:
    TdfmMap(Workspace &ws, SettingsStore &store, TdfmFind *find, QWidget *parent = nullptr);
    ~TdfmMap() override;

    // "Show &Map" of the result window: shows the window when hidden, else
    // puts the focus on the planet panel.
    void ShowMap();
    // Redraws the map from the tables (after a new sniff) and empties the
    // panel; the extent of the map is taken anew only when it is shown.
    void refresh();
    // The result of the last sniff, which the discs, the planet panel and
    // the tool tips show (refresh draws it).
    void setResult(std::shared_ptr<const SniffResult> result) { m_canvas.setResult(std::move(result)); }
    // "Show &Grid": activates the result window, when there is one.
    void setShowGridHandler(std::function<void()> handler) { m_showGrid = std::move(handler); }

    // FindTarget: "&Find Next..." of the find dialog while it searches the map.
    void FindNext(const QString &text) override { FindNextOnMap(text); }
    void FindNextOnMap(const QString &text);

    // Selects a planet chosen elsewhere (the result grid's current row):
    // the ring moves to it, the map scrolls it into the middle when it is
    // out of sight, and the panel describes it. Not announced through
    // planetSelected.
    void SelectPlanet(int slot);

    void DrawMap();
    void DrawPlanet(int slot);
    void SelectAtPointer();
    void ShowPlanetDetails();
    // Zooms by wheel steps (in when positive) around a point of the map's
    // scrolling area, which keeps its place on the universe.
    void zoomAt(const QPoint &viewportPos, int steps);
    // The tool tip of the planet drawn at an image pixel; empty over space.
    QString toolTipAt(const QPoint &pixel) const;

    const MapCanvas &canvas() const { return m_canvas; }
    int SelectedPlanet() const { return m_canvas.SelectedPlanet; }
    double MapScale() const { return m_canvas.geometry.MapScale; }
    const MapSearch &search() const { return m_search; }

    int MouseX = 0;
    int MouseY = 0;

signals:
    // The user picked a planet: clicked it, or found it.
    void planetSelected(int slot);
    // "Where to &settle...": the window that owns the workspace opens it.
    void settleRequested();

public slots:
    void Saveas1Click();
    void mmSFindClick();
    void cbScaleChange(int item);
    void cbDisplayChange(int item);
    void AutoSelectPlanetsExecute(bool checked);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class MapImageView;

    void createActions();
    void createMenus();
    void createToolBar();
    void createMapArea();
    void showOptionChanged();
    void applyScaleChecks();
    void showScaleInUse();
    void updateContentSize();
    void imgMapMouseMove(int x, int y);
    void imgMapMouseDown(Qt::MouseButton button);
    void centreOn(const QPoint &pos);
    bool inSight(const QPoint &pos) const;
    QPoint scrollPosition() const;
    void scrollTo(const QPoint &pos);
    void readStoredOptions();
    void writeStoredOptions();

    Workspace &m_ws;
    SettingsStore &m_store;
    TdfmFind *m_find;
    MapCanvas m_canvas;
    MapSearch m_search;
    std::function<void()> m_showGrid;
    int m_wheelAngle = 0; // wheel turn not yet a whole zoom step

    // The widgets; their object names are the classic form names, by which
    // tests and scripts find them.
    QToolBar *toolBar = nullptr;
    QComboBox *scaleBox = nullptr;
    QComboBox *displayTypeBox = nullptr;
    QScrollArea *mapScrollArea = nullptr;
    MapImageView *mapImage = nullptr;
    PlanetPanelView *planetPanel = nullptr;

    QAction *autoSelectAction = nullptr;
    QAction *showStarbasesAction = nullptr;
    QAction *showUnexploredAction = nullptr;
    QAction *showUnoccupiedAction = nullptr;
    QAction *showOccupiedAction = nullptr;
    QAction *varySizeAction = nullptr;
    QAction *showGridAction = nullptr;
    QAction *saveAsAction = nullptr;
    QAction *closeAction = nullptr;
    QAction *findAction = nullptr;
    QAction *scale100Action = nullptr;
    QAction *scale75Action = nullptr;
    QAction *scale50Action = nullptr;
    QAction *scale25Action = nullptr;
    QAction *scaleFitAction = nullptr;
    QAction *fullScreenAction = nullptr;
    QAction *colorLegendAction = nullptr;
    QAction *settleAction = nullptr;
};

} // namespace korvane
