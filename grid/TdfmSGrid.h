#pragma once

#include "FindTarget.h"
#include "GridSearch.h"
#include "ColumnSettings.h"
#include "ResultGrid.h"
#include "SettingsStore.h"
#include "SortFilter.h"
#include "Sniff.h"
#include "Workspace.h"

#include <QDialog>
#include <QMap>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

namespace korvane {

class ResultGridView;
class TdfmFind;
class TdfmWait;

// The result window of a sniff run: the coloured grid of planets with its
// sorting, filters, columns, exports and find.
class TdfmSGrid : public QDialog, public FindTarget {
    Q_OBJECT
public:
    TdfmSGrid(Workspace &ws, SettingsStore &store, TdfmFind *find, QWidget *parent = nullptr);
    ~TdfmSGrid() override;

    // Fills the grid from a sniff result (before the window is shown); the
    // window keeps it while it shows its rows.
    void setResult(std::shared_ptr<const SniffResult> result);

    // Shows the window centred on the area given (on the screen when none)
    // and waits until it is closed. Unlike a modal dialog it leaves the map
    // and the find dialog usable meanwhile.
    void ShowModal(const QRect &centreOn = QRect());

    // The grid find of the find dialog.
    void FindNext(const QString &text) override;

    // Makes the row of a planet slot the current row, scrolled into view
    // and clear of the find dialog; false when no row shown is that planet.
    // Does not announce it through planetSelected.
    bool selectPlanet(int slot);

    // A click on column c's header: sorts by the Sort menu's item of that
    // column (a second click on the same one reverses the order); a column
    // without an item does nothing.
    void headerClick(int column);

    // The progress window for the exports.
    void setWaitWindow(TdfmWait *wait) { m_wait = wait; }

    // Runs the sniff again on the files as they stand now and gives its
    // result; nullptr when it stopped (its message shown). The window that
    // started the sniff owns the workspace and knows how to run it.
    using SniffAgainHandler = std::function<std::shared_ptr<const SniffResult>()>;
    void setSniffAgainHandler(SniffAgainHandler handler);
    // F5: the new result in place of the old, in the sort, filters,
    // columns, current planet and scroll position the window shows.
    void SniffAgain();

    void FitFormWidth();
    // Column c's width: header characters times the font size, 0 when hidden.
    void applyColumnWidths(const QVector<int> &widths);

    const ResultGrid &resultGrid() const { return m_view.sgResult; }
    // The result the grid shows; copies of the grid refer to it.
    std::shared_ptr<const SniffResult> result() const { return m_result; }
    ResultView &view() { return m_view; }
    ColumnSettings &columnSettings() { return m_columns; }
    QAction *filterAction(FilterKind kind) const { return m_filterActions.value(kind); }
    QAction *columnAction(int item) const { return m_columnActions.value(item); }
    QAction *sortAction(const QString &cliKey) const { return m_sortActions.value(cliKey); }
    ResultGridView *grid() const { return sgResultView; }
    bool useColors() const;

public slots:
    // Escape closes the window as "&Close" does, never merely hides it.
    void reject() override;

signals:
    void showMapRequested();
    // "Where to &settle...": the window that owns the workspace opens it.
    void settleRequested();
    // The user made another planet's row current.
    void planetSelected(int slot);
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void createSortMenu();
    void createFilterActions();
    void createColumnMenu();
    void pmOColorsClick();
    void Find1Click();
    void pmRDumpClick();
    void ExportExcelClick();
    void sortClick(const SortItem &item);
    void filterClick(FilterKind kind);
    void RestoreClick();
    void columnClick(int item);
    void syncFilterMarks();
    void syncColumnMarks();
    void syncSortMarks();
    void updateHeaderToolTips();
    void currentRowChanged();
    void showGrid();
    QString documentsFolder() const;
    void reapplyView();
    static QIcon filterIcon(const QColor &color, bool hollow);
    static QIcon restoreIcon();
    static QIcon mapIcon();

    Workspace &m_ws;
    SettingsStore &m_store;
    TdfmFind *m_find;
    TdfmWait *m_wait = nullptr;

    ResultView m_view;
    ColumnSettings m_columns;
    std::shared_ptr<const SniffResult> m_result;
    QStringList m_headers;
    QMap<FilterKind, QAction *> m_filterActions;
    QMap<int, QAction *> m_columnActions;
    QMap<QString, QAction *> m_sortActions;
    GridSearch m_search;
    QString m_raceName;
    bool m_shown = false;
    QRect m_centreOn;
    SniffAgainHandler m_sniffAgain;
    // The sort that made the order shown, with the direction it had; a
    // filter or Restore takes the rows back to slot order.
    const SortItem *m_lastSort = nullptr;
    bool m_lastSortReverse = false;
    // While the window itself moves the current row to a planet.
    bool m_selectingPlanet = false;

    // The widgets; their object names are the classic form names, by which
    // tests and scripts find them.
    ResultGridView *sgResultView = nullptr;
    QMenuBar *resultsMenuBar = nullptr;
    QToolBar *toolBar = nullptr;
    QAction *exportHtmlAction = nullptr;
    QAction *exportExcelAction = nullptr;
    QAction *closeAction = nullptr;
    QAction *findAction = nullptr;
    QMenu *sortMenu = nullptr;
    QMenu *filterMenu = nullptr;
    QMenu *columnMenu = nullptr;
    QAction *reverseSortAction = nullptr;
    QAction *restoreAction = nullptr;
    QAction *useColorsAction = nullptr;
    QAction *displayExportAction = nullptr;
    QAction *showMapAction = nullptr;
    QAction *sniffAgainAction = nullptr;
    QAction *colorLegendAction = nullptr;
    QAction *settleAction = nullptr;
};

} // namespace korvane
