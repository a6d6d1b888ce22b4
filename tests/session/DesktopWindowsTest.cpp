// The windows as a user meets them on a desktop: titles, the current row,
// messages, the progress window, where windows open, what is cut off,
// pictures and focus, and that only the main window ends the program.

#include "MainWindowFixture.h"

#include "FindChild.h"
#include "ResultGridView.h"
#include "Services.h"
#include "SettingsStore.h"
#include "SortFilter.h"
#include "TdfmAbout.h"
#include "TdfmFind.h"
#include "TdfmMain.h"
#include "TdfmMap.h"
#include "TdfmPlayer.h"
#include "TdfmRace.h"
#include "ResultWindowSupport.h"
#include "TdfmSGrid.h"
#include "TdfmWait.h"
#include "PlanetPanelView.h"
#include "ColorShape.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

using namespace korvane;
using korvane::testing::FakeDialogs;

namespace {

// Qt Test cases that check the program's desktop windows: their titles, how each can be closed,
// message boxes, the progress window, where windows open, cut-off cells, icons and keyboard focus.
// Each test opens the main window through the fixture, and init and cleanup build and tear down
// fresh windows around it. Most checks that need the result grid are registered with
// onResultWindow before btnSniffClick, and a checked flag set inside the callback proves that it
// ran. EventCounter counts the events a widget receives. runAsTheProgram runs steps inside
// QApplication::exec and returns its exit status. closeBy performs each user way of closing a
// window, and nearlyCentred compares window centres with a small tolerance.
const QString DemoKvs = QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/demo.kvs");
const QString DemoFolder = QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo");

// Counts the events of one type a widget receives.
class EventCounter : public QObject {
public:
    // The counter installs itself as the event filter here, so counting starts at once. Qt drops a
    // filter object from its watched object when the filter is destroyed, so a stack lifetime
    // inside one test is enough.
    EventCounter(QObject *watched, QEvent::Type type) : m_type(type) { watched->installEventFilter(this); }
    // Starts at zero. Tests read it directly once the work they measure has finished.
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++count;
        // Returning false passes every event on to the widget, so counting never changes what is
        // painted or shown.
        return false;
    }

private:
    QEvent::Type m_type;
};

// The exit status of the application's own loop when steps ran to their
// end inside it; any other status means something ended the program.
constexpr int StepsDone = 42;

// Returns the status that QApplication::exec ends with. The steps run from a zero-time timer once
// the loop is running, so anything that needs a live loop behaves as it does in the program: a
// quit after the last window closes, or a modal dialog's nested loop.
int runAsTheProgram(const std::function<void()> &steps)
{
    QTimer guard; // a window that never closes must not hang the test
    guard.setSingleShot(true);
    // -1 marks a timeout, distinct from 0 and from StepsDone.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(20000);
    // Timers of this run only, so that none fires in a later one.
    QTimer done;
    done.setSingleShot(true);
    QObject::connect(&done, &QTimer::timeout, [] { QCoreApplication::exit(StepsDone); });
    QTimer start;
    start.setSingleShot(true);
    // Capturing by reference is valid because exec blocks until the loop ends, while done and
    // steps still live in this frame.
    QObject::connect(&start, &QTimer::timeout, [&] {
        steps();
        // done starts only after steps return, so dialogs that the steps open modally and close
        // again have finished first.
        done.start(0);
    });
    start.start(0);
    return QApplication::exec();
}

// The ways a user closes a window.
enum class CloseWay { Escape, CloseBox, Menu, WindowSystem };

// Performs one way of closing a window. Escape sends a real key press to the window. CloseBox uses
// QWidget::close. WindowSystem closes the platform window, as a window-manager request does.
void closeBy(CloseWay way, QWidget *window, QAction *menuItem)
{
    switch (way) {
    case CloseWay::Escape:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case CloseWay::CloseBox:
        window->close();
        break;
    case CloseWay::Menu:
        // Windows without a menu item, such as the find dialog and the About box, are passed
        // nullptr and fall back to close().
        if (menuItem)
            menuItem->trigger();
        else
            window->close();
        break;
    case CloseWay::WindowSystem: // Alt+F4 and the title bar's button
        window->windowHandle()->close();
        break;
    }
}

// True when the Manhattan distance between the two centres is at most 4 pixels. For example,
// centres (400,300) and (402,301) are 3 apart and count as centred, which absorbs rounding in
// frame sizes.
bool nearlyCentred(const QRect &window, const QRect &on)
{
    return (window.center() - on.center()).manhattanLength() <= 4;
}

} // namespace

// The MainWindowFixture base supplies openMain, the settings store m_store, the fake dialogs
// m_dialogs and the result-window hook used throughout.
class DesktopWindowsTest : public QObject, protected testing::MainWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titlesAreTheCaptions();
    void onlyTheMainWindowEndsTheProgram_data();
    void onlyTheMainWindowEndsTheProgram();
    void currentRowIsFramedInColours();
    void findKeepsTheFoundPlanetVisible();
    void findKeepsTheFoundRowVisible();
    void messageBoxes_data();
    void messageBoxes();
    void progressWindowShowsDuringLongWork();
    void progressWindowStaysHiddenForShortWork();
    void resultWindowOpensOnTheMainWindow();
    void mapNeverCutsThePanelAndCentresTheImage();
    void hiddenColumnsLeaveNoSeam();
    void cutCellTextsHaveToolTips();
    void menuPictures();
    void rangeButtonsShowFocus();
    void relationGroupEnteredOnItsCheckedItem();
    void exportsStartInTheWorkspaceFolder();

private:
    // Opens the demo workspace unless a test passes another start.
    TdfmMain &openMain(const QString &start = DemoKvs) { return MainWindowFixture::openMain(start); }
};

// Runs once before all test functions.
void DesktopWindowsTest::initTestCase() { SetUpApplication(); }

// QTest calls init before each test function and cleanup after it, so no test sees windows left by
// another.
void DesktopWindowsTest::init()
{
    setUpWindows();
}

void DesktopWindowsTest::cleanup()
{
    tearDownWindows();
}

void DesktopWindowsTest::titlesAreTheCaptions()
{
    // The toolkit adds a display name, when one is set, to every title that
    // does not end with it: none is set, so each title is the caption.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());

    TdfmMain &w = openMain();
    // Each window is paired with its exact expected caption. The main window's caption ends with
    // the opened file's path.
    QList<std::pair<QWidget *, QString>> windows = {
        {&w, QStringLiteral("Zenthra! Korvane: ") + DemoKvs},
        {w.findDialog(), QStringLiteral("Korvane - Find planet")},
        {w.waitWindow(), QStringLiteral("Zenthra! Korvane")},
    };
    TdfmAbout about(&w);
    windows.append({&about, QStringLiteral("Korvane - About")});
    // The 2 selects the race that the expected caption names.
    TdfmRace race(w.workspace(), 2, &w);
    windows.append({&race, QStringLiteral("Zenthra! Korvane - Hab range for the Rabbitoids")});
    TdfmPlayer player(w.workspace(), &w);
    windows.append({&player, QStringLiteral("Zenthra! Korvane - Player data")});
    // Both titles are compared: the widget's, and the platform window's that the desktop actually
    // shows. Each window is shown first so that its platform window exists, then hidden so it does
    // not cover the next one.
    for (const auto &[window, caption] : windows) {
        window->show();
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->windowHandle()->title(), caption);
        window->hide();
    }
    // The loop hid the main window, since it is the first entry, so it is shown again before the
    // sniff.
    w.show();

    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        // The two spaces before Sniff are part of the expected caption.
        const QString caption = QStringLiteral("Zenthra! Korvane -  Sniff Result for the Humanoids");
        QCOMPARE(grid.windowTitle(), caption);
        QCOMPARE(grid.windowHandle()->title(), caption);
        w.showMapWindow();
        QCOMPARE(w.mapWindow()->windowHandle()->title(), QStringLiteral("Zenthra! Korvane - Map"));
        w.mapWindow()->close();
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
}

void DesktopWindowsTest::onlyTheMainWindowEndsTheProgram_data()
{
    // One row per CloseWay, so every close path is tried on every window.
    QTest::addColumn<CloseWay>("way");
    QTest::newRow("Escape") << CloseWay::Escape;
    QTest::newRow("close box") << CloseWay::CloseBox;
    QTest::newRow("menu") << CloseWay::Menu;
    QTest::newRow("Alt+F4") << CloseWay::WindowSystem;
}

void DesktopWindowsTest::onlyTheMainWindowEndsTheProgram()
{
    QFETCH(CloseWay, way);
    TdfmMain &w = openMain();
    bool gridClosed = false, mapClosed = false, findClosed = false, aboutClosed = false;
    // Run inside the application's own loop, so if any of these closes ended the program, the
    // status would not be StepsDone.
    const int status = runAsTheProgram([&] {
        onResultWindow([&](TdfmSGrid &grid) {
            w.showMapWindow();
            TdfmMap *map = w.mapWindow();
            closeBy(way, map, child<QAction>(map, "mmFilesExit"));
            // The map takes no Escape; it stays open until closed otherwise.
            mapClosed = way == CloseWay::Escape ? map->isVisible() : !map->isVisible();
            // In the Escape row the map is still open, so it is hidden before the next window is
            // tried.
            map->hide();

            child<QAction>(&grid, "Find1")->trigger();
            // The find dialog has no menu item, so the Menu row closes it with close().
            closeBy(way, w.findDialog(), nullptr);
            findClosed = !w.findDialog()->isVisible();

            closeBy(way, &grid, child<QAction>(&grid, "mnuClose"));
            gridClosed = !grid.isVisible();
        });
        w.btnSniffClick();

        // Queued before mnuAboutClick opens the About box modally, this timer fires inside that
        // modal loop, where activeModalWidget is the box. If no About box is found, aboutClosed
        // stays false and the test fails below.
        QTimer::singleShot(0, [&] {
            auto *about = qobject_cast<TdfmAbout *>(QApplication::activeModalWidget());
            if (!about)
                return;
            // In the Menu row the About box is closed with its push button instead of a menu.
            if (way == CloseWay::Menu)
                about->findChild<QPushButton *>()->click();
            else
                closeBy(way, about, nullptr);
            aboutClosed = !about->isVisible();
        });
        w.mnuAboutClick();
    });
    // StepsDone proves that closing the grid, map, find and About windows did not end the program.
    QCOMPARE(status, StepsDone);
    QVERIFY(gridClosed);
    QVERIFY(mapClosed);
    QVERIFY(findClosed);
    QVERIFY(aboutClosed);
    QVERIFY(w.isVisible());

    // The main window alone ends the program, every way it is closed.
    if (way != CloseWay::Escape) {
        // A status of 0, rather than StepsDone or -1, shows that closing the main window ended the
        // loop before the done timer fired.
        const int mainStatus = runAsTheProgram([&] { closeBy(way, &w, child<QAction>(&w, "mnuExit")); });
        QCOMPARE(mainStatus, 0);
        QVERIFY(!w.isVisible());
    }
}

void DesktopWindowsTest::currentRowIsFramedInColours()
{
    TdfmMain &w = openMain();
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        QVERIFY(grid.useColors());
        ResultGridView *view = grid.grid();
        // Finding "Sa" makes the matching row current and gives the grid the focus.
        grid.FindNext(QStringLiteral("Sa"));
        const int current = view->currentIndex().row();
        QVERIFY(current >= 0);
        QCOMPARE(grid.focusWidget(), view);
        // Pending paints are processed before the viewport is grabbed, so the image shows the new
        // current row.
        QApplication::processEvents();
        const QImage image = view->viewport()->grab().toImage();
        const QColor frame = view->palette().color(QPalette::Active, QPalette::Highlight);
        // A row that is not current is sampled for comparison: when the current row is 0, row 1 is
        // used.
        const int other = current == 0 ? 1 : 0;
        for (int column : {colName, colGrav, colAll}) {
            const QRect cell = view->visualRect(view->model()->index(current, column));
            const QRect plain = view->visualRect(view->model()->index(other, column));
            const int x = cell.center().x();
            // The frame along the row's top and bottom edge, the colour inside.
            QCOMPARE(image.pixelColor(x, cell.top()), frame);
            QCOMPARE(image.pixelColor(x, cell.bottom()), frame);
            // The other row's top edge shows the base colour, so the frame belongs to the current
            // row only.
            QCOMPARE(image.pixelColor(plain.center().x(), plain.top()), view->palette().color(QPalette::Base));
            // The delegate's row argument is the model row plus one.
            const TCellColor colours = view->cellDelegate()->colorsOf(column, current + 1);
            // Sampled 3 pixels in from the left edge, past the frame line, where the cell's own
            // background colour shows.
            QCOMPARE(image.pixelColor(cell.left() + 3, cell.center().y()), toQColor(colours.BColor));
        }
        // The row's ends are framed too.
        const QRect first = view->visualRect(view->model()->index(current, 0));
        QCOMPARE(image.pixelColor(first.left(), first.center().y()), frame);
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
}

void DesktopWindowsTest::findKeepsTheFoundPlanetVisible()
{
    TdfmMain &w = openMain();
    bool checked = false;
    onResultWindow([&](TdfmSGrid &) {
        w.showMapWindow();
        TdfmMap *map = w.mapWindow();
        // A fixed size and centred position make the dialog's placement repeatable between runs.
        map->resize(700, 500);
        centreWindowOn(map, nullptr);
        child<QAction>(map, "mmSFind")->trigger();
        TdfmFind *find = w.findDialog();
        for (const QString &name : {QStringLiteral("Sa"), QStringLiteral("B"), QStringLiteral("C")}) {
            child<QLineEdit>(find, "edtFind")->setText(name);
            child<QPushButton>(find, "btnFind")->click();
            // Names with no matching planet select none and are skipped. checked is set only when
            // at least one name is found.
            if (map->SelectedPlanet() < 0)
                continue;
            // The planet's position on the map image is converted to global coordinates to compare
            // with the dialog's global frame.
            const QPoint planet = child<QWidget>(map, "imgMap")->mapToGlobal(
                map->canvas().geometry.PlanetPos(w.workspace().Planets[map->SelectedPlanet()]));
            // The frame is grown by 4 pixels on each side, so the planet must lie clear of that
            // margin too. With the frame's left edge at 100, a planet at x 97 would fail.
            QVERIFY2(!find->frameGeometry().adjusted(-4, -4, 4, 4).contains(planet), qPrintable(name));
            checked = true;
        }
        find->hide();
        map->close();
    });
    w.btnSniffClick();
    QVERIFY(checked);
}

void DesktopWindowsTest::findKeepsTheFoundRowVisible()
{
    TdfmMain &w = openMain();
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        child<QAction>(&grid, "Find1")->trigger();
        TdfmFind *find = w.findDialog();
        // The dialog put over the middle of the grid, where a row will be found.
        find->move(grid.frameGeometry().center() - QPoint(find->width() / 2, find->height() / 2));
        for (const QString &name : {QStringLiteral("Sa"), QStringLiteral("B")}) {
            child<QLineEdit>(find, "edtFind")->setText(name);
            child<QPushButton>(find, "btnFind")->click();
            ResultGridView *view = grid.grid();
            const QRect row = view->visualRect(view->currentIndex());
            // The found row spans the whole viewport width at that row's height, in global
            // coordinates, like the dialog's frameGeometry.
            const QRect found(view->viewport()->mapToGlobal(QPoint(0, row.top())),
                              QSize(view->viewport()->width(), row.height()));
            QVERIFY(!find->frameGeometry().intersects(found));
        }
        find->hide();
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
}

void DesktopWindowsTest::messageBoxes_data()
{
    // Each \n\r pair in the text must be shown as a single newline: "\n\r\n\r" becomes "\n\n". The
    // second row reports from a dialog that is not yet shown.
    QTest::addColumn<bool>("parentShown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("from the main window")
        << true << QStringLiteral("You must select one or more planet information files to access one of these "
                                  "options:\n\r\n\rEdit player data and Sniff >>.")
        << QStringLiteral("You must select one or more planet information files to access one of these options:"
                          "\n\nEdit player data and Sniff >>.");
    QTest::newRow("from a dialog not shown yet")
        << false << QStringLiteral("Error reading Map file: /games/x.map\n\rsecond line")
        << QStringLiteral("Error reading Map file: /games/x.map\nsecond line");
}

void DesktopWindowsTest::messageBoxes()
{
    QFETCH(bool, parentShown);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    m_dialogs.reset(); // the real message boxes
    TdfmMain &w = openMain(QString());
    // A known position for the main window makes the centring check below meaningful.
    w.move(60, 50);
    QDialog dialog(&w); // a dialog that reports while it is being built
    // In either case the box must be centred on the main window, even when its parent is a hidden
    // dialog.
    QWidget *parent = parentShown ? static_cast<QWidget *>(&w) : &dialog;

    QString boxText, boxTitle;
    QRect boxFrame;
    // Fires inside the message box's modal loop: it records the box's text, title and frame, then
    // accepts it so that information() returns.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        boxText = box->text();
        boxTitle = box->windowTitle();
        boxFrame = box->frameGeometry();
        box->accept();
    });
    dialogs().information(parent, text);
    QCOMPARE(boxText, shown);
    QCOMPARE(boxTitle, QStringLiteral("Zenthra! Korvane"));
    QVERIFY(nearlyCentred(boxFrame, w.frameGeometry()));
    // MessageBoxText must make the same conversion without showing a box.
    QCOMPARE(MessageBoxText(text), shown);
}

void DesktopWindowsTest::progressWindowShowsDuringLongWork()
{
    TdfmMain &w = openMain(QString());
    w.move(40, 30);
    TdfmWait *wait = w.waitWindow();
    EventCounter labelPaints(child<QLabel>(wait, "Label1"), QEvent::Paint);
    EventCounter barPaints(child<QProgressBar>(wait, "ProgressBar1"), QEvent::Paint);
    EventCounter mainPaints(&w, QEvent::Paint);
    // Many steps, so a step that repainted the bar each time would show up in the paint count.
    const int steps = 20000;
    GuiReporter reporter(&w, wait);
    reporter.progressBegin(QStringLiteral("Reading the reports..."), steps);
    QElapsedTimer clock;
    clock.start();
    // Work that takes well over a moment, on this thread, as a sniff does.
    for (int i = 0; i < steps; ++i) {
        // Spreads the work evenly over three show delays. The final step ends at 3 × ShowDelayMs,
        // and the midpoint i = 10000 at about 1.5 delays, which is past the delay, so the window
        // must be visible by then.
        const qint64 until = (3 * TdfmWait::ShowDelayMs * (i + 1)) / steps;
        // This busy loop processes no events, so every paint counted below must come through calls
        // made by progressStep.
        while (clock.elapsed() < until) {
        }
        reporter.progressStep();
        if (i == steps / 2) {
            // Meanwhile the main window is uncovered and needs painting.
            w.update();
            QVERIFY(wait->isVisible());
            // Closing is refused while the work runs.
            w.close();
            QVERIFY(w.isVisible());
            wait->close();
            QVERIFY(wait->isVisible());
        }
    }
    QVERIFY(wait->isVisible());
    QVERIFY(nearlyCentred(wait->frameGeometry(), w.frameGeometry()));
    QVERIFY(labelPaints.count >= 1);
    QVERIFY(mainPaints.count >= 1);
    // Drawn when its filled part grows, not at each of the steps.
    QVERIFY(barPaints.count >= 1);
    // At most one paint per pixel of the bar's width, plus 2. A bar 200 pixels wide therefore
    // allows 202 paints out of 20000 steps.
    QVERIFY2(barPaints.count <= child<QProgressBar>(wait, "ProgressBar1")->width() + 2,
             qPrintable(QString::number(barPaints.count)));
    // Ending the work must both hide the window and clear its busy state.
    reporter.progressEnd();
    QVERIFY(!wait->isVisible());
    QVERIFY(!wait->isBusy());
}

void DesktopWindowsTest::progressWindowStaysHiddenForShortWork()
{
    TdfmMain &w = openMain(QString());
    TdfmWait *wait = w.waitWindow();
    EventCounter shows(wait, QEvent::Show);
    // All 1000 steps run with no delay, so the work ends well within the show delay.
    wait->begin(QStringLiteral("Loading KVS: x.kvs"), 1000, &w);
    for (int i = 0; i < 1000; ++i)
        wait->step();
    // The label text is set even though the window never appears.
    QCOMPARE(child<QLabel>(wait, "Label1")->text(), QStringLiteral("Loading KVS: x.kvs"));
    wait->end();
    QCOMPARE(shows.count, 0);
}

void DesktopWindowsTest::resultWindowOpensOnTheMainWindow()
{
    // Two column groups hidden by the stored column settings.
    m_store->WriteInteger(QStringLiteral("VisibleColumns"), 1);
    for (const ColumnItem &item : columnItems())
        if (!item.storedAsText)
            m_store->WriteInteger(item.valueName, item.valueName.contains(QLatin1String("All")) ? 0 : 1);
    TdfmMain &w = openMain();
    const QScreen *screen = w.screen();
    const QRect free = screen->availableGeometry();
    // The window is placed away from the screen edges so that centring, not clamping, decides
    // where the result window goes.
    w.move(free.left() + 150, free.top() + 90);
    const QPoint place = w.pos();
    const QRect mainFrame = w.frameGeometry();
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        QCOMPARE(grid.grid()->columnWidth(colAll), 0);
        // Expected position: the grid's frame centred on the main window's frame, then clamped
        // into the available area. With the free area's left at 0, width 1920 and a grid 800 wide,
        // a left of -50 becomes 0, and a left of 1500 becomes min(1500, 1120) = 1120.
        QRect expected = grid.frameGeometry();
        expected.moveCenter(mainFrame.center());
        expected.moveLeft(std::max(free.left(), std::min(expected.left(), free.right() + 1 - expected.width())));
        expected.moveTop(std::max(free.top(), std::min(expected.top(), free.bottom() + 1 - expected.height())));
        QCOMPARE(grid.frameGeometry().topLeft(), expected.topLeft());
        QVERIFY(free.contains(grid.frameGeometry()));
        // The horizontal scroll bar lies wholly inside the window.
        QScrollBar *bar = grid.grid()->horizontalScrollBar();
        const QRect barRect(bar->mapTo(&grid, QPoint(0, 0)), bar->size());
        QVERIFY(grid.rect().contains(barRect));
        // The main window moved meanwhile (as a window system may do).
        w.move(free.topLeft());
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
    // After the sniff the main window must be back where it was before the callback moved it.
    QCOMPARE(w.pos(), place);
}

void DesktopWindowsTest::mapNeverCutsThePanelAndCentresTheImage()
{
    TdfmMain &w = openMain();
    w.showMapWindow();
    TdfmMap *map = w.mapWindow();
    // The normal window state is set so that resizing takes effect.
    map->setWindowState(Qt::WindowNoState);
    // At 100 by 100 every panel label must still end left of the panel's contents edge.
    map->resize(100, 100);
    QApplication::processEvents();
    for (const QLabel *label : child<PlanetPanelView>(map, "Panel1")->findChildren<QLabel *>())
        QVERIFY2(label->geometry().right() < child<PlanetPanelView>(map, "Panel1")->contentsRect().right(),
                 qPrintable(label->objectName()));

    // A small map in a large area lies in its middle.
    map->resize(1000, 700);
    child<QComboBox>(map, "cbScale")->setCurrentIndex(Scale25);
    // The handler is called directly after the combo is set, so the new scale is applied before
    // measuring.
    map->cbScaleChange(Scale25);
    QApplication::processEvents();
    const QRect area = child<QScrollArea>(map, "ScrollBox1")->viewport()->rect();
    const QRect image = child<QWidget>(map, "imgMap")->geometry();
    QVERIFY(image.width() < area.width());
    // A tolerance of 1 pixel allows for odd differences between the image and area sizes.
    QVERIFY2(std::abs(image.center().x() - area.center().x()) <= 1, qPrintable(QString::number(image.x())));
    QVERIFY(std::abs(image.center().y() - area.center().y()) <= 1);
    map->close();
}

void DesktopWindowsTest::hiddenColumnsLeaveNoSeam()
{
    TdfmMain &w = openMain();
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        ResultGridView *view = grid.grid();
        QVector<int> widths = grid.columnSettings().widths();
        // A width of 0 must hide the column, not leave it 0 wide but present.
        widths[colGrav] = 0;
        grid.applyColumnWidths(widths);
        QVERIFY(view->isColumnHidden(colGrav));
        QCOMPARE(view->columnWidth(colGrav), 0);
        // Where Owner ends, Temp begins: one grid line between them.
        const QRect owner = view->visualRect(view->model()->index(0, colOwner));
        const QRect temp = view->visualRect(view->model()->index(0, colTemp));
        // QRect::right is left + width - 1, so +2 leaves exactly one pixel of grid line. An Owner
        // cell from 100 to 149 puts Temp at 151, with the line at 150.
        QCOMPARE(temp.left(), owner.right() + 2);
        // Shown again with its width.
        widths[colGrav] = 32;
        grid.applyColumnWidths(widths);
        QVERIFY(!view->isColumnHidden(colGrav));
        QCOMPARE(view->columnWidth(colGrav), 32);
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
}

void DesktopWindowsTest::cutCellTextsHaveToolTips()
{
    TdfmMain &w = openMain();
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        ResultGridView *view = grid.grid();
        // At 30 pixels the Name text no longer fits in its cell.
        view->setColumnWidth(colName, 30);
        const QModelIndex cut = view->model()->index(0, colName);
        const QRect cell = view->visualRect(cut);
        // The help event carries the viewport-local position and the matching global one, as a
        // hover would.
        QHelpEvent tip(QEvent::ToolTip, cell.center(), view->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(view->viewport(), &tip);
        // QTRY waits, because the tooltip may appear after the event returns.
        QTRY_COMPARE(QToolTip::text(), cut.data().toString());
        QToolTip::hideText();
        // Waiting until the tip is gone keeps the next check from seeing this one.
        QTRY_VERIFY(!QToolTip::isVisible());

        // A text that fits has none.
        const QModelIndex fits = view->model()->index(0, colAge);
        const QRect ageCell = view->visualRect(fits);
        QHelpEvent none(QEvent::ToolTip, ageCell.center(), view->viewport()->mapToGlobal(ageCell.center()));
        QApplication::sendEvent(view->viewport(), &none);
        // Either no tip text or no visible tip counts as having none.
        QVERIFY(QToolTip::text().isEmpty() || !QToolTip::isVisible());
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
}

void DesktopWindowsTest::menuPictures()
{
    TdfmMain &w = openMain();
    // Each of these menu items must have an icon that yields a 16-pixel pixmap. Save As must have
    // none.
    for (const char *name : {"mnuNew", "mnuOpen", "mnuSave", "mnuIndex"}) {
        const QAction *item = child<QAction>(&w, name);
        QVERIFY2(!item->icon().isNull(), qPrintable(item->text()));
        QVERIFY(!item->icon().pixmap(16).isNull());
    }
    QVERIFY(child<QAction>(&w, "mnuSaveAs")->icon().isNull());
    QVERIFY(!QApplication::windowIcon().pixmap(32).isNull());
}

void DesktopWindowsTest::rangeButtonsShowFocus()
{
    TdfmMain &w = openMain();
    TdfmRace race(w.workspace(), 1, &w);
    race.show();
    QVERIFY(QTest::qWaitForWindowActive(&race));
    for (const char *name : {"btnEnlargeGrav", "btnShrinkGrav", "sbtnLeftGrav", "sbtnRightGrav"}) {
        QWidget *button = child<QWidget>(&race, name);
        // Grabbed before focus arrives, to compare with after.
        const QImage before = button->grab().toImage();
        // Reached by Tab, as a keyboard user does.
        QWidget *previous = button->previousInFocusChain();
        while (!(previous->focusPolicy() & Qt::TabFocus) || !previous->isEnabled())
            previous = previous->previousInFocusChain();
        previous->setFocus(Qt::TabFocusReason);
        QTest::keyClick(previous, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        // The button must look different when focused, or a keyboard user could not see the focus.
        QVERIFY2(button->grab().toImage() != before, qPrintable(button->objectName()));
    }
}

void DesktopWindowsTest::relationGroupEnteredOnItsCheckedItem()
{
    TdfmMain &w = openMain();
    TdfmPlayer player(w.workspace(), &w);
    player.show();
    QVERIFY(QTest::qWaitForWindowActive(&player));
    // Rabbitoids: Neutral, the middle item.
    QListWidget *names = child<QListWidget>(&player, "lbPlayer");
    names->setCurrentRow(names->row(names->findItems("Rabbitoids", Qt::MatchExactly).first()));
    // The group's button with id 1.
    QAbstractButton *neutral = child<QButtonGroup>(&player, "rgPlayerItems")->button(1);
    QVERIFY(neutral->isChecked());
    player.activateWindow();
    // The window must be active before key clicks, or focus changes do not take effect.
    QTRY_COMPARE(QApplication::activeWindow(), &player);
    child<QComboBox>(&player, "cbHW")->setFocus(Qt::TabFocusReason);
    // Tabbing from cbHW must enter the group on its checked item.
    QTest::keyClick(child<QComboBox>(&player, "cbHW"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), neutral);
    // Tab leaves the group; Shift+Tab comes back to the same item.
    QTest::keyClick(neutral, Qt::Key_Tab);
    const QList<QAbstractButton *> relations = child<QButtonGroup>(&player, "rgPlayerItems")->buttons();
    QVERIFY(!relations.contains(qobject_cast<QAbstractButton *>(QApplication::focusWidget())));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), neutral);
    // Moving focus through the group must leave the relation stored for player 2 unchanged.
    QCOMPARE(w.workspace().Players[2].Relation, 1);
}

void DesktopWindowsTest::exportsStartInTheWorkspaceFolder()
{
    TdfmMain &w = openMain();
    bool checked = false;
    onResultWindow([&](TdfmSGrid &grid) {
        // One file name is queued for the fake dialogs before the dump runs.
        m_dialogs->files.enqueue(QStringLiteral(KORVANE_SOURCE_DIR "/templates/plain.html"));
        child<QAction>(&grid, "pmRDump")->trigger(); // the save dialog cancelled
        QCOMPARE(m_dialogs->lastOptions.title, QStringLiteral("Save result to..."));
        // The save dialog must start in the folder of the opened demo workspace.
        QCOMPARE(m_dialogs->lastOptions.directory, DemoFolder);
        child<QAction>(&grid, "ExportExcel")->trigger();
        QCOMPARE(m_dialogs->lastOptions.directory, DemoFolder);
        checked = true;
    });
    w.btnSniffClick();
    QVERIFY(checked);
}

// QTEST_MAIN creates the application object and runs the slots. The moc include supplies the
// Q_OBJECT code for a class declared in this source file.
QTEST_MAIN(DesktopWindowsTest)
#include "DesktopWindowsTest.moc"
