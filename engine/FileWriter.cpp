#include "FileWriter.h"

#include "Text.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane {

namespace {

constexpr int MaxLinkHops = 40; // the system's own limit for one path
constexpr qsizetype MaxTemporaryStem = 200; // leaves room for the suffix within a name's 255 bytes

bool fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

bool fail(QString *reason, int errorNumber) { return fail(reason, SystemErrorText(errorNumber)); }

WriteDeviceFactory &writeDeviceFactory()
{
    static WriteDeviceFactory factory;
    return factory;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path) { return path.mid(path.lastIndexOf('/') + 1); }

bool readLink(const QByteArray &path, QByteArray &target)
{
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(path.constData(), buffer.data(), size_t(buffer.size()));
    if (n < 0)
        return false;
    if (n == buffer.size()) {
        errno = ENAMETOOLONG;
        return false;
    }
    target = buffer.left(n);
    return true;
}

// Follows the links of the last path component one at a time, so that a
// link to a file not yet made gives that file's path. Relative targets count
// from the link's real folder, as the system reads them.
bool resolveLinks(QByteArray &path, int &error)
{
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(path.constData(), &st) != 0) {
            error = errno;
            return errno == ENOENT;
        }
        if (!S_ISLNK(st.st_mode))
            return true;
        QByteArray target;
        if (!readLink(path, target)) {
            error = errno;
            return false;
        }
        if (target.startsWith('/')) {
            path = target;
        } else {
            QByteArray folder = folderOf(path);
            if (char *real = ::realpath(folder.constData(), nullptr)) {
                folder = real;
                std::free(real);
            }
            path = folder + '/' + target;
        }
    }
    error = ELOOP;
    return false;
}

int openTemporaryBeside(const QByteArray &target, mode_t mode, QByteArray &tempPath)
{
    const QByteArray stem = folderOf(target) + "/." + nameOf(target).left(MaxTemporaryStem) + '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// A rename is only durable once the folder that holds the name is synced;
// file systems that cannot sync a folder still hold the file.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool replaceRegularFile(const QByteArray &target, const struct stat *old, QByteArrayView bytes, QString *reason)
{
    // As a plain write would, refuse a file the user may not write.
    if (old && ::access(target.constData(), W_OK) != 0)
        return fail(reason, errno);
    // A new file gets the usual mode under the umask; a replacement starts
    // private and takes the old file's mode once it is complete.
    QByteArray tempPath;
    int fd = openTemporaryBeside(target, old ? 0600 : 0666, tempPath);
    if (fd < 0)
        return fail(reason, errno);
    auto abandon = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(tempPath.constData());
        return fail(reason, error);
    };
    QString writeReason;
    if (!WriteAllTo(fd, bytes, &writeReason)) {
        ::close(fd);
        ::unlink(tempPath.constData());
        return fail(reason, writeReason);
    }
    if (old) {
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
            // Only root or the owner may hand a file over; otherwise it is ours.
        }
        if (::fchmod(fd, old->st_mode & 07777) != 0)
            return abandon(errno);
    }
    if (::fsync(fd) != 0)
        return abandon(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return abandon(errno);
    if (::rename(tempPath.constData(), target.constData()) != 0)
        return abandon(errno);
    syncFolder(folderOf(target));
    return true;
}

bool writeThrough(const QByteArray &path, bool namedPipe, QByteArrayView bytes, QString *reason)
{
    // Non-blocking, so that a pipe nobody reads fails at once (ENXIO)
    // instead of waiting for a reader that may never come.
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (namedPipe && errno == ENXIO)
            return fail(reason, QStringLiteral("No program is reading from the named pipe"));
        return fail(reason, errno);
    }
    // The writes themselves wait for a slow reader.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    bool written = WriteAllTo(fd, bytes, reason);
    if (::close(fd) != 0 && written)
        written = fail(reason, errno);
    return written;
}

} // namespace

QString SystemErrorText(int errorNumber) { return QString::fromLocal8Bit(std::strerror(errorNumber)); }

void SetWriteDeviceFactory(WriteDeviceFactory factory) { writeDeviceFactory() = std::move(factory); }

bool WriteAllTo(QIODevice &device, QByteArrayView bytes, QString *reason)
{
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const qint64 n = device.write(p, left);
        if (n < 0)
            return fail(reason, device.errorString());
        if (n == 0)
            return fail(reason, EIO);
        p += n;
        left -= qsizetype(n);
    }
    return true;
}

bool WriteAllTo(int fd, QByteArrayView bytes, QString *reason)
{
    if (const WriteDeviceFactory &factory = writeDeviceFactory()) {
        const std::unique_ptr<QIODevice> device = factory(fd);
        return WriteAllTo(*device, bytes, reason);
    }
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(std::min<qsizetype>(left, qsizetype(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // A descriptor handed over non-blocking: wait until it takes more.
                pollfd ready = {fd, POLLOUT, 0};
                if (::poll(&ready, 1, -1) >= 0 || errno == EINTR)
                    continue;
            }
            return fail(reason, errno);
        }
        if (n == 0)
            return fail(reason, EIO);
        p += n;
        left -= n;
    }
    return true;
}

bool WriteStandardOutput(QByteArrayView bytes, QString *reason)
{
    if (std::fflush(stdout) != 0)
        return fail(reason, errno);
    return WriteAllTo(STDOUT_FILENO, bytes, reason);
}

bool WriteFile(const QString &path, QByteArrayView bytes, QString *reason)
{
    if (path.isEmpty())
        return fail(reason, ENOENT);
    QByteArray target = QFile::encodeName(path);
    struct stat st;
    bool exists = false;
    if (::stat(target.constData(), &st) == 0) {
        exists = true;
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))
            return writeThrough(target, S_ISFIFO(st.st_mode), bytes, reason);
        if (S_ISDIR(st.st_mode))
            return fail(reason, EISDIR);
        if (!S_ISREG(st.st_mode))
            return fail(reason, QStringLiteral("Not a regular file, device or named pipe"));
    } else if (errno != ENOENT) {
        return fail(reason, errno);
    }
    int error = 0;
    if (!resolveLinks(target, error))
        return fail(reason, error);
    return replaceRegularFile(target, exists ? &st : nullptr, bytes, reason);
}

QString CannotCreateFileText(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot create file %1. %2").arg(path, reason);
}

void WriteFileOrThrow(const QString &path, QByteArrayView bytes)
{
    QString reason;
    if (!WriteFile(path, bytes, &reason))
        throw EFileError(CannotCreateFileText(path, reason));
}

} // namespace korvane
