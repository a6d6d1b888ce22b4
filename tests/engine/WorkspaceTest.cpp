/*
 * Checks the Workspace engine object without a GUI. It covers the defaults ResetWorkspace
 * restores, player lookup by name with and without case folding, and the planet-name index and its
 * reserve. It also covers parsing of the sniff-file list, path resolution against BaseDir and the
 * slot bounds of currentRace. Every slot builds its own Workspace, sets its public fields directly
 * and then compares results, so no state passes between tests.
 */
#include "Workspace.h"

#include <QDir>
#include <QTest>

using namespace korvane;

// Each method ending in _data feeds the slot of the same name, which QTest runs once per row.
class WorkspaceTest : public QObject {
    Q_OBJECT

private slots:
    void resetWorkspace();
    void findPlayerTakesTheLastMatchIgnoringCase();
    void isKnownOwnerIsCaseSensitiveAndSkipsSlotZero();
    void findPlanetIgnoresCaseAndTakesTheFirst();
    void planetIndexHoweverReserved_data();
    void planetIndexHoweverReserved();
    void setSniffFilesParsesTheList();
    void resolvePathAgainstTheWorkspaceFolder();
    void universePathDropsListQuotes();
    void currentRaceOnlyForSlotsOneToSixteen_data();
    void currentRaceOnlyForSlotsOneToSixteen();
};

void WorkspaceTest::resetWorkspace()
{
    Workspace ws;
    // Fills every kind of state ResetWorkspace touches, plus fields it leaves alone, so the test
    // checks both what the reset changes and what it keeps.
    ws.setSniffFiles(QStringLiteral("a.p1"));
    ws.MapFile = QStringLiteral("x.map");
    ws.curPlayer = 4;
    ws.Players[0].Name = QStringLiteral("Nobody");
    ws.Players[0].Grav.Left = 33;
    // p and planet are references into the workspace's arrays, so after the reset they show the
    // reset values in place.
    TPlayer &p = ws.Players[4];
    p.Name = QStringLiteral("Elves");
    p.BColor = 255;
    p.ClaimAdjuster = p.TT = p.Show = true;
    p.HabUnknown = false;
    p.HWName = QStringLiteral("Alpha");
    p.HWId = 7;
    // Every field of the range is set to a non-default value; after the reset Left, Width and
    // Terraform read 0 while Immune stays true.
    p.Temp = THabRange{10, 20, 1.0, 2.0, true, 5};
    TPlanet &planet = ws.Planets[9];
    planet.Name = QStringLiteral("Alpha");
    planet.Owner = QStringLiteral("Elves");
    planet.HasReport = true;
    planet.X = 5;
    planet.Age = 3;

    ws.ResetWorkspace();

    QVERIFY(ws.SniffFiles.isEmpty());
    QVERIFY(ws.ReportFiles.isEmpty());
    QVERIFY(ws.MapFile.isEmpty());
    // -1 is the curPlayer value the "none" row of the last test shows giving no current race.
    QCOMPARE(ws.curPlayer, -1);
    const TPlayer &zero = ws.Players[0];
    QCOMPARE(zero.Name, QStringLiteral("<Unoccupied>"));
    QCOMPARE(zero.Relation, 3);
    QCOMPARE(zero.BColor, Colors::White);
    QCOMPARE(zero.FColor, Colors::Black);
    QVERIFY(zero.HabUnknown);
    QCOMPARE(zero.Grav.Left, 33); // slot 0's ranges are left as they are
    // Every slot from 1 to MaxPlayers is renamed "-1", not just slot 4, which was filled.
    for (int n = 1; n <= MaxPlayers; ++n)
        QCOMPARE(ws.Players[n].Name, QStringLiteral("-1"));
    QCOMPARE(p.BColor, Colors::White);
    QCOMPARE(p.Relation, 2);
    QVERIFY(!p.ClaimAdjuster && !p.TT && !p.Show);
    QVERIFY(p.HabUnknown);
    QVERIFY(p.HWName.isEmpty());
    QCOMPARE(p.HWId, -1);
    QCOMPARE(p.Temp.Left, 0);
    QCOMPARE(p.Temp.Width, 0);
    QCOMPARE(p.Temp.Terraform, 0);
    QVERIFY(p.Temp.Immune); // left as it is
    QCOMPARE(planet.Name, QStringLiteral("-1"));
    QVERIFY(planet.Owner.isEmpty());
    QVERIFY(!planet.HasReport);
    QCOMPARE(planet.X, 0);
    QCOMPARE(planet.Age, 3); // other planet fields are left as they are
    // The array holds MaxPlanets + 1 entries, so index MaxPlanets is valid.
    QCOMPARE(int(ws.Planets.size()), MaxPlanets + 1);
}

void WorkspaceTest::findPlayerTakesTheLastMatchIgnoringCase()
{
    Workspace ws;
    ws.Players[2].Name = QStringLiteral("Elves");
    ws.Players[9].Name = QStringLiteral("ELVES");
    ws.Players[5].Name = QStringLiteral("Orcs");

    // Slots 2 and 9 both match "elves" when case is ignored; the later slot, 9, wins.
    QCOMPARE(ws.FindPlayer(QStringLiteral("elves")), 9);
    QCOMPARE(ws.FindPlayer(QStringLiteral("Orcs")), 5);
    // Slot 0 keeps its default name after construction and is searched too.
    QCOMPARE(ws.FindPlayer(QStringLiteral("<UNOCCUPIED>")), 0);
    // A name with no match gives -1.
    QCOMPARE(ws.FindPlayer(QStringLiteral("Dwarves")), -1);

    // Names alike but for their last letter, or for its case; a last
    // letter outside ASCII that folds to an ASCII one; the very string.
    ws.Players[3].Name = QStringLiteral("Race 1");
    ws.Players[4].Name = QStringLiteral("Race A");
    ws.Players[6].Name = QStringLiteral("Dar\u212A"); // Kelvin sign, folds to k
    ws.Players[7].Name = QStringLiteral("Mo@");
    QCOMPARE(ws.FindPlayer(QStringLiteral("race a")), 4);
    QCOMPARE(ws.FindPlayer(QStringLiteral("Race 1")), 3);
    // '!' differs from 'A' only in the 0x20 bit that separates ASCII letter cases, so a fold that
    // only cleared that bit would match here; FindPlayer must not.
    QCOMPARE(ws.FindPlayer(QStringLiteral("Race !")), -1);
    // The expected slot follows QString's own case-insensitive compare, so FindPlayer must agree
    // with it on the Kelvin sign, whichever way that compare goes.
    QCOMPARE(ws.FindPlayer(QStringLiteral("dark")), ws.Players[6].Name.compare(QStringLiteral("dark"), Qt::CaseInsensitive) == 0 ? 6 : -1);
    // '`' and '@' also differ only in the 0x20 bit, but neither is a letter, so they must not
    // match.
    QCOMPARE(ws.FindPlayer(QStringLiteral("Mo`")), -1);
    QCOMPARE(ws.FindPlayer(QStringLiteral("MO@")), 7);
    // Looking up a slot's own name returns that slot.
    QCOMPARE(ws.FindPlayer(ws.Players[5].Name), 5);
}

void WorkspaceTest::isKnownOwnerIsCaseSensitiveAndSkipsSlotZero()
{
    Workspace ws;
    ws.Players[3].Name = QStringLiteral("Elves");
    ws.Players[16].Name = QStringLiteral("Orcs");

    QVERIFY(ws.IsKnownOwner(QStringLiteral("Elves")));
    QVERIFY(ws.IsKnownOwner(QStringLiteral("Orcs")));
    // Unlike FindPlayer, only the exact spelling counts: a name in another case or with a trailing
    // space is unknown.
    QVERIFY(!ws.IsKnownOwner(QStringLiteral("elves")));
    QVERIFY(!ws.IsKnownOwner(QStringLiteral("Elves ")));
    // Slot 0's default name is not an owner, because slot 0 is skipped.
    QVERIFY(!ws.IsKnownOwner(QStringLiteral("<Unoccupied>")));
}

void WorkspaceTest::findPlanetIgnoresCaseAndTakesTheFirst()
{
    Workspace ws;
    // Each entry is added both as a QString and as a byte string, together with its planet number.
    ws.addToPlanetIndex(QStringLiteral("Alpha Centauri"), "Alpha Centauri", 1);
    ws.addToPlanetIndex(QStringLiteral("\u00C9os"), "\xC9os", 2);

    QCOMPARE(ws.FindPlanet(QStringLiteral("ALPHA CENTAURI")), 1);
    QCOMPARE(ws.FindPlanet(QStringLiteral("\u00E9OS")), 2);
    // The byte lookup also folds the case of the non-ASCII first letter.
    QCOMPARE(ws.FindPlanetCp1252("\xE9os"), 2);
    QCOMPARE(ws.FindPlanet(QStringLiteral("Alpha")), -1);
    // An empty name finds nothing.
    QCOMPARE(ws.FindPlanet(QString()), -1);

    // A later planet of the same name (in any letter case) is never found.
    ws.addToPlanetIndex(QStringLiteral("ALPHA centauri"), "ALPHA centauri", 3);
    QCOMPARE(ws.FindPlanet(QStringLiteral("Alpha Centauri")), 1);

    // After clearPlanetIndex the name added first is no longer found.
    ws.clearPlanetIndex();
    QCOMPARE(ws.FindPlanet(QStringLiteral("Alpha Centauri")), -1);
}

void WorkspaceTest::planetIndexHoweverReserved_data()
{
    // Each row adds 2000 entries, two for each of 1000 names. The reserve varies in size or is
    // made after some names are in, and lookup must give the same answers in every case.
    QTest::addColumn<int>("reserved");
    QTest::addColumn<int>("reserveAfter"); // names added before the reserve
    QTest::newRow("nothing reserved") << 0 << 0;
    QTest::newRow("fewer names reserved") << 100 << 0;
    QTest::newRow("every name reserved") << 1000 << 0;
    QTest::newRow("more names reserved") << 5000 << 0;
    QTest::newRow("reserved after some names") << 1000 << 300;
    QTest::newRow("long names beyond the reserved bytes") << 1000 << 0;
}

void WorkspaceTest::planetIndexHoweverReserved()
{
    QFETCH(int, reserved);
    QFETCH(int, reserveAfter);
    // Only the row whose tag starts with "long" uses the long names.
    const bool longNames = QByteArray(QTest::currentDataTag()).startsWith("long");
    // For example, nameOf(12) gives "Planet 12", or in the long-name row that name followed by
    // forty copies of one non-ASCII byte.
    auto nameOf = [&](int k) {
        QByteArray name = "Planet " + QByteArray::number(k);
        return longNames ? name + QByteArray(40, '\xE9') : name;
    };
    Workspace ws;
    ws.clearPlanetIndex();
    for (int k = 1; k <= 1000; ++k) {
        // With reserveAfter 300, the reserve is made just before name 301, once 600 entries are
        // in.
        if (k - 1 == reserveAfter)
            ws.reservePlanetIndex(size_t(reserved));
        const QByteArray name = nameOf(k);
        ws.addToPlanetIndex(QString::fromLatin1(name), name, k);
        // The upper-case twin matches the earlier name when case is ignored, so it is shadowed and
        // k + 1000 never comes back.
        ws.addToPlanetIndex(QString::fromLatin1(name.toUpper()), name.toUpper(), k + 1000); // never found
    }
    for (int k = 1; k <= 1000; ++k) {
        QCOMPARE(ws.FindPlanetCp1252(nameOf(k)), k);
        // The lower-case form also matches both entries, and the first one added still wins.
        QCOMPARE(ws.FindPlanetCp1252(nameOf(k).toLower()), k);
        // planetNames() must report the same number k for the same name.
        QVERIFY(ws.planetNames().foundAt(nameOf(k), k));
    }
    // A name beyond the 1000 added finds nothing.
    QCOMPARE(ws.FindPlanetCp1252("Planet 1001"), -1);
}

void WorkspaceTest::setSniffFilesParsesTheList()
{
    Workspace ws;
    // The list is comma-separated, and a quoted entry may hold a space. SniffFiles keeps the raw
    // text, while ReportFiles holds the parsed names without quotes.
    ws.setSniffFiles(QStringLiteral("a.p1,\"my turn.p2\""));
    QCOMPARE(ws.SniffFiles, QStringLiteral("a.p1,\"my turn.p2\""));
    QCOMPARE(ws.ReportFiles, (QStringList{"a.p1", "my turn.p2"}));
}

void WorkspaceTest::resolvePathAgainstTheWorkspaceFolder()
{
    Workspace ws;
    ws.BaseDir = QStringLiteral("/games/one");
    QCOMPARE(ws.resolvePath(QStringLiteral("turn.p1")), QStringLiteral("/games/one/turn.p1"));
    QCOMPARE(ws.resolvePath(QStringLiteral("sub/turn.p1")), QStringLiteral("/games/one/sub/turn.p1"));
    // An absolute path is returned unchanged.
    QCOMPARE(ws.resolvePath(QStringLiteral("/elsewhere/turn.p1")), QStringLiteral("/elsewhere/turn.p1"));

    ws.BaseDir.clear();
    // With no BaseDir, a relative path resolves against the process's current folder.
    QCOMPARE(ws.resolvePath(QStringLiteral("turn.p1")), QDir::current().filePath(QStringLiteral("turn.p1")));
}

void WorkspaceTest::universePathDropsListQuotes()
{
    Workspace ws;
    // A quoted MapFile has its quotes removed, and an unquoted one passes through as it is.
    ws.MapFile = QStringLiteral("\"/games/my game/u.map\"");
    QCOMPARE(ws.universePath(), QStringLiteral("/games/my game/u.map"));
    ws.MapFile = QStringLiteral("/games/my game/u.map");
    QCOMPARE(ws.universePath(), QStringLiteral("/games/my game/u.map"));
}

void WorkspaceTest::currentRaceOnlyForSlotsOneToSixteen_data()
{
    // Only slots 1 to 16 give a race; -1, 0, 17 and INT_MAX give null.
    QTest::addColumn<int>("curPlayer");
    QTest::addColumn<bool>("valid");

    QTest::newRow("none") << -1 << false;
    QTest::newRow("slot 0") << 0 << false;
    QTest::newRow("slot 1") << 1 << true;
    QTest::newRow("slot 16") << 16 << true;
    QTest::newRow("slot 17") << 17 << false;
    QTest::newRow("huge") << 2147483647 << false;
}

void WorkspaceTest::currentRaceOnlyForSlotsOneToSixteen()
{
    QFETCH(int, curPlayer);
    QFETCH(bool, valid);
    Workspace ws;
    ws.curPlayer = curPlayer;
    QCOMPARE(ws.currentRace() != nullptr, valid);
    if (valid)
        QCOMPARE(ws.currentRace(), &ws.Players[curPlayer]);
}

QTEST_GUILESS_MAIN(WorkspaceTest)
#include "WorkspaceTest.moc"
