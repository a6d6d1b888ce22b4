// The file dialogs that remember the file last chosen in each.

#include "FakeDialogs.h"
#include "FileDialogs.h"
#include "SettingsStore.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace korvane;
using korvane::testing::FakeDialogs;

namespace {

// The preference every case reads and writes; init() gives each case a new folder and store, so a
// case starts with no value under it.
const QString Key = QStringLiteral("LastTemplateSave");

// Which of the three ask functions a data row drives; the data column holds it as an int.
enum Kind { Open, OpenMany, Save };

} // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void remembersTheChoice_data();
    void remembersTheChoice();
    void rememberedFileIsTheStoredOne();

private:
    // Recreated by init() for every case, so a value written in one case never reaches the next;
    // cleanup() resets them in reverse order, so the store is gone before its folder is removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<FakeDialogs> m_dialogs;
};

void FileDialogsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsStore>(m_dir->filePath(QStringLiteral("store.ini")));
    m_dialogs = std::make_unique<FakeDialogs>();
}

void FileDialogsTest::cleanup()
{
    m_dialogs.reset();
    m_store.reset();
    m_dir.reset();
}

// Each row gives the file stored before the call, the fake dialog's answer, whether a cancel is
// quiet, and what the call must return, how many beeps it must make and what the preference holds
// afterwards.
void FileDialogsTest::remembersTheChoice_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QStringList>("answer"); // empty: cancelled
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("storedAfter");

    const QString old = QStringLiteral("/games/old.html");
    const QString chosen = QStringLiteral("/games/new.html");
    const QString second = QStringLiteral("/games/other.p2");
    QTest::newRow("open, first time") << int(Open) << QString() << QStringList{chosen} << false
                                      << QStringList{chosen} << 0 << chosen;
    QTest::newRow("open, again") << int(Open) << old << QStringList{chosen} << false << QStringList{chosen} << 0
                                 << chosen;
    // Cancelled without Quiet: one beep, and the preference still holds the old file rather than
    // being cleared.
    QTest::newRow("open cancelled beeps") << int(Open) << old << QStringList() << false << QStringList() << 1 << old;
    QTest::newRow("open cancelled quietly") << int(Open) << old << QStringList() << true << QStringList() << 0 << old;
    QTest::newRow("save") << int(Save) << old << QStringList{chosen} << false << QStringList{chosen} << 0 << chosen;
    // With nothing remembered and a cancel, the preference stays empty, so a cancel never writes.
    QTest::newRow("save cancelled beeps") << int(Save) << QString() << QStringList() << false << QStringList() << 1
                                          << QString();
    QTest::newRow("save cancelled quietly") << int(Save) << old << QStringList() << true << QStringList() << 0 << old;
    // Two files chosen: both come back, but only the first becomes the remembered one.
    QTest::newRow("several: the first remembered")
        << int(OpenMany) << old << QStringList{chosen, second} << false << QStringList{chosen, second} << 0 << chosen;
    QTest::newRow("several cancelled beeps") << int(OpenMany) << old << QStringList() << false << QStringList() << 1
                                             << old;
}

void FileDialogsTest::remembersTheChoice()
{
    QFETCH(int, kind);
    QFETCH(QString, remembered);
    QFETCH(QStringList, answer);
    QFETCH(bool, quiet);
    QFETCH(QStringList, result);
    QFETCH(int, beeps);
    QFETCH(QString, storedAfter);

    // An empty remembered value means the preference is never written, so the case starts from a
    // store with no entry.
    if (!remembered.isEmpty())
        m_store->WriteText(Key, remembered);
    // The fake answers single-file dialogs from files and the many-file dialog from fileLists;
    // answer.value(0) turns an empty list into an empty string, which is how a cancelled single
    // dialog answers.
    if (kind == OpenMany)
        m_dialogs->fileLists.enqueue(answer);
    else
        m_dialogs->files.enqueue(answer.value(0));
    FileDialogOptions options(QStringLiteral("Save result to..."), {QStringLiteral("HTML files (*.html)")});
    options.directory = QStringLiteral("/games");
    options.defaultSuffix = QStringLiteral("htm");
    const OnCancel onCancel = quiet ? OnCancel::Quiet : OnCancel::Beep;

    QStringList got;
    if (kind == Open)
        got = QStringList{askOpenFile(nullptr, *m_store, Key, options, onCancel)};
    else if (kind == Save)
        got = QStringList{askSaveFile(nullptr, *m_store, Key, options, onCancel)};
    else
        got = askOpenFiles(nullptr, *m_store, Key, options, onCancel);
    // askOpenFile and askSaveFile return one string, so a cancel comes back as a list holding one
    // empty string; clearing it lets the cancelled rows compare with an empty result.
    if (got == QStringList{QString()})
        got.clear();

    QCOMPARE(got, result);
    QCOMPARE(m_dialogs->beeps, beeps);
    QCOMPARE(m_store->ReadPreference(Key), storedAfter);
    // The dialog was asked with the caller's options and the remembered file.
    QCOMPARE(m_dialogs->lastOptions.title, options.title);
    QCOMPARE(m_dialogs->lastOptions.filters, options.filters);
    QCOMPARE(m_dialogs->lastOptions.directory, options.directory);
    QCOMPARE(m_dialogs->lastOptions.defaultSuffix, options.defaultSuffix);
    // selectedFile must be the remembered file, empty when nothing was stored, whatever the
    // caller's options held.
    QCOMPARE(m_dialogs->lastOptions.selectedFile, remembered);
}

void FileDialogsTest::rememberedFileIsTheStoredOne()
{
    // The fresh store has no entry yet, so the remembered file is empty.
    QVERIFY(rememberedFile(*m_store, Key).isEmpty());
    m_store->WriteText(Key, QStringLiteral("/games/map.bmp"));
    QCOMPARE(rememberedFile(*m_store, Key), QStringLiteral("/games/map.bmp"));
}

QTEST_MAIN(FileDialogsTest)
#include "FileDialogsTest.moc"
