// Fuzzes the workspace file reader: the input is a .kvs file that sits next
// to the example game's files, so a well-formed one runs a whole sniff.

#include "FuzzSupport.h"

#include "SettingsFile.h"
#include "Sniff.h"
#include "Text.h"
#include "Workspace.h"

#include <QDir>

using namespace korvane;

namespace {

// Only files in the scratch folder may be read: a mutated path could name a
// device or a huge file elsewhere on the machine.
bool staysInScratchFolder(const QString &path)
{
    return !QDir::isAbsolutePath(path) && !path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\'));
}

bool safeToSniff(const Workspace &ws)
{
    if (ws.ReportFiles.size() > 64)
        return false; // many reads of the same files find nothing new, slowly
    for (const QString &file : ws.ReportFiles)
        if (!staysInScratchFolder(file))
            return false;
    return staysInScratchFolder(ws.universePath());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::copyDemoGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = fuzzing::scratchPath(QStringLiteral("fuzz.kvs"));
    fuzzing::writeFile(path, data, size);

    Workspace ws = fuzzing::freshWorkspace();
    fuzzing::SilentReporter reporter;
    const QStringList before = BuildSettings(ws);
    try {
        LoadSettings(ws, path, reporter);
    } catch (const KorvaneError &) {
        // A bad integer stops the load, and a file that fails half-way
        // changes nothing.
        if (BuildSettings(ws) != before)
            std::abort();
    }

    const QStringList lines = BuildSettings(ws);
    if (lines.isEmpty() || lines.first() != QLatin1String("NewKVS=1"))
        std::abort();

    if (!safeToSniff(ws))
        return 0;
    SniffResult result;
    try {
        RunSniff(ws, reporter, result);
    } catch (const KorvaneError &) {
    }
    return 0;
}
