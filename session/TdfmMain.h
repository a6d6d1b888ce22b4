#pragma once

#include "RecentFiles.h"
#include "SettingsStore.h"
#include "Sniff.h"
#include "Workspace.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QMimeData;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

namespace korvane {

class TdfmWait;
class TdfmFind;
class TdfmMap;
class HabSummaryBox;
class TdfmSGrid;
class TdfmSettle;

// The program's main window: owns the workspace, names the input files,
// opens and saves workspaces and starts the sniff.
class TdfmMain : public QMainWindow {
    Q_OBJECT
public:
    // startWorkspace: a workspace file to open instead of the last one.
    TdfmMain(SettingsStore &store, const QString &startWorkspace = QString(), QWidget *parent = nullptr);
    ~TdfmMain() override;

    Workspace &workspace() { return m_ws; }
    SettingsStore &store() { return m_store; }
    const QString &workspaceFile() const { return m_workspaceFile; }
    TdfmWait *waitWindow() const { return m_wait; }
    TdfmFind *findDialog() const { return m_find; }
    // The map window, built when first shown: null until then.
    TdfmMap *mapWindow() const { return m_map.get(); }

    // The start-up load; runs at the first showing.
    void FirstShow();

public slots:
    void mnuNewClick();
    void mnuOpenClick();
    void mnuSaveClick();
    void mnuSaveAsClick();
    void mnuPlayerDataClick();
    void mnuIndexClick();
    void mnuAboutClick();
    void btnBrowseFilesClick();
    void btnMapClick();
    void btnSniffClick();
    void gbHabRangeClick();

    void ShowHabSummary();

    // Shows the map window from the result window.
    void showMapWindow();
    // "Where to settle" from the result window or the map.
    void showSettleWindow();
    // The "Where to settle" window, built when first shown: null until then.
    TdfmSettle *settleWindow() const { return m_settle.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // A workspace file dropped anywhere on the window opens it; report and
    // universe files dropped on their fields go into them.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createMenus();
    void New();
    // Takes the workspace file over when it loads completely; false after
    // its message when it cannot be read or is obsolete. A malformed value
    // throws. On failure nothing of the window changes.
    bool loadWorkspace(const QString &path);
    // Open without its dialog: the chosen file loaded, LastKVS on success.
    void openWorkspaceFile(const QString &path);
    void fillRecentMenu();
    // Whether a drop of these files on the field (nullptr: elsewhere on the
    // window) does something.
    bool acceptsDrop(QObject *field, const QMimeData *mime) const;
    void dropFiles(QObject *field, const QMimeData *mime, Qt::KeyboardModifiers modifiers);
    // The result window's "Sniff again": the sniff of Sniff >> on a copy of
    // the workspace, taken over only when the run completes.
    std::shared_ptr<const SniffResult> sniffAgain(QWidget *parent);
    // A completed sniff: its result is the one every window shows now.
    void takeResult(std::shared_ptr<const SniffResult> result);
    void syncFieldsFromWorkspace();
    void writeWorkspaceTo(const QString &path);
    void updateCaption();
    QString programFolder() const;
    TdfmMap &map();

    Workspace m_ws;
    SettingsStore &m_store;
    QString m_workspaceFile;
    QString m_startWorkspace;
    bool m_firstShow = true;

    TdfmWait *m_wait = nullptr;
    TdfmFind *m_find = nullptr;
    std::unique_ptr<TdfmMap> m_map;
    TdfmSGrid *m_grid = nullptr; // the result window while it is open
    std::unique_ptr<TdfmSettle> m_settle;
    // The result of the last completed sniff, shared with the windows
    // that show it.
    std::shared_ptr<const SniffResult> m_result = std::make_shared<const SniffResult>();
    RecentFiles m_recent;

    // The widgets; their object names are the classic form names, by which
    // tests and scripts find them.
    QLabel *filesLabel = nullptr;
    QLineEdit *planetFilesEdit = nullptr;
    QPushButton *browseFilesButton = nullptr;
    QLabel *universeLabel = nullptr;
    QLineEdit *universeFileEdit = nullptr;
    QPushButton *browseUniverseButton = nullptr;
    HabSummaryBox *habSummaryBox = nullptr;
    QPushButton *sniffButton = nullptr;

    QAction *newAction = nullptr;
    QAction *openAction = nullptr;
    QAction *saveAction = nullptr;
    QAction *saveAsAction = nullptr;
    QMenu *recentMenu = nullptr; // File > Recent: the workspaces of RecentFiles
    QAction *clearRecentAction = nullptr;
    QAction *exitAction = nullptr;
    QAction *playerDataAction = nullptr;
    QAction *colorAction = nullptr;
    QAction *helpIndexAction = nullptr;
    QAction *aboutAction = nullptr;
};

} // namespace korvane
