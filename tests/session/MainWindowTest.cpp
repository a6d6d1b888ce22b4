/*
 * Drives the main window through the fixture in its real flows: each test opens a TdfmMain with
 * openMain, answers its file prompts from the m_dialogs queues (files for single picks, fileLists
 * for multiple picks), and then checks the caption, the fields, the store keys and the infos,
 * errors and beeps recorded in m_dialogs. When a queue is empty the prompt counts as cancelled,
 * which shows up as a beep. init and cleanup call setUpWindows and tearDownWindows around every
 * test, and a test that replaces m_store must do so before openMain so that the window reads the
 * new store. The tests that need the result grid register a callback with onResultWindow, and that
 * callback runs while btnSniffClick has the grid on screen. Failing workspace loads are driven by
 * data rows shared by two tests.
 */
#include "MainWindowFixture.h"
#include "FixtureFiles.h"
#include "ResultWindowSupport.h"

#include "FindChild.h"
#include "HabSummaryBox.h"
#include "SortFilter.h"
#include "ResultGridView.h"
#include "SettingsStore.h"
#include "TdfmMain.h"
#include "TdfmSGrid.h"
#include "TdfmFind.h"
#include "TdfmMap.h"
#include "SettingsFile.h"
#include "TdfmWait.h"
#include "ColorShape.h"
#include "RecentFiles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace korvane;
using korvane::testing::FakeDialogs;
using korvane::testing::readFixture;
using korvane::testing::writeFixture;

namespace {

// The demo workspace names demo.p1, demo.p2 and demo.p3 as reports and demo.map as universe, and
// the field checks after opening it expect exactly those texts.
const QString DemoKvs = QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/demo.kvs");

// Workspace files that do not load; an empty text stands for a folder in
// the file's place (unreadable). "%1" in a message is the file's path.
void addBrokenWorkspaceRows()
{
    // The expected info and the expected error are separate columns, and an empty QString in
    // either means that no message of that kind may appear, as the comparisons in the tests spell
    // out.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("error");
    // A curPlayer that is not a number is reported as an error and gives no info, while an
    // obsolete NewKVS gives only the info, so the rows cover both dialog kinds.
    QTest::newRow("malformed curPlayer")
        << QByteArray("NewKVS=1\r\nSniffFiles=b.p1\r\nMapFile=b.map\r\ncurPlayer=one\r\nPName1=Bees\r\n") << QString()
        << QStringLiteral("'one' is not a valid integer value");
    QTest::newRow("malformed colour of a race")
        << QByteArray("NewKVS=1\r\nSniffFiles=b.p1\r\nMapFile=b.map\r\ncurPlayer=1\r\nPName1=Bees\r\nPBColor1=red\r\n")
        << QString() << QStringLiteral("'red' is not a valid integer value");
    QTest::newRow("obsolete") << QByteArray("NewKVS=2\r\nSniffFiles=b.p1\r\ncurPlayer=1\r\nPName1=Bees\r\n")
                              << QStringLiteral("The KVS file you tried to open is obsolete.") << QString();
    QTest::newRow("unreadable") << QByteArray() << QStringLiteral("Error reading KVS file: %1") << QString();
}

// The broken workspace file of the current row, at path.
void writeBrokenWorkspace(const QString &path)
{
    // QFETCH reads the current data row of the running test function, so this helper works only
    // when it is called from a test that has a _data function filling "bytes".
    QFETCH(QByteArray, bytes);
    // An empty byte array cannot be written as a failing file, so a folder is made at the path
    // instead, and reading it as a workspace fails.
    if (bytes.isEmpty())
        QVERIFY(QDir().mkpath(path));
    else
        writeFixture(path, bytes);
}

// A drag of local files over a widget and, when it was taken, the drop.
// Returns whether the widget accepted the drag.
bool dropFiles(QWidget *widget, const QStringList &paths, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Each entry becomes a URL: an entry that contains "://" is used as it stands and any other
    // entry becomes a local file URL, which is how the "web address" row reaches a widget as a
    // non-local URL.
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << (path.contains(QLatin1String("://")) ? QUrl(path) : QUrl::fromLocalFile(path));
    mime.setUrls(urls);
    const QPoint pos = widget->rect().center();
    // The enter event is sent first, as a real drag does it. A widget that does not accept it
    // never receives the drop, and the helper then reports false.
    QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &mime, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &drop);
    // The result is true only when the widget took both the enter and the drop.
    return drop.isAccepted();
}

// The texts and enabled states of File > Recent as the player sees it.
QStringList recentMenu(TdfmMain &w)
{
    // The Recent menu is filled when it is about to show, so the signal is emitted by hand before
    // its actions are read. Without this the list would still show the previous fill.
    emit child<QMenu>(&w, "mnuRecent")->aboutToShow();
    QStringList items;
    for (QAction *a : child<QMenu>(&w, "mnuRecent")->actions())
        if (!a->isSeparator())
            items << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)"));
    return items;
}

// Row 0 of the result grid holds header summaries such as "All (1)", so planet names are collected
// from row 1 on.
QStringList namesOf(const ResultGrid &grid)
{
    QStringList names;
    for (int r = 1; r < grid.rowCount(); ++r)
        names << grid.cell(colName, r);
    return names;
}

} // namespace

// The fixture supplies m_dialogs, m_store, m_dir, m_main and openMain, and each test here reaches
// the window only through them.
class MainWindowTest : public QObject, protected testing::MainWindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstRun();
    void changeRuleEnablesSniff();
    void openCurrentFile();
    void failedOpenKeepsTheWorkspace_data();
    void failedOpenKeepsTheWorkspace();
    void failedStartIsNotBoundToTheFile_data();
    void failedStartIsNotBoundToTheFile();
    void saveAsksForANameFirst();
    void newForgetsTheWorkspaceFile();
    void saveFailureKeepsCaption();
    void browseFilesQuotesBlanks();
    void startupReloadsLastWorkspace();
    void habSummaryClickWithoutRaceBeeps();
    void helpIndexMissing();
    void sniffShowsTheResult();
    void sniffCheckMessage();
    void wrongKindsInTheStore();
    void raceNameShowsAsText();
    void closeReportsAStoreThatCannotBeWritten();

    void recentListsOpenedAndSaved();
    void recentOpensLikeOpen();
    void recentClear();
    void dropWorkspaceOpensIt();
    void dropBrokenWorkspaceGivesOpenMessages();
    void dropReportsOnFilesField();
    void dropUniverseOnMapField();
    void dropRefusesOtherFiles_data();
    void dropRefusesOtherFiles();
    void sniffAgainKeepsTheView();
    void sniffAgainThatStopsKeepsTheResult();

};

void MainWindowTest::init()
{
    setUpWindows();
}

void MainWindowTest::cleanup()
{
    tearDownWindows();
}

// A store with no LastKVS starts a new, unbound workspace: plain caption, empty fields, Sniff off
// and no message.
void MainWindowTest::firstRun()
{
    TdfmMain &w = openMain();
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane"));
    QVERIFY(child<QLineEdit>(&w, "edtFiles")->text().isEmpty());
    QVERIFY(child<QLineEdit>(&w, "edtMap")->text().isEmpty());
    QVERIFY(!child<QPushButton>(&w, "btnSniff")->isEnabled());
    QCOMPARE(child<HabSummaryBox>(&w, "gbHabRange")->title(), QStringLiteral("Select a race..."));
    QCOMPARE(child<QLabel>(&w, "lblHab_Temp")->text(), QStringLiteral("Temperature: unknown."));
    QVERIFY(m_dialogs->infos.isEmpty());
}

void MainWindowTest::changeRuleEnablesSniff()
{
    // Sniff is turned on by an edit to the map field and stays on after that field is cleared
    // again, so the button does not require a non-empty map text.
    TdfmMain &w = openMain();
    QTest::keyClicks(child<QLineEdit>(&w, "edtMap"), QStringLiteral("x"));
    QVERIFY(child<QPushButton>(&w, "btnSniff")->isEnabled());
    child<QLineEdit>(&w, "edtMap")->clear();
    QVERIFY(child<QPushButton>(&w, "btnSniff")->isEnabled());

    // The field splits on blanks and commas and keeps a quoted name whole, so "a.p1 \"b
    // c.p2\",d.p3" becomes three files, the middle one with its blank.
    child<QLineEdit>(&w, "edtFiles")->setText(QStringLiteral("a.p1 \"b c.p2\",d.p3"));
    QCOMPARE(w.workspace().ReportFiles, (QStringList{"a.p1", "b c.p2", "d.p3"}));
    // A cancelled dialog keeps the list equal to the field.
    child<QPushButton>(&w, "btnBrowseFiles")->click();
    QCOMPARE(w.workspace().ReportFiles, (QStringList{"a.p1", "b c.p2", "d.p3"}));
    // The fileLists queue is empty, so the browse dialog counts as cancelled: one beep and no
    // change to the list.
    QCOMPARE(m_dialogs->beeps, 1);
}

void MainWindowTest::openCurrentFile()
{
    TdfmMain &w = openMain();
    // The queued path answers the next single-file prompt, here the one from Open.
    m_dialogs->files.enqueue(DemoKvs);
    child<QAction>(&w, "mnuOpen")->trigger();
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane: ") + DemoKvs);
    QCOMPARE(m_store->ReadText("LastKVS"), DemoKvs);
    QCOMPARE(m_store->ReadText("LastInitOpen"), DemoKvs);
    QCOMPARE(child<QLineEdit>(&w, "edtFiles")->text(), QStringLiteral("demo.p1,demo.p2,demo.p3"));
    QCOMPARE(child<QLineEdit>(&w, "edtMap")->text(), QStringLiteral("demo.map"));
    QVERIFY(child<QPushButton>(&w, "btnSniff")->isEnabled());
    QCOMPARE(child<HabSummaryBox>(&w, "gbHabRange")->title(),
             QStringLiteral("Race stats for current race: (Humanoids)   (Claim Adjuster)"));

    // Cancelled: a beep, nothing changes.
    child<QAction>(&w, "mnuOpen")->trigger();
    QCOMPARE(m_dialogs->beeps, 1);
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane: ") + DemoKvs);
}

void MainWindowTest::failedOpenKeepsTheWorkspace_data() { addBrokenWorkspaceRows(); }

void MainWindowTest::failedOpenKeepsTheWorkspace()
{
    // The rows come from addBrokenWorkspaceRows, and writeBrokenWorkspace below turns the current
    // row into the bad file.
    QFETCH(QString, info);
    QFETCH(QString, error);
    // The demo is copied into the temporary folder so that the Save at the end can write to, and
    // recreate, a file the test owns.
    const QString good = m_dir->filePath("good.kvs");
    QVERIFY(QFile::copy(DemoKvs, good));
    const QString bad = m_dir->filePath("bad.kvs");
    writeBrokenWorkspace(bad);
    const QByteArray badBytes = readFixture(bad);

    TdfmMain &w = openMain(good);
    // BuildSettings turns the whole workspace into settings lines, so a single list comparison
    // shows that nothing in it changed.
    const QStringList workspaceBefore = BuildSettings(w.workspace());
    const QString titleBefore = w.windowTitle();
    const QString summaryBefore = child<HabSummaryBox>(&w, "gbHabRange")->title();
    QCOMPARE(titleBefore, QStringLiteral("Zenthra! Korvane: ") + good);

    m_dialogs->files.enqueue(bad);
    child<QAction>(&w, "mnuOpen")->trigger();
    // "%1" in the info column is replaced with the bad path. An empty column means the list must
    // stay empty.
    QCOMPARE(m_dialogs->infos, info.isEmpty() ? QStringList() : QStringList{info.arg(bad)});
    QCOMPARE(m_dialogs->errors, error.isEmpty() ? QStringList() : QStringList{error});
    // The workspace it had, whole: fields, players, caption, file, LastKVS.
    QCOMPARE(BuildSettings(w.workspace()), workspaceBefore);
    QCOMPARE(child<QLineEdit>(&w, "edtFiles")->text(), QStringLiteral("demo.p1,demo.p2,demo.p3"));
    QCOMPARE(child<QLineEdit>(&w, "edtMap")->text(), QStringLiteral("demo.map"));
    QCOMPARE(child<HabSummaryBox>(&w, "gbHabRange")->title(), summaryBefore);
    QCOMPARE(w.windowTitle(), titleBefore);
    QCOMPARE(w.workspaceFile(), good);
    QCOMPARE(m_store->ReadText("LastKVS"), good);

    // Save writes the workspace it kept to its own file, never over the broken one.
    QVERIFY(QFile::remove(good));
    child<QAction>(&w, "mnuSave")->trigger();
    QVERIFY(m_dialogs->files.isEmpty());
    QCOMPARE(readFixture(bad), badBytes);
    QCOMPARE(readFixture(good), readFixture(DemoKvs));
}

void MainWindowTest::failedStartIsNotBoundToTheFile_data() { addBrokenWorkspaceRows(); }

void MainWindowTest::failedStartIsNotBoundToTheFile()
{
    QFETCH(QString, info);
    QFETCH(QString, error);
    const QString bad = m_dir->filePath("bad.kvs");
    writeBrokenWorkspace(bad);
    const QByteArray badBytes = readFixture(bad);

    // The same broken file is loaded at start-up in two ways: first through LastKVS in the store,
    // then as the path given to openMain while LastKVS is empty.
    for (const bool fromCommandLine : {false, true}) {
        m_dialogs->infos.clear();
        m_dialogs->errors.clear();
        // LastKVS is emptied in the command-line case so that only the argument names the file.
        m_store->WriteText("LastKVS", fromCommandLine ? QString() : bad);
        TdfmMain &w = openMain(fromCommandLine ? bad : QString());
        QCOMPARE(m_dialogs->infos, info.isEmpty() ? QStringList() : QStringList{info.arg(bad)});
        QCOMPARE(m_dialogs->errors, error.isEmpty() ? QStringList() : QStringList{error});
        // A new workspace, bound to no file; LastKVS as it was.
        QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane"));
        QVERIFY(w.workspaceFile().isEmpty());
        QVERIFY(child<QLineEdit>(&w, "edtFiles")->text().isEmpty());
        QVERIFY(child<QLineEdit>(&w, "edtMap")->text().isEmpty());
        QCOMPARE(w.workspace().curPlayer, -1);
        QCOMPARE(w.workspace().Players[1].Name, FreeSlotName);
        QCOMPARE(child<HabSummaryBox>(&w, "gbHabRange")->title(), QStringLiteral("Select a race..."));
        // A failed start neither clears nor sets LastKVS: it holds the bad path in the first pass
        // and stays empty in the second.
        QCOMPARE(m_store->ReadText("LastKVS"), fromCommandLine ? QString() : bad);

        // Save asks for a name (cancelled here) and leaves the broken file alone.
        const int beeps = m_dialogs->beeps;
        child<QAction>(&w, "mnuSave")->trigger();
        // The save prompt is shown with nothing queued, so it is cancelled, which is why exactly
        // one more beep is expected.
        QCOMPARE(m_dialogs->lastOptions.title, QStringLiteral("Save Korvane Settings"));
        QCOMPARE(m_dialogs->beeps, beeps + 1);
        QCOMPARE(readFixture(bad), badBytes);
        // The window is destroyed before the next pass opens a new one.
        m_main.reset();
    }
}

void MainWindowTest::saveAsksForANameFirst()
{
    TdfmMain &w = openMain();
    // The field is edited so that the workspace has content to write.
    child<QLineEdit>(&w, "edtFiles")->setText(QStringLiteral("x.p1"));
    const QString first = m_dir->filePath("first.kvs");
    m_dialogs->files.enqueue(first);
    child<QAction>(&w, "mnuSave")->trigger(); // never saved: Save as
    QCOMPARE(m_dialogs->lastOptions.title, QStringLiteral("Save Korvane Settings"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane: ") + first);
    QCOMPARE(m_store->ReadText("LastKVS"), first);
    QCOMPARE(m_store->ReadText("LastInitSave"), first);
    // The file exists and LastInitSave points to it, so the Save-as path ran from start to end.
    QVERIFY(QFile::exists(first));

    // Now Save writes without asking.
    QFile::remove(first);
    // first was deleted just before, so its reappearance shows that Save wrote again, and the
    // empty queue shows it asked nothing.
    child<QAction>(&w, "mnuSave")->trigger();
    QVERIFY(QFile::exists(first));
    QVERIFY(m_dialogs->files.isEmpty());

    // A cancelled Save as beeps and keeps everything.
    child<QAction>(&w, "mnuSaveAs")->trigger();
    // No file is queued, so Save as is cancelled: one beep, and the workspace stays bound to
    // first.
    QCOMPARE(m_dialogs->beeps, 1);
    QCOMPARE(w.workspaceFile(), first);
}

void MainWindowTest::newForgetsTheWorkspaceFile()
{
    TdfmMain &w = openMain();
    m_dialogs->files.enqueue(DemoKvs);
    child<QAction>(&w, "mnuOpen")->trigger();
    // New comes right after a successful Open, so the checks that follow show that it drops the
    // file binding and BaseDir as well.
    child<QAction>(&w, "mnuNew")->trigger();
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane"));
    QVERIFY(w.workspaceFile().isEmpty());
    QVERIFY(w.workspace().BaseDir.isEmpty());
    QCOMPARE(child<HabSummaryBox>(&w, "gbHabRange")->title(), QStringLiteral("Select a race..."));
    // Save asks for a name instead of overwriting the demo workspace.
    child<QAction>(&w, "mnuSave")->trigger();
    QCOMPARE(m_dialogs->lastOptions.title, QStringLiteral("Save Korvane Settings"));
    // The prompt is cancelled, so nothing can be written over the demo file.
    QCOMPARE(m_dialogs->beeps, 1);
}

void MainWindowTest::saveFailureKeepsCaption()
{
    TdfmMain &w = openMain();
    // The chosen path lies in a folder that does not exist, so creating the file fails.
    m_dialogs->files.enqueue(m_dir->filePath("no/such/folder/x.kvs"));
    child<QAction>(&w, "mnuSaveAs")->trigger();
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY(m_dialogs->errors.first().startsWith(QStringLiteral("Cannot create file ")));
    // After the failure the caption and LastKVS stay as they were, and no override cursor is left
    // on the application.
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane"));
    QCOMPARE(m_store->ReadText("LastKVS"), QString());
    QVERIFY(!QApplication::overrideCursor());
}

void MainWindowTest::browseFilesQuotesBlanks()
{
    TdfmMain &w = openMain();
    // A path that contains a blank is quoted in the field and one without a blank is not.
    // LastSniffOpen keeps the first picked file.
    m_dialogs->fileLists.enqueue({QStringLiteral("/games/my game.p1"), QStringLiteral("/games/b.p2")});
    child<QPushButton>(&w, "btnBrowseFiles")->click();
    QCOMPARE(child<QLineEdit>(&w, "edtFiles")->text(), QStringLiteral("\"/games/my game.p1\",/games/b.p2"));
    QCOMPARE(w.workspace().ReportFiles, (QStringList{"/games/my game.p1", "/games/b.p2"}));
    QCOMPARE(m_store->ReadText("LastSniffOpen"), QStringLiteral("/games/my game.p1"));
    QVERIFY(child<QPushButton>(&w, "btnSniff")->isEnabled());

    // The map button uses a single-file prompt, so its answer goes in the files queue.
    // universePath returns the path without the quotes shown in the field.
    m_dialogs->files.enqueue(QStringLiteral("/games/my universe.map"));
    child<QPushButton>(&w, "btnMap")->click();
    QCOMPARE(child<QLineEdit>(&w, "edtMap")->text(), QStringLiteral("\"/games/my universe.map\""));
    QCOMPARE(w.workspace().universePath(), QStringLiteral("/games/my universe.map"));
}

void MainWindowTest::startupReloadsLastWorkspace()
{
    // A LastKVS in the store is loaded as the window starts, and Sniff is enabled at once.
    m_store->WriteText("LastKVS", DemoKvs);
    TdfmMain &w = openMain();
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane: ") + DemoKvs);
    QVERIFY(child<QPushButton>(&w, "btnSniff")->isEnabled());
    // The first window is destroyed so that the second start reads the store afresh.
    m_main.reset();

    // A file that cannot be read: its message, a new workspace, LastKVS kept.
    const QString missing = m_dir->filePath("gone.kvs");
    m_store->WriteText("LastKVS", missing);
    TdfmMain &w2 = openMain();
    // A LastKVS that cannot be read gives one info with its path and a new workspace, and the
    // store keeps the path for the next start.
    QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("Error reading KVS file: ") + missing});
    QCOMPARE(w2.windowTitle(), QStringLiteral("Zenthra! Korvane"));
    QCOMPARE(m_store->ReadText("LastKVS"), missing);
}

void MainWindowTest::habSummaryClickWithoutRaceBeeps()
{
    TdfmMain &w = openMain();
    // With no race selected, a click on the summary box does nothing but beep.
    QTest::mouseClick(child<HabSummaryBox>(&w, "gbHabRange"), Qt::LeftButton);
    QCOMPARE(m_dialogs->beeps, 1);
}

void MainWindowTest::helpIndexMissing()
{
    TdfmMain &w = openMain();
    child<QAction>(&w, "mnuIndex")->trigger();
    // The test program has no help folder beside it.
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY(m_dialogs->errors.first().startsWith(QStringLiteral("Cannot find file ")));
    QVERIFY(m_dialogs->errors.first().endsWith(QStringLiteral("help/index.html")));
    // The error comes from looking for the help file, and opened stays empty, so nothing was
    // handed on to be opened.
    QVERIFY(m_dialogs->opened.isEmpty());
}

void MainWindowTest::sniffShowsTheResult()
{
    TdfmMain &w = openMain(DemoKvs);
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        // The main window is hidden while the result grid is shown and becomes visible again once
        // btnSniffClick returns (checked below).
        QVERIFY(!w.isVisible());
        QCOMPARE(grid.windowTitle(), QStringLiteral("Zenthra! Korvane -  Sniff Result for the Humanoids"));
        const ResultGrid &g = grid.resultGrid();
        QCOMPARE(g.columnCount(), 20);
        // Columns 14, 17 and 19 of header row 0 hold summary texts with counts in brackets.
        QCOMPARE(g.cell(14, 0), QStringLiteral("All (1)"));
        QCOMPARE(g.cell(17, 0), QStringLiteral("All/O (1)"));
        QCOMPARE(g.cell(19, 0), QStringLiteral("All/O (3)"));
        QCOMPARE(grid.grid()->columnWidth(colName), 88);
        QCOMPARE(grid.grid()->rowHeight(0), 18);

        // The first row as drawn: the Grav cell in its colours, one-pixel frame.
        const int row = 1;
        // The delegate's colours for a cell must equal the CellColors of the planet in the
        // workspace, reached through slot(row), which maps a grid row to a planet slot.
        const TCellColor c = grid.grid()->cellDelegate()->colorsOf(colGrav, row);
        QCOMPARE(c, w.workspace().Planets[g.slot(row)].CellColors[colGrav]);
        // Pending paint events run first, so the grab shows the drawn cell.
        QApplication::processEvents();
        const QImage image = grid.grid()->viewport()->grab().toImage();
        const QRect cell = grid.grid()->visualRect(grid.grid()->model()->index(row - 1, colGrav));
        // The pixel is taken 3 pixels in from the cell's corner so that it lies inside the
        // one-pixel frame, where only the background colour should show.
        const QColor inside = image.pixelColor(cell.left() + 3, cell.top() + 3);
        QCOMPARE(inside, toQColor(c.BColor));
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
    // Once the sniff is done the main window is shown again and the wait window is hidden.
    QVERIFY(w.isVisible());
    QVERIFY(!w.waitWindow()->isVisible());
}

void MainWindowTest::sniffCheckMessage()
{
    TdfmMain &w = openMain();
    child<QLineEdit>(&w, "edtMap")->setText(QStringLiteral("u.map"));
    w.btnSniffClick();
    // A map alone is not enough to sniff: with no report file there is one info and the main
    // window stays up.
    QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("You must select at least one planet information file.")});
    QVERIFY(w.isVisible());
}

void MainWindowTest::wrongKindsInTheStore()
{
    // Every text value stored as an integer, every flag as text.
    const QStringList texts = {"LastKVS",          "LastInitOpen",     "LastInitSave",   "LastSniffOpen",
                               "LastMapOpen",      "UseGridColor",     "VColumn_HW",     "LastTemplateOpen",
                               "LastTemplateSave", "LastExcelSave",    "OpenFullScreen", "AutoSelectPlanets",
                               "DisplayType",      "LastMapSave"};
    // Each name in texts gets the "i:" kind and VisibleColumns plus every column flag not stored
    // as text get "s:", so that, as the comment above says, every entry has the wrong kind.
    QByteArray stored;
    for (const QString &name : texts)
        stored += name.toLatin1() + "=i:1\n";
    stored += "VisibleColumns=s:1\n";
    for (const ColumnItem &item : columnItems())
        if (!item.storedAsText)
            stored += item.valueName.toLatin1() + "=s:0\n";
    const QString storeFile = m_dir->filePath("wrong.conf");
    writeFixture(storeFile, stored);
    // The store is replaced before openMain so that the new window reads this file.
    m_store = std::make_unique<SettingsStore>(storeFile);

    // Each is taken as absent: its default, and no message.
    TdfmMain &w = openMain();
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane"));
    // Each prompt opens with no file preselected, which shows that the stored values of the wrong
    // kind were read as absent, not as "1".
    child<QPushButton>(&w, "btnBrowseFiles")->click();
    QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
    child<QPushButton>(&w, "btnMap")->click();
    QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
    child<QAction>(&w, "mnuSaveAs")->trigger();
    QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
    m_dialogs->files.enqueue(DemoKvs);
    child<QAction>(&w, "mnuOpen")->trigger();
    QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
    QCOMPARE(w.workspaceFile(), DemoKvs);

    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        // The defaults apply: grid colours on and every column visible.
        QVERIFY(child<QAction>(&grid, "pmOColors")->isChecked());
        for (int item = 0; item < ColumnItemCount; ++item)
            QVERIFY(grid.columnAction(item)->isChecked());
        child<QAction>(&grid, "pmRDump")->trigger();
        QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
        child<QAction>(&grid, "ExportExcel")->trigger();
        QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);

    w.showMapWindow();
    TdfmMap *map = w.mapWindow();
    // The map's switches and display choice also fall back to their defaults: not full screen, no
    // auto-select and display index 0.
    QVERIFY(map->isVisible());
    QVERIFY(!child<QAction>(map, "OpenFullScreen1")->isChecked());
    QVERIFY(!child<QAction>(map, "AutoSelectPlanets")->isChecked());
    QCOMPARE(child<QComboBox>(map, "cbDisplay")->currentIndex(), 0);
    child<QAction>(map, "Saveas1")->trigger();
    QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
    map->close();
    // Values of the wrong kind are dropped without a message.
    QVERIFY(m_dialogs->errors.isEmpty());
    QVERIFY(m_dialogs->infos.isEmpty());
    // Written back with the right kinds.
    QCOMPARE(m_store->ReadText("OpenFullScreen"), QStringLiteral("0"));
    QCOMPARE(m_store->ReadText("UseGridColor"), QStringLiteral("1"));
    QCOMPARE(m_store->ReadText("LastKVS"), DemoKvs);
}

void MainWindowTest::raceNameShowsAsText()
{
    const QString path = m_dir->filePath("rd.kvs");
    // The race name holds an ampersand and markup characters, which the summary title must show as
    // they are.
    writeFixture(path, "NewKVS=1\r\ncurPlayer=1\r\nPName1=R&D<i>\r\nPBColor1=0\r\nPFColor1=0\r\nPRelation1=0\r\n");
    TdfmMain &w = openMain(path);
    // The & is doubled so that the group box shows it literally and not as a shortcut, and
    // mnemonic() confirms that no shortcut key comes from the title. <i> stays plain text.
    QCOMPARE(child<HabSummaryBox>(&w, "gbHabRange")->title(), QStringLiteral("Race stats for current race: (R&&D<i>)"));
    QCOMPARE(QKeySequence::mnemonic(child<HabSummaryBox>(&w, "gbHabRange")->title()), QKeySequence());
}

void MainWindowTest::closeReportsAStoreThatCannotBeWritten()
{
    // The store's folder is a file.
    const QString blocker = m_dir->filePath("blocker");
    // A plain file stands where the store's folder should be, so the store can never be written.
    writeFixture(blocker, "x");
    m_store = std::make_unique<SettingsStore>(blocker + "/store.conf");
    TdfmMain &w = openMain();
    m_dialogs->fileLists.enqueue({QStringLiteral("/games/a.p1")});
    child<QPushButton>(&w, "btnBrowseFiles")->click(); // a preference to keep
    QVERIFY(m_dialogs->errors.isEmpty());
    w.close();
    // The store is written only on close: no error appears during use, and exactly one error names
    // the store's path when the window closes.
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Cannot save the settings to %1/store.conf.").arg(blocker)});
}

void MainWindowTest::recentListsOpenedAndSaved()
{
    const QString a = m_dir->filePath("a.kvs");
    // The " & " in the name checks the escaping in the menu, where it must appear as "&&".
    const QString b = m_dir->filePath("b & c.kvs");
    QVERIFY(QFile::copy(DemoKvs, a));
    TdfmMain &w = openMain();
    QCOMPARE(recentMenu(w), QStringList{"&Clear (off)"});

    m_dialogs->files.enqueue(a);
    child<QAction>(&w, "mnuOpen")->trigger();
    m_dialogs->files.enqueue(b);
    child<QAction>(&w, "mnuSaveAs")->trigger();
    // Entries are numbered &1, &2 with the most recent first. b came last through Save as, so it
    // leads, and its & is doubled.
    QCOMPARE(recentMenu(w), (QStringList{"&1 " + QString(b).replace("&", "&&"), "&2 " + a, "&Clear"}));
    // Saving again moves nothing; opening a again puts it in front.
    child<QAction>(&w, "mnuSave")->trigger();
    m_dialogs->files.enqueue(a);
    child<QAction>(&w, "mnuOpen")->trigger();
    // Save did not reorder the list, and reopening a moved it to the front, giving {a, b}.
    // RecentFiles reads the list from the store itself.
    QCOMPARE(RecentFiles(*m_store).files(), (QStringList{a, b}));

    // A file that went is shown, not offered; a failed open adds nothing.
    QVERIFY(QFile::remove(b));
    m_dialogs->files.enqueue(b);
    child<QAction>(&w, "mnuOpen")->trigger();
    // b no longer exists: its open fails and adds nothing, and b stays in the menu but disabled.
    QCOMPARE(recentMenu(w), (QStringList{"&1 " + a, "&2 " + QString(b).replace("&", "&&") + " (off)", "&Clear"}));

    // The list outlives the window; the start-up load counts as an opening.
    m_main.reset();
    m_store->WriteText("LastKVS", DemoKvs);
    TdfmMain &again = openMain();
    // The start-up load of DemoKvs counts as an opening, so it goes first in front of the older
    // {a, b}.
    QCOMPARE(RecentFiles(*m_store).files(), (QStringList{DemoKvs, a, b}));
    QCOMPARE(child<QMenu>(&again, "mnuRecent")->title(), QStringLiteral("&Recent"));
}

void MainWindowTest::recentOpensLikeOpen()
{
    const QString a = m_dir->filePath("a.kvs");
    QVERIFY(QFile::copy(DemoKvs, a));
    // a is added first and DemoKvs second, so DemoKvs is entry 1 and a is mnuRecent2.
    RecentFiles(*m_store).add(a);
    RecentFiles(*m_store).add(DemoKvs);
    TdfmMain &w = openMain();
    recentMenu(w);
    QAction *second = nullptr;
    for (QAction *action : child<QMenu>(&w, "mnuRecent")->actions())
        if (action->objectName() == QLatin1String("mnuRecent2"))
            second = action;
    QVERIFY(second);
    second->trigger();
    QCOMPARE(w.workspaceFile(), a);
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane: ") + a);
    QCOMPARE(m_store->ReadText("LastKVS"), a);
    QCOMPARE(RecentFiles(*m_store).files(), (QStringList{a, DemoKvs}));
    // Opening from the menu shows no prompt, so LastInitOpen, which Open sets, stays empty.
    QVERIFY(m_store->ReadText("LastInitOpen").isEmpty()); // no dialog was shown

    // Gone since the menu was filled: the message of Open, nothing else changes.
    recentMenu(w);
    QVERIFY(QFile::remove(a));
    for (QAction *action : child<QMenu>(&w, "mnuRecent")->actions())
        if (action->objectName() == QLatin1String("mnuRecent1"))
            action->trigger();
    // Opening a file gone since the menu was filled gives the same message as Open, and the
    // binding to a is kept.
    QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("Error reading KVS file: ") + a});
    QCOMPARE(w.workspaceFile(), a);
}

void MainWindowTest::recentClear()
{
    RecentFiles(*m_store).add(DemoKvs);
    TdfmMain &w = openMain();
    QCOMPARE(recentMenu(w).size(), 2);
    child<QAction>(&w, "mnuRecentClear")->trigger();
    QCOMPARE(recentMenu(w), QStringList{"&Clear (off)"});
    QVERIFY(RecentFiles(*m_store).files().isEmpty());
}

void MainWindowTest::dropWorkspaceOpensIt()
{
    TdfmMain &w = openMain();
    // On the window, and on a field, which takes only its own kind of file.
    for (QWidget *target : {static_cast<QWidget *>(&w), static_cast<QWidget *>(child<QLineEdit>(&w, "edtFiles"))}) {
        child<QAction>(&w, "mnuNew")->trigger();
        QVERIFY(dropFiles(target, {DemoKvs}));
        // QTRY_COMPARE spins the event loop until the file is bound, so the open may happen after
        // dropFiles returns.
        QTRY_COMPARE(w.workspaceFile(), DemoKvs);
        QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane: ") + DemoKvs);
        QCOMPARE(child<QLineEdit>(&w, "edtFiles")->text(), QStringLiteral("demo.p1,demo.p2,demo.p3"));
        QCOMPARE(m_store->ReadText("LastKVS"), DemoKvs);
        // Two drops of the same file leave it in Recent only once.
        QCOMPARE(RecentFiles(*m_store).files(), QStringList{DemoKvs});
    }
    QVERIFY(m_dialogs->infos.isEmpty());
}

void MainWindowTest::dropBrokenWorkspaceGivesOpenMessages()
{
    const QString bad = m_dir->filePath("old.kvs");
    // NewKVS=2 marks the file as obsolete, like the "obsolete" row of the broken-file data.
    writeFixture(bad, "NewKVS=2\r\nSniffFiles=b.p1\r\n");
    TdfmMain &w = openMain(DemoKvs);
    QVERIFY(dropFiles(&w, {bad}));
    QTRY_COMPARE(m_dialogs->infos, QStringList{QStringLiteral("The KVS file you tried to open is obsolete.")});
    QCOMPARE(w.workspaceFile(), DemoKvs);
    // A failed open from a drop keeps the current binding and adds nothing to Recent.
    QCOMPARE(RecentFiles(*m_store).files(), QStringList{DemoKvs});
}

void MainWindowTest::dropReportsOnFilesField()
{
    TdfmMain &w = openMain();
    child<QLineEdit>(&w, "edtFiles")->setText(QStringLiteral("/turn1/game.p1,/turn1/game.p2"));
    // The new turn lies in another folder, and its player 3 report has an upper-case extension,
    // which is still taken as a report.
    const QString p1 = m_dir->filePath("turn 2/game.p1");
    const QString p3 = m_dir->filePath("turn 2/game.P3");
    const QString quoted1 = "\"" + p1 + "\"", quoted3 = "\"" + p3 + "\"";
    // The new turn's report of player 1 takes the old one's place; player 3 is added.
    QVERIFY(dropFiles(child<QLineEdit>(&w, "edtFiles"), {p1, p3}));
    // p1 takes the place of /turn1/game.p1 because both are player 1 reports, p3 is added at the
    // end, and each path with a blank is quoted.
    QCOMPARE(child<QLineEdit>(&w, "edtFiles")->text(), quoted1 + ",/turn1/game.p2," + quoted3);
    QCOMPARE(w.workspace().ReportFiles, (QStringList{p1, "/turn1/game.p2", p3}));
    QVERIFY(child<QPushButton>(&w, "btnSniff")->isEnabled());
    // With Ctrl the dropped files are the whole list; a universe among them is left out.
    QVERIFY(dropFiles(child<QLineEdit>(&w, "edtFiles"), {p3, m_dir->filePath("u.map")}, Qt::ControlModifier));
    QCOMPARE(child<QLineEdit>(&w, "edtFiles")->text(), quoted3);
    QVERIFY(child<QLineEdit>(&w, "edtMap")->text().isEmpty());
    // Into an empty field.
    child<QLineEdit>(&w, "edtFiles")->clear();
    QVERIFY(dropFiles(child<QLineEdit>(&w, "edtFiles"), {p1}));
    QCOMPARE(child<QLineEdit>(&w, "edtFiles")->text(), quoted1);
    // Dropping, unlike browsing, leaves LastSniffOpen alone.
    QVERIFY(m_store->ReadText("LastSniffOpen").isEmpty());
}

void MainWindowTest::dropUniverseOnMapField()
{
    TdfmMain &w = openMain();
    child<QLineEdit>(&w, "edtMap")->setText(QStringLiteral("old.map"));
    const QString map = m_dir->filePath("my universe.MAP");
    // Only the first of two universes is taken, and the upper-case .MAP extension is accepted.
    QVERIFY(dropFiles(child<QLineEdit>(&w, "edtMap"), {map, m_dir->filePath("second.map")}));
    QCOMPARE(child<QLineEdit>(&w, "edtMap")->text(), "\"" + map + "\"");
    QCOMPARE(w.workspace().universePath(), map);
}

void MainWindowTest::dropRefusesOtherFiles_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("report on the window") << "window" << QStringList{"/g/game.p1"};
    QTest::newRow("report on the map field") << "edtMap" << QStringList{"/g/game.p1"};
    QTest::newRow("universe on the files field") << "edtFiles" << QStringList{"/g/u.map"};
    // Extension numbers 17 and 0 are not report numbers, so the files field refuses them.
    QTest::newRow("p17 is no report") << "edtFiles" << QStringList{"/g/game.p17"};
    QTest::newRow("p0 is no report") << "edtFiles" << QStringList{"/g/game.p0"};
    QTest::newRow("text file") << "window" << QStringList{"/g/notes.txt"};
    QTest::newRow("web address") << "window" << QStringList{"https://example.org/x.kvs"};
}

void MainWindowTest::dropRefusesOtherFiles()
{
    QFETCH(QString, target);
    QFETCH(QStringList, files);
    TdfmMain &w = openMain();
    // "window" selects the main window itself, and any other target is a child found by object
    // name.
    QWidget *widget = target == "window" ? static_cast<QWidget *>(&w) : w.findChild<QWidget *>(target);
    QVERIFY(widget);
    QVERIFY(!dropFiles(widget, files));
    // Posted events run before the checks, so an open set off later would still be seen.
    QCoreApplication::processEvents();
    QVERIFY(child<QLineEdit>(&w, "edtFiles")->text().isEmpty());
    QVERIFY(child<QLineEdit>(&w, "edtMap")->text().isEmpty());
    QVERIFY(w.workspaceFile().isEmpty());
    QVERIFY(m_dialogs->infos.isEmpty());
}

void MainWindowTest::sniffAgainKeepsTheView()
{
    // A copy of the example game whose first report changes between the runs.
    for (const char *name : {"demo.kvs", "demo.map", "demo.p1", "demo.p2", "demo.p3"})
        QVERIFY(QFile::copy(QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/") + name, m_dir->filePath(name)));
    const QString report = m_dir->filePath("demo.p1");
    TdfmMain &w = openMain(m_dir->filePath("demo.kvs"));
    w.showMapWindow();
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        QVERIFY(child<QAction>(&grid, "pmRSniffAgain")->isEnabled());
        QCOMPARE(child<QAction>(&grid, "pmRSniffAgain")->shortcut(), QKeySequence(Qt::Key_F5));
        // A filter starts from slot order, so the sort comes after it.
        grid.filterAction(FilterKind::Enemy)->trigger();
        // The reverse switch is on only for this sort, which gives descending value order, and it
        // is switched off right after.
        child<QAction>(&grid, "pmRReverse")->setChecked(true);
        grid.sortAction(QStringLiteral("value"))->trigger();
        child<QAction>(&grid, "pmRReverse")->setChecked(false); // counts for the next sort only
        // The index of the column item named pmRColumnAge is looked up, and triggering its action
        // hides that column, whose width must later read 0.
        int hidden = 0;
        while (QLatin1String(columnItems()[hidden].objectName) != QLatin1String("pmRColumnAge"))
            ++hidden;
        grid.columnAction(hidden)->trigger();
        grid.grid()->setColumnWidth(colName, 130); // dragged by the player
        const ResultGrid before = grid.resultGrid();
        const auto beforeResult = grid.result(); // what before refers to
        const int row = before.rowCount() - 3;
        const QString current = before.cell(colName, row);
        // A planet found on the map becomes the grid's current row: first.
        w.mapWindow()->FindNextOnMap(QStringLiteral("fairhaven"));
        QVERIFY(w.mapWindow()->SelectedPlanet() > 0);
        grid.grid()->setCurrentIndex(grid.grid()->model()->index(row - 1, colOwner));
        // The grid is made 300 pixels high so that it must scroll, and its scroll position is then
        // set to half the range.
        grid.resize(grid.width(), 300);
        QApplication::processEvents();
        QScrollBar *scroll = grid.grid()->verticalScrollBar();
        QVERIFY(scroll->maximum() > 2);
        scroll->setValue(scroll->maximum() / 2);
        const int scrolled = scroll->value();
        child<QAction>(&grid, "Find1")->trigger();

        // The new turn: Fairhaven's value changed.
        QByteArray bytes = readFixture(report);
        // Fairhaven's line is found in the report, then the 6 bytes "\t-45%\t" within that line,
        // which are replaced by the 5 bytes "\t12%\t".
        const qsizetype line = bytes.indexOf("\nFairhaven\t");
        const qsizetype value = bytes.indexOf("\t-45%\t", line);
        // The value must lie after the start of Fairhaven's line and before the next newline, so
        // only Fairhaven's value is changed.
        QVERIFY(line > 0 && value > line && value < bytes.indexOf('\n', line + 1));
        bytes.replace(value, 6, "\t12%\t");
        writeFixture(report, bytes);
        // F5 is the Sniff again shortcut checked above.
        QTest::keyClick(&grid, Qt::Key_F5);

        const ResultGrid &after = grid.resultGrid();
        const int fairhaven = FindRowByName(after, QStringLiteral("Fairhaven"));
        QVERIFY(fairhaven > 0);
        QCOMPARE(after.cell(colSValue, fairhaven), QStringLiteral("12%"));
        // Still without enemies, still in descending value order.
        QVERIFY(!grid.filterAction(FilterKind::Enemy)->isChecked());
        QVERIFY(grid.filterAction(FilterKind::Friendly)->isChecked());
        // Every row's owner is either unknown to the workspace or has a Relation other than 2.
        for (int r = 1; r < after.rowCount(); ++r) {
            const int owner = w.workspace().FindPlayer(after.cell(colOwner, r));
            QVERIFY(owner < 0 || w.workspace().Players[owner].Relation != 2);
        }
        // The rows are the same as before. Fairhaven's place may change, so it is removed from
        // both lists and the other names must keep their order.
        QCOMPARE(after.rowCount(), before.rowCount());
        QStringList expected = namesOf(before);
        QVERIFY(expected.removeOne(QStringLiteral("Fairhaven")));
        QStringList got = namesOf(after);
        QVERIFY(got.removeOne(QStringLiteral("Fairhaven")));
        QCOMPARE(got, expected);
        QVERIFY(!child<QAction>(&grid, "pmRReverse")->isChecked());
        // Columns, current planet and place as they were.
        QVERIFY(!grid.columnAction(hidden)->isChecked());
        QCOMPARE(grid.grid()->columnWidth(colAge), 0);
        QCOMPARE(grid.grid()->columnWidth(colName), 130);
        // The grid's row 0 is the header, so a view row plus one is the grid row. The current row
        // is matched by name because the planet may now lie in another row.
        QCOMPARE(after.cell(colName, grid.grid()->currentIndex().row() + 1), current);
        QCOMPARE(grid.grid()->currentIndex().column(), int(colOwner));
        QCOMPARE(scroll->value(), scrolled);
        // The map drew the new tables, which leaves no planet selected (a
        // row found below then selects its planet there).
        QCOMPARE(w.mapWindow()->SelectedPlanet(), -1);
        // The find dialog still searches this window, in the new rows.
        TdfmFind *find = w.findDialog();
        // The find dialog stays open and keeps searching this grid.
        QVERIFY(find->isVisible() && find->SearchGrid);
        child<QLineEdit>(find, "edtFind")->setText(QStringLiteral("fairh"));
        child<QPushButton>(find, "btnFind")->click();
        // A search in the dialog finds Fairhaven in its new row.
        QCOMPARE(grid.grid()->currentIndex().row() + 1, fairhaven);
        find->hide();
        // Fairhaven moved to its place in that order: sorting anew changes nothing.
        const QStringList shown = namesOf(after);
        child<QAction>(&grid, "pmRReverse")->setChecked(true);
        grid.sortAction(QStringLiteral("value"))->trigger();
        child<QAction>(&grid, "pmRReverse")->setChecked(false);
        QCOMPARE(namesOf(after), shown);
        // Fairhaven's new value has moved it to another row than before.
        QVERIFY(FindRowByName(after, QStringLiteral("Fairhaven")) != FindRowByName(before, QStringLiteral("Fairhaven")));

        QVERIFY(m_dialogs->infos.isEmpty() && m_dialogs->errors.isEmpty());
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
    w.mapWindow()->close();
}

void MainWindowTest::sniffAgainThatStopsKeepsTheResult()
{
    for (const char *name : {"demo.kvs", "demo.map", "demo.p1", "demo.p2", "demo.p3"})
        QVERIFY(QFile::copy(QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/") + name, m_dir->filePath(name)));
    TdfmMain &w = openMain(m_dir->filePath("demo.kvs"));
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        const ResultGrid before = grid.resultGrid();
        const auto beforeResult = grid.result(); // what before refers to
        const QStringList settings = BuildSettings(w.workspace());
        // A copy of the first row's planet is taken so that its colours can be compared after the
        // failed run.
        const TPlanet planet = w.workspace().Planets[before.slot(1)];
        // Without demo.p2 the sniff again fails: one message of either kind, while the rows, the
        // workspace settings and the planet's cell colours stay as they were.
        QVERIFY(QFile::remove(m_dir->filePath("demo.p2")));
        child<QAction>(&grid, "pmRSniffAgain")->trigger();
        QCOMPARE(m_dialogs->errors.size() + m_dialogs->infos.size(), 1);
        QCOMPARE(namesOf(grid.resultGrid()), namesOf(before));
        QCOMPARE(BuildSettings(w.workspace()), settings);
        QCOMPARE(w.workspace().Planets[before.slot(1)].CellColors, planet.CellColors);
        // The wait window is hidden again after the failure.
        QVERIFY(!w.waitWindow()->isVisible());
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
