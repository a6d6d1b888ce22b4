// The command line's HTML export: the page of the demo game, a template
// without the banner, and a page that cannot be written all the way (to
// standard output or to a file) ending the run with the reason.

#include "CliExport.h"

#include "CliRun.h"
#include "ExportFixture.h"
#include "FailDevice.h"
#include "FixtureFiles.h"
#include "RecordingReporter.h"

#include "HtmlExport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace korvane;
using namespace korvane::testing;

// Each row runs the same failure once: the "file" row points the output at a real file, and the
// "standard output" row uses "-".
class CliExportTest : public QObject {
    Q_OBJECT
private slots:
    void shortWriteEndsTheRun_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::newRow("standard output") << false;
        QTest::newRow("file") << true;
    }
    void shortWriteEndsTheRun()
    {
        QFETCH(bool, toFile);
        QTemporaryDir dir;
        CliOptions options;
        // The template holds the banner tag, so the export gets past the template check and
        // reaches the point of writing.
        options.htmlTemplate = writeFixture(dir.path(), "page.tmpl", "<HTML><#Korvane_Banner></HTML>");
        // The file case first writes "old page" there, so the test can show that a write which
        // fails leaves the earlier content in place.
        options.output = toFile ? writeFixture(dir.path(), "page.html", "old page") : QStringLiteral("-");
        const ExportFixture fx;
        RecordingReporter reporter;
        int status = 0;
        {
            // The inner block ends the FailingWrites object right after the export, so only the
            // export call runs under it.
            FailingWrites full(8);
            status = exportHtmlCli(options, fx.grid, reporter);
        }
        QCOMPARE(status, 1);
        // The two targets give different messages: a file names its path after "Cannot create
        // file", while standard output has a fixed text. Both end with the system reason.
        QCOMPARE(reporter.errors, QStringList(toFile ? "Cannot create file " + options.output
                                                           + ". No space left on device"
                                                     : QStringLiteral("Cannot write to standard output. "
                                                                      "No space left on device")));
        // Every step the reporter saw begin must also have ended, even though the run stopped
        // early.
        QCOMPARE(reporter.ends, reporter.begins);
        if (toFile) {
            // The old content survives. The listing, hidden files included, shows that no other
            // file was left behind beside the template and the target.
            QCOMPARE(readFixture(options.output), QByteArray("old page"));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"page.html", "page.tmpl"}));
        }
    }

    void pageOfTheDemoGame()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("page.html");
        // This runs the real command line on the demo workspace with the colored template, and no
        // input is piped in.
        const CliRun cli = runCli({"sniff", DemoWorkspace, "--html", KORVANE_SOURCE_DIR "/templates/colored.html",
                                   "--output", out},
                                  QString());
        QCOMPARE(cli.exitCode, 0);
        const QByteArray bytes = readFixture(out);
        QVERIFY(bytes.startsWith("<!DOCTYPE HTML"));
        QVERIFY(bytes.contains(HtmlBanner()));
        QVERIFY(bytes.contains("<TD BGCOLOR=\"#C0C0C0\">All/O (1)</TD>"));
        // The page ends with a CRLF line end after the closing tag.
        QVERIFY(bytes.endsWith("</html>\r\n"));
    }

    void templateWithoutBannerWritesNothing()
    {
        QTemporaryDir dir;
        // This template has a fill tag but no banner tag.
        const QString tmpl = writeFixture(dir.path(), "nobanner.html", "<#FillTable Planetname=1>");
        const QString out = dir.filePath("page.html");
        const CliRun cli = runCli({"sniff", DemoWorkspace, "--html", tmpl, "--output", out}, QString());
        QCOMPARE(cli.exitCode, 1);
        // The reason names the template's path in the local 8-bit encoding, and the output file is
        // never created.
        QVERIFY(cli.err.contains("<#Korvane_Banner> not found in template \"" + tmpl.toLocal8Bit()));
        QVERIFY(!QFile::exists(out));
    }
};

QTEST_GUILESS_MAIN(CliExportTest)
#include "CliExportTest.moc"
