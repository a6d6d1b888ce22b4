#pragma once

#include "SettingsStore.h"

#include <QString>
#include <QStringList>

namespace korvane {

// The workspaces opened or saved last, newest first, kept in the settings
// store as one comma list ("RecentFiles"), so a path may hold commas and
// blanks. A file that has gone stays listed: a folder on a drive that is not
// mounted now comes back with the drive.
class RecentFiles {
public:
    static constexpr int MaxCount = 8;
    static inline const QString ValueName = QStringLiteral("RecentFiles");

    explicit RecentFiles(SettingsStore &store);

    // Newest first, at most MaxCount, no path twice. A damaged value reads
    // as an empty list.
    QStringList files() const;
    // Puts the file (made absolute) in front, dropping an older entry of it
    // and whatever falls beyond MaxCount.
    void add(const QString &path);
    void clear();

private:
    void store(const QStringList &files);

    SettingsStore &m_store;
};

} // namespace korvane
