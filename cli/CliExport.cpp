/*
 * Runs the two export commands of the command line over a grid that has already been filtered and
 * sorted, and turns each outcome into an exit status: 0 when done, 1 after a message. The HTML
 * path reads the template, builds the page, then writes it to a file or, when the path is "-", to
 * standard output.
 */
#include "CliExport.h"

#include "FileWriter.h"
#include "HtmlExport.h"
#include "Text.h"
#include "XlsxModule.h"

using namespace korvane;

QString StandardOutputErrorMessage(const QString &reason)
{
    return QStringLiteral("Cannot write to standard output. ") + reason;
}

namespace {

bool writePage(const QString &path, const QByteArray &page, Reporter &reporter)
{
    if (path != QLatin1String("-")) {
        WriteHtmlPage(path, page);
        return true;
    }
    QString reason;
    if (WriteStandardOutput(page, &reason))
        return true;
    reporter.error(StandardOutputErrorMessage(reason));
    return false;
}

} // namespace

int exportHtmlCli(const CliOptions &options, const ResultGrid &grid, Reporter &reporter)
{
    try {
        const QByteArray templateBytes = readWholeFile(options.htmlTemplate);
        const HtmlExport exporter(grid);
        std::optional<QByteArray> page;
        {
            ProgressScope progress(reporter, HtmlProgressLabel(options.htmlTemplate), grid.rowCount());
            page = exporter.BuildPage(templateBytes, options.htmlTemplate, reporter);
        }
        // An empty result from BuildPage ends the run with status 1, and nothing is written.
        if (!page)
            return 1;
        return writePage(options.output, *page, reporter) ? 0 : 1;
    } catch (const KorvaneError &e) {
        reporter.error(e.message());
        return 1;
    }
}

int exportXlsxCli(const CliOptions &options, const Workspace &ws, const ResultGrid &grid, Reporter &reporter)
{
    // The command line shows every column.
    QVector<int> widths;
    for (int c = 0; c < grid.columnCount(); ++c)
        widths << HeaderWidth(grid.cell(c, 0));
    // With no valid current player, the race name passed on is empty.
    const QString raceName = ws.validCurPlayer() ? ws.Players[size_t(ws.curPlayer)].Name : QString();
    return ExportXlsxOnDemand(grid, ws, widths, raceName, options.xlsxPath, reporter) ? 0 : 1;
}
