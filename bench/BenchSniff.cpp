// bench_sniff: times the whole sniff run of a workspace in-process.
//
//   bench_sniff WORKSPACE.kvs [RUNS]
//
// Runs the sniff RUNS times (default 200), each on a workspace freshly
// made and loaded (untimed), so that every round pays for the first touch
// of the planet tables as the program does, and prints the fastest and the
// median run in milliseconds against the target.

#include "Reporter.h"
#include "SettingsFile.h"
#include "Sniff.h"
#include "Text.h"
#include "Workspace.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace korvane;

namespace {

class PrintingReporter : public QuietProgress {
public:
    void information(const QString &text) override { print(text); }
    void error(const QString &text) override { print(text); }

private:
    static void print(const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: bench_sniff WORKSPACE.kvs [RUNS]\n");
        return 2;
    }
    const QString workspace = QString::fromLocal8Bit(argv[1]);
    const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 200;

    PrintingReporter reporter;
    std::vector<double> times;
    times.reserve(size_t(runs));
    size_t rows = 0;
    int columns = 0;
    try {
        // One run before timing, so the files are in the page cache.
        for (int i = -1; i < runs; ++i) {
            auto ws = std::make_unique<Workspace>();
            auto result = std::make_unique<SniffResult>();
            if (!LoadSettings(*ws, workspace, reporter))
                return 1;
            QElapsedTimer timer;
            timer.start();
            if (!RunSniff(*ws, reporter, *result))
                return 1;
            if (i >= 0)
                times.push_back(double(timer.nsecsElapsed()) / 1e6);
            rows = result->rows.size();
            columns = result->columnCount();
        }
    } catch (const KorvaneError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }

    std::printf("sniff of %s: %zu rows x %d columns, %d runs, fresh workspace each\n", qPrintable(workspace), rows,
                columns, runs);
    std::printf("min %.3f ms  median %.3f ms (target: median below 4.5 ms)\n",
                *std::min_element(times.begin(), times.end()), median(times));
    return 0;
}
