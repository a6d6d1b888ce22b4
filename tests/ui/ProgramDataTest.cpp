// Where the program finds the files it ships, for each way it is laid out:
// the build tree, an installed tree, a macOS bundle.

#include "Services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace korvane;

class ProgramDataTest : public QObject {
    Q_OBJECT
private slots:
    void found_data();
    void found();
};

// Each row lays out files under a temporary root, names the folder the program runs from, and
// gives the path ProgramDataPath must return, all relative to the root.
void ProgramDataTest::found_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("expected");

    QTest::newRow("build tree") << QStringList{"bin/help/index.html"} << QStringLiteral("bin") << QStringLiteral("bin/help/index.html");
    QTest::newRow("installed") << QStringList{"usr/share/korvane/help/index.html"} << QStringLiteral("usr/bin")
                               << QStringLiteral("usr/share/korvane/help/index.html");
    // A copy beside the program wins over the shared one when both exist.
    QTest::newRow("beside wins") << QStringList{"usr/bin/help/index.html", "usr/share/korvane/help/index.html"}
                                 << QStringLiteral("usr/bin") << QStringLiteral("usr/bin/help/index.html");
    QTest::newRow("macOS bundle") << QStringList{"Korvane.app/Contents/Resources/help/index.html"}
                                  << QStringLiteral("Korvane.app/Contents/MacOS")
                                  << QStringLiteral("Korvane.app/Contents/Resources/help/index.html");
    // When the file is found nowhere, the path beside the program is returned even though nothing
    // exists there.
    QTest::newRow("nowhere: beside") << QStringList{"usr/share/other/help/index.html"} << QStringLiteral("usr/bin")
                                     << QStringLiteral("usr/bin/help/index.html");
    // Only the requested file counts: the shared folder with another file in it is not chosen.
    QTest::newRow("another file there") << QStringList{"usr/share/korvane/help/other.html"} << QStringLiteral("usr/bin")
                                        << QStringLiteral("usr/bin/help/index.html");
}

void ProgramDataTest::found()
{
    QFETCH(QStringList, files);
    QFETCH(QString, programFolder);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    // The program folder must exist even when no file goes into it, as in the installed and bundle
    // rows.
    QVERIFY(dir.mkpath(programFolder));
    for (const QString &f : files) {
        QVERIFY(dir.mkpath(QFileInfo(f).path()));
        // An empty file is enough; opening it for writing creates it.
        QFile file(dir.filePath(f));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(ProgramDataPath(QStringLiteral("help/index.html"), dir.filePath(programFolder)),
             dir.filePath(expected));
    // Folders are found the same way.
    if (QFileInfo::exists(dir.filePath(expected)))
        QCOMPARE(ProgramDataPath(QStringLiteral("help"), dir.filePath(programFolder)),
                 QFileInfo(dir.filePath(expected)).path());
}

QTEST_MAIN(ProgramDataTest)
#include "ProgramDataTest.moc"
