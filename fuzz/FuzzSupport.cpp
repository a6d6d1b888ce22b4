/*
 * Holds what the fuzz targets share: one temporary folder made on first use and kept for the whole
 * process, files written into it or read from the example game folder, and a workspace built once.
 * Any failure to make, read or write prints to stderr and aborts.
 */
#include "FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzzing {

namespace {

QTemporaryDir &temporaryDir()
{
    // Static, so every call returns the same folder; a failed creation aborts on each call.
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "fuzz: cannot create a temporary folder\n");
        std::abort();
    }
    return dir;
}

} // namespace

korvane::Workspace freshWorkspace()
{
    // Built once; each call returns a copy of it.
    static const korvane::Workspace empty;
    return empty;
}

QString scratchDir() { return temporaryDir().path(); }

QString scratchPath(const QString &fileName) { return temporaryDir().filePath(fileName); }

void writeFile(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    // A write that stores fewer bytes than given also aborts.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    writeFile(path, reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
}

QByteArray demoFile(const QString &fileName)
{
    QFile file(QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/") + fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fuzz: cannot read %s\n", qPrintable(file.fileName()));
        std::abort();
    }
    return file.readAll();
}

void copyDemoGame()
{
    for (const char *name : {"demo.map", "demo.p1", "demo.p2", "demo.p3", "demo.kvs"})
        writeFile(scratchPath(QLatin1String(name)), demoFile(QLatin1String(name)));
}

} // namespace fuzzing
