// Sorting and filtering a synthetic result grid of 30 columns: 1000 rows
// (the largest universe) and 100 rows, to see how the time grows.

#include "SortFilter.h"

#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace korvane;

namespace {

// Builds two synthetic result grids of 100 and 1000 rows with a fixed-seed generator, hands each
// to a ResultView, and times three sorts and one filter on both. Before every timed run, timeIt
// restores the view to the unsorted, unfiltered grid, so each run starts from the same state. It
// prints the fastest and the median run for each size and the 1000 / 100 ratios of both.
constexpr int Columns = 30;
// An odd count, so ms[ms.size() / 2] is the exact middle: index 50 of 101.
constexpr int Runs = 101;
const ColumnLayout Layout{14, 22, Columns}; // seven compared races

class SilentReporter : public QuietProgress {
public:
    void information(const QString &) override {}
    void error(const QString &) override {}
};

PlayerSlots benchPlayers()
{
    PlayerSlots players;
    const char *names[] = {"<Unoccupied>", "Humanoids", "Rabbitoids", "Insectoids", "Nucletes", "Silicoids",
                           "Antetherals", "Jeepers"};
    for (int i = 0; i < 8; ++i) {
        players[size_t(i)].Name = QString::fromLatin1(names[i]);
        // Relations cycle 0, 1, 2 over the eight slots, so the owners mix several relation values
        // and the filter has rows to drop.
        players[size_t(i)].Relation = i % 3;
    }
    return players;
}

QString distanceText(std::mt19937 &random)
{
    const int d = int(random() % 120);
    if (d == 0)
        return QStringLiteral("+++");
    if (d > 110)
        return QStringLiteral("???");
    return QString::number(d);
}

// A result of that many rows; the grid refers to it.
SniffResult syntheticResult(const PlayerSlots &players, int rows)
{
    // Each row draws Columns + 4 numbers, so with the same seed the 100-row grid holds exactly the
    // first 100 rows of the 1000-row one.
    std::mt19937 random(20240607);
    SniffResult result;
    result.layout = Layout;
    for (int c = 0; c < Columns; ++c)
        result.headers << QStringLiteral("Col %1").arg(c);
    for (int r = 1; r <= rows; ++r) {
        QStringList cells;
        for (int c = 0; c < Columns; ++c)
            cells << distanceText(random);
        // These four cells overwrite distance texts already drawn for their columns.
        cells[colName] = QStringLiteral("Planet %1 %2").arg(QChar('A' + char(random() % 26))).arg(r);
        cells[colOwner] = players[random() % 8].Name;
        cells[colSValue] = QStringLiteral("%1%").arg(int(random() % 200) - 100);
        // The English locale adds thousands separators, such as "123,456".
        cells[colPop] = QLocale(QLocale::English).toString(int(random() % 1000000));
        result.addRow(r).cells = cells;
    }
    return result;
}

struct Timing {
    double minMs;
    double medianMs;
};

// Times one operation on a view freshly set to the unsorted, unfiltered grid.
Timing timeIt(ResultView &view, const std::function<void()> &operation)
{
    std::vector<double> ms;
    for (int i = 0; i < Runs; ++i) {
        // Runs before the timer starts, so the cost of restoring is not counted.
        view.RestoreExecute();
        QElapsedTimer timer;
        timer.start();
        operation();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

} // namespace

int main()
{
    const PlayerSlots players = benchPlayers();
    SilentReporter reporter;

    struct Case {
        const char *name;
        std::function<void(ResultView &)> run;
    };
    const std::vector<Case> cases = {
        {"sort number (Gravity)", [](ResultView &v) { v.SortByColumn(colGrav, SortKeyKind::Number); }},
        {"sort text (Owner)", [](ResultView &v) { v.SortByColumn(colOwner, SortKeyKind::Text); }},
        {"sort signed (Source value)", [](ResultView &v) { v.SortByColumn(colSValue, SortKeyKind::Signed); }},
        {"filter (no Friendly)",
         [&reporter](ResultView &v) {
             v.setChecked(FilterKind::Friendly, false);
             v.ApplyFilter(colOwner, reporter);
         }},
    };

    ResultView small(players), large(players);
    // Kept in main's scope, so each result outlives the view whose grid refers to it.
    const SniffResult smallResult = syntheticResult(players, 100);
    const SniffResult largeResult = syntheticResult(players, 1000);
    small.setResult(GridFromResult(smallResult));
    large.setResult(GridFromResult(largeResult));

    std::printf("%-28s %9s %9s %9s %9s %9s %9s\n", "operation", "100 min", "100 med", "1000 min", "1000 med",
                "ratio min", "ratio med");
    for (const Case &c : cases) {
        const Timing t100 = timeIt(small, [&] { c.run(small); });
        const Timing t1000 = timeIt(large, [&] { c.run(large); });
        std::printf("%-28s %9.3f %9.3f %9.3f %9.3f %9.1f %9.1f\n", c.name, t100.minMs, t100.medianMs, t1000.minMs,
                    t1000.medianMs, t1000.minMs / t100.minMs, t1000.medianMs / t100.medianMs);
    }
    std::printf("times in ms over %d runs; ratios: 1000 rows / 100 rows\n", Runs);
    return 0;
}
