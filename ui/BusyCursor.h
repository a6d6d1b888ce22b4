#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace korvane {

// A cursor for every window of the program while it lives: the hourglass
// by default, or the shape given (an arrow over a dialog asked for while
// busy). RunCommand clears whatever is left when a command fails.
class BusyCursor {
public:
    explicit BusyCursor(Qt::CursorShape shape = Qt::WaitCursor) { QGuiApplication::setOverrideCursor(shape); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace korvane
