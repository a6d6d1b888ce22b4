/*
 * Keeps the recent-file list as a single comma-list value in the settings store. files() parses
 * and cleans the value on every read, add() rebuilds the list from that cleaned result and writes
 * it back whole, and clear() removes the value.
 */
#include "RecentFiles.h"

#include "CommaList.h"

#include <QFileInfo>

namespace korvane {

RecentFiles::RecentFiles(SettingsStore &store)
    : m_store(store)
{
}

QStringList RecentFiles::files() const
{
    QStringList out;
    for (const QString &file : parseCommaList(m_store.ReadPreference(ValueName))) {
        // A hand-edited store may repeat an entry or hold more than fit.
        if (!file.isEmpty() && !out.contains(file))
            out << file;
        // The cap is checked after each addition, so reading stops once MaxCount distinct entries
        // have been collected.
        if (out.size() == MaxCount)
            break;
    }
    return out;
}

void RecentFiles::add(const QString &path)
{
    if (path.isEmpty())
        return;
    // Because the path is made absolute before comparing, a relative path and its absolute form
    // end up as one entry.
    const QString file = QFileInfo(path).absoluteFilePath();
    QStringList list = files();
    list.removeAll(file);
    list.prepend(file);
    store(list.mid(0, MaxCount));
}

void RecentFiles::clear() { m_store.remove(ValueName); }

void RecentFiles::store(const QStringList &list) { m_store.WriteText(ValueName, formatCommaList(list)); }

} // namespace korvane
