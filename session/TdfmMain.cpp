#include "TdfmMain.h"

#include "BusyCursor.h"
#include "CommaList.h"
#include "HabSummaryBox.h"
#include "Services.h"
#include "Session.h"
#include "SettingsFile.h"
#include "TdfmAbout.h"
#include "TdfmFind.h"
#include "TdfmMap.h"
#include "TdfmPlayer.h"
#include "TdfmRace.h"
#include "TdfmSGrid.h"
#include "TdfmWait.h"
#include "UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace korvane {

namespace {

const QString KvsFilter = QStringLiteral("Korvane Files (*.kvs)");
const QString AllFilesFilter = QStringLiteral("All Files (*.*)");

} // namespace

TdfmMain::TdfmMain(SettingsStore &store, const QString &startWorkspace, QWidget *parent)
    : QMainWindow(parent)
    , m_store(store)
    , m_startWorkspace(startWorkspace)
{
    setObjectName(QStringLiteral("dfmMain"));
    setWindowTitle(MainCaption(QString()));
    createControls();
    createMenus();
    ShowHabSummary();

    m_wait = new TdfmWait(this);
    m_find = new TdfmFind(this);
    // The map lives for the whole run; closing it only hides it.
    m_map = std::make_unique<TdfmMap>(m_ws, m_store, m_find);
    m_map->setShowGridHandler([this] {
        if (m_grid) {
            m_grid->raise();
            m_grid->activateWindow();
        }
    });
}

TdfmMain::~TdfmMain() = default;

void TdfmMain::createControls()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);

    Label1 = new QLabel(QStringLiteral("&Planetary information files:"), central);
    edtFiles = new QLineEdit(central);
    edtFiles->setObjectName(QStringLiteral("edtFiles"));
    Label1->setBuddy(edtFiles);
    btnBrowseFiles = new QPushButton(QStringLiteral("&Browse..."), central);
    btnBrowseFiles->setObjectName(QStringLiteral("btnBrowseFiles"));

    Label2 = new QLabel(QStringLiteral("&Universe definition file:"), central);
    edtMap = new QLineEdit(central);
    edtMap->setObjectName(QStringLiteral("edtMap"));
    Label2->setBuddy(edtMap);
    btnMap = new QPushButton(QStringLiteral("&Browse..."), central);
    btnMap->setObjectName(QStringLiteral("btnMap"));

    // Only a click on the box itself opens the race dialog, not one on its lines.
    gbHabRange = new HabSummaryBox(central);
    gbHabRange->setObjectName(QStringLiteral("gbHabRange"));
    gbHabRange->setLinesClickable(false);
    gbHabRange->layout()->setContentsMargins(10, 2, 4, 4); // three lines in a small box
    lblHab_Grav = gbHabRange->lblHab_Grav;
    lblHab_Temp = gbHabRange->lblHab_Temp;
    lblHab_Rad = gbHabRange->lblHab_Rad;

    btnSniff = new QPushButton(QStringLiteral("&Sniff >>"), central);
    btnSniff->setObjectName(QStringLiteral("btnSniff"));
    btnSniff->setEnabled(false);

    // A fixed window: the controls keep the places they always had.
    Label1->setGeometry(8, 6, 370, 18);
    edtFiles->setGeometry(8, 24, 376, 24);
    btnBrowseFiles->setGeometry(390, 23, 76, 26);
    Label2->setGeometry(8, 52, 370, 18);
    edtMap->setGeometry(8, 70, 376, 24);
    btnMap->setGeometry(390, 69, 76, 26);
    gbHabRange->setGeometry(8, 98, 376, 72);
    btnSniff->setGeometry(390, 144, 76, 26);

    // The change rule: the list follows the field, and any change enables Sniff.
    connect(edtFiles, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_ws.setSniffFiles(text);
        btnSniff->setEnabled(true);
    });
    connect(edtMap, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_ws.MapFile = text;
        m_ws.setSniffFiles(edtFiles->text());
        btnSniff->setEnabled(true);
    });
    connect(btnBrowseFiles, &QPushButton::clicked, this, &TdfmMain::btnBrowseFilesClick);
    connect(btnMap, &QPushButton::clicked, this, &TdfmMain::btnMapClick);
    connect(btnSniff, &QPushButton::clicked, this, &TdfmMain::btnSniffClick);
    connect(gbHabRange, &HabSummaryBox::clicked, this, &TdfmMain::gbHabRangeClick);

    central->setFixedSize(472, 176);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TdfmMain::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    mnuNew = file->addAction(QIcon::fromTheme(QStringLiteral("document-new")), QStringLiteral("&New"), this,
                             &TdfmMain::mnuNewClick);
    mnuOpen = file->addAction(QIcon::fromTheme(QStringLiteral("document-open")), QStringLiteral("&Open..."), this,
                              &TdfmMain::mnuOpenClick);
    mnuSave = file->addAction(QIcon::fromTheme(QStringLiteral("document-save")), QStringLiteral("&Save"), this,
                              &TdfmMain::mnuSaveClick);
    mnuSaveAs = file->addAction(QStringLiteral("Save &as..."), this, &TdfmMain::mnuSaveAsClick);
    file->addSeparator();
    mnuExit = file->addAction(QStringLiteral("&Exit"), this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuPlayerData = edit->addAction(QStringLiteral("&Player data..."), this, &TdfmMain::mnuPlayerDataClick);
    mnuPlayerData->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    mnuColor = edit->addAction(QStringLiteral("&Color..."));
    mnuColor->setVisible(false);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuIndex = help->addAction(QIcon::fromTheme(QStringLiteral("help-contents")), QStringLiteral("&Index"), this,
                               &TdfmMain::mnuIndexClick);
    help->addSeparator();
    mnuAbout = help->addAction(QStringLiteral("&About"), this, &TdfmMain::mnuAboutClick);

    for (QAction *a : {mnuNew, mnuOpen, mnuSave, mnuSaveAs, mnuExit, mnuPlayerData, mnuColor, mnuIndex, mnuAbout})
        a->setObjectName(QLatin1String("mnu") + a->text().remove(QLatin1Char('&')).remove(QLatin1String("...")).remove(QLatin1Char(' ')));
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

void TdfmMain::closeEvent(QCloseEvent *event)
{
    if (m_map->isVisible())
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
    edtFiles->setText(files);
    edtMap->setText(map);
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
    syncFieldsFromWorkspace();
    btnSniff->setEnabled(true);
    updateCaption();
    ShowHabSummary();
    return true;
}

void TdfmMain::mnuOpenClick()
{
    RunCommand(this, [this] {
        FileDialogOptions options{QStringLiteral("Select Korvane Settings"), {KvsFilter, AllFilesFilter}};
        options.selectedFile = m_store.ReadPreference(QStringLiteral("LastInitOpen"));
        if (options.selectedFile.isEmpty())
            options.directory = programFolder();
        const QString path = dialogs().openFile(this, options);
        if (path.isEmpty()) {
            dialogs().beep();
            return;
        }
        m_store.WriteText(QStringLiteral("LastInitOpen"), path);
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
    });
}

void TdfmMain::mnuSaveAsClick()
{
    RunCommand(this, [this] {
        FileDialogOptions options{QStringLiteral("Save Korvane Settings"), {KvsFilter, AllFilesFilter}};
        options.selectedFile = m_store.ReadPreference(QStringLiteral("LastInitSave"));
        options.defaultSuffix = QStringLiteral("kvs");
        const QString path = dialogs().saveFile(this, options);
        if (path.isEmpty()) {
            dialogs().beep();
            return;
        }
        m_store.WriteText(QStringLiteral("LastInitSave"), path);
        writeWorkspaceTo(path);
        m_store.WriteText(QStringLiteral("LastKVS"), path);
        m_workspaceFile = path;
        updateCaption();
    });
}

void TdfmMain::btnBrowseFilesClick()
{
    FileDialogOptions options{QStringLiteral("Select Planet information files..."),
                              {QStringLiteral("Zenthra! Planet informations (*.p*)"), AllFilesFilter}};
    options.selectedFile = m_store.ReadPreference(QStringLiteral("LastSniffOpen"));
    const QStringList files = dialogs().openFiles(this, options);
    if (files.isEmpty()) {
        dialogs().beep();
        m_ws.setSniffFiles(edtFiles->text());
        return;
    }
    m_store.WriteText(QStringLiteral("LastSniffOpen"), files.first());
    edtFiles->setText(formatCommaList(files));
    m_ws.ReportFiles = files;
    btnSniff->setEnabled(true);
}

void TdfmMain::btnMapClick()
{
    FileDialogOptions options{QStringLiteral("Select Universe definiton file..."),
                              {QStringLiteral("Zenthra! Universe definition (*.map)"), QStringLiteral("All files (*.*)")}};
    options.selectedFile = m_store.ReadPreference(QStringLiteral("LastMapOpen"));
    const QString path = dialogs().openFile(this, options);
    if (path.isEmpty()) {
        dialogs().beep();
        return;
    }
    m_store.WriteText(QStringLiteral("LastMapOpen"), path);
    edtMap->setText(formatCommaList({path}));
}

void TdfmMain::ShowHabSummary()
{
    const HabSummary s = HabSummaryFor(m_ws);
    gbHabRange->setSummary(s.caption, s.lines);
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

void TdfmMain::showMapWindow() { m_map->ShowMap(); }

void TdfmMain::btnSniffClick()
{
    TdfmSGrid grid(m_ws, m_store, m_find);
    grid.setWaitWindow(m_wait);
    m_grid = &grid;
    connect(&grid, &TdfmSGrid::showMapRequested, this, &TdfmMain::showMapWindow);
    GuiReporter reporter(this, m_wait);
    SniffResult result;
    bool done = false;
    RunCommand(this, [&] { done = RunSniff(m_ws, reporter, result); });
    m_wait->end();
    if (done) {
        grid.setResult(result);
        m_map->refresh();
        hide();
        grid.ShowModal();
    }
    m_grid = nullptr;
    show();
}

} // namespace korvane
