/*
 * Tests RaceHeaderToolTip, which turns a column header of the form "All (n)" or "All/O (n)" into
 * that header followed by the name of the race in slot n. Any other header, a free slot, slot 0, a
 * slot above 16, a trailing blank or a missing number gives an empty tip. RaceHeaderToolTips does
 * the same for a list of headers.
 */
#include "RaceHeaders.h"

#include <QTest>

using namespace korvane;

class RaceHeadersTest : public QObject {
    Q_OBJECT
private slots:
    void toolTip_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("tip");
        QTest::newRow("current race") << "All (1)" << "All (1): Humanoids";
        QTest::newRow("compared race") << "All (3)" << "All (3): Rabbitoids";
        QTest::newRow("original") << "All/O (3)" << "All/O (3): Rabbitoids";
        QTest::newRow("two digits") << "All/O (16)" << "All/O (16): Sixteens";
        // Markup in a race name passes through unchanged.
        QTest::newRow("markup kept as text") << "All (5)" << "All (5): <b>Bugs</b>";
        QTest::newRow("free slot") << "All (7)" << "";
        QTest::newRow("slot 0") << "All (0)" << "";
        // 16 is the highest slot set here, and 17 is rejected.
        QTest::newRow("beyond the slots") << "All (17)" << "";
        QTest::newRow("other column") << "Grav" << "";
        QTest::newRow("padded") << "Owner      " << "";
        // The header must end right after the closing parenthesis.
        QTest::newRow("trailing blank") << "All (3) " << "";
        QTest::newRow("no number") << "All ()" << "";
    }
    void toolTip()
    {
        QFETCH(QString, header);
        QFETCH(QString, tip);
        PlayerSlots players;
        players[1].Name = QStringLiteral("Humanoids");
        players[3].Name = QStringLiteral("Rabbitoids");
        players[5].Name = QStringLiteral("<b>Bugs</b>");
        players[16].Name = QStringLiteral("Sixteens");
        QCOMPARE(RaceHeaderToolTip(header, players), tip);
    }

    void oneTipPerHeader()
    {
        PlayerSlots players;
        players[2].Name = QStringLiteral("Elves");
        const QStringList tips = RaceHeaderToolTips({"Planet Name", "All (2)", "All/O (2)"}, players);
        // There is one tip per header, with an empty string for headers that carry no race number.
        QCOMPARE(tips, (QStringList{"", "All (2): Elves", "All/O (2): Elves"}));
    }
};

QTEST_GUILESS_MAIN(RaceHeadersTest)
#include "RaceHeadersTest.moc"
