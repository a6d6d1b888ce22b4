/*
 * Checks the habitability summary built from a workspace: a caption followed by gravity,
 * temperature and radiation lines. The data function lists four cases: no current race, ranges
 * marked unknown, known ranges, and gravity immunity. The test function fills player 2 with fixed
 * ranges, sets the current player from the row, and compares the caption plus the lines with the
 * expected list.
 */
#include "HabSummary.h"
#include "Workspace.h"

#include <QTest>

using namespace korvane;

class HabSummaryTest : public QObject {
    Q_OBJECT
private slots:
    void habSummary_data();
    void habSummary();
};

void HabSummaryTest::habSummary_data()
{
    QTest::addColumn<int>("cur");
    QTest::addColumn<bool>("habUnknown");
    QTest::addColumn<bool>("claimAdjuster");
    QTest::addColumn<bool>("gravImmune");
    QTest::addColumn<QStringList>("expected");

    // The three lines written whenever ranges cannot be shown; the "no race" and "unknown ranges"
    // rows both end with them.
    const QStringList unknown = {QStringLiteral("Gravity    : unknown."), QStringLiteral("Temperature: unknown."),
                                 QStringLiteral("Radiation  : unknown.")};
    // A current player of -1 selects no race, so the caption asks for one even though player 2 is
    // filled in.
    QTest::newRow("no race") << -1 << false << false << false
                             << (QStringList{QStringLiteral("Select a race...")} + unknown);
    // HabUnknown hides the ranges even though they are set, and the claim adjuster flag only adds
    // its mark to the caption.
    QTest::newRow("unknown ranges") << 2 << true << true << false
                                    << (QStringList{QStringLiteral("Race stats for current race: (Bees)   (Claim Adjuster)")}
                                        + unknown);
    QTest::newRow("ranges") << 2 << false << false << false
                            << QStringList{QStringLiteral("Race stats for current race: (Bees)"),
                                           QStringLiteral("Gravity    : 0.50g to 2.00g. [10]"),
                                           QStringLiteral("Temperature: -120\u00B0C to 120\u00B0C. [15]"),
                                           QStringLiteral("Radiation  : 10mR to 41mR. [12]")};
    // Immunity replaces the gravity line only; temperature and radiation keep their ranges.
    QTest::newRow("immune") << 2 << false << false << true
                            << QStringList{QStringLiteral("Race stats for current race: (Bees)"),
                                           QStringLiteral("Gravity    : immune."),
                                           QStringLiteral("Temperature: -120\u00B0C to 120\u00B0C. [15]"),
                                           QStringLiteral("Radiation  : 10mR to 41mR. [12]")};
}

void HabSummaryTest::habSummary()
{
    QFETCH(int, cur);
    QFETCH(bool, habUnknown);
    QFETCH(bool, claimAdjuster);
    QFETCH(bool, gravImmune);
    QFETCH(QStringList, expected);

    Workspace ws;
    TPlayer &p = ws.Players[2];
    p.Name = QStringLiteral("Bees");
    p.HabUnknown = habUnknown;
    p.ClaimAdjuster = claimAdjuster;
    // The third and fourth values are the range bounds shown and the last one the bracketed
    // number, e.g. 0.50 and 2.00 with 10 give "0.50g to 2.00g. [10]".
    p.Grav = {25, 50, 0.50, 2.00, gravImmune, 10};
    p.Temp = {20, 60, -120, 120, false, 15};
    p.Rad = {10, 31, 10, 41, false, 12};
    ws.curPlayer = cur;
    const HabSummary s = HabSummaryFor(ws);
    QCOMPARE(QStringList{s.caption} + s.lines, expected);
}

QTEST_GUILESS_MAIN(HabSummaryTest)
#include "HabSummaryTest.moc"
