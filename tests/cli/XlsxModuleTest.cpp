// The workbook export as a module the programs load only for a workbook:
// runs that write none start without the workbook library, --xlsx loads
// it, and a module that is missing or broken is a plain error.

#include "CliRun.h"
#include "FixtureFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// KORVANE_BIN_DIR and KORVANE_SOURCE_DIR are macros supplied by the build.
const QString BinDir = QStringLiteral(KORVANE_BIN_DIR);
using korvane::testing::CliPath;
// The GUI may not be built; the _data function adds its row only when the file exists.
const QString GuiPath = BinDir + QStringLiteral("/korvane");
const QString DemoKvs = QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/demo.kvs");
const QString ModuleName = QStringLiteral("libkorvane_xlsx.so");

using Run = korvane::testing::CliRun;

// Each setting is "NAME=value" added on top of the current environment. section(1) keeps
// everything after the first '=', so "A=b=c" sets A to "b=c".
Run run(const QString &program, const QStringList &args, const QStringList &environment = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    return korvane::testing::runProcess(program, args, env);
}

// A copy of korvane-cli in folder/bin, so that folder/lib is its lib folder.
QString cliCopyIn(const QString &folder)
{
    QDir(folder).mkpath(QStringLiteral("bin"));
    const QString copy = folder + QStringLiteral("/bin/korvane-cli");
    if (!QFile::copy(CliPath, copy))
        qFatal("cannot copy korvane-cli");
    return copy;
}

} // namespace

class XlsxModuleTest : public QObject {
    Q_OBJECT

private slots:
    void programsDoNotLinkTheWorkbookLibrary_data();
    void programsDoNotLinkTheWorkbookLibrary();
    void moduleLoadedOnlyForAWorkbook();
    void workbookThroughTheModule();
    void missingModule();
    void brokenModule();
};

void XlsxModuleTest::programsDoNotLinkTheWorkbookLibrary_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("korvane-cli") << CliPath;
    // Only add the GUI row when that program was built.
    if (QFile::exists(GuiPath))
        QTest::newRow("korvane") << GuiPath;
}

void XlsxModuleTest::programsDoNotLinkTheWorkbookLibrary()
{
    // What ldd shows: the libraries the dynamic loader maps at start.
    QFETCH(QString, program);
    // With this variable the glibc dynamic loader prints the libraries it maps to stdout and exits
    // without running the program, which is why exit status 0 is expected.
    const Run r = run(program, {}, {QStringLiteral("LD_TRACE_LOADED_OBJECTS=1")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains("libQt6Core"), r.out.constData());
    QVERIFY2(!r.out.contains("xlsxwriter"), r.out.constData());
    QVERIFY2(!r.out.contains("korvane_xlsx"), r.out.constData());
}

void XlsxModuleTest::moduleLoadedOnlyForAWorkbook()
{
    QTemporaryDir dir;
    // LD_DEBUG=files makes the loader log to stderr every object it opens, including ones loaded
    // later at run time.
    const QStringList trace{QStringLiteral("LD_DEBUG=files")};
    const Run tsv = run(CliPath, {QStringLiteral("sniff"), DemoKvs, QStringLiteral("--output"), dir.filePath("out.tsv")},
                        trace);
    QCOMPARE(tsv.exitCode, 0);
    QVERIFY(!tsv.err.contains("xlsxwriter"));
    QVERIFY(!tsv.err.contains("korvane_xlsx"));

    // Only the --xlsx run may open the module, and the module in turn brings in libxlsxwriter.
    const Run book = run(CliPath, {QStringLiteral("sniff"), DemoKvs, QStringLiteral("--xlsx"), dir.filePath("b.xlsx")},
                         trace);
    QCOMPARE(book.exitCode, 0);
    QVERIFY(book.err.contains("libkorvane_xlsx.so"));
    QVERIFY(book.err.contains("libxlsxwriter"));
}

void XlsxModuleTest::workbookThroughTheModule()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.xlsx"));
    const Run r = run(CliPath, {QStringLiteral("sniff"), DemoKvs, QStringLiteral("--xlsx"), path});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QFile book(path);
    QVERIFY(book.open(QIODevice::ReadOnly));
    // An xlsx workbook is a ZIP archive, which begins with the bytes "PK".
    QCOMPARE(book.read(2), QByteArray("PK"));
}

void XlsxModuleTest::missingModule()
{
    QTemporaryDir dir;
    const QString cli = cliCopyIn(dir.path());
    const QString path = dir.filePath(QStringLiteral("demo.xlsx"));
    const Run r = run(cli, {QStringLiteral("sniff"), DemoKvs, QStringLiteral("--xlsx"), path});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QByteArray());
    const QString err = QString::fromLocal8Bit(r.err);
    // The message names the workbook path and the module's file name, then the places searched;
    // the last of these is the copy's own lib folder.
    const QString expected = QStringLiteral("Unable to create the workbook %1: the workbook module cannot be loaded "
                                            "(%2 not found in ")
                                 .arg(path, ModuleName);
    QVERIFY2(err.startsWith(expected), qPrintable(err));
    QVERIFY2(err.endsWith(QStringLiteral(", %1/lib)\n").arg(dir.path())), qPrintable(err));
    // Exactly one line of error output.
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY(!QFile::exists(path));

    // Everything else still works without it.
    const Run tsv = run(cli, {QStringLiteral("sniff"), DemoKvs});
    QCOMPARE(tsv.exitCode, 0);
    QCOMPARE(tsv.err, QByteArray());
}

// A file with the module's name but no library inside must fail to load. The run reports it with
// the same message prefix, and no workbook is left behind.
void XlsxModuleTest::brokenModule()
{
    QTemporaryDir dir;
    const QString cli = cliCopyIn(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("lib"));
    korvane::testing::writeFixture(dir.filePath(QStringLiteral("lib/") + ModuleName), "not a library");

    const QString path = dir.filePath(QStringLiteral("demo.xlsx"));
    const Run r = run(cli, {QStringLiteral("sniff"), DemoKvs, QStringLiteral("--xlsx"), path});
    QCOMPARE(r.exitCode, 1);
    const QString err = QString::fromLocal8Bit(r.err);
    QVERIFY2(err.startsWith(QStringLiteral("Unable to create the workbook %1: the workbook module cannot be loaded (")
                                .arg(path)),
             qPrintable(err));
    QVERIFY2(err.contains(ModuleName), qPrintable(err));
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(XlsxModuleTest)
#include "XlsxModuleTest.moc"
