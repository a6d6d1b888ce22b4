#pragma once

#include "Reporter.h"
#include "Workspace.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Swallows every message: for a fuzzer a message is an expected outcome.
class SilentReporter : public korvane::QuietProgress {
public:
    void information(const QString &) override {}
    void error(const QString &) override {}
};

// A new workspace. Copying a prepared one shares its 1000 planet slots until
// they are written, which keeps the fuzzers fast.
korvane::Workspace freshWorkspace();

// A folder that lives as long as the fuzzing process; every input is written
// to the same few paths in it.
QString scratchDir();
QString scratchPath(const QString &fileName);

// Replaces the file at path with the bytes; aborts when that fails, since
// the target would otherwise test nothing.
void writeFile(const QString &path, const uint8_t *data, size_t size);
void writeFile(const QString &path, const QByteArray &bytes);

// The example game's files, copied into the scratch folder under their own
// names (demo.map, demo.p1, demo.p2, demo.p3, demo.kvs).
void copyDemoGame();
QByteArray demoFile(const QString &fileName);

} // namespace fuzzing
