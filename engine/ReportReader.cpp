#include "Readers.h"

#include "Text.h"

#include <array>
#include <climits>
#include <cstring>

namespace korvane {

namespace {

const QString LineBreak = QStringLiteral("\n\r");

bool equalsCp1252(const QString &text, QByteArrayView bytes)
{
    if (text.size() != bytes.size())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (text[i].unicode() != cp1252ToUnicode(uint8_t(bytes[i])))
            return false;
    return true;
}

// Exact byte comparison that rejects most other names at their last byte.
bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = a.size();
    return n == b.size() && (n == 0 || (a[n - 1] == b[n - 1] && std::memcmp(a.data(), b.data(), size_t(n)) == 0));
}

// Stores a text field; the common case of an unchanged value allocates nothing.
void assignText(QString &target, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        target.clear();
    else if (!equalsCp1252(target, bytes))
        target = fromCp1252(bytes);
}

// A field with unit characters at its end (gravity "1.23g", temperature
// "-48°C", radiation "45mR"). Without a tab left it reads as empty and the
// line stays as it is.
QByteArrayView NextUnitField(QByteArrayView &line, int unitChars)
{
    const char *p = line.data();
    const qsizetype n = line.size();
    qsizetype tab = 0;
    while (tab < n && p[tab] != '\t')
        ++tab;
    if (tab == n)
        return {};
    const QByteArrayView field(p, tab);
    line = QByteArrayView(p + tab + 1, n - tab - 1);
    return field.size() > unitChars ? field.first(field.size() - unitChars) : QByteArrayView();
}

double NextGravField(QByteArrayView &line)
{
    const QByteArrayView text = NextUnitField(line, 1);
    return text.isEmpty() ? UnknownGrav : StrToFloat(text);
}

int32_t NextTwoUnitField(QByteArrayView &line)
{
    const QByteArrayView text = NextUnitField(line, 2);
    return text.isEmpty() ? Unknown : StrToInt(text);
}

// Reads fields 7 to 36 of a report line into the planet.
void readPlanetDetails(TPlanet &p, QByteArrayView &line)
{
    assignText(p.Queue, NextField(line));
    p.Mines = NextIntField(line);
    p.Factories = NextIntField(line);
    assignText(p.Defense, NextField(line));
    p.SurfIron = NextIntField(line);
    p.SurfBora = NextIntField(line);
    p.SurfGerm = NextIntField(line);
    p.MRIron = NextIntField(line);
    p.MRBora = NextIntField(line);
    p.MRGerm = NextIntField(line);
    p.MCIron = NextIntField(line);
    p.MCBora = NextIntField(line);
    p.MCGerm = NextIntField(line);
    p.Resources = NextIntField(line);
    p.Grav = NextGravField(line);
    p.Temp = NextTwoUnitField(line);
    p.Rad = NextTwoUnitField(line);
    p.GravOrig = NextGravField(line);
    p.TempOrig = NextTwoUnitField(line);
    p.RadOrig = NextTwoUnitField(line);
    assignText(p.SValue2, NextField(line));
    assignText(p.Capacity, NextField(line));
    p.Column29 = NextIntField(line);
    p.Column30 = NextIntField(line);
    assignText(p.DriverTarget, NextField(line));
    p.DriverWarp = NextIntField(line);
    assignText(p.Routing, NextField(line));
    p.GateRange = NextIntField(line);
    p.GateMass = NextIntField(line);
    p.Damage = NextIntField(line);
}

} // namespace

QByteArrayView NextField(QByteArrayView &line)
{
    // Fields are short: a plain scan beats a library search here.
    const char *p = line.data();
    const qsizetype n = line.size();
    qsizetype tab = 0;
    while (tab < n && p[tab] != '\t')
        ++tab;
    const QByteArrayView field(p, tab);
    line = tab < n ? QByteArrayView(p + tab + 1, n - tab - 1) : QByteArrayView();
    return field;
}

int32_t NextIntField(QByteArrayView &line)
{
    const QByteArrayView text = NextField(line);
    return text.isEmpty() ? 0 : StrToInt(text);
}

QByteArrayView ReportLineOwner(QByteArrayView line)
{
    NextField(line); // the planet name
    return NextField(line);
}

bool SourcePlayerFromPath(const QString &path, int &player)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (dot < 0 || dot < separator)
        return false;
    int32_t number;
    if (!TryStrToInt(toCp1252(path.mid(dot + 2)), number))
        return false;
    player = number;
    return true;
}

bool ReadPlanetReport(Workspace &ws, const QString &path, Reporter &reporter)
{
    reporter.progressText(QStringLiteral("Reading: ") + path);

    int source = 0;
    if (!SourcePlayerFromPath(path, source) || source < 1 || source > MaxPlayers) {
        reporter.information(QStringLiteral("Unable to extract source player from extension of \"") + path + LineBreak
                             + QStringLiteral("\". Assuming current player as source of this .pXX."));
        source = ws.curPlayer;
    }

    const QByteArray data = readWholeFile(ws.resolvePath(path));
    const std::vector<QByteArrayView> lines = splitLines(data);
    if (lines.empty() || !lines[0].startsWith("Planet")) {
        reporter.information(QStringLiteral("Error reading planet information file: ") + path + LineBreak + LineBreak
                             + QStringLiteral("Illegal file format."));
        return false;
    }
    reporter.progressMaximum(int(std::min<size_t>(lines.size() - 1, INT_MAX)));

    // Owner names as the report files write them, to compare bytes directly.
    std::array<QByteArray, MaxPlayers + 1> ownerBytes;
    std::array<bool, MaxPlayers + 1> encodable{};
    for (int n = 1; n <= MaxPlayers; ++n)
        encodable[n] = toCp1252(ws.Players[n].Name, ownerBytes[n]);
    const bool sourceKnown = source >= 0 && source <= MaxPlayers;
    const QString &sourceName = sourceKnown ? ws.Players[source].Name : FreeSlotName;

    for (size_t i = 1; i < lines.size(); ++i) {
        QByteArrayView line = lines[i];
        const QByteArrayView name = NextField(line);
        const QByteArrayView ownerField = NextField(line);

        const QString *owner = &UnoccupiedName;
        if (!ownerField.isEmpty()) {
            owner = nullptr;
            for (int n = 1; n <= MaxPlayers && !owner; ++n)
                if (encodable[n] && sameBytes(ownerBytes[n], ownerField))
                    owner = &ws.Players[n].Name;
            if (!owner) {
                reporter.error(QStringLiteral("Owner of planet ") + fromCp1252(name) + QStringLiteral(" unknown: \"")
                               + fromCp1252(ownerField) + QStringLiteral("\".") + LineBreak
                               + QStringLiteral("After adding new .pXX files to the list of planetary information files, "
                                                "always adjust the settings in the Edit|Player data dialog!"));
                return false;
            }
        }

        const QByteArrayView starbase = NextField(line);
        const int32_t age = NextIntField(line);
        const int32_t population = NextIntField(line);
        const QByteArrayView value = NextField(line);

        const int slot = ws.FindPlanetCp1252(name);
        if (slot < 0) {
            reporter.error(QStringLiteral("This should not have happened: Planet \"") + fromCp1252(name)
                           + QStringLiteral("\" not found!"));
            return false;
        }

        TPlanet &p = ws.Planets[slot];
        // A younger report wins; at equal or greater age only the planet's
        // own owner (as last stored) may replace the data.
        if (age < p.Age || (sourceKnown && p.Owner == sourceName)) {
            p.HasReport = true;
            assignText(p.Name, name);
            p.Owner = *owner;
            p.Age = age;
            p.Source = source;
            if (value.isEmpty())
                p.SValue = QStringLiteral("???");
            else
                assignText(p.SValue, value);
            p.Population = population;
            assignText(p.Starbase, starbase);
            readPlanetDetails(p, line);
        }
        reporter.progressStep();
    }
    return true;
}

} // namespace korvane
