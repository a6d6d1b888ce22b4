#include "CliExport.h"

#include "HtmlExport.h"
#include "Text.h"
#include "XlsxModule.h"

#include <cstdio>

using namespace korvane;

namespace {

bool writePage(const QString &path, const QByteArray &page)
{
    if (path == QLatin1String("-"))
        return std::fwrite(page.constData(), 1, size_t(page.size()), stdout) == size_t(page.size())
               && std::fflush(stdout) == 0;
    WriteHtmlPage(path, page);
    return true;
}

} // namespace

int exportHtmlCli(const CliOptions &options, const Workspace &ws, const ColumnLayout &layout,
                  const ResultGrid &grid, Reporter &reporter)
{
    try {
        const QByteArray templateBytes = readWholeFile(options.htmlTemplate);
        const HtmlExport exporter(grid, layout, ws);
        std::optional<QByteArray> page;
        {
            ProgressScope progress(reporter, HtmlProgressLabel(options.htmlTemplate), grid.rowCount());
            page = exporter.BuildPage(templateBytes, options.htmlTemplate, reporter);
        }
        if (!page)
            return 1;
        if (!writePage(options.output, *page)) {
            reporter.error(QStringLiteral("Cannot write the page to standard output"));
            return 1;
        }
        return 0;
    } catch (const KorvaneError &e) {
        reporter.error(e.message());
        return 1;
    }
}

int exportXlsxCli(const CliOptions &options, const Workspace &ws, const ColumnLayout &,
                  const ResultGrid &grid, Reporter &reporter)
{
    // The command line shows every column.
    QVector<int> widths;
    for (int c = 0; c < grid.columnCount(); ++c)
        widths << HeaderWidth(grid.cell(c, 0));
    const QString raceName = ws.validCurPlayer() ? ws.Players[size_t(ws.curPlayer)].Name : QString();
    return ExportXlsxOnDemand(grid, widths, raceName, options.xlsxPath, reporter) ? 0 : 1;
}
