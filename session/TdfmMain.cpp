#include "TdfmMain.h"

#include "BusyCursor.h"
#include "CollectPlayers.h"
#include "CommaList.h"
#include "DroppedFiles.h"
#include "FileDialogs.h"
#include "HabSummary.h"
#include "HabSummaryBox.h"
#include "Services.h"
#include "SettingsFile.h"
#include "TdfmAbout.h"
#include "TdfmFind.h"
#include "TdfmMap.h"
#include "TdfmPlayer.h"
#include "TdfmRace.h"
#include "TdfmSettle.h"
#include "TdfmSGrid.h"
#include "TdfmWait.h"
#include "UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>

namespace korvane {

namespace {

const QString KvsFilter = QStringLiteral("Korvane Files (*.kvs)");
const QString AllFilesFilter = QStringLiteral("All Files (*.*)");

// "Zenthra! Korvane" or "Zenthra! Korvane: " and the workspace file.
QString MainCaption(const QString &workspaceFile)
{
    return workspaceFile.isEmpty() ? QStringLiteral("Zenthra! Korvane")
                                   : QStringLiteral("Zenthra! Korvane: ") + workspaceFile;
}

} // namespace

TdfmMain::TdfmMain(SettingsStore &store, const QString &startWorkspace, QWidget *parent)
    : QMainWindow(parent)
    , m_store(store)
    , m_startWorkspace(startWorkspace)
    , m_recent(store)
{
    setObjectName(QStringLiteral("dfmMain"));
    setWindowTitle(MainCaption(QString()));
    createControls();
    createMenus();
    ShowHabSummary();
    // Only this window ends the program (closeEvent): the result window is
    // the only one shown while this one hides for it, and closing it, by
    // whatever way, must bring this one back rather than end the run.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Placed before the first showing, so that a message of the start-up
    // load opens over this window rather than at the corner of the screen.
    adjustSize();
    centreWindowOn(this, nullptr);

    m_wait = new TdfmWait(this);
    m_find = new TdfmFind(this);
}

TdfmMap &TdfmMain::map()
{
    // Built when first needed: most runs never show it. It then lives for
    // the whole run; closing it only hides it.
    if (!m_map) {
        m_map = std::make_unique<TdfmMap>(m_ws, m_store, m_find);
        m_map->setResult(m_result);
        m_map->setShowGridHandler([this] {
            if (m_grid) {
                m_grid->raise();
                m_grid->activateWindow();
            }
        });
        // A planet picked on the map becomes the grid's current row.
        connect(m_map.get(), &TdfmMap::planetSelected, this, [this](int slot) {
            if (m_grid)
                m_grid->selectPlanet(slot);
            if (m_settle)
                m_settle->selectPlanet(slot);
        });
        connect(m_map.get(), &TdfmMap::settleRequested, this, &TdfmMain::showSettleWindow);
    }
    return *m_map;
}

TdfmMain::~TdfmMain() = default;

void TdfmMain::createControls()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);

    filesLabel = new QLabel(QStringLiteral("&Planetary information files:"), central);
    filesLabel->setObjectName(QStringLiteral("Label1"));
    planetFilesEdit = new QLineEdit(central);
    planetFilesEdit->setObjectName(QStringLiteral("edtFiles"));
    filesLabel->setBuddy(planetFilesEdit);
    browseFilesButton = new QPushButton(QStringLiteral("&Browse..."), central);
    browseFilesButton->setObjectName(QStringLiteral("btnBrowseFiles"));

    universeLabel = new QLabel(QStringLiteral("&Universe definition file:"), central);
    universeLabel->setObjectName(QStringLiteral("Label2"));
    universeFileEdit = new QLineEdit(central);
    universeFileEdit->setObjectName(QStringLiteral("edtMap"));
    universeLabel->setBuddy(universeFileEdit);
    browseUniverseButton = new QPushButton(QStringLiteral("&Browse..."), central);
    browseUniverseButton->setObjectName(QStringLiteral("btnMap"));

    // Only a click on the box itself opens the race dialog, not one on its lines.
    habSummaryBox = new HabSummaryBox(central);
    habSummaryBox->setObjectName(QStringLiteral("gbHabRange"));
    habSummaryBox->setLinesClickable(false);
    habSummaryBox->layout()->setContentsMargins(10, 2, 4, 4); // three lines in a small box

    sniffButton = new QPushButton(QStringLiteral("&Sniff >>"), central);
    sniffButton->setObjectName(QStringLiteral("btnSniff"));
    sniffButton->setEnabled(false);

    // A fixed window: the controls keep the places they always had.
    filesLabel->setGeometry(8, 6, 370, 18);
    planetFilesEdit->setGeometry(8, 24, 376, 24);
    browseFilesButton->setGeometry(390, 23, 76, 26);
    universeLabel->setGeometry(8, 52, 370, 18);
    universeFileEdit->setGeometry(8, 70, 376, 24);
    browseUniverseButton->setGeometry(390, 69, 76, 26);
    habSummaryBox->setGeometry(8, 98, 376, 72);
    sniffButton->setGeometry(390, 144, 76, 26);

    // The change rule: the list follows the field, and any change enables Sniff.
    connect(planetFilesEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_ws.setSniffFiles(text);
        sniffButton->setEnabled(true);
    });
    connect(universeFileEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_ws.MapFile = text;
        m_ws.setSniffFiles(planetFilesEdit->text());
        sniffButton->setEnabled(true);
    });
    connect(browseFilesButton, &QPushButton::clicked, this, &TdfmMain::btnBrowseFilesClick);
    connect(browseUniverseButton, &QPushButton::clicked, this, &TdfmMain::btnMapClick);
    connect(sniffButton, &QPushButton::clicked, this, &TdfmMain::btnSniffClick);
    connect(habSummaryBox, &HabSummaryBox::clicked, this, &TdfmMain::gbHabRangeClick);

    setAcceptDrops(true);
    for (QLineEdit *field : {planetFilesEdit, universeFileEdit})
        field->installEventFilter(this);

    central->setFixedSize(472, 176);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TdfmMain::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    newAction = file->addAction(MenuIcon(QStringLiteral("document-new")), QStringLiteral("&New"), this,
                             &TdfmMain::mnuNewClick);
    openAction = file->addAction(MenuIcon(QStringLiteral("document-open")), QStringLiteral("&Open..."), this,
                              &TdfmMain::mnuOpenClick);
    saveAction = file->addAction(MenuIcon(QStringLiteral("document-save")), QStringLiteral("&Save"), this,
                              &TdfmMain::mnuSaveClick);
    saveAsAction = file->addAction(QStringLiteral("Save &as..."), this, &TdfmMain::mnuSaveAsClick);
    file->addSeparator();
    recentMenu = file->addMenu(QStringLiteral("&Recent"));
    recentMenu->setObjectName(QStringLiteral("mnuRecent"));
    // Filled each time it opens, so that files that went or came back show so.
    connect(recentMenu, &QMenu::aboutToShow, this, &TdfmMain::fillRecentMenu);
    fillRecentMenu();
    file->addSeparator();
    exitAction = file->addAction(QStringLiteral("&Exit"), this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    playerDataAction = edit->addAction(QStringLiteral("&Player data..."), this, &TdfmMain::mnuPlayerDataClick);
    playerDataAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    colorAction = edit->addAction(QStringLiteral("&Color..."));
    colorAction->setVisible(false);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    helpIndexAction = help->addAction(MenuIcon(QStringLiteral("help-contents")), QStringLiteral("&Index"), this,
                               &TdfmMain::mnuIndexClick);
    help->addSeparator();
    aboutAction = help->addAction(QStringLiteral("&About"), this, &TdfmMain::mnuAboutClick);

    const std::pair<QAction *, const char *> names[] = {
        {newAction, "mnuNew"}, {openAction, "mnuOpen"}, {saveAction, "mnuSave"}, {saveAsAction, "mnuSaveAs"},
        {exitAction, "mnuExit"}, {playerDataAction, "mnuPlayerData"}, {colorAction, "mnuColor"},
        {helpIndexAction, "mnuIndex"}, {aboutAction, "mnuAbout"}};
    for (const auto &[action, name] : names)
        action->setObjectName(QLatin1String(name));
}

void TdfmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_firstShow)
        FirstShow();
}

void TdfmMain::FirstShow()
{
    if (!m_firstShow)
        return;
    m_firstShow = false;
    const bool fromCommandLine = !m_startWorkspace.isEmpty();
    const QString path = fromCommandLine ? QFileInfo(m_startWorkspace).absoluteFilePath()
                                         : m_store.ReadPreference(QStringLiteral("LastKVS"));
    bool loaded = false;
    if (!path.isEmpty())
        RunCommand(this, [&] { loaded = loadWorkspace(path); });
    if (!loaded) {
        // Not bound to a file that did not load: Save asks for a name.
        New();
        return;
    }
    if (fromCommandLine)
        m_store.WriteText(QStringLiteral("LastKVS"), path);
}

void TdfmMain::fillRecentMenu()
{
    recentMenu->clear();
    const QStringList files = m_recent.files();
    int number = 0;
    for (const QString &file : files) {
        ++number;
        QString text = file;
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *a = recentMenu->addAction(QLatin1Char('&') + QString::number(number) + QLatin1Char(' ') + text);
        a->setObjectName(QStringLiteral("mnuRecent%1").arg(number));
        a->setData(file);
        // A file that is not there now stays listed, not offered.
        a->setEnabled(QFileInfo(file).isFile());
        connect(a, &QAction::triggered, this, [this, file] { openWorkspaceFile(file); });
    }
    if (!files.isEmpty())
        recentMenu->addSeparator();
    clearRecentAction = recentMenu->addAction(QStringLiteral("&Clear"), this, [this] {
        m_recent.clear();
        fillRecentMenu();
    });
    clearRecentAction->setObjectName(QStringLiteral("mnuRecentClear"));
    clearRecentAction->setEnabled(!files.isEmpty());
}

void TdfmMain::closeEvent(QCloseEvent *event)
{
    // The window system may ask while a long task serves its events.
    if (m_wait->isBusy()) {
        event->ignore();
        return;
    }
    if (m_map && m_map->isVisible())
        m_map->close(); // stores its options
    m_find->hide();
    // Preferences that cannot be written are reported, not lost silently;
    // the program still ends.
    RunCommand(this, [this] { m_store.sync(); });
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        QApplication::quit();
}

void TdfmMain::New()
{
    m_ws.ResetWorkspace();
    // A new workspace has no file yet: Save asks for one.
    m_workspaceFile.clear();
    syncFieldsFromWorkspace();
    updateCaption();
    ShowHabSummary();
}

void TdfmMain::mnuNewClick() { New(); }

void TdfmMain::syncFieldsFromWorkspace()
{
    const QString files = m_ws.SniffFiles;
    const QString map = m_ws.MapFile;
    planetFilesEdit->setText(files);
    universeFileEdit->setText(map);
    m_ws.setSniffFiles(files);
    m_ws.MapFile = map;
}

void TdfmMain::updateCaption() { setWindowTitle(MainCaption(m_workspaceFile)); }

QString TdfmMain::programFolder() const { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }

bool TdfmMain::loadWorkspace(const QString &path)
{
    // The file is read into a fresh copy, so a file that fails to load
    // leaves the workspace, its file name and the caption as they were.
    Workspace fresh = m_ws;
    fresh.ResetWorkspace();
    GuiReporter reporter(this, m_wait);
    if (!LoadSettings(fresh, path, reporter))
        return false;
    m_ws = std::move(fresh);
    m_workspaceFile = path;
    m_recent.add(path);
    syncFieldsFromWorkspace();
    sniffButton->setEnabled(true);
    updateCaption();
    ShowHabSummary();
    return true;
}

void TdfmMain::mnuOpenClick()
{
    RunCommand(this, [this] {
        FileDialogOptions options{QStringLiteral("Select Korvane Settings"), {KvsFilter, AllFilesFilter}};
        options.directory = programFolder();
        const QString path = askOpenFile(this, m_store, QStringLiteral("LastInitOpen"), options);
        if (path.isEmpty())
            return;
        if (loadWorkspace(path))
            m_store.WriteText(QStringLiteral("LastKVS"), path);
    });
}

void TdfmMain::openWorkspaceFile(const QString &path)
{
    RunCommand(this, [&] {
        if (loadWorkspace(path))
            m_store.WriteText(QStringLiteral("LastKVS"), path);
    });
}

void TdfmMain::writeWorkspaceTo(const QString &path)
{
    BusyCursor busy;
    WriteSettingsFile(path, BuildSettings(m_ws));
}

void TdfmMain::mnuSaveClick()
{
    if (m_workspaceFile.isEmpty()) {
        mnuSaveAsClick();
        return;
    }
    RunCommand(this, [this] {
        writeWorkspaceTo(m_workspaceFile);
        m_store.WriteText(QStringLiteral("LastKVS"), m_workspaceFile);
        m_recent.add(m_workspaceFile);
    });
}

void TdfmMain::mnuSaveAsClick()
{
    RunCommand(this, [this] {
        FileDialogOptions options{QStringLiteral("Save Korvane Settings"), {KvsFilter, AllFilesFilter}};
        options.defaultSuffix = QStringLiteral("kvs");
        const QString path = askSaveFile(this, m_store, QStringLiteral("LastInitSave"), options);
        if (path.isEmpty())
            return;
        writeWorkspaceTo(path);
        m_store.WriteText(QStringLiteral("LastKVS"), path);
        m_workspaceFile = path;
        m_recent.add(path);
        updateCaption();
    });
}

void TdfmMain::btnBrowseFilesClick()
{
    FileDialogOptions options{QStringLiteral("Select Planet information files..."),
                              {QStringLiteral("Zenthra! Planet informations (*.p*)"), AllFilesFilter}};
    const QStringList files = askOpenFiles(this, m_store, QStringLiteral("LastSniffOpen"), options);
    if (files.isEmpty()) {
        m_ws.setSniffFiles(planetFilesEdit->text());
        return;
    }
    planetFilesEdit->setText(formatCommaList(files));
    m_ws.ReportFiles = files;
    sniffButton->setEnabled(true);
}

void TdfmMain::btnMapClick()
{
    FileDialogOptions options{QStringLiteral("Select Universe definiton file..."),
                              {QStringLiteral("Zenthra! Universe definition (*.map)"), QStringLiteral("All files (*.*)")}};
    const QString path = askOpenFile(this, m_store, QStringLiteral("LastMapOpen"), options);
    if (path.isEmpty())
        return;
    universeFileEdit->setText(formatCommaList({path}));
}

bool TdfmMain::acceptsDrop(QObject *field, const QMimeData *mime) const
{
    const DroppedFiles files = SortDroppedFiles(mime);
    if (field == planetFilesEdit && !files.reports.isEmpty())
        return true;
    if (field == universeFileEdit && !files.universes.isEmpty())
        return true;
    return !files.workspaces.isEmpty();
}

void TdfmMain::dropFiles(QObject *field, const QMimeData *mime, Qt::KeyboardModifiers modifiers)
{
    const DroppedFiles files = SortDroppedFiles(mime);
    if (field == planetFilesEdit && !files.reports.isEmpty()) {
        // Ctrl: the dropped reports become the whole list.
        const QStringList list = modifiers & Qt::ControlModifier ? files.reports
                                                                 : MergeReportFiles(m_ws.ReportFiles, files.reports);
        planetFilesEdit->setText(formatCommaList(list));
        return;
    }
    if (field == universeFileEdit && !files.universes.isEmpty()) {
        universeFileEdit->setText(formatCommaList({files.universes.first()}));
        return;
    }
    if (files.workspaces.isEmpty())
        return;
    // Opened once the drag has ended: the file manager that started it
    // must not wait for the messages a load may show.
    const QString path = files.workspaces.first();
    QTimer::singleShot(0, this, [this, path] { openWorkspaceFile(path); });
}

void TdfmMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrop(nullptr, event->mimeData()))
        event->acceptProposedAction();
}

void TdfmMain::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrop(nullptr, event->mimeData()))
        event->acceptProposedAction();
}

void TdfmMain::dropEvent(QDropEvent *event)
{
    if (!acceptsDrop(nullptr, event->mimeData()))
        return;
    event->acceptProposedAction();
    dropFiles(nullptr, event->mimeData(), event->modifiers());
}

bool TdfmMain::eventFilter(QObject *watched, QEvent *event)
{
    const bool field = watched == planetFilesEdit || watched == universeFileEdit;
    const QEvent::Type type = event->type();
    if (!field || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QMainWindow::eventFilter(watched, event);
    auto *drop = static_cast<QDropEvent *>(event); // the base of the drag enter and move events too
    // Plain text dragged into a field stays the line edit's own business.
    if (!drop->mimeData()->hasUrls())
        return false;
    if (!acceptsDrop(watched, drop->mimeData())) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        dropFiles(watched, drop->mimeData(), drop->modifiers());
    return true;
}

void TdfmMain::ShowHabSummary()
{
    const HabSummary s = HabSummaryFor(m_ws);
    habSummaryBox->setSummary(s.caption, s.lines);
}

void TdfmMain::mnuPlayerDataClick()
{
    RunCommand(this, [this] {
        GuiReporter reporter(this, m_wait);
        if (!CollectPlayers(m_ws, reporter))
            return;
        TdfmPlayer player(m_ws, this);
        player.exec();
        ShowHabSummary();
    });
}

void TdfmMain::gbHabRangeClick()
{
    const TPlayer *race = m_ws.currentRace();
    if (!race || race->Name == UnoccupiedName) {
        dialogs().beep();
        return;
    }
    RunCommand(this, [this] {
        TdfmRace race(m_ws, m_ws.curPlayer, this);
        race.exec();
        ShowHabSummary();
    });
}

void TdfmMain::mnuIndexClick() { ShellOpen(this, ProgramDataPath(QStringLiteral("help/index.html")), true); }

void TdfmMain::mnuAboutClick()
{
    TdfmAbout about(this);
    about.exec();
}

void TdfmMain::showMapWindow() { map().ShowMap(); }

void TdfmMain::showSettleWindow()
{
    if (!m_settle) {
        m_settle = std::make_unique<TdfmSettle>(m_ws, m_result);
        // A row picked there is the grid's current row and the map's planet.
        connect(m_settle.get(), &TdfmSettle::planetSelected, this, [this](int slot) {
            if (m_grid)
                m_grid->selectPlanet(slot);
            if (m_map && m_map->isVisible())
                m_map->SelectPlanet(slot);
        });
    } else {
        m_settle->refresh();
    }
    m_settle->show();
    m_settle->raise();
    m_settle->activateWindow();
}

std::shared_ptr<const SniffResult> TdfmMain::sniffAgain(QWidget *parent)
{
    // A run stopped half-way would leave the tables that the shown grid
    // and the map draw from half rebuilt.
    Workspace trial = m_ws;
    GuiReporter reporter(parent, m_wait);
    auto result = std::make_shared<SniffResult>();
    bool done = false;
    RunCommand(parent, [&] { done = RunSniff(trial, reporter, *result); });
    m_wait->end();
    if (!done)
        return nullptr;
    m_ws = std::move(trial);
    takeResult(result);
    return result;
}

void TdfmMain::takeResult(std::shared_ptr<const SniffResult> result)
{
    m_result = std::move(result);
    if (m_map) {
        m_map->setResult(m_result);
        m_map->refresh();
    }
    if (m_settle) {
        m_settle->setResult(m_result);
        m_settle->refresh();
    }
}

void TdfmMain::btnSniffClick()
{
    TdfmSGrid grid(m_ws, m_store, m_find);
    grid.setWaitWindow(m_wait);
    m_grid = &grid;
    connect(&grid, &TdfmSGrid::showMapRequested, this, &TdfmMain::showMapWindow);
    // The grid's current row selects its planet on the map, when it is open.
    connect(&grid, &TdfmSGrid::planetSelected, this, [this](int slot) {
        if (m_map && m_map->isVisible())
            m_map->SelectPlanet(slot);
        if (m_settle)
            m_settle->selectPlanet(slot);
    });
    connect(&grid, &TdfmSGrid::settleRequested, this, &TdfmMain::showSettleWindow);
    grid.setSniffAgainHandler([this, &grid] { return sniffAgain(&grid); });
    GuiReporter reporter(this, m_wait);
    auto result = std::make_shared<SniffResult>();
    bool done = false;
    RunCommand(this, [&] { done = RunSniff(m_ws, reporter, *result); });
    m_wait->end();
    if (done) {
        grid.setResult(result);
        takeResult(result);
        // The result window opens where this one is, and this one comes back
        // to the same place, whatever the window system did meanwhile.
        const QRect place = frameGeometry();
        hide();
        grid.ShowModal(place);
        move(place.topLeft());
    }
    m_grid = nullptr;
    show();
}

} // namespace korvane
