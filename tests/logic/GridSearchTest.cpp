// Find next in the result grid: names that begin with the text, letter
// case ignored, each search going on after the last hit.

#include "ResultRows.h"

#include "GridSearch.h"

#include <QTest>

using namespace korvane;

class GridSearchTest : public QObject {
    Q_OBJECT
private slots:
    void gridSearchSequence();
};

void GridSearchTest::gridSearchSequence()
{
    testing::ResultRows grid({QStringLiteral("Planet Name")});
    int slot = 0;
    for (const char *name : {"Canopus", "Deneb", "CASTOR", "Vega"})
        grid.add(++slot, QStringList{QString::fromLatin1(name)});
    GridSearch search;
    QList<int> rows;
    QList<bool> beeps;
    for (int i = 0; i < 3; ++i) {
        const GridSearch::Hit hit = search.FindNext(grid, QStringLiteral("cA"));
        rows << hit.row;
        beeps << hit.beep;
    }
    QCOMPARE(rows, (QList<int>{1, 3, 3}));
    QCOMPARE(beeps, (QList<bool>{false, false, true}));
    // The header row takes part; a substring is no match.
    QCOMPARE(search.FindNext(grid, QStringLiteral("planet")).row, 0);
    QCOMPARE(search.FindNext(grid, QStringLiteral("ega")).row, -1);
    search.reset();
    QCOMPARE(search.FindNext(grid, QStringLiteral("ca")).row, 1);
}

QTEST_GUILESS_MAIN(GridSearchTest)
#include "GridSearchTest.moc"
