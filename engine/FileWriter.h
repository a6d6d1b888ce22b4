#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace korvane {

// Every file the program writes reaches its path here, and what is already
// at the path decides how:
// - nothing, or a regular file: the bytes go to a temporary file beside it,
//   are synced and renamed over it, so a failed write leaves the old file as
//   it was. A replaced file keeps its permission bits (and, where allowed,
//   its owner); a new file gets 0666 less the umask.
// - a symbolic link: the same for the file it finally points to (made if
//   missing); the link stays.
// - a character device or a named pipe: written through, never replaced. A
//   pipe nobody reads is refused at once instead of waiting for a reader.
// - a directory or anything else: refused.
// False, with the system's reason ("No space left on device", ...), on
// failure.
bool WriteFile(const QString &path, QByteArrayView bytes, QString *reason = nullptr);

// Writes every byte to an open descriptor, retrying short writes. False,
// with the system's reason, on failure.
bool WriteAllTo(int fd, QByteArrayView bytes, QString *reason = nullptr);

// The same for a device: short writes are retried, a device that takes
// nothing more fails instead of being asked for ever. False, with the
// device's reason, on failure.
bool WriteAllTo(QIODevice &device, QByteArrayView bytes, QString *reason = nullptr);

// Where the bytes for a descriptor go: with a factory set, WriteAllTo
// writes them into the device it makes for that descriptor instead. Tests
// put a device there that fails part-way, as a full disk does, to see every
// writer report the failure and leave no partial file. An empty factory
// (the default) writes to the descriptor itself.
using WriteDeviceFactory = std::function<std::unique_ptr<QIODevice>(int fd)>;
void SetWriteDeviceFactory(WriteDeviceFactory factory);

// The program's output on standard output. A closed or full standard output
// fails with the system's reason.
bool WriteStandardOutput(QByteArrayView bytes, QString *reason = nullptr);

// The text of a system error number.
QString SystemErrorText(int errorNumber);

// "Cannot create file PATH. REASON": how every writer reports a file it
// could not write.
QString CannotCreateFileText(const QString &path, const QString &reason);
// WriteFile that throws EFileError with that text on failure.
void WriteFileOrThrow(const QString &path, QByteArrayView bytes);

} // namespace korvane
