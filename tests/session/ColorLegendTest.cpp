// The colour legend: its entries follow the colour rules, the help page and
// the coloured HTML template say the same, and the legend window shows each
// meaning in its real colours, one click away in the result window and on
// the map.

#include "FakeDialogs.h"

#include "CellColors.h"
#include "ColorLegend.h"
#include "Services.h"
#include "SettingsStore.h"
#include "TdfmLegend.h"
#include "TdfmMap.h"
#include "TdfmSGrid.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace korvane;
using korvane::testing::FakeDialogs;

namespace {

// TColor keeps red in its lowest byte, then green, then blue; for example 0x0000FF becomes
// QColor(255, 0, 0).
QColor qColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// An unreadable file gives an empty string, so the searches that follow find nothing and their
// checks fail.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The legend as "title" lines and "background|text|sample|meaning" lines.
QStringList legendLines()
{
    QStringList lines;
    for (const LegendGroup &group : ColorLegend()) {
        lines << group.title;
        for (const LegendEntry &e : group.entries)
            lines << qColor(e.colors.BColor).name() + '|' + qColor(e.colors.FColor).name() + '|' + e.sample + '|'
                         + e.meaning;
    }
    return lines;
}

// Sum of the per-channel differences, used only to tell which of two colours a pixel is nearer to.
int distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// A legend that exists but is hidden counts as not shown, so a closed window reads as null.
TdfmLegend *shownLegend(QWidget *window)
{
    auto *legend = window->findChild<TdfmLegend *>();
    return legend && legend->isVisible() ? legend : nullptr;
}

} // namespace

class ColorLegendTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetUpApplication(); }

    void entriesAreTheRulesColours()
    {
        TPlanet planet;
        TPlayer race;
        const QVector<LegendGroup> &legend = ColorLegend();
        // Entries are compared by position, so the legend must keep the order in which the rules
        // are listed here.
        QCOMPARE(legend.size(), 2);
        // Half width 10, terraforming 5: inside, within reach, near, beyond.
        const QList<TCellColor> own = {ClassifyHabCell(planet, race, 3, 10, 5), ClassifyHabCell(planet, race, 14, 10, 5),
                                       ClassifyHabCell(planet, race, 20, 10, 5),
                                       ClassifyHabCell(planet, race, 2147483647, 10, 5)};
        // Each rival entry must match the colours the comparison rule gives for the pairs 20/10,
        // 20/20 and 20/30.
        const QList<TCellColor> rival = {CompareRaceCell(20, 10), CompareRaceCell(20, 20), CompareRaceCell(20, 30)};
        QCOMPARE(legend[0].entries.size(), own.size());
        QCOMPARE(legend[1].entries.size(), rival.size());
        for (int i = 0; i < own.size(); ++i)
            QCOMPARE(legend[0].entries[i].colors, own[i]);
        for (int i = 0; i < rival.size(); ++i)
            QCOMPARE(legend[1].entries[i].colors, rival[i]);
    }

    void helpPageSaysTheSame()
    {
        const QString page = readText(QStringLiteral(KORVANE_SOURCE_DIR "/help/index.html"));
        const int start = page.indexOf(QLatin1String("<table id=\"legend\">"));
        QVERIFY(start >= 0);
        // Only the text from the legend table's opening tag to its first closing tag is searched.
        const QString table = page.mid(start, page.indexOf(QLatin1String("</table>"), start) - start);
        // The first alternative matches a group heading row and the second an entry row with its
        // background, text colour, sample and meaning.
        static const QRegularExpression row(QStringLiteral(
            R"re(<tr><th colspan="2">([^<]*)</th></tr>|<tr><td><span class="c" style="background:(#[0-9a-f]+);color:(#[0-9a-f]+)">([^<]*)</span></td><td>([^<]*)</td></tr>)re"));
        QStringList lines;
        for (auto it = row.globalMatch(table); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // A heading match fills group 1 only, which is what separates the two kinds of row.
            if (m.capturedLength(1))
                lines << m.captured(1);
            else
                lines << QColor(m.captured(2)).name() + '|' + QColor(m.captured(3)).name() + '|' + m.captured(4) + '|'
                             + m.captured(5);
        }
        QCOMPARE(lines, legendLines());
    }

    void colouredTemplateShowsTheLegendUnderTheTable()
    {
        // The expected block starts by closing the data table and ends with the banner tag.
        QString block = QStringLiteral("</table>\n<h2>What the colours mean</h2>\n<table class=\"legend\">\n");
        for (const LegendGroup &group : ColorLegend()) {
            block += "<tr><th colspan=\"2\">" + group.title + "</th></tr>\n";
            for (const LegendEntry &e : group.entries)
                block += "<tr><td bgcolor=\"" + ColorToCss(e.colors.BColor) + "\"><font color=\""
                       + ColorToCss(e.colors.FColor) + "\">" + e.sample + "</font></td><td class=\"meaning\">"
                       + e.meaning + "</td></tr>\n";
        }
        block += "</table>\n<#Korvane_Banner>";
        const QString tmpl = readText(QStringLiteral(KORVANE_SOURCE_DIR "/templates/colored.html"));
        // The legend must come right after the FillTable tag's line, with nothing in between.
        QVERIFY(tmpl.contains(QLatin1String("<#FillTable Color=1 Planetname=1 Owner=1 Grav=1 Temp=1 Rad=1 GravO=1 "
                                            "TempO=1 RadO=1 Source=1 Age=1 SValue=1 Population=1 Distance=1 HW=1 "
                                            "All=1 AllO=1>\n")
                              + block));
        // Nothing in it that the export would take for a tag or a table row.
        QVERIFY(!block.contains(QLatin1String("FillTable")));
        // Only the banner tag at the end may start with <#.
        QCOMPARE(block.count(QLatin1String("<#")), 1);
        // Rows are written in lower case, so the uppercase <TR> form never appears.
        QVERIFY(!block.contains(QLatin1String("<TR>")));
    }

    void windowShowsEachMeaningInItsColours()
    {
        TdfmLegend legend;
        legend.show();
        QVERIFY(QTest::qWaitForWindowExposed(&legend));
        QCOMPARE(legend.windowTitle(), QStringLiteral("Korvane - Color legend"));
        const QVector<LegendGroup> &groups = ColorLegend();
        for (int g = 0; g < groups.size(); ++g) {
            // Every group needs at least one label, such as its heading.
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
                const qreal r = shot.devicePixelRatio();
                // The corner pixel shows the sample's background with no glyph on it.
                QCOMPARE(shot.pixelColor(1, 1), qColor(entry.colors.BColor));
                bool textSeen = false;
                // A band of 4 logical pixels at the top and bottom is skipped, scaled by the
                // device pixel ratio, so that only the text area is searched; the search stops at
                // the first pixel nearer the text colour.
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
        // The result grid and the map share the same checks: a toolbar button and a Help menu item
        // that show one legend window.
        const QList<std::pair<QWidget *, QToolBar *>> windows = {{&grid, grid.ToolBar1}, {&map, map.ToolBar1}};
        for (const auto &[window, toolBar] : windows) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // No legend may be showing before the button is clicked.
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
            for (QAction *menu : window->findChild<QMenuBar *>()->actions())
                if (menu->text() == QLatin1String("&Help") && menu->menu())
                    inHelpMenu = menu->menu()->actions().contains(item);
            QVERIFY(inHelpMenu);
            item->trigger();
            // Triggering the item again must show the same legend object, not a new one.
            QCOMPARE(shownLegend(window), legend);
            // Opening the legend twice must still leave exactly one legend child.
            QCOMPARE(window->findChildren<TdfmLegend *>().size(), 1);
            window->close();
        }
    }
};

QTEST_MAIN(ColorLegendTest)
#include "ColorLegendTest.moc"
