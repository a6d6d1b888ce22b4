// The colour legend window: it shows each meaning in its real colours, one
// click away in the result window and on the map.

#include "FakeDialogs.h"
#include "FindChild.h"

#include "ColorLegend.h"
#include "Services.h"
#include "SettingsStore.h"
#include "TdfmLegend.h"
#include "TdfmMap.h"
#include "TdfmSGrid.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace korvane;
using korvane::testing::FakeDialogs;

namespace {

// Unpacks a TColor whose low byte is red, the next byte green and the third blue, as the shifts
// read it. For example 0x0000FF gives red 255, green 0, blue 0.
QColor qColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Sums the absolute differences of the three channels. It is used only to compare which of two
// colours a pixel is nearer, so its scale does not matter. For example (10,20,30) against black
// gives 60.
int distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The legend is a child of the window only once it has been opened. This returns null both when it
// is absent and when it is hidden, so one check covers both cases.
TdfmLegend *shownLegend(QWidget *window)
{
    auto *legend = window->findChild<TdfmLegend *>();
    return legend && legend->isVisible() ? legend : nullptr;
}

} // namespace

class LegendWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetUpApplication(); }

    // The legend is shown on its own, with no workspace. sample(g, e) and meaning(g, e) reach the
    // labels by group and entry index, which is why ColorLegend() is walked by index.
    void windowShowsEachMeaningInItsColours()
    {
        TdfmLegend legend;
        legend.show();
        QVERIFY(QTest::qWaitForWindowExposed(&legend));
        QCOMPARE(legend.windowTitle(), QStringLiteral("Korvane - Color legend"));
        const QVector<LegendGroup> &groups = ColorLegend();
        for (int g = 0; g < groups.size(); ++g) {
            QVERIFY(legend.findChild<QLabel *>() != nullptr);
            for (int e = 0; e < groups[g].entries.size(); ++e) {
                const LegendEntry &entry = groups[g].entries[e];
                QLabel *sample = legend.sample(g, e);
                QLabel *meaning = legend.meaning(g, e);
                QVERIFY(sample && meaning);
                QCOMPARE(sample->text(), entry.sample);
                QCOMPARE(meaning->text(), entry.meaning);
                QVERIFY(sample->isVisible() && meaning->isVisible());
                // What the screen shows: the background at a corner, and in
                // the middle pixels nearer the text colour than the background
                // (glyph edges are smoothed).
                const QImage shot = sample->grab().toImage();
                // The grab is in device pixels, so the 4-pixel margin is scaled. At ratio 2, for
                // example, 8 pixel rows are left out at the top and at the bottom.
                const qreal r = shot.devicePixelRatio();
                // The corner pixel must match the entry's background exactly.
                QCOMPARE(shot.pixelColor(1, 1), qColor(entry.colors.BColor));
                bool textSeen = false;
                // The scan stops at the first pixel in the middle band that lies nearer the text
                // colour than the background.
                for (int x = 0; x < shot.width() && !textSeen; ++x)
                    for (int y = int(4 * r); y < shot.height() - int(4 * r) && !textSeen; ++y)
                        textSeen = distance(shot.pixelColor(x, y), qColor(entry.colors.FColor))
                                 < distance(shot.pixelColor(x, y), qColor(entry.colors.BColor));
                QVERIFY2(textSeen, qPrintable(entry.meaning));
            }
        }
    }

    void oneClickInTheResultWindowAndOnTheMap()
    {
        FakeDialogs dialogs;
        QTemporaryDir dir;
        SettingsStore store(dir.filePath("store.conf"));
        Workspace ws;
        TdfmSGrid grid(ws, store, nullptr);
        TdfmMap map(ws, store, nullptr);
        // Both windows share one empty Workspace and one store, and each is paired with its own
        // toolbar named ToolBar1.
        const QList<std::pair<QWidget *, QToolBar *>> windows = {{&grid, child<QToolBar>(&grid, "ToolBar1")},
                                                                  {&map, child<QToolBar>(&map, "ToolBar1")}};
        for (const auto &[window, toolBar] : windows) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // No legend is shown before the click, so the one found afterwards was opened by that
            // click.
            QVERIFY(!shownLegend(window));
            auto *button = toolBar->findChild<QToolButton *>(QStringLiteral("tbColorLegend"));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            TdfmLegend *legend = shownLegend(window);
            QVERIFY(legend);
            legend->close();
            // The menu item and its shortcut open the same window again.
            auto *item = window->findChild<QAction *>(QStringLiteral("ColorLegend"));
            QVERIFY(item);
            QCOMPARE(item->text(), QStringLiteral("Color &legend..."));
            QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
            bool inHelpMenu = false;
            // The Help menu is found by its text, and the item must be one of its actions.
            for (QAction *menu : window->findChild<QMenuBar *>()->actions())
                if (menu->text() == QLatin1String("&Help") && menu->menu())
                    inHelpMenu = menu->menu()->actions().contains(item);
            QVERIFY(inHelpMenu);
            item->trigger();
            // The menu item shows the legend object that was closed before, and only one legend
            // exists, so no second window was made.
            QCOMPARE(shownLegend(window), legend);
            QCOMPARE(window->findChildren<TdfmLegend *>().size(), 1);
            window->close();
        }
    }
};

QTEST_MAIN(LegendWindowTest)
#include "LegendWindowTest.moc"
