// The map window on the largest universe (1000 planets, sixteen races):
//   1. a full redraw at 100 % and at "Fit to screen" (target: under 10 ms);
//   2. one pointer move with auto-select on: the nearest planet, the two
//      planets redrawn when the selection moves, and the panel refresh
//      (target: under 0.2 ms); once more with the window's repaint.
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
//
//   bench_map [RUNS]   (default 201)

#include "SettingsStore.h"
#include "TdfmFind.h"
#include "TdfmMap.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <ctime>
#include <random>
#include <vector>

using namespace korvane;

namespace {

// A universe filling 1000..2400 in both directions: a fifth unexplored, a
// fifth unoccupied, the rest spread over sixteen races, with starbases,
// homeworlds, populations up to 2,000,000 and every kind of value text.
void buildUniverse(Workspace &ws)
{
    std::mt19937 random(20240611);
    for (int n = 1; n <= MaxPlayers; ++n) {
        TPlayer &p = ws.Players[n];
        p.Name = QStringLiteral("Race %1").arg(n);
        p.BColor = TColor(random() & 0xFFFFFF);
        p.HabUnknown = false;
        p.Grav.Terraform = p.Temp.Terraform = p.Rad.Terraform = int(random() % 30);
        p.ClaimAdjuster = n % 5 == 0;
    }
    ws.curPlayer = 1;
    const QString values[] = {QStringLiteral("45%"), QStringLiteral("-12%"), QStringLiteral("100%"),
                              QStringLiteral("???"), QStringLiteral("-45%"), QStringLiteral("7%")};
    for (int i = 1; i <= MaxPlanets; ++i) {
        TPlanet &p = ws.Planets[i];
        p.Id = i;
        p.Name = QStringLiteral("Planet %1").arg(i);
        p.X = 1000 + int(random() % 1400);
        p.Y = 1000 + int(random() % 1400);
        const int kind = int(random() % 5);
        if (kind == 0)
            continue; // unexplored
        p.HasReport = true;
        const int owner = kind == 1 ? 0 : 1 + int(random() % MaxPlayers);
        p.Owner = owner == 0 ? UnoccupiedName : ws.Players[owner].Name;
        if (owner > 0 && ws.Players[owner].HWId < 0)
            ws.Players[owner].HWId = i;
        p.Population = owner == 0 ? 0 : int(random() % 2000000);
        p.Starbase = random() % 4 == 0 ? QStringLiteral("Starbase") : QString();
        p.SValue = values[random() % 6];
        p.SValue2 = values[random() % 6];
        p.GravDist = random() % 60;
        p.TempDist = random() % 60;
        p.RadDist = random() % 10 == 0 ? Unknown : random() % 60;
        p.GravDistOrig = p.GravDist;
        p.TempDistOrig = p.TempDist;
        p.RadDistOrig = p.RadDist;
        p.CellColors[colAll].BColor = random() % 2 ? Colors::Green : Colors::Red;
    }
}

// Wall-clock time, and the processor time of this thread alone, which other
// programs on a busy machine do not inflate.
struct Figures {
    double median;
    double worst;
    double cpuMedian;
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> &v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Figures measure(int runs, const std::function<void(int)> &work)
{
    std::vector<double> wall, cpu;
    wall.reserve(size_t(runs));
    cpu.reserve(size_t(runs));
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        const double cpuStart = threadCpuMs();
        timer.start();
        work(i);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - cpuStart);
    }
    const double m = median(wall);
    return {m, wall.back(), median(cpu)};
}

void report(const char *what, const Figures &f, double target)
{
    std::printf("%-54s median %8.4f ms (cpu %8.4f)  worst %8.4f ms  target %.1f ms: %s\n", what, f.median,
                f.cpuMedian, f.worst, target, f.median < target ? "met" : "MISSED");
}

void moveTo(QWidget *widget, const QPoint &pos)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 201;

    Workspace ws;
    buildUniverse(ws);
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("store.ini")));
    store.WriteText(QStringLiteral("AutoSelectPlanets"), QStringLiteral("1"));
    TdfmFind find;
    TdfmMap map(ws, store, &find);
    map.resize(1024, 768);
    map.show();
    app.processEvents();
    auto *const scale100 = map.findChild<QAction *>(QStringLiteral("mmOScale100"));
    auto *const scaleFit = map.findChild<QAction *>(QStringLiteral("mmOScaleFit"));
    auto *const displayType = map.findChild<QComboBox *>(QStringLiteral("cbDisplay"));
    QWidget *const image = map.findChild<QWidget *>(QStringLiteral("imgMap"));
    if (!scale100 || !scaleFit || !displayType || !image) {
        std::fprintf(stderr, "the map window lacks a widget this benchmark drives\n");
        return 1;
    }

    scale100->trigger();
    std::printf("1000 planets, image %dx%d at 100 %%\n", map.canvas().image().width(), map.canvas().image().height());
    for (int display = dtPopulation; display < DisplayTypeCount; ++display) {
        displayType->setCurrentIndex(display);
        map.cbDisplayChange(display);
        const QByteArray what = "full redraw at 100 %, " + displayType->currentText().toUtf8();
        report(what.constData(), measure(runs, [&](int) { map.DrawMap(); }), 10.0);
    }
    displayType->setCurrentIndex(dtPopulation);
    map.cbDisplayChange(dtPopulation);

    scaleFit->trigger();
    const QByteArray fit = "full redraw at " + scaleFit->text().toUtf8();
    report(fit.constData(), measure(runs, [&](int) { map.DrawMap(); }), 10.0);

    // Pointer moves over the 100 % map: every move lands on another planet,
    // so each one also moves the selection ring; then moves that stay on
    // one planet (nearest planet and panel only).
    scale100->trigger();
    std::vector<QPoint> spots;
    for (int i = 1; i <= MaxPlanets; i += 7)
        spots.push_back(map.canvas().geometry.PlanetPos(ws.Planets[i]));
    const int moves = runs * 10;
    report("pointer move, selection moves", measure(moves, [&](int i) { moveTo(image, spots[size_t(i) % spots.size()]); }),
           0.2);
    report("pointer move, selection moves, screen repainted", measure(moves, [&](int i) {
               moveTo(image, spots[size_t(i) % spots.size()]);
               QApplication::processEvents();
           }),
           0.2);
    const QPoint still = spots.front();
    report("pointer move, selection stays", measure(moves, [&](int i) { moveTo(image, still + QPoint(i % 2, 0)); }),
           0.2);
    return 0;
}
