// Fuzzes the planet report reader and everything a sniff run does with what
// it merged: the input is one report, listed twice (from players 1 and 3)
// in the example game's workspace.

#include "FuzzSupport.h"

#include "SettingsFile.h"
#include "Sniff.h"
#include "Text.h"
#include "Workspace.h"

#include <cstdlib>

using namespace korvane;

namespace {

// The example game's workspace, loaded once; every input starts from a copy.
const Workspace &templateWorkspace()
{
    static const Workspace ws = [] {
        fuzzing::copyDemoGame();
        Workspace w;
        fuzzing::SilentReporter reporter;
        if (!LoadSettings(w, fuzzing::scratchPath(QStringLiteral("demo.kvs")), reporter))
            std::abort();
        w.setSniffFiles(QStringLiteral("fuzz.p1,fuzz.p3"));
        return w;
    }();
    return ws;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Workspace &base = templateWorkspace();
    static const QString first = fuzzing::scratchPath(QStringLiteral("fuzz.p1"));
    static const QString second = fuzzing::scratchPath(QStringLiteral("fuzz.p3"));
    fuzzing::writeFile(first, data, size);
    fuzzing::writeFile(second, data, size);

    Workspace ws = base;
    fuzzing::SilentReporter reporter;
    SniffResult result;
    try {
        if (!RunSniff(ws, reporter, result))
            return 0;
    } catch (const KorvaneError &) {
        return 0;
    }

    // The result has one row per reported planet and a cell per column.
    if (result.rows.size() != size_t(ws.ReportedCount))
        std::abort();
    for (const SniffResult::Row &row : result.rows) {
        if (row.cells.size() != result.columnCount() || !ws.isUniverseSlot(row.slot)
            || ws.Planets[row.slot].CellColors.size() < result.columnCount())
            std::abort();
    }
    return 0;
}
