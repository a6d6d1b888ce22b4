#pragma once

// Helpers for tests that drive the main window's "Sniff >>": the result
// window runs its own loop, so checks on it are queued before the sniff.

#include "TdfmSGrid.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace korvane {

inline TdfmSGrid *shownResultWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *grid = qobject_cast<TdfmSGrid *>(w); grid && grid->isVisible())
            return grid;
    return nullptr;
}

// Runs check on the result window as soon as the sniff shows it; closes
// the window afterwards unless check did.
inline void onResultWindow(const std::function<void(TdfmSGrid &)> &check)
{
    QTimer::singleShot(0, [check] {
        TdfmSGrid *grid = shownResultWindow();
        QVERIFY2(grid, "no result window");
        check(*grid);
        if (grid->isVisible())
            grid->close();
    });
}

} // namespace korvane
