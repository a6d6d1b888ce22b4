/*
 * Checks PlanetPanel, which turns a selected planet into the texts and colours of the panel,
 * together with PlanetValuePair and StarbaseHint. allLabels flattens the panel into "text|colour"
 * strings, and emptyFigures gives the placeholder panel. canopusOfTheElves fills every field of
 * one explored planet, and the tests then change one field at a time. The last test loads the demo
 * game, runs the sniff and checks that the panel, tool tips and map looks stay the same after
 * wipeSideTables. That shows they read only the SniffResult.
 */
#include "RecordingReporter.h"
#include "ResultRows.h"
#include "MapFixtures.h"
#include "MapToolTip.h"
#include "PlanetPanel.h"
#include "SettingsFile.h"

#include <QTest>

using namespace korvane;
using namespace korvane::testing;

namespace {

// Every value label of the panel, in the panel's order, as "text|colour".
QStringList allLabels(const PlanetPanelTexts &t)
{
    // Colours are printed in hex without padding, which is why the expected lists hold forms such
    // as "8000" or "ff".
    QStringList out;
    for (const PanelValue *v :
         {&t.lblName,   &t.lblOwner,  &t.lblSBase,  &t.lblPop,    &t.lblValue,  &t.lblAge,    &t.lblCapacity,
          &t.lblMines,  &t.lblFactories, &t.lblResources, &t.lblDefense, &t.lblQueue, &t.lblRoute, &t.lblSIron,
          &t.lblSBora,  &t.lblSGerm,  &t.lblMRIron, &t.lblMRBora, &t.lblMRGerm, &t.lblMCIron, &t.lblMCBora,
          &t.lblMCGerm, &t.lblGrav,   &t.lblTemp,   &t.lblRad,    &t.lblAll,    &t.lblGravO,  &t.lblTempO,
          &t.lblRadO,   &t.lblAllO})
        out << v->text + QLatin1Char('|') + QString::number(v->color, 16);
    // The list has thirty entries in the order above, and the indexes used by the tests depend on
    // that order.
    return out;
}

// Builds the placeholder panel shown when nothing can be displayed, one entry per label of
// allLabels, all in colour 0.
QStringList emptyFigures()
{
    QStringList out;
    const QString dashes = QStringLiteral("---|0");
    // 30 must match the number of labels that allLabels lists.
    for (int i = 0; i < 30; ++i)
        out << dashes;
    // Even when empty, the value pair, capacity and defense keep their percent signs.
    out[4] = QStringLiteral("---%/---%|0");  // lblValue
    out[6] = QStringLiteral("---%|0");       // lblCapacity
    out[10] = QStringLiteral("---%|0");      // lblDefense
    return out;
}

// An explored planet of the Elves with every field set.
TPlanet &canopusOfTheElves(Workspace &ws)
{
    addPlayer(ws, 2, QStringLiteral("Elves"), Colors::Silver);
    // The All/O label takes its colour from CellColors at this index, which is set further down.
    // missingColourEntry removes that entry.
    ws.colAllO = 17; // two compared races
    TPlanet &p = placePlanet(ws, 12, QStringLiteral("Canopus"), 1200, 1300, QStringLiteral("Elves"));
    p.Starbase = QStringLiteral("Citadel");
    p.Population = 1234567;
    p.SValue = QStringLiteral("45%");
    p.SValue2 = QStringLiteral("60%");
    p.Age = 3;
    p.Capacity = QStringLiteral("88");
    p.Mines = 120;
    p.Factories = 95;
    p.Resources = 410;
    p.Defense = QStringLiteral("37.5%");
    p.Queue = QStringLiteral("Auto Build");
    p.Routing = QStringLiteral("Castor");
    p.SurfIron = 1500;
    p.SurfBora = 20;
    p.SurfGerm = 0;
    p.MRIron = 31;
    p.MRBora = 7;
    p.MRGerm = 12;
    p.MCIron = 64;
    p.MCBora = 9;
    p.MCGerm = 101;
    // Gravity 0, temperature 12 and radiation 7 give the panel "+++", "12", "7" and an All sum of
    // 19.
    setDistances(p, 0, 12, 7);
    // The original distances 3, 12 and 0 give the All/O sum of 15, with the zero radiation shown
    // as "+++".
    p.GravDistOrig = 3;
    p.TempDistOrig = 12;
    p.RadDistOrig = 0;
    // The second colour of each pair is the one that reaches the label: the owner shows as
    // "Elves|123456".
    p.CellColors[colOwner] = {Colors::Black, TColor(0x123456)};
    p.CellColors[colGrav] = {Colors::White, Colors::Green};
    p.CellColors[colTemp] = {Colors::Black, Colors::Yellow};
    p.CellColors[colRad] = {Colors::White, Colors::Red};
    p.CellColors[colGravO] = {Colors::White, Colors::Green};
    p.CellColors[colTempO] = {Colors::White, Colors::Black};
    p.CellColors[colRadO] = {Colors::White, Colors::Green};
    p.CellColors[colAll] = {Colors::White, Colors::Red};
    // Index 17 is the colAllO value set above.
    p.CellColors[17] = {Colors::White, Colors::Black};
    return p;
}

} // namespace

class PlanetPanelTest : public QObject {
    Q_OBJECT

private slots:
    void mapReadsTheResultNotThePlanetTable();
    void noSelection();
    void unexploredPlanet();
    void exploredPlanet();
    void distanceTexts_data();
    void distanceTexts();
    void valuePair_data();
    void valuePair();
    void missingColourEntry();
    void starbaseHint_data();
    void starbaseHint();
    void noHintWithoutStarbaseOrSelection();
};

void PlanetPanelTest::noSelection()
{
    Workspace ws;
    // Slot -1 means nothing is selected, so every label is a placeholder.
    QCOMPARE(allLabels(PlanetPanel(ws, *testing::ResultFromTables(ws, true), -1)), emptyFigures());
}

void PlanetPanelTest::unexploredPlanet()
{
    Workspace ws;
    TPlanet &p = placePlanet(ws, 4, QStringLiteral("Dim Star"), 1100, 1100);
    p.Population = 5000; // stale data of an unexplored slot is not shown
    QStringList expected = emptyFigures();
    // Only the name and an "<Unknown>" owner are shown. The population set above stays hidden.
    expected[0] = QStringLiteral("Dim Star|0");
    expected[1] = QStringLiteral("<Unknown>|0");
    QCOMPARE(allLabels(PlanetPanel(ws, *testing::ResultFromTables(ws, true), 4)), expected);
}

void PlanetPanelTest::exploredPlanet()
{
    Workspace ws;
    canopusOfTheElves(ws);
    // Capacity "88" gains a percent sign, the value pair joins SValue and SValue2, and zero
    // distances show as "+++".
    const QStringList expected = {
        "Canopus|0",   "Elves|123456", "Citadel|0", "1234567|0", "45%/60%|0", "3|0",    "88%|0",
        "120|0",       "95|0",         "410|0",     "37.5%|0",   "Auto Build|0", "Castor|0", "1500|0",
        "20|0",        "0|0",          "31|0",      "7|0",       "12|0",      "64|0",   "9|0",
        "101|0",       "+++|8000",     "12|ffff",   "7|ff",      "19|ff",     "3|8000", "12|0",
        "+++|8000",    "15|0",
    };
    QCOMPARE(allLabels(PlanetPanel(ws, *testing::ResultFromTables(ws, true), 12)), expected);
}

void PlanetPanelTest::distanceTexts_data()
{
    QTest::addColumn<qint64>("rad");
    QTest::addColumn<qint64>("radOrig");
    QTest::addColumn<QString>("radText");
    QTest::addColumn<QString>("all");
    QTest::addColumn<QString>("allO");

    QTest::newRow("all known") << qint64(7) << qint64(0) << "7" << "19" << "15";
    // Radiation 0 shows as "+++", while the sum counts it as zero: 0 + 12 + 0 = 12.
    QTest::newRow("zero sum shows 0") << qint64(0) << qint64(0) << "+++" << "12" << "15";
    // An unknown current distance makes both sums unknown, even though the original distances are
    // all known.
    QTest::newRow("unknown now: both sums unknown") << qint64(Unknown) << qint64(0) << "???" << "???" << "???";
    // An unknown original distance only affects All/O.
    QTest::newRow("unknown original: All/O unknown") << qint64(7) << qint64(Unknown) << "7" << "19" << "???";
}

void PlanetPanelTest::distanceTexts()
{
    QFETCH(qint64, rad);
    QFETCH(qint64, radOrig);
    Workspace ws;
    TPlanet &p = canopusOfTheElves(ws);
    p.RadDist = rad;
    p.RadDistOrig = radOrig;
    const PlanetPanelTexts t = PlanetPanel(ws, *testing::ResultFromTables(ws, true), 12);
    QTEST(t.lblRad.text, "radText");
    QTEST(t.lblAll.text, "all");
    QTEST(t.lblAllO.text, "allO");
}

void PlanetPanelTest::valuePair_data()
{
    QTest::addColumn<QString>("sValue");
    QTest::addColumn<QString>("sValue2");
    QTest::addColumn<QString>("text");

    QTest::newRow("both values") << "45%" << "60%" << "45%/60%";
    QTest::newRow("no second value") << "45%" << "" << "45%/???%";
    QTest::newRow("unknown value") << "???" << "" << "???" "/???%";
    // A second value without a sign gets "%" appended, and one that already has it is left as it
    // is.
    QTest::newRow("second value without sign") << "-12%" << "25" << "-12%/25%";
}

void PlanetPanelTest::valuePair()
{
    QFETCH(QString, sValue);
    QFETCH(QString, sValue2);
    TPlanet p;
    p.SValue = sValue;
    p.SValue2 = sValue2;
    QTEST(PlanetValuePair(p), "text");
}

void PlanetPanelTest::missingColourEntry()
{
    Workspace ws;
    TPlanet &p = canopusOfTheElves(ws);
    // Shrinking to 16 entries drops index 17. The test expects All/O to fall back to White while
    // All keeps its Red from colAll.
    p.CellColors.resize(16);
    const PlanetPanelTexts t = PlanetPanel(ws, *testing::ResultFromTables(ws, true), 12);
    QCOMPARE(t.lblAllO.color, Colors::White);
    QCOMPARE(t.lblAll.color, Colors::Red);
}

void PlanetPanelTest::starbaseHint_data()
{
    QTest::addColumn<int>("gateRange");
    QTest::addColumn<int>("gateMass");
    QTest::addColumn<int>("driverWarp");
    QTest::addColumn<QString>("driverTarget");
    QTest::addColumn<int>("damage");
    QTest::addColumn<QString>("hint");

    // A gate range or mass of -1 shows as "+++", a driver warp of 0 as "No Massdriver" and a
    // damage of 0 as "Undamaged". The lines are joined by "\n\r".
    QTest::newRow("unlimited gate of mass 300")
        << -1 << 300 << 0 << "" << 0 << "Gate Range: +++\n\rGate Mass: 300\n\rNo Massdriver\n\rUndamaged";
    QTest::newRow("unlimited gate and mass") << -1 << -1 << 0 << "" << 0
                                             << "Gate Range: +++\n\rGate Mass: +++\n\rNo Massdriver\n\rUndamaged";
    // A gate range of 0 gives "No Stargate", and a non-empty driver target adds its own line.
    QTest::newRow("no gate, driver with target, damaged")
        << 0 << 0 << 9 << "Castor" << 40 << "No Stargate\n\rDriver Warp: 9\n\rDriver Target: Castor\n\rDamage at 40%";
    // With an empty driver target, the target line is left out.
    QTest::newRow("driver without target") << 300 << 500 << 7 << "" << 0
                                           << "Gate Range: 300\n\rGate Mass: 500\n\rDriver Warp: 7\n\rUndamaged";
}

void PlanetPanelTest::starbaseHint()
{
    QFETCH(int, gateRange);
    QFETCH(int, gateMass);
    QFETCH(int, driverWarp);
    QFETCH(QString, driverTarget);
    QFETCH(int, damage);
    Workspace ws;
    TPlanet &p = canopusOfTheElves(ws);
    p.GateRange = gateRange;
    p.GateMass = gateMass;
    p.DriverWarp = driverWarp;
    p.DriverTarget = driverTarget;
    p.Damage = damage;
    QTEST(StarbaseHint(ws, 12), "hint");
}

void PlanetPanelTest::noHintWithoutStarbaseOrSelection()
{
    Workspace ws;
    TPlanet &p = canopusOfTheElves(ws);
    // The starbase is given a gate, so the empty hints below come from the missing selection and
    // the missing starbase name.
    p.GateRange = -1;
    QVERIFY(StarbaseHint(ws, -1).isEmpty());
    p.Starbase.clear();
    QVERIFY(StarbaseHint(ws, 12).isEmpty());
}

// The panel, the tool tips and the discs of every planet of the example game
// stay the same when the colours, classes, distances and layout the sniff
// also leaves in the tables are spoilt: all of them read the result.
void PlanetPanelTest::mapReadsTheResultNotThePlanetTable()
{
    Workspace ws;
    testing::RecordingReporter quiet;
    SniffResult result;
    // The demo settings path is built by concatenating string literals onto KORVANE_SOURCE_DIR.
    QVERIFY(LoadSettings(ws, QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/demo.kvs"), quiet));
    QVERIFY(RunSniff(ws, quiet, result));
    MapGeometry geometry;
    // The geometry has to be scanned and sized before LookOf can place the discs.
    geometry.ScanExtent(ws);
    geometry.ComputeSize();
    // Collects every slot's panel, plus one tip and one disc description per display type, so the
    // two runs can be compared as whole lists.
    auto map = [&] {
        QStringList out;
        for (int slot = 1; slot <= MaxPlanets; ++slot) {
            out << allLabels(PlanetPanel(ws, result, slot));
            for (int type = 0; type < DisplayTypeCount; ++type) {
                MapOptions options;
                options.DisplayType = type;
                out << PlanetToolTip(ws, result, slot, options);
                const PlanetLook look = LookOf(geometry, ws, slot, result.rowOf(slot), options, 3);
                out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(look.A).arg(look.B).arg(look.fill).arg(look.pen)
                           .arg(look.homeworldMark).arg(look.starbaseMark).arg(look.ringOnly);
            }
        }
        return out;
    };
    const QStringList before = map();
    // Spoils the values the sniff also leaves in the side tables. The result object itself is not
    // touched.
    wipeSideTables(ws);
    QCOMPARE(map(), before);
}

QTEST_APPLESS_MAIN(PlanetPanelTest)
#include "PlanetPanelTest.moc"
