#include "UniverseReader.h"

#include "Text.h"

namespace korvane {

namespace {

const QString LineBreak = QStringLiteral("\n\r");

QByteArrayView takeUntilTab(QByteArrayView &rest, bool &found)
{
    const qsizetype tab = rest.indexOf('\t');
    found = tab >= 0;
    if (!found) {
        QByteArrayView all = rest;
        rest = {};
        return all;
    }
    QByteArrayView field = rest.first(tab);
    rest = rest.sliced(tab + 1);
    return field;
}

} // namespace

bool ReadUniverseFile(Workspace &ws, const QString &path, Reporter &reporter)
{
    const QString readError = QStringLiteral("Error reading Map file: ") + path;
    QByteArray data;
    try {
        data = readWholeFile(ws.resolvePath(path));
    } catch (const EFileError &) {
        reporter.information(readError);
        return false;
    }
    const std::vector<QByteArrayView> lines = splitLines(data);
    const QString formatError = readError + LineBreak + LineBreak + QStringLiteral("Illegal file format.");
    // splitLines adds no empty line for a final break, so a file holding only a line break yields
    // no lines and fails here.
    if (lines.empty() || lines[0].isEmpty() || lines[0][0] != '#') {
        reporter.information(formatError);
        return false;
    }
    // Line k after the header goes to slot k; there are only 1000 slots.
    for (size_t k = MaxPlanets + 1; k < lines.size(); ++k) {
        if (!lines[k].isEmpty()) {
            reporter.information(formatError);
            return false;
        }
    }

    ws.clearPlanetIndex();
    // Counts the lines after the header, up to 1000: a file of 1003 lines gives 1000, and the
    // surplus lines were already checked to be empty.
    const int planetLines = int(std::min<size_t>(lines.size() - 1, MaxPlanets));
    ws.UniverseLines = planetLines;
    ws.reservePlanetIndex(size_t(planetLines));
    for (int k = 1; k <= planetLines; ++k) {
        QByteArrayView rest = lines[k];
        // An empty line leaves its slot as it was and adds nothing to the index.
        if (rest.isEmpty())
            continue;
        bool tab1 = false, tab2 = false, tab3 = false;
        const QByteArrayView idText = takeUntilTab(rest, tab1);
        // Each field is cut only when the tab before it was found; otherwise it stays empty, and
        // StrToInt throws on it. For example, "5\t10" leaves yText empty.
        const QByteArrayView xText = tab1 ? takeUntilTab(rest, tab2) : QByteArrayView();
        const QByteArrayView yText = tab1 && tab2 ? takeUntilTab(rest, tab3) : QByteArrayView();
        const int32_t id = StrToInt(idText);
        const int32_t x = StrToInt(xText);
        const int32_t y = StrToInt(yText);
        if (!tab3) // a line without its third tab has no name field
            StrToInt(QByteArrayView());

        TPlanet &p = ws.Planets[k];
        p.Id = id;
        // The name is everything after the third tab, including any further tabs.
        p.Name = fromCp1252(rest);
        p.X = x;
        p.Y = y;
        p.Age = Unknown;
        p.Source = 0;
        p.HasReport = false;
        ws.addToPlanetIndex(p.Name, rest, k);
    }
    return true;
}

} // namespace korvane
