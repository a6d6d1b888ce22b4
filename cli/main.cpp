// korvane-cli: the sniff of a workspace, headless, for scripts.

#include "CliExport.h"
#include "CliOptions.h"
#include "CliView.h"
#include "ResultOutput.h"

#include "SettingsFile.h"
#include "Sniff.h"
#include "Text.h"
#include "Workspace.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <new>

using namespace korvane;

namespace {

void printError(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    const QByteArray bytes = shown.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

// Messages go to standard error; progress is not shown.
class CliReporter : public QuietProgress {
public:
    void information(const QString &text) override { printError(text); }
    void error(const QString &text) override { printError(text); }
};

bool writeOutput(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty() || path == QLatin1String("-"))
        return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
               && std::fflush(stdout) == 0;
    QString reason;
    if (WriteFileAtomically(path, bytes, &reason))
        return true;
    printError(QStringLiteral("Cannot create file %1. %2").arg(path, reason));
    return false;
}

// The tables a run builds; main ends the process without freeing them.
struct RunState {
    Workspace ws;
    SniffResult result;
    ResultGrid grid;
};

int runSniff(const CliOptions &options, RunState &run)
{
    CliReporter reporter;
    Workspace &ws = run.ws;
    try {
        if (!LoadSettings(ws, options.workspace, reporter) || !RunSniff(ws, reporter, run.result))
            return 1;
        const ColumnLayout layout = LayoutOf(run.result);
        run.grid = GridFromResult(run.result);
        if (!applyCliView(options, ws, layout, run.grid, reporter))
            return 1;
        if (!options.htmlTemplate.isEmpty())
            return exportHtmlCli(options, ws, layout, run.grid, reporter);
        if (!options.xlsxPath.isEmpty())
            return exportXlsxCli(options, ws, layout, run.grid, reporter);
        const QByteArray out =
            options.format == CliOptions::Format::Json ? gridAsJson(ws, run.grid) : gridAsTsv(run.grid);
        return writeOutput(options.output, out) ? 0 : 1;
    } catch (const KorvaneError &e) {
        printError(e.message());
        return 1;
    } catch (const std::bad_alloc &) {
        printError(QStringLiteral("Out of memory."));
        return 1;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QString error;
    const std::optional<CliOptions> options = parseCliOptions(args, error);
    if (!options) {
        printError(QStringLiteral("korvane-cli: %1\n").arg(error) + usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("korvane-cli %s\n", KORVANE_VERSION);
        return 0;
    }
    // The tables of a large sniff take a while to free, for nothing: the
    // process ends right after the run.
    auto *run = new RunState;
    const int status = runSniff(*options, *run);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
