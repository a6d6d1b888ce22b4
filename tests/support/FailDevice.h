#pragma once

// A device that takes a few bytes and then fails, as a full disk or a
// broken pipe does; and a scope in which every file and stream the program
// writes goes through one.

#include "FileWriter.h"

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <memory>

namespace korvane::testing {

class FailDevice : public QIODevice {
public:
    // What a write gets once the capacity is used up: an error, or nothing
    // taken (a write of 0 bytes, again and again).
    enum class Then { Fail, TakeNothing };

    explicit FailDevice(qint64 capacity, Then then = Then::Fail) : m_capacity(capacity), m_then(then)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    QByteArray taken; // the bytes it took, in order
    int writes = 0;   // calls of writeData

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        ++writes;
        const qint64 room = m_capacity - taken.size();
        if (room <= 0) {
            if (m_then == Then::TakeNothing)
                return 0;
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 n = std::min(size, room); // a short write when it fills up
        taken.append(data, n);
        return n;
    }

private:
    qint64 m_capacity;
    Then m_then;
};

// While it lives, every write of a file or of standard output goes into a
// FailDevice of that capacity instead.
class FailingWrites {
public:
    explicit FailingWrites(qint64 capacity, FailDevice::Then then = FailDevice::Then::Fail)
    {
        SetWriteDeviceFactory([capacity, then](int) { return std::make_unique<FailDevice>(capacity, then); });
    }
    ~FailingWrites() { SetWriteDeviceFactory({}); }
    FailingWrites(const FailingWrites &) = delete;
    FailingWrites &operator=(const FailingWrites &) = delete;
};

} // namespace korvane::testing
