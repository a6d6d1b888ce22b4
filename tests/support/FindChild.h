#pragma once

// The windows keep their widgets private; tests reach them by the object
// names the windows give them, as a user's script or an accessibility tool
// would.

#include <QByteArray>
#include <QObject>
#include <QtGlobal>
#include <memory>

namespace korvane {

// The child of parent (at any depth) named name, of type T. A missing one
// ends the test run with its name: every later step would only fail
// obscurely on a null pointer.
template <class T>
T *child(const QObject *parent, const char *name)
{
    if (!parent)
        qFatal("no window to look for \"%s\" in", name);
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("\"%s\" has no %s named \"%s\"", qPrintable(parent->objectName()),
               T::staticMetaObject.className(), name);
    return found;
}

template <class T, class Window>
T *child(const std::unique_ptr<Window> &parent, const char *name)
{
    return child<T>(parent.get(), name);
}

} // namespace korvane
