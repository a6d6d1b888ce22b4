#pragma once

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace korvane {

// The "Where to &settle..." command of the result window and the map, one
// shortcut in both; the window connects triggered to what opens the view.
inline QAction *createSettleAction(QWidget *window)
{
    auto *action = new QAction(QStringLiteral("Where to &settle..."), window);
    action->setObjectName(QStringLiteral("WhereToSettle"));
    action->setToolTip(QStringLiteral("Where to settle"));
    action->setStatusTip(QStringLiteral("The best planets for the current race"));
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

} // namespace korvane
