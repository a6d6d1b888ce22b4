// The HTML export of a synthetic 30-column result grid (seven compared
// races) through one coloured FillTable template with every column: 100
// and 1000 rows, alternating round by round, to see how the time grows
// with the rows. Then 1000 rows through a template of ten tables behind a
// tag glued 1000 levels deep, which once took one pass over the whole page
// per row.
//
//   bench_html [RUNS]     (default 51)

#include "HtmlExport.h"

#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

using namespace korvane;

namespace {

constexpr int Columns = 30;
const ColumnLayout Layout{14, 22, Columns};

const QByteArray Template =
    "<html><body><p><#DateTime> <#Korvane_Version></p>\n<table>\n"
    "<#FillTable Color=1 Planetname=1 Owner=1 Grav=1 Temp=1 Rad=1 GravO=1 TempO=1 RadO=1 Source=1 Age=1 "
    "SValue=1 Population=1 Distance=1 HW=1 All=1 AllO=1>\n</table>\n<#Korvane_Banner>\n</body></html>\n";

// "<<<#x>#x>#x>": each pass removes one level, so the tag only forms late.
QByteArray gluedTemplate()
{
    QByteArray tmpl = "<html><body>" + QByteArray(1000, '<') + QByteArray("#x>").repeated(999) + "#Date>\n";
    for (int i = 0; i < 10; ++i)
        tmpl += "<table><#FillTable Planetname=1 Owner=1 Grav=1 All=1></table>\n";
    return tmpl + "<#Korvane_Banner>\n</body></html>\n";
}

class SilentReporter : public QuietProgress {
public:
    void information(const QString &) override {}
    void error(const QString &) override {}
};

struct Fixture {
    SniffResult result;
    ResultGrid grid;
};

void fill(Fixture &fx, int rows)
{
    std::mt19937 random(20240611);
    QStringList headers;
    for (int c = 0; c < Columns; ++c)
        headers << QStringLiteral("Col %1").arg(c);
    fx.result.headers = headers;
    fx.result.layout = Layout;
    for (int r = 1; r <= rows; ++r) {
        QStringList cells;
        cells << QStringLiteral("Planet %1").arg(r) << QStringLiteral("Rabbitoids");
        for (int c = 2; c < Columns; ++c) {
            const int v = int(random() % 130);
            cells << (v == 0 ? QStringLiteral("+++") : v > 120 ? QStringLiteral("???") : QString::number(v));
        }
        cells[colPop] = QStringLiteral("12,345");
        cells[colDist] = QStringLiteral("311.11");
        SniffResult::Row &row = fx.result.addRow(r);
        row.cells = cells;
        row.colors.resize(ColorColumns);
        for (int c = 0; c < ColorColumns; ++c)
            row.colors[c] = {Colors::White, int(random() % 2) ? Colors::Green : Colors::Red};
    }
    fx.grid = GridFromResult(fx.result);
}

struct Timing {
    double minMs;
    double medianMs;
    double medianCpuMs; // unaffected by other processes taking the processor
    qsizetype bytes;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One grid size: its fixture, exporter and the times of its rounds.
class Size {
public:
    explicit Size(int rows, const QByteArray &tmpl = Template) : m_rows(rows), m_template(tmpl)
    {
        fill(m_fx, rows);
        m_exporter.setLocale(QLocale::c());
    }

    int rows() const { return m_rows; }

    void round()
    {
        SilentReporter reporter;
        QElapsedTimer timer;
        const std::clock_t cpuStart = std::clock();
        timer.start();
        const std::optional<QByteArray> page = m_exporter.BuildPage(m_template, QStringLiteral("bench.html"), reporter);
        m_ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        m_cpuMs.push_back(double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC);
        m_bytes = page ? page->size() : -1;
    }

    Timing timing() const { return {*std::min_element(m_ms.begin(), m_ms.end()), median(m_ms), median(m_cpuMs), m_bytes}; }

private:
    int m_rows;
    QByteArray m_template;
    Fixture m_fx;
    HtmlExport m_exporter{m_fx.grid};
    std::vector<double> m_ms, m_cpuMs;
    qsizetype m_bytes = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;
    Size small(100), large(1000);
    // Round by round, so that a change in the machine's load falls on both sizes alike.
    for (int i = 0; i < runs; ++i) {
        small.round();
        large.round();
    }
    std::printf("HTML export, %d columns, one FillTable with Color=1 and every column, %d alternating rounds\n",
                Columns, runs);
    for (const Size *size : {&small, &large}) {
        const Timing t = size->timing();
        std::printf("%5d rows: min %.3f ms, median %.3f ms (processor time %.3f ms), page %lld bytes\n", size->rows(),
                    t.minMs, t.medianMs, t.medianCpuMs, static_cast<long long>(t.bytes));
    }
    const Timing s = small.timing(), l = large.timing();
    std::printf("1000 rows: target below 50 ms\n");
    std::printf("ratio 1000 / 100 rows: min %.2f, median %.2f, processor time %.2f (target at most 12)\n",
                l.minMs / s.minMs, l.medianMs / s.medianMs, l.medianCpuMs / s.medianCpuMs);
    Size glued(1000, gluedTemplate());
    for (int i = 0; i < std::max(1, runs / 5); ++i)
        glued.round();
    const Timing g = glued.timing();
    std::printf("1000 rows, ten tables behind a glued tag: min %.3f ms, median %.3f ms (processor time %.3f ms), "
                "page %lld bytes (target below 1000 ms)\n",
                g.minMs, g.medianMs, g.medianCpuMs, static_cast<long long>(g.bytes));
    return 0;
}
