// The desktop program as a user times it:
//   bench_desktop sniff WORKSPACE.kvs [RUNS]
//       "Sniff >>" pressed to the result window painted, in-process: the
//       fastest and the median run in milliseconds;
//   bench_desktop start korvane|bare
//       one start to the first paint of the main window, or of a bare Qt
//       Widgets window of the same size, then exit (bench/run_desktop.sh
//       times whole runs of both).
// Run with QT_QPA_PLATFORM=offscreen where there is no display.

#include "ResultGridView.h"
#include "Services.h"
#include "SettingsStore.h"
#include "TdfmMain.h"
#include "TdfmSGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace korvane;

namespace {

// Calls done once, after the first paint of a widget that matches has ended.
class FirstPaint : public QObject {
public:
    FirstPaint(std::function<bool(QObject *)> matches, std::function<void()> done)
        : m_matches(std::move(matches))
        , m_done(std::move(done))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && m_matches(watched)) {
            m_seen = true;
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { m_done(); });
        }
        return false;
    }

private:
    std::function<bool(QObject *)> m_matches;
    std::function<void()> m_done;
    bool m_seen = false;
};

int sniff(const QString &workspace, int runs)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("store.conf")));
    TdfmMain main(store, workspace);
    main.show();
    QApplication::processEvents();
    auto *const sniff = main.findChild<QPushButton *>(QStringLiteral("btnSniff"));
    if (!sniff) {
        std::fprintf(stderr, "the main window has no Sniff button\n");
        return 1;
    }
    std::vector<double> times;
    for (int i = 0; i < runs + 1; ++i) {
        QElapsedTimer timer;
        double ms = 0;
        FirstPaint painted(
            [](QObject *o) {
                auto *w = qobject_cast<QWidget *>(o);
                return w && w->parentWidget() && qobject_cast<ResultGridView *>(w->parentWidget());
            },
            [&] {
                ms = double(timer.nsecsElapsed()) / 1e6;
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *grid = qobject_cast<TdfmSGrid *>(w); grid && grid->isVisible())
                        grid->close();
            });
        timer.start();
        sniff->click();
        if (i > 0) // the first run fills the page cache
            times.push_back(ms);
        QApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    std::printf("Sniff >> to the painted result window: min %.3f ms  median %.3f ms (%d runs)\n", times.front(),
                times[times.size() / 2], runs);
    return 0;
}

int start(bool korvane)
{
    // Only the main window (or the bare one) is shown; the start ends at its first paint.
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<QWidget> shown;
    if (korvane) {
        SetUpApplication();
        store = std::make_unique<SettingsStore>();
        shown = std::make_unique<TdfmMain>(*store);
    } else {
        shown = std::make_unique<QWidget>();
        shown->resize(472, 196);
    }
    FirstPaint painted([&](QObject *o) { return o == shown.get(); }, [] { QCoreApplication::exit(0); });
    shown->show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "sniff") == 0)
        return sniff(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::max(1, std::atoi(argv[3])) : 20);
    if (argc == 3 && std::strcmp(argv[1], "start") == 0)
        return start(std::strcmp(argv[2], "korvane") == 0);
    std::fputs("usage: bench_desktop sniff WORKSPACE.kvs [RUNS] | start korvane|bare\n", stderr);
    return 2;
}
