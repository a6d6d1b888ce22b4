// korvane-cli as scripts see it: run as a separate process on workspaces
// built byte by byte, checking its output, messages and exit status exactly.

#include "CliRun.h"
#include "FixtureFiles.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace korvane::testing;

namespace {

// Example game in the source tree; its universe and report files are also read here to work out
// the rows the tool must print.
const QString DemoDir = QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo");

// Header of the tiny game's grid: 14 fixed columns, then "All (n)" and "All/O (n)" for its two
// races, 18 in all; the padding in "Owner      ", "Rad " and " HW " belongs to the output and is
// what --trim-headers removes.
const QByteArray TinyHeader = "Planet Name\tOwner      \tGrav\tTemp\tRad \tGrav/O\tTemp/O\tRad/O\tSource\tAge\t"
                              "S. Value\tPopulation\tDistance\t HW \tAll (1)\tAll (2)\tAll/O (1)\tAll/O (2)\n";

// What a report says about one planet; the other fields are zero or empty.
struct PlanetReport {
    QByteArray name;
    QByteArray owner;
    // Age and population default to "0" so that a planet given only a name and an owner still
    // holds numbers where numbers are read.
    QByteArray age = "0";
    QByteArray population = "0";
    QByteArray value;
    // Hab values spelled as the report writes them, for example "1.04g"; an empty string leaves
    // the value out, as Beta's gravity is.
    QByteArray grav, temp, rad;
    // The same three values as first seen, which feed the "/O" columns.
    QByteArray gravOrig, tempOrig, radOrig;

    // Builds the report line in field order: ten leading fields with name, owner, age, population
    // and value at places 0, 1, 3, 4 and 5, ten zero fields, the six hab values, then ten trailing
    // fields, 36 tab-joined fields without the line ending that writeReport adds.
    QByteArray line() const
    {
        QList<QByteArray> f = {name, owner, "", age, population, value, "", "0", "0", ""};
        for (int i = 0; i < 10; ++i)
            f << "0"; // surface minerals, mining rates, concentrations, resources
        f << grav << temp << rad << gravOrig << tempOrig << radOrig;
        f << "" << "" << "0" << "0" << "" << "0" << "" << "0" << "0" << "0";
        return f.join('\t');
    }
};

// A line naming only the planet and its owner.
PlanetReport namedOnly(const QByteArray &name, const QByteArray &owner)
{
    PlanetReport p;
    p.name = name;
    p.owner = owner;
    return p;
}

// Alpha, owned by the current race and its homeworld. With the race's ranges
// below its distances are 1, 12, 20 now and 25, 0, 20 originally.
PlanetReport alphaReport()
{
    // Fields in declaration order: name, owner, age, population, value, then gravity, temperature
    // and radiation now and the same three originally; each "\xB0" is closed before "C" because a
    // hex escape would otherwise take in the following hex digit C.
    return {"Alpha", "Humans", "0", "12345", "45%", "1.04g", "-48\xB0" "C", "45mR", "0.50g", "0\xB0" "C", "45mR"};
}

// Beta, unoccupied, seen without its gravity.
PlanetReport betaReport()
{
    return {"Beta", "", "3", "0", "", "", "0\xB0" "C", "25mR", "", "0\xB0" "C", "25mR"};
}

// The two-element [text, background] array in which the JSON gives each cell's colours.
QJsonArray colorPair(const char *text, const char *background)
{
    return {QString::fromLatin1(text), QString::fromLatin1(background)};
}

QJsonArray strings(const QStringList &items) { return QJsonArray::fromStringList(items); }

// The colours (text, background) each class word of the JSON stands for.
const QHash<QString, QJsonArray> &classColours()
{
    // Built once on first call; "out" and "unknown" share a pair, as do "terraformable" and
    // "rival-equal", so a colour pair alone does not tell the class.
    static const QHash<QString, QJsonArray> colours = {
        {QStringLiteral("inside"), colorPair("#FFFFFF", "#008000")},
        {QStringLiteral("terraformable"), colorPair("#000000", "#FFFF00")},
        {QStringLiteral("near"), colorPair("#FFFFFF", "#FF0000")},
        {QStringLiteral("out"), colorPair("#FFFFFF", "#000000")},
        {QStringLiteral("unknown"), colorPair("#FFFFFF", "#000000")},
        {QStringLiteral("rival-better"), colorPair("#FFFFFF", "#C0C0C0")},
        {QStringLiteral("rival-equal"), colorPair("#000000", "#FFFF00")},
        {QStringLiteral("rival-worse"), colorPair("#FFFFFF", "#808080")},
    };
    return colours;
}

// Checks that every classed cell of a sniff's JSON rows has its class's
// colours and that exactly the hab and "All" columns are classed; returns the
// class words seen.
QSet<QString> checkClasses(const QJsonArray &rows, int columnCount)
{
    // On the first fault the function returns a one-element set naming it instead of the class
    // words; that text is no key of classColours(), so callers comparing the set or looking its
    // words up fail with the fault in view.
    QSet<QString> seen;
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        const QJsonArray classes = row.value(QStringLiteral("classes")).toArray();
        const QJsonArray colors = row.value(QStringLiteral("colors")).toArray();
        if (classes.size() != columnCount)
            return {QStringLiteral("wrong class count")};
        for (int c = 0; c < columnCount; ++c) {
            // Classed columns are 2 to 7, the six hab columns, and every column from 14 on, the
            // "All" sums; the rest must be null, which isString() rejects.
            const bool classed = (c >= 2 && c <= 7) || c >= 14;
            if (classed != classes[c].isString())
                return {QStringLiteral("column %1 classed wrongly").arg(c)};
            if (!classed)
                continue;
            const QString word = classes[c].toString();
            // The contains() check comes first so an unknown word cannot pass by matching the
            // empty array value() returns for a missing key.
            if (!classColours().contains(word) || classColours().value(word) != colors[c].toArray())
                return {QStringLiteral("colours of '%1' in column %2").arg(word).arg(c)};
            seen.insert(word);
        }
    }
    return seen;
}

mode_t modeOf(const QString &path)
{
    // lstat rather than stat, so a symbolic link reports itself and not its target; the result is
    // unchecked, so on failure the zeroed struct gives mode 0, which no S_IS test accepts.
    struct stat st = {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A device node of the machine's kind (major, minor) in the test's folder;
// only root may make one.
bool makeDevice(const QString &path, int major, int minor)
{
    // Character-device type with mode 0666; mknod returns nonzero when the process may not make
    // nodes, and the callers then skip.
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

// The end of a named pipe that reads, opened before the writer comes; what
// the writer sent is read once it is done.
class PipeReader {
public:
    // O_NONBLOCK lets open return at once although no writer exists yet; a blocking read-only open
    // would wait for one and hang before the tool starts, and the open reader is what the tool's
    // later write-open finds.
    explicit PipeReader(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK))
    {
    }
    // Closes only a descriptor that open() actually returned.
    ~PipeReader()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }
    // Reads until read() returns 0, end of data once the writer has closed, or -1, which on this
    // non-blocking descriptor also means nothing left; it is called after the tool has exited, so
    // everything the tool wrote is already in the pipe.
    QByteArray readAvailable()
    {
        QByteArray bytes;
        char buffer[4096];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, n);
        return bytes;
    }

private:
    // -1 when open() failed, which isOpen() reports.
    int m_fd;
};

// The three ways the tool writes a file: the grid (--output), the page
// (--html ... --output) and the workbook (--xlsx).
QStringList writeArgs(const QString &kind, const QString &target)
{
    // Any kind other than "tsv" and "html" is treated as the workbook.
    if (kind == QLatin1String("tsv"))
        return {QStringLiteral("--output"), target};
    if (kind == QLatin1String("html"))
        return {QStringLiteral("--html"), QStringLiteral(KORVANE_SOURCE_DIR "/templates/plain.html"),
                QStringLiteral("--output"), target};
    return {QStringLiteral("--xlsx"), target};
}

// The workbook writer words its failure differently from the grid and page writers; reason is the
// system's text, such as "Is a directory", and both forms end in a newline.
QByteArray cannotWriteMessage(const QString &kind, const QString &target, const QByteArray &reason)
{
    if (kind == QLatin1String("xlsx"))
        return "Unable to create the workbook " + target.toUtf8() + ": " + reason + '\n';
    return "Cannot create file " + target.toUtf8() + ". " + reason + '\n';
}

} // namespace

// Each test runs korvane-cli on files that init() writes into a fresh temporary folder;
// m_workspace holds the workspace's lines so that a test can change keys and write the file again
// before running the tool.
class CliContractTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void demoTsvHasHeaderAndOneRowPerReportedPlanet();
    void demoJsonMatchesTsv();
    void tinyGameTsvIsExact();
    void tinyGameJsonIsExact();
    void tinyGameTsvTrimmedHeaders();
    void everyClassWithItsColours();
    void fifteenComparedRacesAllGetColours();
    void outputFileGetsResultAndStdoutStaysEmpty_data();
    void outputFileGetsResultAndStdoutStaysEmpty();
    void unwritableOutputFileEndsRun();
    void populationUsesCommaInCLocale_data();
    void populationUsesCommaInCLocale();
    void messageEndsRun_data();
    void messageEndsRun();
    void missingWorkspaceFileEndsRun();
    void unreadableReportFileEndsRun();
    void unreadableExtensionWarnsAndGoesOn_data();
    void unreadableExtensionWarnsAndGoesOn();
    void wrongUsageExitsWithTwo_data();
    void wrongUsageExitsWithTwo();
    void helpAndVersionExitWithZero_data();
    void helpAndVersionExitWithZero();
    void inputThatIsNoFileEndsRunAtOnce_data();
    void inputThatIsNoFileEndsRunAtOnce();
    void outputThroughSymbolicLinkKeepsTheLink_data();
    void outputThroughSymbolicLinkKeepsTheLink();
    void outputIntoFolderIsRefused_data();
    void outputIntoFolderIsRefused();
    void outputToDeviceIsWrittenThrough_data();
    void outputToDeviceIsWrittenThrough();
    void outputToNamedPipeReachesItsReader_data();
    void outputToNamedPipeReachesItsReader();
    void outputToNamedPipeWithoutReaderEndsRun_data();
    void outputToNamedPipeWithoutReaderEndsRun();
    void newOutputFileFollowsUmask_data();
    void newOutputFileFollowsUmask();
    void replacedOutputFileKeepsItsMode_data();
    void replacedOutputFileKeepsItsMode();
    void fileSizeLimitSaysWhyAndKeepsOldFile_data();
    void fileSizeLimitSaysWhyAndKeepsOldFile();
    void unwritableStandardOutputEndsRun_data();
    void unwritableStandardOutputEndsRun();
    void sortKeepsEveryRowWhateverTheOwnerName();

private:
    // The locale defaults to "C" so that number formatting does not depend on the machine;
    // populationUsesCommaInCLocale passes other locales.
    CliRun run(const QStringList &args, const QString &lcAll = QStringLiteral("C")) { return runCli(args, lcAll); }
    // Runs the tool from a shell line that starts it as "$0" "$@": a umask,
    // a redirection, a file size limit.
    CliRun runFromShell(const QString &line, const QStringList &args)
    {
        // sh -c takes the word after the line as $0 and the rest as $@, so "$0" "$@" in the line
        // starts CliPath with the test's arguments quoted; the lines use exec so the tool replaces
        // the shell and the exit status seen is the tool's own.
        return runProcess(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), line, CliPath} + args, QString());
    }
    // Runs "sniff" on the fixture workspace, followed by any extra options.
    CliRun sniff(const QStringList &extra = {}) { return run(QStringList{QStringLiteral("sniff"), workspacePath()} + extra); }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString workspacePath() const { return path(QStringLiteral("game.kvs")); }
    void writeFile(const QString &name, const QByteArray &bytes);
    void writeReport(const QString &name, const QList<PlanetReport> &planets);
    void setKey(const QByteArray &key, const QByteArray &value);
    void writeWorkspace();

    // Replaced in init() before each test, so every test starts from freshly written files;
    // destroying the old QTemporaryDir removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Workspace lines without line endings; writeWorkspace() joins them with CRLF.
    QList<QByteArray> m_workspace;
};

void CliContractTest::writeFile(const QString &name, const QByteArray &bytes) { writeFixture(path(name), bytes); }

void CliContractTest::writeReport(const QString &name, const QList<PlanetReport> &planets)
{
    // Reports use CRLF endings after the header, one line per planet in the order given.
    QByteArray bytes = FullReportHeader + "\r\n";
    for (const PlanetReport &p : planets)
        bytes += p.line() + "\r\n";
    writeFile(name, bytes);
}

void CliContractTest::setKey(const QByteArray &key, const QByteArray &value)
{
    for (QByteArray &line : m_workspace) {
        // The "=" after the key keeps "PName1" from matching a "PName10=" line; only the first
        // match is changed, and a missing key is appended at the end.
        if (line.startsWith(key + '=')) {
            line = key + '=' + value;
            return;
        }
    }
    m_workspace << key + '=' + value;
}

// Every line, the last included, ends in CRLF.
void CliContractTest::writeWorkspace() { writeFile(QStringLiteral("game.kvs"), m_workspace.join("\r\n") + "\r\n"); }

// A three-planet game: Humans (slot 1, current race) report Alpha and Beta;
// Others (slot 2, immune everywhere) are compared.
void CliContractTest::init()
{
    // QtTest calls init() before each test function and each of its data rows, so every run gets
    // its own folder.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Gamma is in the universe but in no report, so it never appears in the tiny game's output.
    writeFile(QStringLiteral("game.map"), "#\tX\tY\tName\r\n"
                                          "1\t100\t100\tAlpha\r\n"
                                          "2\t130\t140\tBeta\r\n"
                                          "3\t500\t500\tGamma\r\n");
    writeReport(QStringLiteral("game.p1"), {alphaReport(), betaReport()});

    // Keys are numbered by player slot: slot 0 names the owner shown for unowned planets, slot 1
    // is the current race with Left/Width ranges in all three habs, slot 2 is immune in all three.
    m_workspace = {
        "NewKVS=1", "SniffFiles=game.p1", "MapFile=game.map", "curPlayer=1",
        "PName0=<Unoccupied>", "PBColor0=16777215", "PFColor0=0", "PRelation0=3",
        "PName1=Humans", "PBColor1=1193046", "PFColor1=255", "PRelation1=0", "PClaimAdjuster1=0", "PTT1=0",
        "PHWName1=Alpha", "PHWId1=1", "PShow1=0", "PHabUnknown1=0",
        "PGrav_Left1=25", "PGrav_Width1=50", "PGrav_Immune1=0", "PGrav_Terraform1=0",
        "PTemp_Left1=20", "PTemp_Width1=60", "PTemp_Immune1=0", "PTemp_Terraform1=0",
        "PRad_Left1=10", "PRad_Width1=31", "PRad_Immune1=0", "PRad_Terraform1=0",
        "PName2=Others", "PBColor2=16777215", "PFColor2=0", "PRelation2=2", "PShow2=1", "PHabUnknown2=0",
        "PGrav_Width2=50", "PGrav_Immune2=1", "PTemp_Width2=50", "PTemp_Immune2=1",
        "PRad_Width2=50", "PRad_Immune2=1",
    };
    writeWorkspace();
}

void CliContractTest::demoTsvHasHeaderAndOneRowPerReportedPlanet()
{
    // The demo's files are read where they lie in the source tree; only the tool's output is
    // checked.
    const CliRun r = run({QStringLiteral("sniff"), DemoDir + QStringLiteral("/demo.kvs")});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);

    const QList<QByteArray> rows = outputLines(r.out);
    QVERIFY(!rows.isEmpty());
    // The demo compares three races, so it has three of each "All" column, 20 columns in all.
    QCOMPARE(rows.first(), QByteArray("Planet Name\tOwner      \tGrav\tTemp\tRad \tGrav/O\tTemp/O\tRad/O\tSource\tAge\t"
                                      "S. Value\tPopulation\tDistance\t HW \tAll (1)\tAll (2)\tAll (3)\t"
                                      "All/O (1)\tAll/O (2)\tAll/O (3)"));

    // Every planet some report names, once, in universe file order.
    QStringList universe;
    QFile map(DemoDir + QStringLiteral("/demo.map"));
    QVERIFY(map.open(QIODevice::ReadOnly));
    // Each universe line past the header gives a planet name in its fourth tab-separated field;
    // trimmed() drops the CR and lets blank lines be skipped.
    const QList<QByteArray> mapLines = map.readAll().split('\n');
    for (qsizetype i = 1; i < mapLines.size(); ++i)
        if (!mapLines[i].trimmed().isEmpty())
            universe << QString::fromLatin1(mapLines[i].trimmed().split('\t').value(3));
    QSet<QString> reported;
    for (const char *report : {"/demo.p1", "/demo.p2", "/demo.p3"}) {
        QFile file(DemoDir + QLatin1String(report));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (!lines[i].trimmed().isEmpty())
                reported.insert(QString::fromLatin1(lines[i].split('\t').first()));
    }
    // Expected names: universe order, each once, only those that some report names.
    QStringList expectedNames;
    for (const QString &name : universe)
        if (reported.contains(name))
            expectedNames << name;

    QStringList names;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QList<QByteArray> cells = rows[i].split('\t');
        // Every data row has one cell per header column.
        QCOMPARE(cells.size(), 20);
        names << QString::fromUtf8(cells.first());
    }
    QCOMPARE(names, expectedNames);
}

void CliContractTest::demoJsonMatchesTsv()
{
    const QString demo = DemoDir + QStringLiteral("/demo.kvs");
    const CliRun tsv = run({QStringLiteral("sniff"), demo});
    const CliRun json = run({QStringLiteral("sniff"), demo, QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(json.err, QByteArray());
    QCOMPARE(json.exitCode, 0);

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(doc.isObject());
    const QJsonObject root = doc.object();
    // QJsonObject keeps its keys sorted, so this checks the set of keys; the order as written is
    // checked in tinyGameJsonIsExact.
    QCOMPARE(root.keys(), QStringList({QStringLiteral("columns"), QStringLiteral("races"), QStringLiteral("rows")}));

    const QList<QByteArray> tsvLines = outputLines(tsv.out);
    QStringList header;
    for (const QByteArray &cell : tsvLines.first().split('\t'))
        header << QString::fromUtf8(cell);
    // Column names must equal the TSV header cells, padding included.
    QCOMPARE(root.value(QStringLiteral("columns")).toArray(), strings(header));

    const QJsonArray rows = root.value(QStringLiteral("rows")).toArray();
    // One JSON row per TSV data row, in the same order, checked cell by cell below.
    QCOMPARE(rows.size(), tsvLines.size() - 1);
    // Colours are written as "#" followed by six uppercase hex digits.
    const QRegularExpression css(QStringLiteral("^#[0-9A-F]{6}$"));
    int previousSlot = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        QCOMPARE(row.keys(), QStringList({"cells", "classes", "colors", "owner", "slot", "x", "y"}));
        const int slot = row.value(QStringLiteral("slot")).toInt();
        // Slots must rise strictly, so no planet comes twice and the rows keep universe order.
        QVERIFY(slot > previousSlot);
        previousSlot = slot;

        QStringList cells;
        for (const QByteArray &cell : tsvLines[i + 1].split('\t'))
            cells << QString::fromUtf8(cell);
        QCOMPARE(row.value(QStringLiteral("cells")).toArray(), strings(cells));

        const QJsonArray colors = row.value(QStringLiteral("colors")).toArray();
        QCOMPARE(colors.size(), header.size());
        for (const QJsonValue &pair : colors) {
            QCOMPARE(pair.toArray().size(), 2);
            for (const QJsonValue &color : pair.toArray())
                QVERIFY2(css.match(color.toString()).hasMatch(), qPrintable(color.toString()));
        }
    }
    // Every classed cell of the example game has its class's colours.
    const QSet<QString> seen = checkClasses(rows, int(header.size()));
    // More than one class must appear and no more than there are classes; a fault text from
    // checkClasses is no key of classColours(), so the loop below names it.
    QVERIFY2(seen.size() > 1 && seen.size() <= int(classColours().size()),
             qPrintable(QStringList(seen.begin(), seen.end()).join(u' ')));
    for (const QString &word : seen)
        QVERIFY2(classColours().contains(word), qPrintable(word));
}

void CliContractTest::tinyGameTsvIsExact()
{
    const CliRun r = sniff();
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    // Worked through Alpha: distances 1, 12, 20 sum to All (1) = 33 and the original 25, 0, 20 to
    // All/O (1) = 45, while Others, immune everywhere, get 0; Distance is 0.00 for Alpha at
    // (100,100) and 50.00 for Beta at (130,140), as offsets 30 and 40 make 50; Source 1 is game.p1
    // and 12345 prints as 12,345.
    QCOMPARE(r.out, TinyHeader
                        + "Alpha\tHumans\t1\t12\t20\t25\t+++\t20\t1\t0\t45%\t12,345\t0.00\tYes\t33\t0\t45\t0\n"
                          "Beta\t<Unoccupied>\t???\t+++\t+++\t???\t+++\t+++\t1\t3\t???\t0\t50.00\tNo\t???\t0\t???\t0\n");
}

void CliContractTest::tinyGameJsonIsExact()
{
    const CliRun r = sniff({QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);

    // Black on white for cells that take neither a class nor a race's colours.
    const QJsonArray plain = colorPair("#000000", "#FFFFFF");
    // Humans: text $0000FF (red), background $123456 (blue 12, green 34, red 56).
    const QJsonArray humans = colorPair("#FF0000", "#563412");
    const QJsonArray green = colorPair("#FFFFFF", "#008000");
    const QJsonArray red = colorPair("#FFFFFF", "#FF0000");
    const QJsonArray black = colorPair("#FFFFFF", "#000000");
    const QJsonArray silver = colorPair("#FFFFFF", "#C0C0C0");

    QJsonObject alpha;
    alpha[QStringLiteral("slot")] = 1;
    alpha[QStringLiteral("cells")] = strings({"Alpha", "Humans", "1", "12", "20", "25", "+++", "20", "1", "0", "45%",
                                              "12,345", "0.00", "Yes", "33", "0", "45", "0"});
    // Owner (column 1) and Source (column 8) take the Humans colours, since Humans own Alpha and
    // game.p1 is their report; the other unclassed columns are plain.
    alpha[QStringLiteral("colors")] = QJsonArray{plain, humans, green, green, red, green, green, red, humans,
                                                 plain, plain, plain, plain, plain, red, silver, red, silver};
    alpha[QStringLiteral("x")] = 100;
    alpha[QStringLiteral("y")] = 100;
    alpha[QStringLiteral("owner")] = 1;
    // Classes line up with the colours: inside green, near red, rival-better silver; nulls mark
    // the unclassed columns.
    alpha[QStringLiteral("classes")] =
        QJsonArray{QJsonValue(), QJsonValue(), "inside", "inside", "near", "inside", "inside", "near", QJsonValue(),
                   QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), "near", "rival-better",
                   "near", "rival-better"};
    QJsonObject beta;
    beta[QStringLiteral("slot")] = 2;
    beta[QStringLiteral("cells")] = strings({"Beta", "<Unoccupied>", "???", "+++", "+++", "???", "+++", "+++", "1", "3",
                                             "???", "0", "50.00", "No", "???", "0", "???", "0"});
    // Beta is unowned, so its owner cell is plain while its source cell still takes the Humans
    // colours of game.p1.
    beta[QStringLiteral("colors")] = QJsonArray{plain, plain, black, green, green, black, green, green, humans,
                                                plain, plain, plain, plain, plain, black, silver, black, silver};
    beta[QStringLiteral("x")] = 130;
    beta[QStringLiteral("y")] = 140;
    beta[QStringLiteral("owner")] = 0;
    beta[QStringLiteral("classes")] =
        QJsonArray{QJsonValue(), QJsonValue(), "unknown", "inside", "inside", "unknown", "inside", "inside",
                   QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), "unknown",
                   "rival-better", "unknown", "rival-better"};
    QJsonObject expected;
    QStringList columns;
    for (const QByteArray &h : TinyHeader.chopped(1).split('\t'))
        columns << QString::fromLatin1(h);
    expected[QStringLiteral("columns")] = strings(columns);
    expected[QStringLiteral("rows")] = QJsonArray{alpha, beta};
    // Per race: its slot, name, relation word, whether it is current and which columns carry its
    // classes, the Humans the six hab columns plus All (1) and All/O (1) at 14 and 16, Others All
    // (2) and All/O (2) at 15 and 17.
    expected[QStringLiteral("races")] = QJsonArray{
        QJsonObject{{"player", 1}, {"name", "Humans"}, {"relation", "friendly"}, {"current", true},
                    {"columns", QJsonArray{2, 3, 4, 5, 6, 7, 14, 16}}},
        QJsonObject{{"player", 2}, {"name", "Others"}, {"relation", "enemy"}, {"current", false},
                    {"columns", QJsonArray{15, 17}}}};

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The object comparison ignores key order; the text checks below fix the written order and
    // spacing.
    QCOMPARE(doc.object(), expected);

    // The new keys follow the old ones: the document starts as it always did.
    QVERIFY(r.out.startsWith("{\"columns\": [\"Planet Name\", \"Owner      \", "));
    QVERIFY(r.out.contains("\n], \"races\": [\n  {\"player\": 1, "));
    QVERIFY(r.out.contains("{\"slot\": 1, \"cells\": [\"Alpha\", "));
    QVERIFY(r.out.contains("]], \"x\": 100, \"y\": 100, \"owner\": 1, \"classes\": [null, null, \"inside\", "));
}

void CliContractTest::tinyGameTsvTrimmedHeaders()
{
    const CliRun r = sniff({QStringLiteral("--trim-headers")});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    // Only the header may change: everything after it must equal an untrimmed run's output past
    // TinyHeader, which is why the tool runs a second time here.
    QCOMPARE(r.out, "Planet Name\tOwner\tGrav\tTemp\tRad\tGrav/O\tTemp/O\tRad/O\tSource\tAge\tS. Value\t"
                    "Population\tDistance\tHW\tAll (1)\tAll (2)\tAll/O (1)\tAll/O (2)\n"
                    + sniff().out.mid(TinyHeader.size()));
}

// A game whose cells take every class: the current race terraforms its
// radiation, Gamma lies far out in gravity and near in temperature, one
// rival shares the race's ranges and one has none to speak of.
void CliContractTest::everyClassWithItsColours()
{
    PlanetReport gamma = namedOnly("Gamma", "");
    // Current and original values are equal, so Gamma classes alike in the "now" and "/O" columns.
    gamma.grav = gamma.gravOrig = "8.00g";
    gamma.temp = gamma.tempOrig = "160\xB0" "C";
    gamma.rad = gamma.radOrig = "45mR";
    writeReport(QStringLiteral("game.p1"), {alphaReport(), betaReport(), gamma});
    // indexOf finds the line init() wrote; replace() needs that valid index.
    m_workspace.replace(m_workspace.indexOf("PRad_Terraform1=0"), "PRad_Terraform1=10");
    // Twins copies the current race's ranges exactly and Narrow has every range at width zero;
    // with Humans and Others that makes four races and 14 + 2 × 4 = 22 columns.
    m_workspace << "PName3=Twins" << "PBColor3=0" << "PFColor3=0" << "PRelation3=1" << "PShow3=1"
                << "PHabUnknown3=0" << "PGrav_Left3=25" << "PGrav_Width3=50" << "PTemp_Left3=20"
                << "PTemp_Width3=60" << "PRad_Left3=10" << "PRad_Width3=31"
                << "PName4=Narrow" << "PBColor4=0" << "PFColor4=0" << "PRelation4=2" << "PShow4=1"
                << "PHabUnknown4=0" << "PGrav_Left4=0" << "PGrav_Width4=0" << "PTemp_Left4=0"
                << "PTemp_Width4=0" << "PRad_Left4=0" << "PRad_Width4=0";
    writeWorkspace();

    const CliRun r = sniff({QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(r.out).object();
    const int columns = int(root.value(QStringLiteral("columns")).toArray().size());
    QCOMPARE(columns, 22);
    const QSet<QString> seen = checkClasses(root.value(QStringLiteral("rows")).toArray(), columns);
    const QStringList words = classColours().keys();
    // Every key of classColours() must occur at least once, and no other word.
    QCOMPARE(seen, QSet<QString>(words.begin(), words.end()));
}

// Beyond seven compared races the grid has more than 30 columns; each of
// them still gets its colours.
void CliContractTest::fifteenComparedRacesAllGetColours()
{
    // Slots 3 to 16 join Others in slot 2, fifteen compared races beside the current one: 16 of
    // each "All" column and 14 + 32 = 46 columns.
    for (int n = 3; n <= 16; ++n) {
        const QByteArray s = QByteArray::number(n);
        for (const QByteArray &line : {"PName" + s + "=Others " + s, "PBColor" + s + "=0", "PFColor" + s + "=0",
                                       "PRelation" + s + "=2", "PShow" + s + "=1", "PHabUnknown" + s + "=0",
                                       "PGrav_Width" + s + "=50", "PGrav_Immune" + s + "=1",
                                       "PTemp_Width" + s + "=50", "PTemp_Immune" + s + "=1",
                                       "PRad_Width" + s + "=50", "PRad_Immune" + s + "=1"})
            m_workspace << line;
    }
    writeWorkspace();

    const CliRun r = sniff({QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(r.out).object();
    QStringList columns = {"Planet Name", "Owner      ", "Grav", "Temp", "Rad ", "Grav/O", "Temp/O", "Rad/O",
                           "Source", "Age", "S. Value", "Population", "Distance", " HW "};
    for (const char *prefix : {"All (", "All/O ("})
        for (int n = 1; n <= 16; ++n)
            columns << QLatin1String(prefix) + QString::number(n) + QLatin1Char(')');
    QCOMPARE(root.value(QStringLiteral("columns")).toArray(), strings(columns));

    // Alpha: the current race's sums are 33 and 45, every immune race's 0.
    const QJsonObject alpha = root.value(QStringLiteral("rows")).toArray().first().toObject();
    const QJsonArray cells = alpha.value(QStringLiteral("cells")).toArray();
    const QJsonArray colors = alpha.value(QStringLiteral("colors")).toArray();
    QCOMPARE(colors.size(), 46);
    // Column 14 is All (1), the current race's; 30 is All/O (1), as the All/O columns start at 14
    // + 16 = 30.
    QCOMPARE(cells[14].toString(), QStringLiteral("33"));
    QCOMPARE(cells[30].toString(), QStringLiteral("45"));
    // Skipping 30 leaves each compared race's two sums, all of which must be 0 with the
    // rival-better colours.
    for (int column = 15; column < 46; ++column) {
        if (column == 30)
            continue;
        QCOMPARE(cells[column].toString(), QStringLiteral("0"));
        QCOMPARE(colors[column].toArray(), colorPair("#FFFFFF", "#C0C0C0"));
    }
}

void CliContractTest::outputFileGetsResultAndStdoutStaysEmpty_data()
{
    QTest::addColumn<QStringList>("formatArgs");
    QTest::newRow("tsv") << QStringList();
    QTest::newRow("json") << QStringList{QStringLiteral("--format"), QStringLiteral("json")};
}

void CliContractTest::outputFileGetsResultAndStdoutStaysEmpty()
{
    QFETCH(QStringList, formatArgs);
    // The stdout run gives the exact bytes the file must hold.
    const CliRun toStdout = sniff(formatArgs);
    QCOMPARE(toStdout.exitCode, 0);

    const QString target = path(QStringLiteral("result.out"));
    const CliRun toFile = sniff(formatArgs + QStringList{QStringLiteral("--output"), target});
    QCOMPARE(toFile.exitCode, 0);
    QCOMPARE(toFile.out, QByteArray());
    QCOMPARE(toFile.err, QByteArray());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), toStdout.out);
}

void CliContractTest::unwritableOutputFileEndsRun()
{
    // The folder does not exist, so the file cannot be created; stdout stays empty even then.
    const CliRun r = sniff({QStringLiteral("--output"), path(QStringLiteral("no-such-folder/result.tsv"))});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.startsWith("Cannot create file "), r.err.constData());
}

void CliContractTest::populationUsesCommaInCLocale_data()
{
    QTest::addColumn<QByteArray>("population");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("zero") << QByteArray("0") << QByteArray("0");
    QTest::newRow("three digits") << QByteArray("999") << QByteArray("999");
    // Commas group thousands from four digits on.
    QTest::newRow("four digits") << QByteArray("1000") << QByteArray("1,000");
    QTest::newRow("millions") << QByteArray("1234567") << QByteArray("1,234,567");
    // The largest 32-bit signed value; the negative row checks that the sign stays ahead of the
    // groups.
    QTest::newRow("largest") << QByteArray("2147483647") << QByteArray("2,147,483,647");
    QTest::newRow("negative") << QByteArray("-1234") << QByteArray("-1,234");
}

void CliContractTest::populationUsesCommaInCLocale()
{
    QFETCH(QByteArray, population);
    QFETCH(QByteArray, shown);
    PlanetReport alpha = alphaReport();
    alpha.population = population;
    writeReport(QStringLiteral("game.p1"), {alpha});

    // Both the plain C locale and C.UTF-8 must give the comma grouping.
    for (const QString &locale : {QStringLiteral("C"), QStringLiteral("C.UTF-8")}) {
        const CliRun r = run({QStringLiteral("sniff"), workspacePath()}, locale);
        QCOMPARE(r.exitCode, 0);
        const QList<QByteArray> rows = outputLines(r.out);
        QCOMPARE(rows.size(), 2);
        // Field 11 is the Population column; rows holds only the header and Alpha.
        QCOMPARE(rows[1].split('\t').value(11), shown);
    }
}

void CliContractTest::messageEndsRun_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("reportLine");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("header");

    // An empty key leaves the workspace alone; an empty value removes the key.
    const QByteArray none;
    const QByteArray alpha = alphaReport().line();
    PlanetReport oldAlpha = alphaReport();
    oldAlpha.age = "old";
    PlanetReport heavyAlpha = alphaReport();
    heavyAlpha.grav = "heavyg";
    // "Klingons" is no race of the workspace.
    QTest::newRow("unknown owner")
        << none << none << namedOnly("Alpha", "Klingons").line()
        << QByteArray("Owner of planet Alpha unknown: \"Klingons\".\n"
                      "After adding new .pXX files to the list of planetary information files, "
                      "always adjust the settings in the Edit|Player data dialog!\n") << FullReportHeader;
    // Owner names match only in their exact letter case.
    QTest::newRow("owner in other letter case")
        << none << none << namedOnly("Alpha", "HUMANS").line()
        << QByteArray("Owner of planet Alpha unknown: \"HUMANS\".\n"
                      "After adding new .pXX files to the list of planetary information files, "
                      "always adjust the settings in the Edit|Player data dialog!\n") << FullReportHeader;
    QTest::newRow("planet not in universe")
        << none << none << namedOnly("Nowhere", "Humans").line()
        << QByteArray("This should not have happened: Planet \"Nowhere\" not found!\n") << FullReportHeader;
    QTest::newRow("report age not a number")
        << none << none << oldAlpha.line()
        << QByteArray("'old' is not a valid integer value\n") << FullReportHeader;
    // The message quotes the value without its trailing "g".
    QTest::newRow("gravity not a number")
        << none << none << heavyAlpha.line()
        << QByteArray("'heavy' is not a valid floating point value\n") << FullReportHeader;
    QTest::newRow("no report files") << QByteArray("SniffFiles") << none << alpha
                                     << QByteArray("You must select at least one planet information file.\n") << FullReportHeader;
    QTest::newRow("no current race") << QByteArray("curPlayer") << QByteArray("-1") << alpha
                                     << QByteArray("One race must be selected as \"Current race\" in Edit|Player data.\n") << FullReportHeader;
    // Slot 17 lies past the last slot and is refused with the same message as -1.
    QTest::newRow("current race out of range")
        << QByteArray("curPlayer") << QByteArray("17") << alpha
        << QByteArray("One race must be selected as \"Current race\" in Edit|Player data.\n") << FullReportHeader;
    QTest::newRow("current race hab unknown")
        << QByteArray("PHabUnknown1") << QByteArray("1") << alpha
        << QByteArray("You must enter the hab range for your current race in Edit|Player data.\n") << FullReportHeader;
    QTest::newRow("no universe file") << QByteArray("MapFile") << none << alpha
                                      << QByteArray("You must select a universe definition file for your game.\n") << FullReportHeader;
    QTest::newRow("universe file missing") << QByteArray("MapFile") << QByteArray("lost.map") << alpha
                                           << QByteArray("Error reading Map file: lost.map\n") << FullReportHeader;
    // The report file is given as universe, and its header is not a universe header.
    QTest::newRow("universe file without header")
        << QByteArray("MapFile") << QByteArray("game.p1") << alpha
        << QByteArray("Error reading Map file: game.p1\n\nIllegal file format.\n") << FullReportHeader;
    // The lowercase "planet" is enough to make the report's header wrong.
    QTest::newRow("report without header")
        << none << none << alpha
        << QByteArray("Error reading planet information file: game.p1\n\nIllegal file format.\n")
        << QByteArray("planet Name\tOwner");
    // A device without an end is refused, not read until the memory runs out.
    QTest::newRow("report without end") << QByteArray("SniffFiles") << QByteArray("/dev/zero") << alpha
                                        << QByteArray("Unable to extract source player from extension of \"/dev/zero\n\". "
                                                      "Assuming current player as source of this .pXX.\n"
                                                      "Cannot open file /dev/zero. File too large\n")
                                        << FullReportHeader;
    // /dev/zero never ends; as universe it is refused with the plain read message.
    QTest::newRow("universe without end") << QByteArray("MapFile") << QByteArray("/dev/zero") << alpha
                                          << QByteArray("Error reading Map file: /dev/zero\n") << FullReportHeader;
    QTest::newRow("obsolete workspace") << QByteArray("NewKVS") << QByteArray("2") << alpha
                                        << QByteArray("The KVS file you tried to open is obsolete.\n") << FullReportHeader;
    QTest::newRow("current race not a number") << QByteArray("curPlayer") << QByteArray("one") << alpha
                                                << QByteArray("'one' is not a valid integer value\n") << FullReportHeader;
}

// The workspace gets key=value (an empty value drops the key) and its report
// the header and the one line; the run ends with the message on stderr and exit status 1.
void CliContractTest::messageEndsRun()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, reportLine);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, header);

    // The report is rewritten from the row's header and line, with CRLF endings.
    writeFile(QStringLiteral("game.p1"), header + "\r\n" + reportLine + "\r\n");
    if (!key.isEmpty()) {
        if (value.isEmpty())
            m_workspace.removeIf([&](const QByteArray &line) { return line.startsWith(key + '='); });
        else
            setKey(key, value);
        // Only a row that names a key rewrites the workspace; the others keep init()'s.
        writeWorkspace();
    }

    const CliRun r = sniff();
    QCOMPARE(r.err, message);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QByteArray());
}

void CliContractTest::missingWorkspaceFileEndsRun()
{
    const QString missing = path(QStringLiteral("missing.kvs"));
    const CliRun r = run({QStringLiteral("sniff"), missing});
    // The message names the path as given on the command line.
    QCOMPARE(r.err, "Error reading KVS file: " + missing.toUtf8() + '\n');
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QByteArray());
}

// The system's own text, so only its presence is checked.
void CliContractTest::unreadableReportFileEndsRun()
{
    // The workspace names a report that does not exist in the folder.
    setKey("SniffFiles", "lost.p1");
    writeWorkspace();
    const CliRun r = sniff();
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QByteArray());
    QVERIFY(r.err.endsWith('\n'));
    QVERIFY(r.err.size() > 1);
}

void CliContractTest::unreadableExtensionWarnsAndGoesOn_data()
{
    QTest::addColumn<QString>("reportName");
    QTest::newRow("no number") << QStringLiteral("x.p");
    QTest::newRow("letters") << QStringLiteral("x.pq");
    QTest::newRow("slot zero") << QStringLiteral("x.p0");
    QTest::newRow("beyond slot 16") << QStringLiteral("x.p99");
}

// The current race stands in as the source, so the result is the one of game.p1.
void CliContractTest::unreadableExtensionWarnsAndGoesOn()
{
    QFETCH(QString, reportName);
    // The same bytes as game.p1 under a name whose extension gives no slot.
    QFile::copy(path(QStringLiteral("game.p1")), path(reportName));
    setKey("SniffFiles", reportName.toUtf8());
    writeWorkspace();

    const CliRun r = sniff();
    // The warning puts a newline before the closing quote; the run still goes on and ends with
    // status 0.
    QCOMPARE(r.err, "Unable to extract source player from extension of \"" + reportName.toUtf8()
                        + "\n\". Assuming current player as source of this .pXX.\n");
    QCOMPARE(r.exitCode, 0);
    const QList<QByteArray> rows = outputLines(r.out);
    // Header, Alpha and Beta, the first data row equal to the tiny game's.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1], QByteArray("Alpha\tHumans\t1\t12\t20\t25\t+++\t20\t1\t0\t45%\t12,345\t0.00\tYes\t33\t0\t45\t0"));
}

void CliContractTest::wrongUsageExitsWithTwo_data()
{
    QTest::addColumn<QStringList>("args");
    // A placeholder the test replaces with the fixture's full path, so each row fails for its
    // usage alone and not for a missing file.
    const QString ws = QStringLiteral("game.kvs");
    QTest::newRow("no arguments") << QStringList();
    QTest::newRow("unknown command") << QStringList{QStringLiteral("sneeze"), ws};
    QTest::newRow("no workspace") << QStringList{QStringLiteral("sniff")};
    QTest::newRow("two workspaces") << QStringList{QStringLiteral("sniff"), ws, ws};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("sniff"), ws, QStringLiteral("--colour")};
    QTest::newRow("unknown format") << QStringList{QStringLiteral("sniff"), ws, QStringLiteral("--format"),
                                                   QStringLiteral("xml")};
    QTest::newRow("format without value") << QStringList{QStringLiteral("sniff"), ws, QStringLiteral("--format")};
    QTest::newRow("output without value") << QStringList{QStringLiteral("sniff"), ws, QStringLiteral("--output")};
    // --trim-headers is refused both with JSON and with a workbook.
    QTest::newRow("trimmed headers with json") << QStringList{QStringLiteral("sniff"), ws, QStringLiteral("--format"),
                                                              QStringLiteral("json"), QStringLiteral("--trim-headers")};
    QTest::newRow("trimmed headers with a workbook")
        << QStringList{QStringLiteral("sniff"), ws, QStringLiteral("--trim-headers"), QStringLiteral("--xlsx"),
                       QStringLiteral("book.xlsx")};
}

void CliContractTest::wrongUsageExitsWithTwo()
{
    QFETCH(QStringList, args);
    for (QString &arg : args)
        if (arg == QLatin1String("game.kvs"))
            arg = workspacePath();
    const CliRun r = run(args);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    // Message and usage both go to stderr, and status 2 marks wrong usage as in the app.
    QVERIFY2(r.err.startsWith("korvane-cli: "), r.err.constData());
    QVERIFY2(r.err.contains("\nUsage: korvane-cli sniff WORKSPACE.kvs "), r.err.constData());
}

void CliContractTest::helpAndVersionExitWithZero_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("--help") << QStringLiteral("--help") << QStringLiteral("^Usage: korvane-cli sniff WORKSPACE.kvs ");
    QTest::newRow("-h") << QStringLiteral("-h") << QStringLiteral("^Usage: korvane-cli sniff WORKSPACE.kvs ");
    // Three dot-separated numbers and a single newline.
    QTest::newRow("--version") << QStringLiteral("--version") << QStringLiteral("^korvane-cli \\d+\\.\\d+\\.\\d+\\n$");
}

void CliContractTest::helpAndVersionExitWithZero()
{
    QFETCH(QString, option);
    QFETCH(QString, pattern);
    const CliRun r = run({option});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    QVERIFY2(QRegularExpression(pattern).match(QString::fromUtf8(r.out)).hasMatch(), r.out.constData());
}

// A named pipe nobody writes to never holds the tool: each reader refuses it
// with its usual message.
void CliContractTest::inputThatIsNoFileEndsRunAtOnce_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("message");
    // "%1" in a message becomes the pipe's full path; a row with a key makes the workspace name
    // the pipe by its relative name, and one with neither key nor extra uses the pipe as the
    // workspace itself.
    QTest::newRow("workspace") << QByteArray() << QStringList() << "Error reading KVS file: %1\n";
    QTest::newRow("universe") << QByteArray("MapFile") << QStringList() << "Error reading Map file: pipe\n";
    QTest::newRow("report") << QByteArray("SniffFiles") << QStringList()
                            << "Unable to extract source player from extension of \"pipe\n\". "
                               "Assuming current player as source of this .pXX.\nCannot open file %1\n";
    // The pipe is passed as the --html template; page.html is the output in the test folder.
    QTest::newRow("template") << QByteArray()
                              << QStringList{QStringLiteral("--html"), QStringLiteral("%1"),
                                             QStringLiteral("--output"), QStringLiteral("page.html")}
                              << "Cannot open file %1\n";
}

void CliContractTest::inputThatIsNoFileEndsRunAtOnce()
{
    QFETCH(QByteArray, key);
    QFETCH(QStringList, extra);
    QFETCH(QString, message);
    const QString pipe = path(QStringLiteral("pipe"));
    // No writer ever opens the pipe, so a reader that waited for data would never return.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    QString workspace = workspacePath();
    if (!key.isEmpty()) {
        setKey(key, "pipe");
        writeWorkspace();
    } else if (extra.isEmpty()) {
        workspace = pipe;
    }
    for (QString &arg : extra)
        if (!arg.startsWith(QLatin1String("--")))
            arg = arg == QLatin1String("%1") ? pipe : path(arg);

    const CliRun r = run(QStringList{QStringLiteral("sniff"), workspace} + extra);
    QCOMPARE(QString::fromUtf8(r.err), message.arg(pipe));
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QByteArray());
    // The pipe is left in place and still a pipe.
    QVERIFY(S_ISFIFO(modeOf(pipe)));
}

void CliContractTest::outputThroughSymbolicLinkKeepsTheLink_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("start");
    // "<" opens the page and "PK" the workbook's zip container.
    QTest::newRow("tsv") << "tsv" << QByteArray("Planet Name\t");
    QTest::newRow("html") << "html" << QByteArray("<");
    QTest::newRow("xlsx") << "xlsx" << QByteArray("PK");
}

void CliContractTest::outputThroughSymbolicLinkKeepsTheLink()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, start);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("real")));
    writeFile(QStringLiteral("real/result"), "old");
    const QString link = path(QStringLiteral("result"));
    // The link holds the relative target "real/result", resolved from the link's own folder.
    QVERIFY(QFile::link(QStringLiteral("real/result"), link));

    const CliRun r = sniff(writeArgs(kind, link));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QVERIFY(S_ISLNK(modeOf(link)));
    // symLinkTarget gives the absolute path: the link still points where it did, and the real file
    // no longer starts with "old".
    QCOMPARE(QFile::symLinkTarget(link), path(QStringLiteral("real/result")));
    QVERIFY(contentsOf(path(QStringLiteral("real/result"))).startsWith(start));
}

void CliContractTest::outputIntoFolderIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("tsv") << "tsv";
    QTest::newRow("html") << "html";
    QTest::newRow("xlsx") << "xlsx";
}

void CliContractTest::outputIntoFolderIsRefused()
{
    QFETCH(QString, kind);
    const QString folder = path(QStringLiteral("result"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("result")));
    const CliRun r = sniff(writeArgs(kind, folder));
    // Each kind names the folder and the system's reason.
    QCOMPARE(r.err, cannotWriteMessage(kind, folder, "Is a directory"));
    QCOMPARE(r.exitCode, 1);
    // Nothing is left inside the folder, hidden entries included.
    QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void CliContractTest::outputToDeviceIsWrittenThrough_data() { outputIntoFolderIsRefused_data(); }

// Output to a character device is written through, not replaced: tried on
// a null device node made in the test's own folder.
void CliContractTest::outputToDeviceIsWrittenThrough()
{
    QFETCH(QString, kind);
    const QString device = path(QStringLiteral("null"));
    // makeDevice fails without the rights to make nodes, and the row is skipped.
    if (!makeDevice(device, 1, 3))
        QSKIP("device nodes can only be made by root");
    const CliRun r = sniff(writeArgs(kind, device));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QVERIFY(S_ISCHR(modeOf(device)));
    // QDir::System lists device nodes as well; finding only the fixture files and the node shows
    // that nothing was written beside the target.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList({"game.kvs", "game.map", "game.p1", "null"}));
}

void CliContractTest::outputToNamedPipeReachesItsReader_data() { outputThroughSymbolicLinkKeepsTheLink_data(); }

void CliContractTest::outputToNamedPipeReachesItsReader()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, start);
    const QString pipe = path(QStringLiteral("pipe"));
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    // Opened first, so the tool finds a reader when it opens the pipe.
    PipeReader reader(pipe);
    QVERIFY(reader.isOpen());
    // The small game's output fits into the pipe while the tool runs.
    const CliRun r = sniff(writeArgs(kind, pipe));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    // Read after the run, the pipe holds all the tool wrote.
    QVERIFY(reader.readAvailable().startsWith(start));
    QVERIFY(S_ISFIFO(modeOf(pipe)));
}

void CliContractTest::outputToNamedPipeWithoutReaderEndsRun_data() { outputIntoFolderIsRefused_data(); }

void CliContractTest::outputToNamedPipeWithoutReaderEndsRun()
{
    QFETCH(QString, kind);
    const QString pipe = path(QStringLiteral("pipe"));
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    const CliRun r = sniff(writeArgs(kind, pipe));
    // The reason names the missing reader.
    QCOMPARE(r.err, cannotWriteMessage(kind, pipe, "No program is reading from the named pipe"));
    QCOMPARE(r.exitCode, 1);
    QVERIFY(S_ISFIFO(modeOf(pipe)));
}

void CliContractTest::newOutputFileFollowsUmask_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("mode");
    for (const char *kind : {"tsv", "html", "xlsx"}) {
        // Each mode is 0666 with the mask's bits taken out: 0666 & ~077 = 0600, & ~022 = 0644, &
        // ~002 = 0664.
        QTest::addRow("%s, umask 077", kind) << kind << "077" << 0600;
        QTest::addRow("%s, umask 022", kind) << kind << "022" << 0644;
        QTest::addRow("%s, umask 002", kind) << kind << "002" << 0664;
    }
}

void CliContractTest::newOutputFileFollowsUmask()
{
    QFETCH(QString, kind);
    QFETCH(QString, mask);
    QFETCH(int, mode);
    const QString target = path(QStringLiteral("result"));
    const CliRun r = runFromShell(QStringLiteral("umask %1; exec \"$0\" \"$@\"").arg(mask),
                                  QStringList{QStringLiteral("sniff"), workspacePath()} + writeArgs(kind, target));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    // & 07777 keeps the permission bits and drops the file-type bits.
    QCOMPARE(int(modeOf(target) & 07777), mode);
}

void CliContractTest::replacedOutputFileKeepsItsMode_data() { outputIntoFolderIsRefused_data(); }

void CliContractTest::replacedOutputFileKeepsItsMode()
{
    QFETCH(QString, kind);
    writeFile(QStringLiteral("result"), "old");
    const QString target = path(QStringLiteral("result"));
    // 0640 differs from the 0600 that umask 077 would give a new file, so finding it after the run
    // shows the mode was carried over.
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    const CliRun r = runFromShell(QStringLiteral("umask 077; exec \"$0\" \"$@\""),
                                  QStringList{QStringLiteral("sniff"), workspacePath()} + writeArgs(kind, target));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(int(modeOf(target) & 07777), 0640);
    QVERIFY(contentsOf(target) != "old");
}

// The size limit ends no process and leaves the old file; the workbook
// library's own diagnostics stay out of the message.
void CliContractTest::fileSizeLimitSaysWhyAndKeepsOldFile_data() { outputIntoFolderIsRefused_data(); }

void CliContractTest::fileSizeLimitSaysWhyAndKeepsOldFile()
{
    QFETCH(QString, kind);
    writeFile(QStringLiteral("result"), "old");
    const QString target = path(QStringLiteral("result"));
    // prlimit caps the size of files the tool writes at 64 bytes, less than any of the three
    // outputs; the tiny header alone is longer.
    const CliRun r = runFromShell(QStringLiteral("exec prlimit --fsize=64 \"$0\" \"$@\""),
                                  QStringList{QStringLiteral("sniff"), workspacePath()} + writeArgs(kind, target));
    QCOMPARE(r.err, cannotWriteMessage(kind, target, "File too large"));
    QCOMPARE(r.exitCode, 1);
    // The old bytes are intact and no temporary file is left beside them.
    QCOMPARE(contentsOf(target), QByteArray("old"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList({"game.kvs", "game.map", "game.p1", "result"}));
}

void CliContractTest::unwritableStandardOutputEndsRun_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("redirection");
    QTest::addColumn<QByteArray>("reason");
    // "game.kvs" stands for the fixture path until the test replaces it.
    const QStringList tsv{QStringLiteral("sniff"), QStringLiteral("game.kvs")};
    const QStringList json = tsv + QStringList{QStringLiteral("--format"), QStringLiteral("json")};
    const QStringList html = tsv + QStringList{QStringLiteral("--html"),
                                               QStringLiteral(KORVANE_SOURCE_DIR "/templates/plain.html"),
                                               QStringLiteral("--output"), QStringLiteral("-")};
    const QStringList help{QStringLiteral("--help")};
    const QStringList version{QStringLiteral("--version")};
    for (const auto &[name, args] : {std::pair{"tsv", tsv}, std::pair{"json", json}, std::pair{"html", html},
                                     std::pair{"help", help}, std::pair{"version", version}}) {
        // Each output form, help and version included, is tried once with stdout closed and once
        // with stdout on a device node named full in the test folder.
        QTest::addRow("%s, closed", name) << args << ">&-" << QByteArray("Bad file descriptor");
        QTest::addRow("%s, full", name) << args << "> full" << QByteArray("No space left on device");
    }
}

void CliContractTest::unwritableStandardOutputEndsRun()
{
    QFETCH(QStringList, args);
    QFETCH(QString, redirection);
    QFETCH(QByteArray, reason);
    // The node is made only for the "full" rows; && skips makeDevice for the closed ones.
    if (redirection.contains(QLatin1String("full")) && !makeDevice(path(QStringLiteral("full")), 1, 7))
        QSKIP("device nodes can only be made by root");
    for (QString &arg : args)
        if (arg == QLatin1String("game.kvs"))
            arg = workspacePath();
    // cd into the test folder so "> full" names the node there; the redirection follows "$@" and
    // so applies to the exec'd tool.
    const CliRun r = runFromShell(QStringLiteral("cd '%1' && exec \"$0\" \"$@\" %2").arg(m_dir->path(), redirection),
                                  args);
    // The reason is the system's text for the failed write, the same for every output form.
    QCOMPARE(r.err, "Cannot write to standard output. " + reason + '\n');
    QCOMPARE(r.exitCode, 1);
}

// An "=" in the sort key once moved the planet name out of reach: its row
// vanished and another was printed twice.
void CliContractTest::sortKeepsEveryRowWhateverTheOwnerName()
{
    writeReport(QStringLiteral("game.p1"), {alphaReport(), betaReport(), namedOnly("Gamma", "Ba=ra")});
    // The owner name holds a "=", so the workspace line for PName3 has two.
    for (const char *key : {"PName3=Ba=ra", "PBColor3=16777215", "PFColor3=0", "PRelation3=1"})
        m_workspace << key;
    writeWorkspace();
    const CliRun r = sniff({QStringLiteral("--sort"), QStringLiteral("owner")});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QList<QByteArray> names;
    // Each row's first field, the planet name, up to the first tab.
    for (const QByteArray &row : outputLines(r.out).mid(1))
        names << row.left(row.indexOf('\t'));
    // "<" comes before the letters: <Unoccupied>, Ba=ra, Humans.
    QCOMPARE(names, QList<QByteArray>({"Beta", "Gamma", "Alpha"}));
}

QTEST_GUILESS_MAIN(CliContractTest)
#include "CliContractTest.moc"
