#include "FakeDialogs.h"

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
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace korvane;

namespace {

const QString DemoKvs = QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/demo.kvs");

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Workspace files that do not load; an empty text stands for a folder in
// the file's place (unreadable). "%1" in a message is the file's path.
void addBrokenWorkspaceRows()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("error");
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
    QFETCH(QByteArray, bytes);
    if (bytes.isEmpty())
        QVERIFY(QDir().mkpath(path));
    else
        writeFile(path, bytes);
}

// Runs check on the result window as soon as the sniff shows it, then closes it.
void onResultWindow(const std::function<void(TdfmSGrid &)> &check)
{
    QTimer::singleShot(0, [check] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *grid = qobject_cast<TdfmSGrid *>(w); grid && grid->isVisible()) {
                check(*grid);
                grid->close();
                return;
            }
        }
        QFAIL("no result window");
    });
}

} // namespace

class MainWindowTest : public QObject {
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
    void useColorsIsRemembered();
    void findNextInGrid();
    void sniffCheckMessage();
    void resultWindowCommands();
    void wrongKindsInTheStore();
    void raceNameShowsAsText();
    void closeReportsAStoreThatCannotBeWritten();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<FakeDialogs> m_dialogs;
    std::unique_ptr<TdfmMain> m_main;

    TdfmMain &openMain(const QString &start = QString())
    {
        m_main = std::make_unique<TdfmMain>(*m_store, start);
        m_main->show();
        return *m_main;
    }
};

void MainWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsStore>(m_dir->filePath("store.conf"));
    m_dialogs = std::make_unique<FakeDialogs>();
}

void MainWindowTest::cleanup()
{
    m_main.reset();
    m_dialogs.reset();
    m_store.reset();
    m_dir.reset();
}

void MainWindowTest::firstRun()
{
    TdfmMain &w = openMain();
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane"));
    QVERIFY(w.edtFiles->text().isEmpty());
    QVERIFY(w.edtMap->text().isEmpty());
    QVERIFY(!w.btnSniff->isEnabled());
    QCOMPARE(w.gbHabRange->title(), QStringLiteral("Select a race..."));
    QCOMPARE(w.lblHab_Temp->text(), QStringLiteral("Temperature: unknown."));
    QVERIFY(m_dialogs->infos.isEmpty());
}

void MainWindowTest::changeRuleEnablesSniff()
{
    TdfmMain &w = openMain();
    QTest::keyClicks(w.edtMap, QStringLiteral("x"));
    QVERIFY(w.btnSniff->isEnabled());
    w.edtMap->clear();
    QVERIFY(w.btnSniff->isEnabled());

    w.edtFiles->setText(QStringLiteral("a.p1 \"b c.p2\",d.p3"));
    QCOMPARE(w.workspace().ReportFiles, (QStringList{"a.p1", "b c.p2", "d.p3"}));
    // A cancelled dialog keeps the list equal to the field.
    w.btnBrowseFiles->click();
    QCOMPARE(w.workspace().ReportFiles, (QStringList{"a.p1", "b c.p2", "d.p3"}));
    QCOMPARE(m_dialogs->beeps, 1);
}

void MainWindowTest::openCurrentFile()
{
    TdfmMain &w = openMain();
    m_dialogs->files.enqueue(DemoKvs);
    w.mnuOpen->trigger();
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane: ") + DemoKvs);
    QCOMPARE(m_store->ReadText("LastKVS"), DemoKvs);
    QCOMPARE(m_store->ReadText("LastInitOpen"), DemoKvs);
    QCOMPARE(w.edtFiles->text(), QStringLiteral("demo.p1,demo.p2,demo.p3"));
    QCOMPARE(w.edtMap->text(), QStringLiteral("demo.map"));
    QVERIFY(w.btnSniff->isEnabled());
    QCOMPARE(w.gbHabRange->title(), QStringLiteral("Race stats for current race: (Humanoids)   (Claim Adjuster)"));

    // Cancelled: a beep, nothing changes.
    w.mnuOpen->trigger();
    QCOMPARE(m_dialogs->beeps, 1);
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane: ") + DemoKvs);
}

void MainWindowTest::failedOpenKeepsTheWorkspace_data() { addBrokenWorkspaceRows(); }

void MainWindowTest::failedOpenKeepsTheWorkspace()
{
    QFETCH(QString, info);
    QFETCH(QString, error);
    const QString good = m_dir->filePath("good.kvs");
    QVERIFY(QFile::copy(DemoKvs, good));
    const QString bad = m_dir->filePath("bad.kvs");
    writeBrokenWorkspace(bad);
    const QByteArray badBytes = readFile(bad);

    TdfmMain &w = openMain(good);
    const QStringList workspaceBefore = BuildSettings(w.workspace());
    const QString titleBefore = w.windowTitle();
    const QString summaryBefore = w.gbHabRange->title();
    QCOMPARE(titleBefore, QStringLiteral("Zenthra! Korvane: ") + good);

    m_dialogs->files.enqueue(bad);
    w.mnuOpen->trigger();
    QCOMPARE(m_dialogs->infos, info.isEmpty() ? QStringList() : QStringList{info.arg(bad)});
    QCOMPARE(m_dialogs->errors, error.isEmpty() ? QStringList() : QStringList{error});
    // The workspace it had, whole: fields, players, caption, file, LastKVS.
    QCOMPARE(BuildSettings(w.workspace()), workspaceBefore);
    QCOMPARE(w.edtFiles->text(), QStringLiteral("demo.p1,demo.p2,demo.p3"));
    QCOMPARE(w.edtMap->text(), QStringLiteral("demo.map"));
    QCOMPARE(w.gbHabRange->title(), summaryBefore);
    QCOMPARE(w.windowTitle(), titleBefore);
    QCOMPARE(w.workspaceFile(), good);
    QCOMPARE(m_store->ReadText("LastKVS"), good);

    // Save writes the workspace it kept to its own file, never over the broken one.
    QVERIFY(QFile::remove(good));
    w.mnuSave->trigger();
    QVERIFY(m_dialogs->files.isEmpty());
    QCOMPARE(readFile(bad), badBytes);
    QCOMPARE(readFile(good), readFile(DemoKvs));
}

void MainWindowTest::failedStartIsNotBoundToTheFile_data() { addBrokenWorkspaceRows(); }

void MainWindowTest::failedStartIsNotBoundToTheFile()
{
    QFETCH(QString, info);
    QFETCH(QString, error);
    const QString bad = m_dir->filePath("bad.kvs");
    writeBrokenWorkspace(bad);
    const QByteArray badBytes = readFile(bad);

    for (const bool fromCommandLine : {false, true}) {
        m_dialogs->infos.clear();
        m_dialogs->errors.clear();
        m_store->WriteText("LastKVS", fromCommandLine ? QString() : bad);
        TdfmMain &w = openMain(fromCommandLine ? bad : QString());
        QCOMPARE(m_dialogs->infos, info.isEmpty() ? QStringList() : QStringList{info.arg(bad)});
        QCOMPARE(m_dialogs->errors, error.isEmpty() ? QStringList() : QStringList{error});
        // A new workspace, bound to no file; LastKVS as it was.
        QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane"));
        QVERIFY(w.workspaceFile().isEmpty());
        QVERIFY(w.edtFiles->text().isEmpty());
        QVERIFY(w.edtMap->text().isEmpty());
        QCOMPARE(w.workspace().curPlayer, -1);
        QCOMPARE(w.workspace().Players[1].Name, FreeSlotName);
        QCOMPARE(w.gbHabRange->title(), QStringLiteral("Select a race..."));
        QCOMPARE(m_store->ReadText("LastKVS"), fromCommandLine ? QString() : bad);

        // Save asks for a name (cancelled here) and leaves the broken file alone.
        const int beeps = m_dialogs->beeps;
        w.mnuSave->trigger();
        QCOMPARE(m_dialogs->lastOptions.title, QStringLiteral("Save Korvane Settings"));
        QCOMPARE(m_dialogs->beeps, beeps + 1);
        QCOMPARE(readFile(bad), badBytes);
        m_main.reset();
    }
}

void MainWindowTest::saveAsksForANameFirst()
{
    TdfmMain &w = openMain();
    w.edtFiles->setText(QStringLiteral("x.p1"));
    const QString first = m_dir->filePath("first.kvs");
    m_dialogs->files.enqueue(first);
    w.mnuSave->trigger(); // never saved: Save as
    QCOMPARE(m_dialogs->lastOptions.title, QStringLiteral("Save Korvane Settings"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane: ") + first);
    QCOMPARE(m_store->ReadText("LastKVS"), first);
    QCOMPARE(m_store->ReadText("LastInitSave"), first);
    QVERIFY(QFile::exists(first));

    // Now Save writes without asking.
    QFile::remove(first);
    w.mnuSave->trigger();
    QVERIFY(QFile::exists(first));
    QVERIFY(m_dialogs->files.isEmpty());

    // A cancelled Save as beeps and keeps everything.
    w.mnuSaveAs->trigger();
    QCOMPARE(m_dialogs->beeps, 1);
    QCOMPARE(w.workspaceFile(), first);
}

void MainWindowTest::newForgetsTheWorkspaceFile()
{
    TdfmMain &w = openMain();
    m_dialogs->files.enqueue(DemoKvs);
    w.mnuOpen->trigger();
    w.mnuNew->trigger();
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane"));
    QVERIFY(w.workspaceFile().isEmpty());
    QVERIFY(w.workspace().BaseDir.isEmpty());
    QCOMPARE(w.gbHabRange->title(), QStringLiteral("Select a race..."));
    // Save asks for a name instead of overwriting the demo workspace.
    w.mnuSave->trigger();
    QCOMPARE(m_dialogs->lastOptions.title, QStringLiteral("Save Korvane Settings"));
    QCOMPARE(m_dialogs->beeps, 1);
}

void MainWindowTest::saveFailureKeepsCaption()
{
    TdfmMain &w = openMain();
    m_dialogs->files.enqueue(m_dir->filePath("no/such/folder/x.kvs"));
    w.mnuSaveAs->trigger();
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY(m_dialogs->errors.first().startsWith(QStringLiteral("Cannot create file ")));
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane"));
    QCOMPARE(m_store->ReadText("LastKVS"), QString());
    QVERIFY(!QApplication::overrideCursor());
}

void MainWindowTest::browseFilesQuotesBlanks()
{
    TdfmMain &w = openMain();
    m_dialogs->fileLists.enqueue({QStringLiteral("/games/my game.p1"), QStringLiteral("/games/b.p2")});
    w.btnBrowseFiles->click();
    QCOMPARE(w.edtFiles->text(), QStringLiteral("\"/games/my game.p1\",/games/b.p2"));
    QCOMPARE(w.workspace().ReportFiles, (QStringList{"/games/my game.p1", "/games/b.p2"}));
    QCOMPARE(m_store->ReadText("LastSniffOpen"), QStringLiteral("/games/my game.p1"));
    QVERIFY(w.btnSniff->isEnabled());

    m_dialogs->files.enqueue(QStringLiteral("/games/my universe.map"));
    w.btnMap->click();
    QCOMPARE(w.edtMap->text(), QStringLiteral("\"/games/my universe.map\""));
    QCOMPARE(w.workspace().universePath(), QStringLiteral("/games/my universe.map"));
}

void MainWindowTest::startupReloadsLastWorkspace()
{
    m_store->WriteText("LastKVS", DemoKvs);
    TdfmMain &w = openMain();
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane: ") + DemoKvs);
    QVERIFY(w.btnSniff->isEnabled());
    m_main.reset();

    // A file that cannot be read: its message, a new workspace, LastKVS kept.
    const QString missing = m_dir->filePath("gone.kvs");
    m_store->WriteText("LastKVS", missing);
    TdfmMain &w2 = openMain();
    QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("Error reading KVS file: ") + missing});
    QCOMPARE(w2.windowTitle(), QStringLiteral("Zenthra! Korvane"));
    QCOMPARE(m_store->ReadText("LastKVS"), missing);
}

void MainWindowTest::habSummaryClickWithoutRaceBeeps()
{
    TdfmMain &w = openMain();
    QTest::mouseClick(w.gbHabRange, Qt::LeftButton);
    QCOMPARE(m_dialogs->beeps, 1);
}

void MainWindowTest::helpIndexMissing()
{
    TdfmMain &w = openMain();
    w.mnuIndex->trigger();
    // The test program has no help folder beside it.
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY(m_dialogs->errors.first().startsWith(QStringLiteral("Cannot find file ")));
    QVERIFY(m_dialogs->errors.first().endsWith(QStringLiteral("help/index.html")));
    QVERIFY(m_dialogs->opened.isEmpty());
}

void MainWindowTest::sniffShowsTheResult()
{
    TdfmMain &w = openMain(DemoKvs);
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        QVERIFY(!w.isVisible());
        QCOMPARE(grid.windowTitle(), QStringLiteral("Zenthra! Korvane -  Sniff Result for the Humanoids"));
        const ResultGrid &g = grid.resultGrid();
        QCOMPARE(g.columnCount(), 20);
        QCOMPARE(g.cell(14, 0), QStringLiteral("All (1)"));
        QCOMPARE(g.cell(17, 0), QStringLiteral("All/O (1)"));
        QCOMPARE(g.cell(19, 0), QStringLiteral("All/O (3)"));
        QCOMPARE(grid.grid()->columnWidth(colName), 88);
        QCOMPARE(grid.grid()->rowHeight(0), 18);

        // The first row as drawn: the Grav cell in its colours, one-pixel frame.
        const int row = 1;
        const TCellColor c = grid.grid()->cellDelegate()->colorsOf(colGrav, row);
        QCOMPARE(c, w.workspace().Planets[g.rows[row].slot].CellColors[colGrav]);
        QApplication::processEvents();
        const QImage image = grid.grid()->viewport()->grab().toImage();
        const QRect cell = grid.grid()->visualRect(grid.grid()->model()->index(row - 1, colGrav));
        const QColor inside = image.pixelColor(cell.left() + 3, cell.top() + 3);
        QCOMPARE(inside, toQColor(c.BColor));
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
    QVERIFY(w.isVisible());
    QVERIFY(!w.waitWindow()->isVisible());
}

void MainWindowTest::useColorsIsRemembered()
{
    TdfmMain &w = openMain(DemoKvs);
    onResultWindow([](TdfmSGrid &grid) {
        QVERIFY(grid.pmOColors->isChecked());
        grid.pmOColors->trigger();
        QVERIFY(!grid.grid()->cellDelegate()->useColors());
    });
    w.btnSniffClick();
    QCOMPARE(m_store->ReadText("UseGridColor"), QStringLiteral("0"));
    onResultWindow([](TdfmSGrid &grid) { QVERIFY(!grid.pmOColors->isChecked()); });
    w.btnSniffClick();
}

void MainWindowTest::findNextInGrid()
{
    TdfmMain &w = openMain(DemoKvs);
    onResultWindow([&](TdfmSGrid &grid) {
        grid.Find1->trigger();
        TdfmFind *find = w.findDialog();
        QVERIFY(find->isVisible());
        QVERIFY(find->SearchGrid && !find->SearchMap);
        // Every further press moves to the next planet beginning with "sa",
        // whatever the letter case; past the last one it beeps and stays.
        QList<int> expected;
        for (int r = 1; r < grid.resultGrid().rowCount(); ++r)
            if (grid.resultGrid().cell(colName, r).toLower().startsWith(QStringLiteral("sa")))
                expected << r;
        QVERIFY(expected.size() >= 2);
        expected << expected.last();
        find->edtFind->setText(QStringLiteral("SA"));
        QList<int> rows;
        for (int i = 0; i < expected.size(); ++i) {
            find->btnFind->click();
            rows << grid.grid()->currentIndex().row() + 1;
        }
        QCOMPARE(rows, expected);
        QCOMPARE(m_dialogs->beeps, 1);
        find->edtFind->clear();
        find->btnFind->click();
        QCOMPARE(m_dialogs->beeps, 2);
        find->hide();
    });
    w.btnSniffClick();
}

void MainWindowTest::sniffCheckMessage()
{
    TdfmMain &w = openMain();
    w.edtMap->setText(QStringLiteral("u.map"));
    w.btnSniffClick();
    QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("You must select at least one planet information file.")});
    QVERIFY(w.isVisible());
}

void MainWindowTest::resultWindowCommands()
{
    TdfmMain &w = openMain(DemoKvs);
    const QString page = m_dir->filePath("page.html");
    const QString book = m_dir->filePath("book.xlsx");
    onResultWindow([&](TdfmSGrid &grid) {
        // Sorting by "All" orders the plain numbers ascending.
        grid.sortAction(QStringLiteral("all"))->trigger();
        QList<int> sums;
        for (int r = 1; r < grid.resultGrid().rowCount(); ++r) {
            bool ok = false;
            const int v = grid.resultGrid().cell(colAll, r).toInt(&ok);
            if (ok)
                sums << v;
        }
        QVERIFY(std::is_sorted(sums.begin(), sums.end()));

        // Only unoccupied planets: the three relation filters off.
        for (FilterKind kind : {FilterKind::Friendly, FilterKind::Neutral, FilterKind::Enemy})
            grid.filterAction(kind)->trigger();
        for (int r = 1; r < grid.resultGrid().rowCount(); ++r)
            QCOMPARE(grid.resultGrid().cell(colOwner, r), QStringLiteral("<Unoccupied>"));
        // Unoccupied off as well would leave nothing: refused, mark kept.
        grid.filterAction(FilterKind::Unoccupied)->trigger();
        QVERIFY(grid.filterAction(FilterKind::Unoccupied)->isChecked());
        QCOMPARE(m_dialogs->infos.last(),
                 QStringLiteral("The filter options you selected removed all planets. Restoring old filter..."));
        grid.Restore->trigger();
        QVERIFY(grid.filterAction(FilterKind::Friendly)->isChecked());

        // A hidden column group has width 0.
        int allItem = 0;
        while (QLatin1String(columnItems()[allItem].objectName) != QLatin1String("pmRColumnAll"))
            ++allItem;
        grid.columnAction(allItem)->trigger();
        QCOMPARE(grid.grid()->columnWidth(colAll), 0);
        QCOMPARE(grid.grid()->columnWidth(colAll + 1), 0);
        // Sorting and filtering keep the columns as they are.
        grid.sortAction(QStringLiteral("owner"))->trigger();
        grid.filterAction(FilterKind::Enemy)->trigger();
        QCOMPARE(grid.grid()->columnWidth(colAll), 0);
        QCOMPARE(grid.grid()->columnWidth(colName), 88);
        grid.Restore->trigger();

        m_dialogs->files.enqueue(QStringLiteral(KORVANE_SOURCE_DIR "/templates/plain.html"));
        m_dialogs->files.enqueue(page);
        grid.pmRDump->trigger();
        QVERIFY(QFile::exists(page));
        QCOMPARE(m_dialogs->opened, QStringList{page});
        QCOMPARE(m_store->ReadText("LastTemplateSave"), page);

        m_dialogs->files.enqueue(book);
        grid.ExportExcel->trigger();
        QVERIFY(QFile::exists(book));
        QCOMPARE(m_store->ReadText("LastExcelSave"), book);
        QVERIFY(m_dialogs->errors.isEmpty());
    });
    w.btnSniffClick();
}

void MainWindowTest::wrongKindsInTheStore()
{
    // Every text value stored as an integer, every flag as text.
    const QStringList texts = {"LastKVS",          "LastInitOpen",     "LastInitSave",   "LastSniffOpen",
                               "LastMapOpen",      "UseGridColor",     "VColumn_HW",     "LastTemplateOpen",
                               "LastTemplateSave", "LastExcelSave",    "OpenFullScreen", "AutoSelectPlanets",
                               "DisplayType",      "LastMapSave"};
    QByteArray stored;
    for (const QString &name : texts)
        stored += name.toLatin1() + "=i:1\n";
    stored += "VisibleColumns=s:1\n";
    for (const ColumnItem &item : columnItems())
        if (!item.storedAsText)
            stored += item.valueName.toLatin1() + "=s:0\n";
    const QString storeFile = m_dir->filePath("wrong.conf");
    writeFile(storeFile, stored);
    m_store = std::make_unique<SettingsStore>(storeFile);

    // Each is taken as absent: its default, and no message.
    TdfmMain &w = openMain();
    QCOMPARE(w.windowTitle(), QStringLiteral("Zenthra! Korvane"));
    w.btnBrowseFiles->click();
    QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
    w.btnMap->click();
    QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
    w.mnuSaveAs->trigger();
    QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
    m_dialogs->files.enqueue(DemoKvs);
    w.mnuOpen->trigger();
    QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
    QCOMPARE(w.workspaceFile(), DemoKvs);

    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        QVERIFY(grid.pmOColors->isChecked());
        for (int item = 0; item < ColumnItemCount; ++item)
            QVERIFY(grid.columnAction(item)->isChecked());
        grid.pmRDump->trigger();
        QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
        grid.ExportExcel->trigger();
        QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);

    w.showMapWindow();
    TdfmMap *map = w.mapWindow();
    QVERIFY(map->isVisible());
    QVERIFY(!map->OpenFullScreen1->isChecked());
    QVERIFY(!map->AutoSelectPlanets->isChecked());
    QCOMPARE(map->cbDisplay->currentIndex(), 0);
    map->Saveas1->trigger();
    QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
    map->close();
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
    writeFile(path, "NewKVS=1\r\ncurPlayer=1\r\nPName1=R&D<i>\r\nPBColor1=0\r\nPFColor1=0\r\nPRelation1=0\r\n");
    TdfmMain &w = openMain(path);
    QCOMPARE(w.gbHabRange->title(), QStringLiteral("Race stats for current race: (R&&D<i>)"));
    QCOMPARE(QKeySequence::mnemonic(w.gbHabRange->title()), QKeySequence());
}

void MainWindowTest::closeReportsAStoreThatCannotBeWritten()
{
    // The store's folder is a file.
    const QString blocker = m_dir->filePath("blocker");
    writeFile(blocker, "x");
    m_store = std::make_unique<SettingsStore>(blocker + "/store.conf");
    TdfmMain &w = openMain();
    m_dialogs->fileLists.enqueue({QStringLiteral("/games/a.p1")});
    w.btnBrowseFiles->click(); // a preference to keep
    QVERIFY(m_dialogs->errors.isEmpty());
    w.close();
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Cannot save the settings to %1/store.conf.").arg(blocker)});
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
