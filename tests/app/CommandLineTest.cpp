// korvane and korvane-cli as a shell sees them: --help, --version and wrong
// usage, with the exact output and exit status.

#include "CliRun.h"

#include "KorvaneConfig.h"

#include <QtTest>

namespace {

// Folder that holds the built programs, taken from KorvaneConfig.h; run() appends "/" and the
// program name to it.
const QString BinDir = QStringLiteral(KORVANE_BIN_DIR);

using Run = korvane::testing::CliRun;

// Runs a program of the build; without a display unless the toolkit's
// offscreen platform is asked for.
Run run(const QString &program, const QStringList &args, bool offscreen)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The caller's display variables are dropped so that each run starts the same on any machine;
    // a run that needs the toolkit's platform must ask for offscreen.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (offscreen)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return korvane::testing::runProcess(BinDir + QLatin1Char('/') + program, args, env);
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void wrongUsage_data();
    void wrongUsage();
};

// Each row names a program, its arguments and the exact first line it must print to stdout.
void CommandLineTest::answers_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("firstLine");

    // No display: the answers come before the toolkit would need one.
    QTest::newRow("korvane --version") << QStringLiteral("korvane") << QStringList{"--version"}
                                       << QByteArray("korvane " KORVANE_VERSION);
    QTest::newRow("korvane --help") << QStringLiteral("korvane") << QStringList{"--help"}
                                    << QByteArray("Usage: korvane [WORKSPACE.kvs]");
    // Help is answered even when it follows a workspace argument.
    QTest::newRow("korvane -h after a file") << QStringLiteral("korvane") << QStringList{"a.kvs", "-h"}
                                             << QByteArray("Usage: korvane [WORKSPACE.kvs]");
    QTest::newRow("korvane-cli --version") << QStringLiteral("korvane-cli") << QStringList{"--version"}
                                           << QByteArray("korvane-cli " KORVANE_VERSION);
    QTest::newRow("korvane-cli --help") << QStringLiteral("korvane-cli") << QStringList{"--help"}
                                        << QByteArray("Usage: korvane-cli sniff WORKSPACE.kvs [--sort KEY "
                                                      "[--reverse]] [--show LIST]");
}

void CommandLineTest::answers()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, firstLine);
    // No display is given here, so an answer that reached for the toolkit's platform would fail
    // instead of printing.
    const Run r = run(program, args, false);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    // Without a newline indexOf gives -1 and left(-1) keeps the whole output, so this comparison
    // still applies and the endsWith check below fails.
    QCOMPARE(r.out.left(r.out.indexOf('\n')), firstLine);
    QVERIFY(r.out.endsWith('\n'));
    // For --version the whole output is that one line; help may go on after its first line.
    if (args.contains(QLatin1String("--version")))
        QCOMPARE(r.out, firstLine + '\n');
}

void CommandLineTest::wrongUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("unknown option") << QStringList{"--bogus"} << QByteArray("korvane: Unknown option 'bogus'.");
    QTest::newRow("two workspaces") << QStringList{"a.kvs", "b.kvs"}
                                    << QByteArray("korvane: more than one workspace given");
    // An unknown option after a workspace is expected to be reported as a second workspace, not as
    // an unknown option.
    QTest::newRow("option after the workspace") << QStringList{"a.kvs", "--bogus"}
                                                << QByteArray("korvane: more than one workspace given");
}

// Wrong usage ends before any window or the settings store is touched.
void CommandLineTest::wrongUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    // Offscreen, so that a missing display is not what ends the run; exit status 2 marks wrong
    // usage here.
    const Run r = run(QStringLiteral("korvane"), args, true);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QList<QByteArray> lines = r.err.split('\n');
    // Lines from the toolkit's standard-paths code are dropped so that only the program's own
    // lines are compared.
    lines.removeIf([](const QByteArray &l) { return l.startsWith("QStandardPaths:"); });
    // value() gives an empty array for a missing line, so a message that is too short fails the
    // comparison instead of reading past the list.
    QCOMPARE(lines.value(0), message);
    QCOMPARE(lines.value(1), QByteArray("Usage: korvane [WORKSPACE.kvs]"));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
