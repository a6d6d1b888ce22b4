// --sort, --reverse and --show of korvane-cli on the demo game.

#include "CliRun.h"

#include <QtTest>
#include <algorithm>

namespace {

// Exact text expected on stderr, followed by a newline, when --show leaves no planets.
const QString RefusedMessage =
    QStringLiteral("The filter options you selected removed all planets. Restoring old filter...");

// exitCode stays -1 until a run fills it in; errors holds stderr decoded with the local 8-bit
// codec.
struct SniffRun {
    int exitCode = -1;
    QList<QStringList> rows; // header row first
    QString errors;
};

// The sniff of the demo game with these options, its rows split into cells.
SniffRun sniffDemo(const QStringList &options)
{
    using namespace korvane::testing;
    const CliRun cli = runCli(QStringList{QStringLiteral("sniff"), DemoWorkspace} + options, QString());
    SniffRun run;
    run.exitCode = cli.exitCode;
    // The empty piece after the final newline is dropped, and each remaining line is split into
    // tab-separated cells.
    for (const QString &line : QString::fromUtf8(cli.out).split(QLatin1Char('\n')))
        if (!line.isEmpty())
            run.rows << line.split(QLatin1Char('\t'));
    run.errors = QString::fromLocal8Bit(cli.err);
    return run;
}

// Position of the header cell in the first row. The run must have produced at least that row.
int columnOf(const SniffRun &run, const QString &header) { return int(run.rows.first().indexOf(header)); }

// Cells of column c from every data row, skipping the header at row 0.
QStringList column(const SniffRun &run, int c)
{
    QStringList cells;
    for (qsizetype r = 1; r < run.rows.size(); ++r)
        cells << run.rows[r][c];
    return cells;
}

} // namespace

// The unfiltered, unsorted sniff is taken once and serves every test as the reference for row
// count, header and slot order.
class SortFilterCliTest : public QObject {
    Q_OBJECT

    SniffRun unsorted;

private slots:
    void initTestCase()
    {
        unsorted = sniffDemo({});
        QCOMPARE(unsorted.exitCode, 0);
        // More than 100 rows, so an ordering that comes out right by chance is unlikely.
        QVERIFY(unsorted.rows.size() > 100);
    }

    void sortByAllAscendsNumerically()
    {
        const SniffRun run = sniffDemo({QStringLiteral("--sort"), QStringLiteral("all")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.rows.size(), unsorted.rows.size());
        QCOMPARE(run.rows.first(), unsorted.rows.first());
        QList<int> numbers;
        for (const QString &cell : column(run, columnOf(run, QStringLiteral("All (1)")))) {
            bool ok = false;
            const int n = cell.toInt(&ok);
            if (ok)
                numbers << n;
        }
        QVERIFY(numbers.size() > 100);
        QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
    }

    void reverseIsTheMirror_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("all") << "all";
        QTest::newRow("owner") << "owner";
        QTest::newRow("value") << "value";
        QTest::newRow("population") << "population";
    }

    void reverseIsTheMirror()
    {
        QFETCH(QString, key);
        const SniffRun ascending = sniffDemo({QStringLiteral("--sort"), key});
        const SniffRun descending = sniffDemo({QStringLiteral("--sort"), key, QStringLiteral("--reverse")});
        QCOMPARE(ascending.exitCode, 0);
        QCOMPARE(descending.exitCode, 0);
        QList<QStringList> mirrored = ascending.rows.mid(1);
        std::reverse(mirrored.begin(), mirrored.end());
        // Mirroring the whole row list also requires rows with equal keys to swap places under
        // --reverse.
        QCOMPARE(descending.rows.mid(1), mirrored);
        // Guards against a sort that leaves the slot order unchanged and so passes the mirror
        // check trivially.
        QVERIFY(ascending.rows.mid(1) != unsorted.rows.mid(1));
    }

    void showUnoccupiedLeavesOnlyUnoccupied()
    {
        const SniffRun run = sniffDemo({QStringLiteral("--show"), QStringLiteral("unoccupied")});
        QCOMPARE(run.exitCode, 0);
        // Column 1 is the owner.
        const QStringList owners = column(run, 1);
        QVERIFY(!owners.isEmpty());
        QCOMPARE(owners, QStringList(owners.size(), QStringLiteral("<Unoccupied>")));
        // The filter must keep every unoccupied planet, not just some of them.
        QCOMPARE(owners.size(), column(unsorted, 1).count(QStringLiteral("<Unoccupied>")));
    }

    void showKeepsSlotOrder()
    {
        const SniffRun run = sniffDemo({QStringLiteral("--show"), QStringLiteral("friendly,enemy")});
        QCOMPARE(run.exitCode, 0);
        QList<QStringList> expected;
        // The test takes these three owners as the demo's friendly and enemy races. Collecting
        // their rows in unsorted order checks that filtering keeps the original slot order.
        for (const QStringList &row : unsorted.rows.mid(1))
            if (QStringList({"Humanoids", "Insectoids", "Nucletes"}).contains(row[1]))
                expected << row;
        QCOMPARE(run.rows.mid(1), expected);
    }

    void sortAppliesAfterTheFilter()
    {
        const SniffRun run = sniffDemo({QStringLiteral("--show"), QStringLiteral("neutral"), QStringLiteral("--sort"),
                                   QStringLiteral("gravity")});
        QCOMPARE(run.exitCode, 0);
        const QStringList owners = column(run, 1);
        // Sorting by gravity after --show neutral must leave exactly the Rabbitoids' planets, no
        // more and no fewer.
        QCOMPARE(owners.size(), column(unsorted, 1).count(QStringLiteral("Rabbitoids")));
        QCOMPARE(owners, QStringList(owners.size(), QStringLiteral("Rabbitoids")));
    }

    void filterThatRemovesEveryPlanetFails()
    {
        // An empty --show value selects no category, so every planet is removed. --sort owner
        // cannot change that.
        const SniffRun run = sniffDemo({QStringLiteral("--show"), QString(), QStringLiteral("--sort"),
                                   QStringLiteral("owner")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.rows.isEmpty());
        QCOMPARE(run.errors, RefusedMessage + QLatin1Char('\n'));
    }
};

QTEST_GUILESS_MAIN(SortFilterCliTest)
#include "SortFilterCliTest.moc"
