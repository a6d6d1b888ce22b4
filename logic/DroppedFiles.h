#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QMimeData;

namespace korvane {

// The local files of a drag, sorted by what the main window does with them.
// Other files and addresses that are not local files are left out.
struct DroppedFiles {
    QStringList workspaces; // *.kvs
    QStringList reports;    // *.p1 .. *.p16
    QStringList universes;  // *.map

    bool isEmpty() const { return workspaces.isEmpty() && reports.isEmpty() && universes.isEmpty(); }
};

// Extensions compare without letter case: reports come from other systems.
DroppedFiles SortDroppedFiles(const QList<QUrl> &urls);
DroppedFiles SortDroppedFiles(const QMimeData *mime);

// The report list after a drop: a dropped report takes the place of a
// listed one with the same file name (the same player's report of another
// turn, in another folder), any other is added at the end.
QStringList MergeReportFiles(const QStringList &listed, const QStringList &dropped);

} // namespace korvane
