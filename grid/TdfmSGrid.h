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

    // Fills the grid from a sniff result (before the window is shown).
    void setResult(const SniffResult &result);

    // Shows the window and waits until it is closed. Unlike a modal dialog
    // it leaves the map and the find dialog usable meanwhile.
    void ShowModal();

    // The grid find of the find dialog.
    void FindNext(const QString &text) override;

    // The progress window for the exports.
    void setWaitWindow(TdfmWait *wait) { m_wait = wait; }

    void FitFormWidth();
    // Column c's width: header characters times the font size, 0 when hidden.
    void applyColumnWidths(const QVector<int> &widths);

    const ResultGrid &resultGrid() const { return m_view.sgResult; }
    ResultView &view() { return m_view; }
    ColumnSettings &columnSettings() { return m_columns; }
    QAction *filterAction(FilterKind kind) const { return m_filterActions.value(kind); }
    QAction *columnAction(int item) const { return m_columnActions.value(item); }
    QAction *sortAction(const QString &cliKey) const { return m_sortActions.value(cliKey); }
    ResultGridView *grid() const { return sgResultView; }
    bool useColors() const;

    QMenuBar *pmResults = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QAction *pmRDump = nullptr;
    QAction *ExportExcel = nullptr;
    QAction *mnuClose = nullptr;
    QAction *Find1 = nullptr;
    QMenu *pmResultsSort = nullptr;
    QMenu *pmResultsFilter = nullptr;
    QMenu *pmResultColumn = nullptr;
    QAction *pmRReverse = nullptr;
    QAction *Restore = nullptr;
    QAction *pmOColors = nullptr;
    QAction *DisplayHTML = nullptr;
    QAction *pmRMap = nullptr;

signals:
    void showMapRequested();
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
    void showGrid();
    static QIcon filterIcon(const QColor &color, bool hollow);
    static QIcon restoreIcon();
    static QIcon mapIcon();

    Workspace &m_ws;
    SettingsStore &m_store;
    TdfmFind *m_find;
    TdfmWait *m_wait = nullptr;

    ResultView m_view;
    ColumnSettings m_columns;
    ColumnLayout m_layout;
    QStringList m_headers;
    QMap<FilterKind, QAction *> m_filterActions;
    QMap<int, QAction *> m_columnActions;
    QMap<QString, QAction *> m_sortActions;
    GridSearch m_search;
    QString m_raceName;
    bool m_shown = false;

    ResultGridView *sgResultView = nullptr;
};

} // namespace korvane
