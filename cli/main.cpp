// korvane-cli: the sniff of a workspace, headless, for scripts.

#include "CliExport.h"
#include "CliOptions.h"
#include "CliView.h"
#include "ResultOutput.h"
#include "SettleOutput.h"

#include "FileWriter.h"
#include "KorvaneConfig.h"
#include "SettingsFile.h"
#include "SettleRanking.h"
#include "Sniff.h"
#include "Text.h"
#include "Workspace.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>

#include <fcntl.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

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

bool printOutput(const QByteArray &bytes)
{
    QString reason;
    if (WriteStandardOutput(bytes, &reason))
        return true;
    printError(StandardOutputErrorMessage(reason));
    return false;
}

bool writeOutput(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty() || path == QLatin1String("-"))
        return printOutput(bytes);
    QString reason;
    if (WriteFile(path, bytes, &reason))
        return true;
    printError(CannotCreateFileText(path, reason));
    return false;
}

// A standard stream the caller closed keeps a placeholder that takes no
// writes, so that no file the run opens lands on its number (and takes the
// output meant for it), and output for it fails as a closed stream does.
void holdClosedStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int placeholder = ::open("/dev/null", O_RDONLY);
        if (placeholder >= 0 && placeholder != fd) {
            ::dup2(placeholder, fd);
            ::close(placeholder);
        }
    }
}

// Runs a command; a file or a number that stops it ends the run with its
// message and status 1.
int runGuarded(const std::function<int()> &command)
{
    try {
        return command();
    } catch (const KorvaneError &e) {
        printError(e.message());
        return 1;
    } catch (const std::bad_alloc &) {
        printError(QStringLiteral("Out of memory."));
        return 1;
    }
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
    if (!LoadSettings(ws, options.workspace, reporter) || !RunSniff(ws, reporter, run.result))
        return 1;
    run.grid = GridFromResult(run.result);
    if (!applyCliView(options, ws, run.grid, reporter))
        return 1;
    if (!options.htmlTemplate.isEmpty())
        return exportHtmlCli(options, run.grid, reporter);
    if (!options.xlsxPath.isEmpty())
        return exportXlsxCli(options, ws, run.grid, reporter);
    const QByteArray out =
        options.format == CliOptions::Format::Json ? gridAsJson(ws, run.grid) : gridAsTsv(run.grid, options.trimHeaders);
    return writeOutput(options.output, out) ? 0 : 1;
}

// settle: the sniff, then the ranking of where the current race should settle.
int runSettle(const CliOptions &options, RunState &run)
{
    CliReporter reporter;
    Workspace &ws = run.ws;
    if (!LoadSettings(ws, options.workspace, reporter) || !RunSniff(ws, reporter, run.result))
        return 1;
    SettleOptions settle;
    settle.allOwners = options.allOwners;
    if (!options.from.isEmpty()) {
        settle.fromSlot = ws.FindPlanet(options.from);
        if (!ws.isUniverseSlot(settle.fromSlot)) {
            printError(QStringLiteral("There is no planet named \"%1\" in the universe definition file.")
                           .arg(options.from));
            return 1;
        }
    }
    const std::vector<SettleRow> rows = SettleRanking(ws, run.result, settle);
    const QByteArray out = options.format == CliOptions::Format::Json
        ? settleAsJson(ws, SettleOrigin(ws, settle), rows)
        : settleAsTsv(rows);
    return writeOutput(options.output, out) ? 0 : 1;
}

// A run builds its tables and its output in a few megabytes of heap, and
// touching them page by page costs a fault per 4 KB. The heap is grown
// once, by enough for the largest run, and marked for huge pages from its
// first 2 MB boundary on, which the kernel then hands out 2 MB at a time
// where it has them; nothing is given back before the end. Without huge
// pages this changes nothing.
void prepareHeap()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    constexpr size_t Reserve = size_t(8) << 20;
    constexpr uintptr_t HugePage = uintptr_t(2) << 20;
    // Large blocks (the input files, the output) from the heap as well, and
    // a heap that keeps what is freed.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const auto end = uintptr_t(sbrk(0));
    if (end == uintptr_t(-1))
        return;
    const uintptr_t first = (end + HugePage - 1) & ~(HugePage - 1);
    // A block up to about the boundary, kept and never touched, so that
    // what the run allocates next lies mostly beyond it; then the reserve.
    // volatile: the compiler may not drop an allocation it sees unused.
    void *volatile filler = first - end > 4096 ? std::malloc(first - end) : nullptr;
    void *volatile block = std::malloc(Reserve);
    const auto stop = uintptr_t(sbrk(0));
    if (block && stop > first)
        ::madvise(reinterpret_cast<void *>(first), stop - first, MADV_HUGEPAGE);
    std::free(block);
    (void)filler;
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    holdClosedStandardStreams();
    // A file size limit makes the write that crosses it fail with "File too
    // large" instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);

    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QString error;
    const std::optional<CliOptions> options = parseCliOptions(args, error);
    if (!options) {
        printError(QStringLiteral("korvane-cli: %1\n").arg(error) + usageText());
        return 2;
    }
    if (options->help)
        return printOutput(usageText().toLocal8Bit()) ? 0 : 1;
    if (options->version)
        return printOutput(QByteArrayLiteral("korvane-cli " KORVANE_VERSION "\n")) ? 0 : 1;
    prepareHeap();
    // The tables of a large sniff take a while to free, for nothing: the
    // process ends right after the run.
    auto *run = new RunState;
    const int status = runGuarded([&] {
        return options->command == CliOptions::Command::Settle ? runSettle(*options, *run) : runSniff(*options, *run);
    });
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
