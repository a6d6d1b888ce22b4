/*
 * Drives the TdfmMap window through its actions and through mouse, wheel and key events on a
 * ten-planet universe. It checks the selection, the planet panel's labels, the drawn canvas, the
 * scroll box and what is written to the settings store. init builds a temporary settings file, the
 * workspace, FakeDialogs, a TdfmFind and the map with its result rows, and cleanup destroys the
 * map first. Many tests store options such as AutoSelectPlanets before show(), because showing
 * reads them. Widgets are found by object name, and events are sent synchronously with
 * QApplication::sendEvent.
 */
#include "ResultRows.h"
#include "FakeDialogs.h"
#include "FindChild.h"
#include "MapFixtures.h"
#include "PlanetPanelView.h"
#include "TdfmFind.h"
#include "TdfmMap.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

using namespace korvane;
using namespace korvane::testing;

namespace {

// Ten slots spread over 1000..1800; Canopus (3) and Castor (9) are the two
// names beginning with "ca". Slot 5 is unoccupied, slot 7 unexplored.
void buildUniverse(Workspace &ws)
{
    // The only player; HWId 1 makes slot 1, Arcturus, its homeworld.
    TPlayer &elves = addPlayer(ws, 1, QStringLiteral("Elves"), TColor(0x00A0FF));
    elves.HWId = 1;
    const struct {
        const char *name;
        int x, y;
        const char *owner;
    } planets[] = {
        {"Arcturus", 1100, 1100, "Elves"}, {"Bellatrix", 1300, 1200, "Elves"}, {"Canopus", 1500, 1700, "Elves"},
        {"Deneb", 1700, 1300, "Elves"},    {"Eltanin", 1200, 1500, "<Unoccupied>"}, {"Fomalhaut", 1800, 1800, "Elves"},
        {"Gienah", 1400, 1400, ""},        {"Hadar", 1600, 1100, "Elves"},   {"Castor", 1040, 1780, "Elves"},
        {"Izar", 1000, 1000, "Elves"},
    };
    // Table order is slot order: entry i goes to slot i + 1, so Canopus is 3, Gienah 7 and Castor
    // 9.
    int slot = 1;
    for (const auto &p : planets) {
        // Every planet gets the same population and value, so the panel and tooltips show 250000
        // or 50% whichever planet is chosen.
        TPlanet &planet = placePlanet(ws, slot++, QString::fromLatin1(p.name), p.x, p.y, QString::fromLatin1(p.owner));
        planet.Population = 250000;
        planet.SValue = QStringLiteral("50%");
    }
    // Bellatrix at slot 2 is the only starbase; its hint later shows GateRange -1 as "+++".
    ws.Planets[2].Starbase = QStringLiteral("Citadel");
    ws.Planets[2].GateRange = -1;
    ws.Planets[2].GateMass = 300;
}

void moveTo(QWidget *widget, const QPoint &pos)
{
    // A plain pointer move with no button held. The global position is derived from the widget, so
    // handlers that read either position agree.
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void press(QWidget *widget, const QPoint &pos, Qt::MouseButton button)
{
    // A press only, with no release; the button is both the cause and the single held button.
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A drag with a button held from one point of the widget to another.
void drag(QWidget *widget, const QPoint &from, const QPoint &to, Qt::MouseButton button)
{
    press(widget, from, button);
    // The widget moves under the pointer as it pans: positions are global.
    const QPoint globalTo = widget->mapToGlobal(from) + (to - from);
    // The move and the release carry the same global target, and their local positions are
    // computed from it when each event is built.
    QMouseEvent move(QEvent::MouseMove, QPointF(widget->mapFromGlobal(globalTo)), QPointF(globalTo), Qt::NoButton,
                     button, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(widget->mapFromGlobal(globalTo)), QPointF(globalTo),
                        button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void wheel(QWidget *viewport, const QPoint &pos, int angle, Qt::KeyboardModifiers modifiers)
{
    // angle is the vertical angleDelta in eighths of a degree: 120 is one standard notch and 60
    // half of one. The pixel delta is left empty, so only the angle counts.
    QWheelEvent event(QPointF(pos), QPointF(viewport->mapToGlobal(pos)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

// Collects the areas a widget is asked to paint.
class PaintLog : public QObject {
public:
    // Watches the widget's events without taking them over.
    explicit PaintLog(QWidget *widget) { widget->installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent *>(event)->region();
        // Returning false lets every paint go ahead; the filter only records the region each one
        // asked for.
        return false;
    }
};

} // namespace

// Each private slot is one test, and init and cleanup wrap every one, so each test gets its own
// store file, workspace and window.
class TdfmMapTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designState();
    void showingReadsStoredOptions_data();
    void showingReadsStoredOptions();
    void closingStoresOptionsAndHides();
    void showingStartsWithEmptyPanel();

    void pointerSelectsNearestShownPlanet();
    void hiddenNearestKeepsSelection();
    void withoutAutoSelectOnlyLeftPressSelects();
    void turningAutoSelectOffClearsRing();
    void starbaseHintFollowsSelection();
    void pointerMoveRepaintsOnlyWhatChanged();

    void showOptionsRedraw();
    void varySizeEnablesDisplayType();
    void fixedScaleFromMenu();
    void fitToScreenFollowsResize();
    void farUniverseIsDrawnSmaller();

    void findSequence_data();
    void findSequence();
    void findCentresPlanet();
    void findStopsAutoSelect();
    void findFromDialog();

    void saveAs();
    void saveAsCancelled();
    void saveAsUnwritable();

    void showMapShowsThenFocusesPanel();

    void savesPngForANewFile();
    void fileTypeFollowsTheName_data();
    void fileTypeFollowsTheName();
    void wheelZoomKeepsThePointUnderThePointer_data();
    void wheelZoomKeepsThePointUnderThePointer();
    void wheelZoomSteps();
    void wheelWithoutCtrlScrolls();
    void middleButtonPans();
    void spaceAndLeftButtonPan();
    void toolTipNamesThePlanet();
    void showGridRunsHandler();

private:
    QLabel *label(const char *name) const { return m_map->findChild<QLabel *>(QString::fromLatin1(name)); }
    // The map window's widgets, by their object names.
    QAction *action(const char *name) const { return child<QAction>(m_map, name); }
    // The map window's widgets are looked up by object name on each call, so they always refer to
    // the current window.
    QWidget *image() const { return child<QWidget>(m_map, "imgMap"); }
    QScrollArea *scrollBox() const { return child<QScrollArea>(m_map, "ScrollBox1"); }
    QComboBox *scaleBox() const { return child<QComboBox>(m_map, "cbScale"); }
    QComboBox *displayBox() const { return child<QComboBox>(m_map, "cbDisplay"); }
    PlanetPanelView *panel() const { return child<PlanetPanelView>(m_map, "Panel1"); }
    // The pixel of a planet under the canvas's current geometry, in the image widget's
    // coordinates; it moves with every scale change.
    QPoint pixelOf(int slot) const { return m_map->canvas().geometry.PlanetPos(m_ws->Planets[slot]); }
    // Calls FindNextOnMap once for each text. It returns the selected slot after each call as text
    // and appends the beep count after each call to beepsAfter.
    QStringList findSequence(const QStringList &texts, QList<int> &beepsAfter);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Workspace> m_ws;
    std::unique_ptr<FakeDialogs> m_dialogs;
    std::unique_ptr<TdfmFind> m_find;
    // cleanup destroys the map before the find window, the dialogs, the store and the folder; the
    // workspace is replaced by the next init.
    std::unique_ptr<TdfmMap> m_map;
};

void TdfmMapTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Each test gets its own settings file in a fresh temporary folder, so stored options never
    // carry over between tests.
    m_store = std::make_unique<SettingsStore>(m_dir->filePath(QStringLiteral("store.ini")));
    m_ws = std::make_unique<Workspace>();
    buildUniverse(*m_ws);
    // Created before the map and destroyed after it. The tests read its beeps, queued files,
    // errors and last dialog options without handing it to the map.
    m_dialogs = std::make_unique<FakeDialogs>();
    m_find = std::make_unique<TdfmFind>();
    m_map = std::make_unique<TdfmMap>(*m_ws, *m_store, m_find.get());
    m_map->setResult(testing::ResultFromTables(*m_ws, true));
}

void TdfmMapTest::cleanup()
{
    m_map.reset();
    m_find.reset();
    m_dialogs.reset();
    m_store.reset();
    m_dir.reset();
}

void TdfmMapTest::designState()
{
    QCOMPARE(m_map->windowTitle(), QStringLiteral("Zenthra! Korvane - Map"));
    // Before show these actions are checked, the state the window is built with; show then
    // overwrites some of them from the store.
    for (const char *name : {"AutoSelectPlanets", "ShowStarbase", "ShowUnexploredPlanets", "ShowUnoccupiedPlanets",
                             "ShowOccupiedPlanets", "ShowPopulation", "OpenFullScreen1", "mmOScale50"})
        QVERIFY2(action(name)->isChecked(), name);
    QVERIFY(!action("mmOScale100")->isChecked());
    QVERIFY(!action("mmOScaleFit")->isChecked());
    QCOMPARE(scaleBox()->currentText(), QStringLiteral("50%"));
    // MapScale 2.0 is 50 %: every percentage in the scale box is 25 times the scale.
    QCOMPARE(m_map->MapScale(), 2.0);
    QCOMPARE(m_map->SelectedPlanet(), -1);
    QCOMPARE(action("AutoSelectPlanets")->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    QCOMPARE(action("ShowPopulation")->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    QCOMPARE(action("mmSFind")->shortcut(), QKeySequence(QStringLiteral("F3")));
    QCOMPARE(action("ShowPopulation")->text(), QStringLiteral("&Vary planet size"));
    QCOMPARE(action("ShowPopulation")->iconText(), QStringLiteral("Population"));
    QCOMPARE(action("ShowPopulation")->toolTip(), QStringLiteral("Vary Planet Size"));
    QCOMPARE(displayBox()->toolTip(), QStringLiteral("Vary planet size by..."));
    QCOMPARE(panel()->height(), 82);
}

void TdfmMapTest::showingReadsStoredOptions_data()
{
    QTest::addColumn<QString>("fullScreen");
    QTest::addColumn<QString>("autoSelect");
    QTest::addColumn<QString>("displayType");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("autoChecked");
    QTest::addColumn<int>("displayItem");

    // With nothing stored, show clears OpenFullScreen1 and the window is not maximized, though
    // designState finds the action checked before show.
    QTest::newRow("nothing stored") << "" << "" << "" << false << false << 0;
    QTest::newRow("stored 0") << "0" << "0" << "0" << false << false << 0;
    QTest::newRow("all set") << "1" << "1" << "3" << true << true << 3;
    // A stored display type of 7 or a non-number falls back to item 0.
    QTest::newRow("display type out of range") << "0" << "1" << "7" << false << true << 0;
    QTest::newRow("display type no number") << "0" << "1" << "All" << false << true << 0;
}

void TdfmMapTest::showingReadsStoredOptions()
{
    QFETCH(QString, fullScreen);
    QFETCH(QString, autoSelect);
    QFETCH(QString, displayType);
    QFETCH(bool, maximized);
    if (!fullScreen.isEmpty()) {
        m_store->WriteText(QStringLiteral("OpenFullScreen"), fullScreen);
        m_store->WriteText(QStringLiteral("AutoSelectPlanets"), autoSelect);
        m_store->WriteText(QStringLiteral("DisplayType"), displayType);
    }
    m_map->show();
    QCOMPARE(action("OpenFullScreen1")->isChecked(), maximized);
    QCOMPARE(m_map->isMaximized(), maximized);
    QTEST(action("AutoSelectPlanets")->isChecked(), "autoChecked");
    QTEST(displayBox()->currentIndex(), "displayItem");
    // The canvas option is kept equal to the box's index.
    QCOMPARE(m_map->canvas().options.DisplayType, displayBox()->currentIndex());
}

void TdfmMapTest::closingStoresOptionsAndHides()
{
    m_map->show();
    displayBox()->setCurrentIndex(dtAll);
    // The box index is set, and cbDisplayChange is called with it, as a choice in the box would
    // do.
    m_map->cbDisplayChange(dtAll);
    action("AutoSelectPlanets")->setChecked(true);
    // close() returns true, hides the window and writes the three options; dtAll is stored as "1".
    QVERIFY(m_map->close());
    QVERIFY(!m_map->isVisible());
    QCOMPARE(m_store->ReadText(QStringLiteral("OpenFullScreen")), QStringLiteral("0"));
    QCOMPARE(m_store->ReadText(QStringLiteral("AutoSelectPlanets")), QStringLiteral("1"));
    QCOMPARE(m_store->ReadText(QStringLiteral("DisplayType")), QStringLiteral("1"));

    // The box is changed while the window is hidden. show reads the stored "1" back, so "All"
    // returns.
    displayBox()->setCurrentIndex(dtPopulation);
    m_map->show();
    QCOMPARE(displayBox()->currentText(), QStringLiteral("All"));
    QVERIFY(action("AutoSelectPlanets")->isChecked());
}

void TdfmMapTest::showingStartsWithEmptyPanel()
{
    m_map->show();
    QCOMPARE(m_map->SelectedPlanet(), -1);
    QCOMPARE(label("lblName")->text(), QStringLiteral("---"));
    QCOMPARE(label("lblOwner")->text(), QStringLiteral("---"));
    QCOMPARE(label("lblValue")->text(), QStringLiteral("---%/---%"));
    QCOMPARE(label("lblCapacity")->text(), QStringLiteral("---%"));
    // MaxX = MaxY = 1800 at 50 %: 416 x 416.
    QCOMPARE(m_map->canvas().geometry.MapWidth, 416);
    QCOMPARE(m_map->canvas().image().size(), QSize(416, 416));
}

void TdfmMapTest::pointerSelectsNearestShownPlanet()
{
    m_store->WriteText(QStringLiteral("AutoSelectPlanets"), QStringLiteral("1"));
    m_map->show();
    // Deneb is nearest to a point 6 right and 5 up from its centre, so auto-select picks it.
    moveTo(image(), pixelOf(4) + QPoint(6, -5));
    QCOMPARE(m_map->SelectedPlanet(), 4);
    // MouseX and MouseY hold the last pointer position in image coordinates.
    QCOMPARE(QPoint(m_map->MouseX, m_map->MouseY), pixelOf(4) + QPoint(6, -5));
    QCOMPARE(label("lblName")->text(), QStringLiteral("Deneb"));
    QCOMPARE(label("lblPop")->text(), QStringLiteral("250000"));
    // The ring is on the image: white around Deneb's orange disc.
    QCOMPARE(m_map->canvas().image().pixel(pixelOf(4) - QPoint(4, 0)), qRgb(255, 255, 255));

    // At 50 % Castor at (1040, 1780) is drawn at ((1040 - 1000) / 2, (1832 - 1780) / 2) = (20,
    // 26), the planet nearest the corner.
    moveTo(image(), QPoint(0, 0));
    QCOMPARE(m_map->SelectedPlanet(), 9); // Castor, top left
    // Deneb's ring is gone: the same pixel shows the orange fill again.
    QCOMPARE(m_map->canvas().image().pixel(pixelOf(4) - QPoint(4, 0)), qRgb(255, 160, 0));
}

void TdfmMapTest::hiddenNearestKeepsSelection()
{
    m_store->WriteText(QStringLiteral("AutoSelectPlanets"), QStringLiteral("1"));
    m_map->show();
    moveTo(image(), pixelOf(1));
    QCOMPARE(m_map->SelectedPlanet(), 1);
    // trigger flips the action, and the redraw it causes clears the selection.
    action("ShowUnoccupiedPlanets")->trigger();
    QVERIFY(!action("ShowUnoccupiedPlanets")->isChecked());
    QCOMPARE(m_map->SelectedPlanet(), -1); // the redraw cleared it
    // Moving onto Arcturus reselects it before the pointer goes to the hidden Eltanin.
    moveTo(image(), pixelOf(1));
    moveTo(image(), pixelOf(5)); // Eltanin, unoccupied and hidden
    QCOMPARE(m_map->SelectedPlanet(), 1);
    QCOMPARE(label("lblName")->text(), QStringLiteral("Arcturus"));
}

void TdfmMapTest::withoutAutoSelectOnlyLeftPressSelects()
{
    m_map->show();
    QVERIFY(!action("AutoSelectPlanets")->isChecked());
    moveTo(image(), pixelOf(2));
    QCOMPARE(m_map->SelectedPlanet(), -1);
    // A right press selects nothing.
    press(image(), pixelOf(2), Qt::RightButton);
    QCOMPARE(m_map->SelectedPlanet(), -1);
    // The press selects at the last pointer move, not where it says it is.
    press(image(), pixelOf(8), Qt::LeftButton);
    QCOMPARE(m_map->SelectedPlanet(), 2);
    QCOMPARE(label("lblName")->text(), QStringLiteral("Bellatrix"));
}

void TdfmMapTest::turningAutoSelectOffClearsRing()
{
    m_store->WriteText(QStringLiteral("AutoSelectPlanets"), QStringLiteral("1"));
    m_map->show();
    moveTo(image(), pixelOf(2));
    QCOMPARE(m_map->SelectedPlanet(), 2);
    // Turning auto-select off clears the selection at once, and x - 3 is back to the orange fill.
    action("AutoSelectPlanets")->trigger();
    QCOMPARE(m_map->SelectedPlanet(), -1);
    QCOMPARE(m_map->canvas().image().pixel(pixelOf(2) - QPoint(3, 0)), qRgb(255, 160, 0));
    QCOMPARE(label("lblName")->text(), QStringLiteral("Bellatrix")); // the panel keeps its text
    moveTo(image(), pixelOf(4));
    // Later moves no longer select.
    QCOMPARE(m_map->SelectedPlanet(), -1);
}

void TdfmMapTest::starbaseHintFollowsSelection()
{
    m_store->WriteText(QStringLiteral("AutoSelectPlanets"), QStringLiteral("1"));
    m_map->show();
    QLabel *sbase = label("lblSBase");
    // The hint is read after an Enter event on the label; the same Enter is sent again before each
    // later check.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(sbase, &enter);
    QVERIFY(sbase->toolTip().isEmpty());

    moveTo(image(), pixelOf(2));
    QCOMPARE(label("lblSBase")->text(), QStringLiteral("Citadel"));
    QApplication::sendEvent(sbase, &enter);
    QCOMPARE(sbase->toolTip(), QStringLiteral("Gate Range: +++\nGate Mass: 300\nNo Massdriver\nUndamaged"));

    // Deneb has no starbase and no route, so the route label's hint stays empty.
    moveTo(image(), pixelOf(4));
    QApplication::sendEvent(label("lblRoute"), &enter);
    QVERIFY(label("lblRoute")->toolTip().isEmpty());
}

void TdfmMapTest::showOptionsRedraw()
{
    m_map->show();
    // The Elves' colour as it appears on the drawn image.
    const QRgb orange = qRgb(255, 160, 0);
    QCOMPARE(m_map->canvas().image().pixel(pixelOf(4)), orange);
    // Each trigger flips ShowOccupiedPlanets and redraws: Deneb's centre turns black, then orange
    // again.
    action("ShowOccupiedPlanets")->trigger();
    QCOMPARE(m_map->canvas().image().pixel(pixelOf(4)), qRgb(0, 0, 0));
    action("ShowOccupiedPlanets")->trigger();
    QCOMPARE(m_map->canvas().image().pixel(pixelOf(4)), orange);
}

void TdfmMapTest::varySizeEnablesDisplayType()
{
    m_map->show();
    QVERIFY(displayBox()->isEnabled());
    // Unchecking "Vary planet size" turns ShowPopulation off and disables the display type box;
    // checking it again enables the box.
    action("ShowPopulation")->trigger();
    QVERIFY(!displayBox()->isEnabled());
    QVERIFY(!m_map->canvas().options.ShowPopulation);
    action("ShowPopulation")->trigger();
    QVERIFY(displayBox()->isEnabled());
}

void TdfmMapTest::fixedScaleFromMenu()
{
    m_map->show();
    // 100 % is MapScale 4.0. Only its scale action stays checked, as in a radio group.
    action("mmOScale100")->trigger();
    QCOMPARE(scaleBox()->currentIndex(), int(Scale100));
    QCOMPARE(m_map->MapScale(), 4.0);
    QVERIFY(action("mmOScale100")->isChecked());
    for (const char *name : {"mmOScale75", "mmOScale50", "mmOScale25", "mmOScaleFit"})
        QVERIFY2(!action(name)->isChecked(), name);
    // The map is 1800 - 1000 + 32 = 832 pixels on each side, and both scroll bars get a range.
    QCOMPARE(m_map->canvas().image().size(), QSize(832, 832));
    QVERIFY(scrollBox()->horizontalScrollBar()->maximum() > 0);
    QVERIFY(scrollBox()->verticalScrollBar()->maximum() > 0);

    // 25 %: the larger image stays, but the scroll ranges follow the 208-pixel map.
    action("mmOScale25")->trigger();
    QCOMPARE(m_map->canvas().image().size(), QSize(832, 832));
    // 208 = 832 / 4. The scroll ranges follow MapWidth, not the larger image, so no scrolling is
    // left.
    QCOMPARE(m_map->canvas().geometry.MapWidth, 208);
    QCOMPARE(scrollBox()->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(scrollBox()->verticalScrollBar()->maximum(), 0);
}

void TdfmMapTest::fitToScreenFollowsResize()
{
    m_map->show();
    action("mmOScaleFit")->trigger();
    QCOMPARE(scaleBox()->currentIndex(), int(ScaleFit));
    QVERIFY(action("mmOScaleFit")->isChecked());
    QVERIFY(!action("mmOScale50")->isChecked());
    // Fit uses the scale that FitScale gives for the scroll box's current size, and the Fit
    // action's text shows it through FitScaleCaption.
    const double first = m_map->MapScale();
    const QSize box = scrollBox()->size();
    QCOMPARE(m_map->canvas().geometry.FitScale(box), std::optional<double>(first));
    QCOMPARE(action("mmOScaleFit")->text(), FitScaleCaption(first));

    // Growing the window by 400 each way grows the scroll box once layout runs, which QTRY_VERIFY
    // waits for. The fit scale is then recomputed, and it is larger.
    m_map->resize(m_map->width() + 400, m_map->height() + 400);
    QTRY_VERIFY(scrollBox()->size() != box);
    QCOMPARE(m_map->MapScale(), *m_map->canvas().geometry.FitScale(scrollBox()->size()));
    QVERIFY(m_map->MapScale() > first);
    // None of these scale changes beeps.
    QCOMPARE(m_dialogs->beeps, 0);
}

void TdfmMapTest::farUniverseIsDrawnSmaller()
{
    // One planet at 20000, 20000 makes a map of 9516 x 9516 pixels at 50 %:
    // past the pixel bound, it is drawn at 43 % instead, and the scale box
    // says so. At 25 % the map fits as it is.
    m_store->WriteText(QStringLiteral("AutoSelectPlanets"), QStringLiteral("1"));
    m_map->show();
    // The window is shown and closed once, then shown again after the new planet and its result
    // rows are set, so the second show has to size the map for slot 11.
    m_map->close();
    placePlanet(*m_ws, 11, QStringLiteral("Outpost"), 20000, 20000, QStringLiteral("Elves"));
    m_map->setResult(testing::ResultFromTables(*m_ws, true));
    m_map->show();
    // Collects every item text of the scale box in order.
    auto texts = [this] {
        QStringList out;
        for (int i = 0; i < scaleBox()->count(); ++i)
            out << scaleBox()->itemText(i);
        return out;
    };
    QCOMPARE(m_map->MapScale(), 2.0);
    QCOMPARE(texts(), (QStringList{"100%", "75%", "50%: reduced to 43%", "25%", "Fit to screen"}));
    // QTRY_VERIFY waits until the scale box is wide enough for the longer reduced caption.
    QTRY_VERIFY(scaleBox()->width() >= scaleBox()->fontMetrics().horizontalAdvance(texts()[2]));
    // MapScale still reports the chosen 2.0 while the image is held at 8192. Against the
    // 9516-pixel map at 50 %, 8192 / 9516 x 50 is about 43, the figure in the caption.
    QCOMPARE(m_map->canvas().image().size(), QSize(8192, 8192));
    // Pointer selection still finds slot 11 on the reduced map.
    moveTo(image(), pixelOf(11));
    QCOMPARE(m_map->SelectedPlanet(), 11);
    QCOMPARE(label("lblName")->text(), QStringLiteral("Outpost"));

    action("mmOScale25")->trigger();
    QCOMPARE(texts(), (QStringList{"100%", "75%", "50%", "25%", "Fit to screen"}));
    // At 25 % the map is 19032 / 4 = 4758 pixels, within the bound, so no item says reduced.
    QCOMPARE(m_map->canvas().geometry.MapWidth, 4758);

    action("mmOScale100")->trigger();
    QCOMPARE(m_map->MapScale(), 4.0);
    // At 100 % the full map would be 19032 pixels; 8192 / 19032 x 100 is about 43 again, now shown
    // on the 100% item.
    QCOMPARE(scaleBox()->currentText(), QStringLiteral("100%: reduced to 43%"));
    QCOMPARE(m_map->canvas().image().size(), QSize(8192, 8192));
    QCOMPARE(m_dialogs->beeps, 0);
}

QStringList TdfmMapTest::findSequence(const QStringList &texts, QList<int> &beepsAfter)
{
    QStringList selected;
    for (const QString &text : texts) {
        // The slot and the beep count are read after each call, so a row records where each repeat
        // landed and whether it beeped.
        m_map->FindNextOnMap(text);
        selected << QString::number(m_map->SelectedPlanet());
        beepsAfter << m_dialogs->beeps;
    }
    return selected;
}

void TdfmMapTest::findSequence_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QList<int>>("beeps");

    // Matching ignores case and runs from the start of each name: "ca" finds Canopus (3), then
    // Castor (9), and past the last match the selection stays on 9 and a beep follows.
    QTest::newRow("ca three times") << QStringList{"ca", "ca", "ca"} << QStringList{"3", "9", "9"}
                                    << QList<int>{0, 0, 1};
    QTest::newRow("keeps beeping past the last") << QStringList{"ca", "ca", "ca", "ca"}
                                                 << QStringList{"3", "9", "9", "9"} << QList<int>{0, 0, 1, 2};
    QTest::newRow("capitals find the same") << QStringList{"CA", "Ca"} << QStringList{"3", "9"} << QList<int>{0, 0};
    // A different text restarts the search, so "c" finds Canopus again before Castor.
    QTest::newRow("new text starts over") << QStringList{"ca", "ca", "c"} << QStringList{"3", "9", "3"}
                                          << QList<int>{0, 0, 0};
    // "nop" occurs inside "Canopus" but finds nothing, and a search with no match does not beep.
    QTest::newRow("no substring match") << QStringList{"nop"} << QStringList{"-1"} << QList<int>{0};
    QTest::newRow("longer than every name") << QStringList{"canopus major"} << QStringList{"-1"} << QList<int>{0};
    // With a single match, the second call beeps and keeps slot 4.
    QTest::newRow("single match, twice") << QStringList{"deneb", "deneb"} << QStringList{"4", "4"}
                                         << QList<int>{0, 1};
}

void TdfmMapTest::findSequence()
{
    QFETCH(QStringList, texts);
    m_map->show();
    // mmSFind is triggered first, so each row starts from a fresh search.
    action("mmSFind")->trigger();
    QList<int> beeps;
    QTEST(findSequence(texts, beeps), "selected");
    QTEST(beeps, "beeps");
}

void TdfmMapTest::findCentresPlanet()
{
    m_map->show();
    // At 100 % the 832-pixel map is larger than the box, so centring needs scrolling.
    action("mmOScale100")->trigger();
    action("mmSFind")->trigger();
    m_map->FindNextOnMap(QStringLiteral("deneb"));
    const QPoint deneb = pixelOf(4);
    QScrollArea *box = scrollBox();
    // Expected scroll value: the planet's pixel minus half the box, clamped to the bar's range.
    // Positive h and v show that Deneb was centred, not pinned at an edge.
    const int h = std::clamp(deneb.x() - box->width() / 2, 0, box->horizontalScrollBar()->maximum());
    const int v = std::clamp(deneb.y() - box->height() / 2, 0, box->verticalScrollBar()->maximum());
    QCOMPARE(box->horizontalScrollBar()->value(), h);
    QCOMPARE(box->verticalScrollBar()->value(), v);
    QVERIFY(h > 0 && v > 0);

    // Castor near the left and top edges scrolls both axes back to 0.
    m_map->FindNextOnMap(QStringLiteral("castor"));
    QCOMPARE(box->horizontalScrollBar()->value(), 0);
    QCOMPARE(box->verticalScrollBar()->value(), 0);
}

void TdfmMapTest::findStopsAutoSelect()
{
    m_store->WriteText(QStringLiteral("AutoSelectPlanets"), QStringLiteral("1"));
    m_map->show();
    action("mmSFind")->trigger();
    // A successful find turns auto-select off, so the found planet survives the pointer moving
    // over Fomalhaut.
    m_map->FindNextOnMap(QStringLiteral("canopus"));
    QVERIFY(!action("AutoSelectPlanets")->isChecked());
    QCOMPARE(m_map->SelectedPlanet(), 3);
    QCOMPARE(label("lblName")->text(), QStringLiteral("Canopus"));
    moveTo(image(), pixelOf(6));
    QCOMPARE(m_map->SelectedPlanet(), 3);
}

void TdfmMapTest::findFromDialog()
{
    m_map->show();
    action("mmSFind")->trigger();
    // The find window opens set to search the map, not the grid.
    QVERIFY(m_find->isVisible());
    QVERIFY(m_find->SearchMap);
    QVERIFY(!m_find->SearchGrid);
    child<QPushButton>(m_find, "btnFind")->click();
    QCOMPARE(m_dialogs->beeps, 1); // empty text
    child<QLineEdit>(m_find, "edtFind")->setText(QStringLiteral("ca"));
    // Two clicks step from Canopus to Castor.
    child<QPushButton>(m_find, "btnFind")->click();
    child<QPushButton>(m_find, "btnFind")->click();
    QCOMPARE(m_map->SelectedPlanet(), 9);
    QCOMPARE(m_map->search().LastSearch, QStringLiteral("ca"));

    // "&Find..." again starts over.
    action("mmSFind")->trigger();
    // Triggering "&Find..." resets LastSearch to "-1" and SearchCount to 0 and empties the edit
    // field, so the next click starts from the first match.
    QCOMPARE(m_map->search().LastSearch, QStringLiteral("-1"));
    QCOMPARE(m_map->search().SearchCount, 0);
    QVERIFY(child<QLineEdit>(m_find, "edtFind")->text().isEmpty());
}

void TdfmMapTest::saveAs()
{
    const QString previous = m_dir->filePath(QStringLiteral("old.bmp"));
    const QString path = m_dir->filePath(QStringLiteral("map.bmp"));
    // A stored last path is offered as the dialog's selected file.
    m_store->WriteText(QStringLiteral("LastMapSave"), previous);
    m_map->show();
    // Canopus is selected, so the saved picture includes its ring, and the comparison at the end
    // covers it.
    m_map->FindNextOnMap(QStringLiteral("canopus"));
    // FakeDialogs answers the next file dialog with this path.
    m_dialogs->files.enqueue(path);
    action("Saveas1")->trigger();

    const FileDialogOptions &shown = m_dialogs->lastOptions;
    QCOMPARE(shown.title, QStringLiteral("Korvane - Save map"));
    // Whoever saved a bitmap last is offered bitmaps first.
    QCOMPARE(shown.filters, (QStringList{QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("PNG images (*.png)")}));
    // The stored path ends in .bmp, so bitmaps come first and .bmp is the default suffix.
    QCOMPARE(shown.defaultSuffix, QStringLiteral("bmp"));
    QCOMPARE(shown.selectedFile, previous);
    // The chosen path replaces the stored one.
    QCOMPARE(m_store->ReadText(QStringLiteral("LastMapSave")), path);
    QVERIFY(m_dialogs->errors.isEmpty());
    const QImage saved(path, "BMP");
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), m_map->canvas().image());
}

void TdfmMapTest::saveAsCancelled()
{
    m_map->show();
    // No file is queued, so the dialog returns nothing and the save is cancelled: nothing is
    // stored and no error is shown.
    action("Saveas1")->trigger();
    QCOMPARE(m_dialogs->lastOptions.title, QStringLiteral("Korvane - Save map"));
    // Nothing is stored yet, so no file is preselected.
    QVERIFY(m_dialogs->lastOptions.selectedFile.isEmpty());
    QVERIFY(m_store->ReadText(QStringLiteral("LastMapSave")).isEmpty());
    QVERIFY(m_dialogs->errors.isEmpty());
}

void TdfmMapTest::saveAsUnwritable()
{
    const QString path = m_dir->filePath(QStringLiteral("no such folder/map.bmp"));
    m_map->show();
    m_dialogs->files.enqueue(path);
    action("Saveas1")->trigger();
    QCOMPARE(m_dialogs->errors.size(), 1);
    // The error text is "Cannot save the map as <path>:", then "\n\r", then a non-empty reason,
    // which the length check below requires.
    QVERIFY2(m_dialogs->errors.first().startsWith(QStringLiteral("Cannot save the map as ") + path + ":\n\r"),
             qPrintable(m_dialogs->errors.first()));
    QVERIFY(m_dialogs->errors.first().size() > (QStringLiteral("Cannot save the map as ") + path + ":\n\r").size());
    // The path is stored even though the save failed.
    QCOMPARE(m_store->ReadText(QStringLiteral("LastMapSave")), path);
}

void TdfmMapTest::showMapShowsThenFocusesPanel()
{
    QVERIFY(!m_map->isVisible());
    // ShowMap shows a hidden window; called on a visible one, it moves focus to the planet panel.
    m_map->ShowMap();
    QVERIFY(m_map->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(m_map.get()));
    // Focus is moved elsewhere first, so the second ShowMap has to move it; QTRY_VERIFY retries
    // until the panel has it.
    scaleBox()->setFocus();
    m_map->ShowMap();
    QTRY_VERIFY(panel()->hasFocus());
}

void TdfmMapTest::showGridRunsHandler()
{
    m_map->show();
    action("ShowGrid")->trigger(); // no handler: nothing happens
    int calls = 0;
    // Once a handler is set, each trigger of ShowGrid calls it once.
    m_map->setShowGridHandler([&calls] { ++calls; });
    action("ShowGrid")->trigger();
    QCOMPARE(calls, 1);
}

void TdfmMapTest::savesPngForANewFile()
{
    // No LastMapSave is stored, so PNG is offered first and is the default suffix; the name also
    // contains a space.
    const QString path = m_dir->filePath(QStringLiteral("turn 12.png"));
    m_map->show();
    m_dialogs->files.enqueue(path);
    action("Saveas1")->trigger();
    const FileDialogOptions &shown = m_dialogs->lastOptions;
    QCOMPARE(shown.filters, (QStringList{QStringLiteral("PNG images (*.png)"), QStringLiteral("Bitmaps (*.bmp)")}));
    QCOMPARE(shown.defaultSuffix, QStringLiteral("png"));
    QVERIFY(shown.suffixFollowsFilter);
    QVERIFY(m_dialogs->errors.isEmpty());
    const QImage saved(path, "PNG");
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), m_map->canvas().image());
    QCOMPARE(m_store->ReadText(QStringLiteral("LastMapSave")), path);
}

void TdfmMapTest::fileTypeFollowsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("magic");
    // The file format follows the extension, with case ignored. .dib also writes a bitmap, and any
    // other extension writes a PNG. Only the file's first bytes are checked.
    QTest::newRow("png") << "map.png" << QByteArray("\x89PNG");
    QTest::newRow("bmp in capitals") << "map.BMP" << QByteArray("BM");
    QTest::newRow("dib") << "map.dib" << QByteArray("BM");
    QTest::newRow("other names get a png") << "map.picture" << QByteArray("\x89PNG");
}

void TdfmMapTest::fileTypeFollowsTheName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, magic);
    const QString path = m_dir->filePath(name);
    m_map->show();
    m_dialogs->files.enqueue(path);
    action("Saveas1")->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(magic.size()), magic);
}

void TdfmMapTest::wheelZoomKeepsThePointUnderThePointer_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("box");
    // Scale 4.0 is 100 %: one notch up gives 5.0 (125 %), three give 8.0 (200 %) and one down
    // gives 3.0 (75 %).
    QTest::newRow("in one step") << 120 << 5.0 << "125%";
    QTest::newRow("in three steps") << 360 << 8.0 << "200%";
    QTest::newRow("out to 75%") << -120 << 3.0 << "75%";
}

void TdfmMapTest::wheelZoomKeepsThePointUnderThePointer()
{
    QFETCH(int, angle);
    // In a 400 x 360 window the 832-pixel map at 100 % is larger than the viewport, which the
    // positive scroll values below confirm.
    m_map->resize(400, 360);
    m_map->show();
    action("mmOScale100")->trigger();
    action("mmSFind")->trigger();
    m_map->FindNextOnMap(QStringLiteral("gienah")); // in the middle of the universe and of the box
    QWidget *viewport = scrollBox()->viewport();
    // Gienah's position in viewport coordinates: its image pixel plus the image widget's position
    // inside the viewport.
    const QPoint under = pixelOf(7) + image()->pos();
    QVERIFY(scrollBox()->horizontalScrollBar()->value() > 0);
    QVERIFY(scrollBox()->verticalScrollBar()->value() > 0);

    // The wheel event goes to the viewport with Ctrl held, which zooms instead of scrolling.
    wheel(viewport, under, angle, Qt::ControlModifier);
    QTEST(m_map->MapScale(), "scale");
    QTEST(scaleBox()->currentText(), "box");
    // Gienah is still under the pointer, on each axis where the map is
    // larger than the area; where it is smaller the map sits centred.
    const QPoint now = pixelOf(7) + image()->pos();
    // If the zoomed map is narrower than the viewport it must be centred; otherwise Gienah must
    // stay at the same viewport x. The same rule holds for y below.
    if (image()->width() < viewport->width())
        QCOMPARE(image()->x(), (viewport->width() - image()->width()) / 2);
    else
        QCOMPARE(now.x(), under.x());
    if (image()->height() < viewport->height())
        QCOMPARE(image()->y(), (viewport->height() - image()->height()) / 2);
    else
        QCOMPARE(now.y(), under.y());
}

void TdfmMapTest::wheelZoomSteps()
{
    m_map->show();
    QWidget *viewport = scrollBox()->viewport();
    const QPoint at(20, 20);
    const int items = scaleBox()->count();
    // Half steps of a fine wheel add up to one.
    wheel(viewport, at, 60, Qt::ControlModifier);
    QCOMPARE(m_map->MapScale(), 2.0);
    // The first half notch leaves 2.0 unchanged; the second completes one step, to 67 / 25 = 2.68,
    // shown as 67%.
    wheel(viewport, at, 60, Qt::ControlModifier);
    QCOMPARE(m_map->MapScale(), 67 / 25.0);
    // A scale between the items: none is checked, the box shows it as an item after them.
    QCOMPARE(scaleBox()->currentText(), QStringLiteral("67%"));
    // 67% has no menu item, so one extra item is appended to the box and no scale action is
    // checked.
    QCOMPARE(scaleBox()->count(), items + 1);
    for (const char *name : {"mmOScale100", "mmOScale75", "mmOScale50", "mmOScale25", "mmOScaleFit"})
        QVERIFY2(!action(name)->isChecked(), name);
    // Reaching an item again checks it, and the extra item goes.
    wheel(viewport, at, -120, Qt::ControlModifier);
    // One notch down returns to 50 %: its action is checked again and the extra item removed.
    QCOMPARE(scaleBox()->currentIndex(), int(Scale50));
    QCOMPARE(scaleBox()->count(), items);
    QVERIFY(action("mmOScale50")->isChecked());
    // Picking an item from the box leaves the zoomed scale.
    wheel(viewport, at, -120, Qt::ControlModifier);
    // Zooming on to 33 % adds the extra item again; choosing 100 % from the menu then removes it.
    QCOMPARE(scaleBox()->currentText(), QStringLiteral("33%"));
    action("mmOScale100")->trigger();
    QCOMPARE(m_map->MapScale(), 4.0);
    QCOMPARE(scaleBox()->count(), items);
    QCOMPARE(scaleBox()->currentText(), QStringLiteral("100%"));
    // Past 400 % nothing changes.
    wheel(viewport, at, 120 * 20, Qt::ControlModifier);
    // Twenty notches up stop at 16.0, which is 400 %, and nothing beeps.
    QCOMPARE(m_map->MapScale(), 16.0);
    QCOMPARE(scaleBox()->currentText(), QStringLiteral("400%"));
    QCOMPARE(m_dialogs->beeps, 0);
}

void TdfmMapTest::wheelWithoutCtrlScrolls()
{
    m_map->show();
    action("mmOScale100")->trigger();
    // At 100 % the map can scroll, and the view starts at the top.
    QScrollBar *vertical = scrollBox()->verticalScrollBar();
    QCOMPARE(vertical->value(), 0);
    // Without Ctrl, a notch down scrolls the view down and leaves the scale at 4.0.
    wheel(scrollBox()->viewport(), QPoint(20, 20), -120, Qt::NoModifier);
    QCOMPARE(m_map->MapScale(), 4.0);
    QVERIFY(vertical->value() > 0);
}

void TdfmMapTest::middleButtonPans()
{
    // Auto-select is stored as off, so only a press could select, and the pan must not.
    m_store->WriteText(QStringLiteral("AutoSelectPlanets"), QStringLiteral("0"));
    m_map->show();
    action("mmOScale100")->trigger();
    const QPoint start = pixelOf(1);
    // Dragging the map 50 left and 30 up with the middle button scrolls by the same amounts, as
    // the content follows the pointer.
    drag(image(), start, start - QPoint(50, 30), Qt::MiddleButton);
    QCOMPARE(scrollBox()->horizontalScrollBar()->value(), 50);
    QCOMPARE(scrollBox()->verticalScrollBar()->value(), 30);
    QCOMPARE(m_map->SelectedPlanet(), -1); // a pan selects nothing
}

void TdfmMapTest::spaceAndLeftButtonPan()
{
    m_store->WriteText(QStringLiteral("AutoSelectPlanets"), QStringLiteral("0"));
    m_map->show();
    action("mmOScale100")->trigger();
    const QPoint start = pixelOf(1);
    // Holding Space across the left-button drag turns it into a pan.
    QTest::keyPress(image(), Qt::Key_Space);
    drag(image(), start, start - QPoint(40, 20), Qt::LeftButton);
    QTest::keyRelease(image(), Qt::Key_Space);
    QCOMPARE(scrollBox()->horizontalScrollBar()->value(), 40);
    QCOMPARE(scrollBox()->verticalScrollBar()->value(), 20);
    QCOMPARE(m_map->SelectedPlanet(), -1);
    // Without Space the left button selects, as before.
    moveTo(image(), pixelOf(1));
    // The move comes first because a press selects at the last pointer move.
    press(image(), pixelOf(1), Qt::LeftButton);
    QCOMPARE(m_map->SelectedPlanet(), 1);
}

void TdfmMapTest::toolTipNamesThePlanet()
{
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    // Sends a tooltip help event at a pixel of the image and returns the tip's text, or an empty
    // string if no tip is visible.
    auto tipAt = [this](const QPoint &pos) {
        QHelpEvent help(QEvent::ToolTip, pos, image()->mapToGlobal(pos));
        QApplication::sendEvent(image(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // One pixel off Canopus still names it; with the population display type, the tip ends with
    // the population line.
    QCOMPARE(tipAt(pixelOf(3) + QPoint(1, 1)), QStringLiteral("Canopus\nOwner: Elves\nPopulation: 250000"));
    displayBox()->setCurrentIndex(dtPlanetValue);
    // Switching to planet value changes the tip's last line.
    m_map->cbDisplayChange(dtPlanetValue);
    QCOMPARE(tipAt(pixelOf(5)), QStringLiteral("Eltanin\nOwner: <Unoccupied>\nPlanet Value: 50%"));
    // Gienah is unexplored: the owner is "<Unknown>" and the tip has no value line.
    QCOMPARE(tipAt(pixelOf(7)), QStringLiteral("Gienah\nOwner: <Unknown>"));
    // Away from any planet the tip is hidden; QTRY_VERIFY retries while it closes.
    QTRY_VERIFY(tipAt(QPoint(2, 2)).isEmpty());
}

// Generates main() for the test class. The test defined after it is still a declared slot and runs
// with the others.
QTEST_MAIN(TdfmMapTest)
void TdfmMapTest::pointerMoveRepaintsOnlyWhatChanged()
{
    m_store->WriteText(QStringLiteral("AutoSelectPlanets"), QStringLiteral("1"));
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    moveTo(image(), pixelOf(4));
    QApplication::processEvents();
    // At 50 % Deneb is at (350, 266) and Castor at (20, 26), 330 + 240 = 570 apart, so the
    // midpoint lies well clear of both squares.
    const QPoint between = (pixelOf(4) + pixelOf(9)) / 2;
    QVERIFY((pixelOf(4) - pixelOf(9)).manhattanLength() > 100);

    // The panel child at (8, 8) is a caption label, not the name field; it stands for the static
    // text that must not repaint.
    QWidget *nameCaption = panel()->childAt(8, 8);
    QVERIFY(nameCaption && nameCaption != label("lblName"));
    // The logs are attached only after the first selection has settled, so they record just the
    // move to Castor.
    PaintLog panelPaints(panel()), map(image()), name(label("lblName")), caption(nameCaption);
    moveTo(image(), pixelOf(9));
    // processEvents delivers the queued paint events before the logs are read.
    QApplication::processEvents();
    QCOMPARE(m_map->SelectedPlanet(), 9);
    QCOMPARE(label("lblName")->text(), QStringLiteral("Castor"));
    // The changed fields paint themselves; the panel and its captions behind
    // and around them are left alone.
    QCOMPARE(name.regions.size(), 1);
    // Only the changed fields get paint events.
    QVERIFY(panelPaints.regions.isEmpty());
    QVERIFY(caption.regions.isEmpty());
    // On the map, the two planets' squares, not the stretch between them.
    QCOMPARE(map.regions.size(), 1);
    // The single map region covers both planets' squares but not the midpoint between them.
    QVERIFY(map.regions[0].contains(pixelOf(4)));
    QVERIFY(map.regions[0].contains(pixelOf(9)));
    QVERIFY(!map.regions[0].contains(between));
    // The screen shows the picture there.
    const QRect around = QRect(pixelOf(4) - QPoint(8, 8), QSize(17, 17)) & m_map->canvas().image().rect();
    QCOMPARE(image()->grab(around).toImage().convertToFormat(QImage::Format_RGB32),
             m_map->canvas().image().copy(around));
}

#include "TdfmMapTest.moc"
