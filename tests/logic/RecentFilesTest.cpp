/*
 * Qt Test cases for the recent-files list that RecentFiles keeps in a SettingsStore. Before each
 * test, init makes a fresh temporary directory and a store file inside it, and cleanup releases
 * the store before the directory. Each test adds paths through add and reads them back with
 * files(). They cover newest-first order without repeats, a cap of eight entries, odd characters,
 * relative paths, persistence across a reopened store, damaged stored values and clearing.
 */
#include "FixtureFiles.h"

#include "RecentFiles.h"
#include "SettingsStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace korvane;

class RecentFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newestFirstWithoutRepeats();
    void keepsTheLastEight();
    void pathsWithCommasAndBlanks();
    void relativePathsAreMadeAbsolute();
    void survivesTheStore();
    void damagedValueReadsAsEmpty_data();
    void damagedValueReadsAsEmpty();
    void clear();

private:
    // Builds the path w<n>.kvs inside the temporary directory, so file(3) ends in w3.kvs. Nothing
    // here creates the file, so each such path names a file that does not exist.
    QString file(int n) const { return m_dir->filePath(QStringLiteral("w%1.kvs").arg(n)); }

    // Held by pointer so that init can replace both members for every test function and cleanup
    // can choose the order in which they go.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
};

void RecentFilesTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsStore>(m_dir->filePath(QStringLiteral("store.conf")));
}

void RecentFilesTest::cleanup()
{
    // The store's file lives inside m_dir, so the store is released before the directory that
    // holds it.
    m_store.reset();
    m_dir.reset();
}

void RecentFilesTest::newestFirstWithoutRepeats()
{
    RecentFiles recent(*m_store);
    QVERIFY(recent.files().isEmpty());
    recent.add(file(1));
    recent.add(file(2));
    recent.add(file(3));
    recent.add(file(1)); // opened again: to the front, not twice
    QCOMPARE(recent.files(), (QStringList{file(1), file(3), file(2)}));
    // An empty path is ignored and the count stays at three.
    recent.add(QString());
    QCOMPARE(recent.files().size(), 3);
}

void RecentFilesTest::keepsTheLastEight()
{
    RecentFiles recent(*m_store);
    // Ten additions against a cap of eight: w1 and w2 fall off, leaving w10 down to w3.
    for (int n = 1; n <= 10; ++n)
        recent.add(file(n));
    QStringList expected;
    for (int n = 10; n >= 3; --n)
        expected << file(n);
    QCOMPARE(recent.files(), expected);
}

void RecentFilesTest::pathsWithCommasAndBlanks()
{
    RecentFiles recent(*m_store);
    // A name with a blank, a comma and double quotes must come back unchanged, although the stored
    // form in the damaged-value rows separates entries with commas.
    const QString odd = m_dir->filePath(QStringLiteral("turn 12, \"final\".kvs"));
    recent.add(file(1));
    recent.add(odd);
    QCOMPARE(recent.files(), (QStringList{odd, file(1)}));
}

void RecentFilesTest::relativePathsAreMadeAbsolute()
{
    RecentFiles recent(*m_store);
    recent.add(QStringLiteral("game.kvs"));
    // A relative name is resolved against the current working directory when it is added.
    QCOMPARE(recent.files(), QStringList{QDir::current().absoluteFilePath(QStringLiteral("game.kvs"))});
}

void RecentFilesTest::survivesTheStore()
{
    {
        RecentFiles recent(*m_store);
        recent.add(file(1));
        recent.add(file(2));
        // sync writes the store out before a second SettingsStore reads the same file.
        m_store->sync();
    }
    // Reopening from the same file shows the list was persisted and not only held in memory.
    m_store = std::make_unique<SettingsStore>(m_dir->filePath(QStringLiteral("store.conf")));
    QCOMPARE(RecentFiles(*m_store).files(), (QStringList{file(2), file(1)}));
    // Files that are gone stay listed; the menu shows them disabled.
    QVERIFY(!QFile::exists(file(1)));
}

void RecentFilesTest::damagedValueReadsAsEmpty_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("files");
    // A value stored as an integer instead of a string reads as an empty list.
    QTest::newRow("an integer") << QByteArray("RecentFiles=i:3\n") << QStringList();
    // Empty items are dropped, and the second /a.kvs is dropped while its first, newer position is
    // kept.
    QTest::newRow("empty items and repeats") << QByteArray("RecentFiles=s:,/a.kvs,,/b.kvs,/a.kvs\n")
                                             << QStringList{"/a.kvs", "/b.kvs"};
    // Ten stored entries are cut to the first eight.
    QTest::newRow("more than eight") << QByteArray("RecentFiles=s:/1,/2,/3,/4,/5,/6,/7,/8,/9,/10\n")
                                     << QStringList{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"};
}

void RecentFilesTest::damagedValueReadsAsEmpty()
{
    QFETCH(QByteArray, stored);
    const QString path = m_dir->filePath(QStringLiteral("damaged.conf"));
    // Each row writes its raw bytes to a separate file, so this store reads exactly that content.
    korvane::testing::writeFixture(path, stored);
    SettingsStore store(path);
    QTEST(RecentFiles(store).files(), "files");
}

void RecentFilesTest::clear()
{
    RecentFiles recent(*m_store);
    recent.add(file(1));
    recent.clear();
    QVERIFY(recent.files().isEmpty());
    // clear removes the stored value itself, not only the entries in memory.
    QVERIFY(!m_store->contains(RecentFiles::ValueName));
}

QTEST_MAIN(RecentFilesTest)
#include "RecentFilesTest.moc"
