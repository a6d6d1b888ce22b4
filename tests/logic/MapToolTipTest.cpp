#include "ResultRows.h"
#include "MapFixtures.h"
#include "MapToolTip.h"

#include <QTest>

using namespace korvane;
using namespace korvane::testing;

class MapToolTipTest : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void slotOutOfRange();
};

void MapToolTipTest::text_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("displayType");
    QTest::addColumn<QString>("tip");

    // The figure line names the display type and gives the planet's value for it.
    QTest::newRow("population") << 1 << int(dtPopulation) << "Arcturus\nOwner: Elves\nPopulation: 250000";
    // 19 is the sum of Arcturus's three distances set in text(): 12 + 0 + 7.
    QTest::newRow("all") << 1 << int(dtAll) << "Arcturus\nOwner: Elves\nAll: 19";
    // 9 is ten less than the 19 above, matching the terraform amount of 10 given to the Elves in
    // text().
    QTest::newRow("all after terraforming") << 1 << int(dtAllAfterTerraforming)
                                            << "Arcturus\nOwner: Elves\nAll after Terraforming: 9";
    QTest::newRow("planet value") << 1 << int(dtPlanetValue) << "Arcturus\nOwner: Elves\nPlanet Value: 45%";
    QTest::newRow("value after terraforming")
        << 1 << int(dtPlanetValueAfterTerraforming) << "Arcturus\nOwner: Elves\nPlanet Value after Terraforming: 60%";
    QTest::newRow("unknown distance") << 2 << int(dtAll) << "<b>Bell</b> & co\nOwner: <Unoccupied>\nAll: ???";
    QTest::newRow("no second value") << 2 << int(dtPlanetValueAfterTerraforming)
                                     << "<b>Bell</b> & co\nOwner: <Unoccupied>\nPlanet Value after Terraforming: ???";
    // Canopus is placed with no owner, so the tip stops after the "<Unknown>" owner line.
    QTest::newRow("unexplored: no value") << 3 << int(dtPopulation) << "Canopus\nOwner: <Unknown>";
}

void MapToolTipTest::text()
{
    Workspace ws;
    // Gravity terraform of 10 is what lowers the "after Terraforming" sum of Arcturus.
    addPlayer(ws, 1, QStringLiteral("Elves"), 0x00A0FF).Grav.Terraform = 10;
    TPlanet &arcturus = placePlanet(ws, 1, QStringLiteral("Arcturus"), 1100, 1100, QStringLiteral("Elves"));
    arcturus.Population = 250000;
    arcturus.SValue = QStringLiteral("45%");
    arcturus.SValue2 = QStringLiteral("60%");
    setDistances(arcturus, 12, 0, 7);
    TPlanet &bell = placePlanet(ws, 2, QStringLiteral("<b>Bell</b> & co"), 1200, 1100, UnoccupiedName);
    setDistances(bell, 3, Unknown, 0);
    placePlanet(ws, 3, QStringLiteral("Canopus"), 1300, 1100);

    QFETCH(int, slot);
    MapOptions options;
    QFETCH(int, displayType);
    options.DisplayType = displayType;
    // The result is rebuilt from the tables after the planets are set, so the tip reflects the
    // values above.
    QTEST(PlanetToolTip(ws, *testing::ResultFromTables(ws, true), slot, options), "tip");
}

void MapToolTipTest::slotOutOfRange()
{
    Workspace ws;
    // Both -1 and one past MaxPlanets are outside the planet slots and must give an empty tip,
    // even on an empty workspace.
    QVERIFY(PlanetToolTip(ws, *testing::ResultFromTables(ws, true), -1, MapOptions()).isEmpty());
    QVERIFY(PlanetToolTip(ws, *testing::ResultFromTables(ws, true), MaxPlanets + 1, MapOptions()).isEmpty());
}

QTEST_APPLESS_MAIN(MapToolTipTest)
#include "MapToolTipTest.moc"
