// The colour legend: its entries follow the colour rules, and the help page
// and the coloured HTML template say the same.

#include "TestSupport.h"

#include "CellColors.h"
#include "ColorLegend.h"

#include <QColor>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace korvane;

namespace {

// Unpacks a TColor, red in the low byte and blue in the third, into a QColor whose name() gives
// lower-case #rrggbb text for comparing.
QColor qColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Gives an empty string when the file can't be opened, so a missing file shows up as a failed
// search or comparison below.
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

} // namespace

class ColorLegendTest : public QObject {
    Q_OBJECT
private slots:
    void entriesAreTheRulesColours()
    {
        TPlanet planet;
        TPlayer race;
        const QVector<LegendGroup> &legend = ColorLegend();
        QCOMPARE(legend.size(), 2);
        // Half width 10, terraforming 5: inside, within reach, near, beyond.
        const QList<TCellColor> own = {ClassifyHabCell(planet, race, 3, 10, 5), ClassifyHabCell(planet, race, 14, 10, 5),
                                       ClassifyHabCell(planet, race, 20, 10, 5),
                                       ClassifyHabCell(planet, race, 2147483647, 10, 5)};
        // Rival group: other values 10, 20 and 30 against a current 20 give better, equal and
        // worse, in that order.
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
        // Only the table with id legend is read. If no </table> follows, indexOf gives -1, the
        // length goes negative and mid returns the rest of the page.
        const int start = page.indexOf(QLatin1String("<table id=\"legend\">"));
        QVERIFY(start >= 0);
        const QString table = page.mid(start, page.indexOf(QLatin1String("</table>"), start) - start);
        // Matches either a header row, group 1, or an entry row with background, text colour,
        // sample and meaning in groups 2 to 5. Colours must be lower-case hex, and rows written
        // any other way are skipped and so go missing from the comparison.
        static const QRegularExpression row(QStringLiteral(
            R"re(<tr><th colspan="2">([^<]*)</th></tr>|<tr><td><span class="c" style="background:(#[0-9a-f]+);color:(#[0-9a-f]+)">([^<]*)</span></td><td>([^<]*)</td></tr>)re"));
        QStringList lines;
        for (auto it = row.globalMatch(table); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedLength(1))
                lines << m.captured(1);
            else
                lines << QColor(m.captured(2)).name() + '|' + QColor(m.captured(3)).name() + '|' + m.captured(4) + '|'
                             + m.captured(5);
        }
        QCOMPARE(lines, legendLines());
    }

    // The template must hold the FillTable tag line followed at once by this legend block, closing
    // with the banner tag.
    void colouredTemplateShowsTheLegendUnderTheTable()
    {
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
        QVERIFY(tmpl.contains(QLatin1String("<#FillTable Color=1 Planetname=1 Owner=1 Grav=1 Temp=1 Rad=1 GravO=1 "
                                            "TempO=1 RadO=1 Source=1 Age=1 SValue=1 Population=1 Distance=1 HW=1 "
                                            "All=1 AllO=1>\n")
                              + block));
        // Nothing in it that the export would take for a tag or a table row.
        QVERIFY(!block.contains(QLatin1String("FillTable")));
        // The only "<#" allowed is the banner tag at the very end.
        QCOMPARE(block.count(QLatin1String("<#")), 1);
        // Only upper-case <TR> is checked; the block's own lower-case <tr> rows are allowed.
        QVERIFY(!block.contains(QLatin1String("<TR>")));
    }
};

QTEST_GUILESS_MAIN(ColorLegendTest)
#include "ColorLegendTest.moc"
