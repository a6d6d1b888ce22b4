/*
 * Runs WriteFile, WriteAllTo and WriteStandardOutput against real files, links, device nodes,
 * named pipes and failing devices. Each test works in a temporary folder that init makes fresh.
 * The checks cover the mode a written file ends up with, links staying links while their final
 * target gets the bytes, special files being written in place, each refusal giving the system's
 * error text as reason, and failed writes leaving the old contents and no extra entries. Scope
 * guards set the umask and the file size limit for one write and restore them when they go out of
 * scope.
 */
#include "FileWriter.h"

#include "FailDevice.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace korvane;
using namespace korvane::testing;

namespace {

// Uses lstat, so a symbolic link reports its own type, not its target's. If lstat fails, the
// zeroed struct gives mode 0.
mode_t modeOf(const QString &path)
{
    struct stat st = {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode;
}

QString linkText(const QString &path)
{
    char buffer[PATH_MAX];
    // readlink doesn't end the text with a zero byte, so exactly n bytes are taken; an error gives
    // an empty string.
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(buffer, n));
}

QStringList entriesOf(const QString &folder)
{
    // Hidden entries are listed too, so any leftover file, dot-named or not, shows up in the
    // comparisons.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A device node of the machine's kind (major, minor) inside the test's
// folder; only root may make one.
bool makeDevice(const QString &path, int major, int minor)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

class UmaskScope {
public:
    // Sets the process umask for the object's lifetime; the destructor puts back the value umask
    // returned.
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }

private:
    mode_t m_old;
};

// A file size limit for this process, with the signal that would end it
// ignored, as the programs do.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // test process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit changes and the hard limit stays, so the destructor may raise the
        // soft one back.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old = {};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class FileWriterTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test slot. Replacing m_dir deletes the previous temporary folder, so each
    // test starts with an empty one.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void newFileGetsUsualModeUnderUmask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        // The expected mode is 0666 with the umask bits cleared, for example 0666 & ~022 = 0644.
        QTest::newRow("077") << 077 << 0600;
        QTest::newRow("022") << 022 << 0644;
        QTest::newRow("002") << 002 << 0664;
    }
    void newFileGetsUsualModeUnderUmask()
    {
        QFETCH(int, mask);
        QFETCH(int, mode);
        const QString path = m_dir->filePath("out.txt");
        QString reason;
        {
            // The inner scope restores the umask before the checks run.
            UmaskScope scope{mode_t(mask)};
            QVERIFY2(WriteFile(path, "new", &reason), qPrintable(reason));
        }
        QCOMPARE(readFixture(path), QByteArray("new"));
        QCOMPARE(int(modeOf(path) & 07777), mode);
        // Only out.txt is allowed, so no temporary file may be left beside it.
        QCOMPARE(entriesOf(m_dir->path()), QStringList("out.txt"));
    }

    void replacedFileKeepsItsMode()
    {
        const QString path = writeFixture(m_dir->path(), "out.txt", "old contents");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        // Under umask 077 a new file would get 0600, so 0640 afterwards shows the old file's mode
        // was kept.
        UmaskScope scope(077);
        QString reason;
        QVERIFY2(WriteFile(path, "new", &reason), qPrintable(reason));
        QCOMPARE(readFixture(path), QByteArray("new"));
        QCOMPARE(int(modeOf(path) & 07777), 0640);
        QCOMPARE(entriesOf(m_dir->path()), QStringList("out.txt"));
    }

    void symbolicLinkStaysAndItsFileIsReplaced_data()
    {
        QTest::addColumn<QString>("linkTarget");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("exists");
        QTest::newRow("relative") << "real.txt" << "real.txt" << true;
        QTest::newRow("into a folder") << "sub/real.txt" << "sub/real.txt" << true;
        // The link's target doesn't exist yet, so the write has to create sub/new.txt through the
        // link.
        QTest::newRow("not yet made") << "sub/new.txt" << "sub/new.txt" << false;
        // link.txt points to link2.txt, which points to real.txt. The bytes must reach real.txt
        // while the links stay.
        QTest::newRow("link to a link") << "link2.txt" << "real.txt" << true;
    }
    void symbolicLinkStaysAndItsFileIsReplaced()
    {
        QFETCH(QString, linkTarget);
        QFETCH(QString, file);
        QFETCH(bool, exists);
        QDir dir(m_dir->path());
        QVERIFY(dir.mkdir("sub"));
        if (exists)
            writeFixture(m_dir->path(), file, "old");
        QVERIFY(QFile::link("real.txt", dir.filePath("link2.txt")));
        const QString link = dir.filePath("link.txt");
        // The link text is stored as given, relative to the link's folder, and linkText must read
        // it back unchanged after the write.
        QVERIFY(::symlink(QFile::encodeName(linkTarget).constData(), QFile::encodeName(link).constData()) == 0);

        QString reason;
        QVERIFY2(WriteFile(link, "new", &reason), qPrintable(reason));
        QVERIFY(S_ISLNK(modeOf(link)));
        QCOMPARE(linkText(link), linkTarget);
        QVERIFY(S_ISREG(modeOf(dir.filePath(file))));
        QCOMPARE(readFixture(dir.filePath(file)), QByteArray("new"));
    }

    void characterDeviceIsWrittenThrough()
    {
        const QString path = m_dir->filePath("null");
        if (!makeDevice(path, 1, 3))
            QSKIP("device nodes can only be made by root");
        QString reason;
        // The node must stay a character device and no other entry may appear, so the writer wrote
        // into it rather than replacing it.
        QVERIFY2(WriteFile(path, QByteArray(100000, 'x'), &reason), qPrintable(reason));
        QVERIFY(S_ISCHR(modeOf(path)));
        QCOMPARE(entriesOf(m_dir->path()), QStringList("null"));
    }

    void fullDeviceSaysWhy()
    {
        const QString path = m_dir->filePath("full");
        if (!makeDevice(path, 1, 7))
            QSKIP("device nodes can only be made by root");
        QString reason;
        QVERIFY(!WriteFile(path, "bytes", &reason));
        // The reason is the system's error text for a full device.
        QCOMPARE(reason, QStringLiteral("No space left on device"));
        QVERIFY(S_ISCHR(modeOf(path)));
    }

    void namedPipeIsWrittenThroughToItsReader()
    {
        const QString path = m_dir->filePath("pipe");
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        const QByteArray bytes(300000, 'p'); // more than a pipe holds at once
        QByteArray received;
        // Opening a pipe for reading blocks until a writer opens it, so the reader runs on its own
        // thread.
        std::thread reader([&] {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
            char buffer[4096];
            for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                received.append(buffer, n);
            ::close(fd);
        });
        // The writer refuses a pipe nobody reads yet: wait for the reader.
        QString reason;
        bool written = false;
        // Up to 500 tries 10 ms apart, about five seconds, for the reader to open its end.
        for (int attempt = 0; attempt < 500 && !written; ++attempt) {
            written = WriteFile(path, bytes, &reason);
            if (!written)
                QThread::msleep(10);
        }
        if (!written) // let the reader go
            ::close(::open(QFile::encodeName(path).constData(), O_WRONLY));
        reader.join();
        QVERIFY2(written, qPrintable(reason));
        // All 300000 bytes must arrive, so the writer kept writing after the pipe filled.
        QCOMPARE(received.size(), bytes.size());
        QVERIFY(S_ISFIFO(modeOf(path)));
    }

    void namedPipeWithoutReaderIsRefusedAtOnce()
    {
        const QString path = m_dir->filePath("pipe");
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QString reason;
        QVERIFY(!WriteFile(path, "bytes", &reason));
        QCOMPARE(reason, QStringLiteral("No program is reading from the named pipe"));
        QVERIFY(S_ISFIFO(modeOf(path)));
    }

    void refusalsSayWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder" << "Is a directory";
        QTest::newRow("missing folder") << "missing/out.txt" << "No such file or directory";
        QTest::newRow("path through a file") << "file.txt/out.txt" << "Not a directory";
    }
    void refusalsSayWhy()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // The folder and the file exist for every row; the names then point at the folder itself,
        // a missing folder, and a path running through the file.
        QVERIFY(QDir(m_dir->path()).mkdir("folder"));
        writeFixture(m_dir->path(), "file.txt", "old");
        QString said;
        QVERIFY(!WriteFile(m_dir->filePath(name), "bytes", &said));
        QCOMPARE(said, reason);
        // A refusal must neither create nor remove anything, and the folder must stay empty.
        QCOMPARE(entriesOf(m_dir->path()), QStringList({"file.txt", "folder"}));
        QVERIFY(entriesOf(m_dir->filePath("folder")).isEmpty());
    }

    void writeOverTheSizeLimitKeepsTheOldFile()
    {
        const QString path = writeFixture(m_dir->path(), "out.txt", "old contents");
        QString reason;
        bool written = true;
        {
            // 10000 bytes against a 4096-byte limit: with SIGXFSZ ignored, the write fails with
            // EFBIG, whose text is "File too large".
            FileSizeLimit limit(4096);
            written = WriteFile(path, QByteArray(10000, 'n'), &reason);
        }
        QVERIFY(!written);
        QCOMPARE(reason, QStringLiteral("File too large"));
        QCOMPARE(readFixture(path), QByteArray("old contents"));
        QCOMPARE(entriesOf(m_dir->path()), QStringList("out.txt"));
    }

    void readOnlyFileIsNotReplaced()
    {
        // root bypasses file permissions, so the refusal couldn't be seen.
        if (::geteuid() == 0)
            QSKIP("root may write any file");
        const QString path = writeFixture(m_dir->path(), "out.txt", "old");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        QString reason;
        // Mode 0444 must stop the write even though the folder itself is writable, and the old
        // bytes stay.
        QVERIFY(!WriteFile(path, "new", &reason));
        QCOMPARE(reason, QStringLiteral("Permission denied"));
        QCOMPARE(readFixture(path), QByteArray("old"));
    }

    // Short writes are retried; a device that fails or takes nothing more
    // ends the write with a reason instead of success or an endless loop.
    void deviceWriteRetriesShortWrites_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<bool>("takesNothingWhenFull");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("writes");
        QTest::newRow("room for all") << 100 << false << true << QString() << 1;
        QTest::newRow("exactly full") << 10 << false << true << QString() << 1;
        // The text has 10 bytes. With capacity 4 the first write takes "0123". The second either
        // fails with no space or takes nothing, and the writer reports an I/O error for the latter
        // instead of retrying forever.
        QTest::newRow("short write, then full") << 4 << false << false << "No space left on device" << 2;
        QTest::newRow("short write, then nothing taken") << 4 << true << false << "Input/output error" << 2;
        QTest::newRow("full from the start") << 0 << false << false << "No space left on device" << 1;
    }
    void deviceWriteRetriesShortWrites()
    {
        QFETCH(int, capacity);
        QFETCH(bool, takesNothingWhenFull);
        QFETCH(bool, written);
        QFETCH(QString, reason);
        QFETCH(int, writes);
        FailDevice device(capacity, takesNothingWhenFull ? FailDevice::Then::TakeNothing : FailDevice::Then::Fail);
        QString said;
        QCOMPARE(WriteAllTo(device, "0123456789", &said), written);
        QCOMPARE(said, reason);
        // The device must hold exactly the first capacity bytes; left() returns the whole text
        // when the capacity is larger.
        QCOMPARE(device.taken, QByteArray("0123456789").left(capacity));
        QCOMPARE(device.writes, writes);
    }

    // A write that fails part-way leaves the old file as it was, or no
    // file at all, and no temporary file beside it.
    void shortWriteLeavesNoPartialFile_data()
    {
        QTest::addColumn<bool>("oldFile");
        QTest::newRow("new file") << false;
        QTest::newRow("replacing a file") << true;
    }
    void shortWriteLeavesNoPartialFile()
    {
        QFETCH(bool, oldFile);
        const QString path = m_dir->filePath("out.txt");
        if (oldFile)
            writeFixture(path, "old contents");
        QString reason;
        bool written = true;
        {
            // While this object is in scope, the 100-byte write is expected to fail with "No space
            // left on device".
            FailingWrites full(5);
            written = WriteFile(path, QByteArray(100, 'n'), &reason);
        }
        QVERIFY(!written);
        QCOMPARE(reason, QStringLiteral("No space left on device"));
        // No temporary leftovers: an empty folder for a new file, and only out.txt when replacing
        // one.
        QCOMPARE(entriesOf(m_dir->path()), oldFile ? QStringList("out.txt") : QStringList());
        if (oldFile)
            QCOMPARE(readFixture(path), QByteArray("old contents"));
    }

    void shortWriteToStandardOutputSaysWhy()
    {
        QString reason;
        bool written = true;
        {
            // Same failure through standard output, with no bytes allowed.
            FailingWrites full(0);
            written = WriteStandardOutput("output", &reason);
        }
        QVERIFY(!written);
        QCOMPARE(reason, QStringLiteral("No space left on device"));
    }

private:
    // Recreated by init before each test; its destructor removes the folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(FileWriterTest)
#include "FileWriterTest.moc"
