// Fuzzes the universe definition file reader: the input is the whole file.

#include "FuzzSupport.h"

#include "UniverseReader.h"
#include "Text.h"
#include "Workspace.h"

#include <cstdio>
#include <cstdlib>

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = fuzzing::scratchPath(QStringLiteral("fuzz.map"));
    fuzzing::writeFile(path, data, size);

    Workspace ws = fuzzing::freshWorkspace();
    fuzzing::SilentReporter reporter;
    try {
        if (!ReadUniverseFile(ws, path, reporter))
            return 0;
    } catch (const KorvaneError &) {
        return 0; // a malformed number: the expected way to refuse such a file
    }

    // Every planet the reader indexed lies in a slot of the table and can be
    // found again by its name.
    if (ws.UniverseLines < 0 || ws.UniverseLines > MaxPlanets || ws.Planets.size() != size_t(MaxPlanets + 1))
        std::abort();
    for (const PlanetIndexEntry &entry : ws.PlanetIndex) {
        if (!ws.isUniverseSlot(entry.slot))
            std::abort();
        const int found = ws.FindPlanet(entry.name);
        if (!entry.name.isEmpty() && !ws.isUniverseSlot(found)) {
            std::fprintf(stderr, "planet %s of slot %d not found again\n", qPrintable(entry.name), entry.slot);
            std::abort();
        }
    }
    return 0;
}
