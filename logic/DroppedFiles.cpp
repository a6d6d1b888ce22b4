/*
 * Sorts dropped URLs into workspace, universe and report paths by file extension. It also merges
 * dropped reports into an existing report list, matching them by file name.
 */
#include "DroppedFiles.h"

#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>

namespace korvane {

namespace {

bool isReportFile(const QString &path)
{
    // Matches ".p1" to ".p9" and ".p10" to ".p16" at the end, in any letter case; ".p0", ".p17"
    // and ".p01" do not match.
    static const QRegularExpression report(QStringLiteral("\\.p([1-9]|1[0-6])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return report.match(path).hasMatch();
}

bool hasExtension(const QString &path, QLatin1String extension)
{
    return path.endsWith(extension, Qt::CaseInsensitive);
}

} // namespace

DroppedFiles SortDroppedFiles(const QList<QUrl> &urls)
{
    DroppedFiles out;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        // Paths are made absolute before sorting. The tests run in order, so each file goes into
        // at most one list and other extensions are ignored.
        const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
        if (hasExtension(path, QLatin1String(".kvs")))
            out.workspaces << path;
        else if (hasExtension(path, QLatin1String(".map")))
            out.universes << path;
        else if (isReportFile(path))
            out.reports << path;
    }
    return out;
}

DroppedFiles SortDroppedFiles(const QMimeData *mime)
{
    // A null mime object, or one without URLs, gives an empty result.
    return mime && mime->hasUrls() ? SortDroppedFiles(mime->urls()) : DroppedFiles();
}

QStringList MergeReportFiles(const QStringList &listed, const QStringList &dropped)
{
    QStringList out = listed;
    for (const QString &file : dropped) {
        const QString name = QFileInfo(file).fileName();
        bool replaced = false;
        // Every listed entry with that file name is replaced, not only the first, and names
        // compare exactly, with case. When two dropped files share a name, the later one wins,
        // since the first is already in out.
        for (QString &entry : out) {
            if (QFileInfo(entry).fileName() == name) {
                entry = file;
                replaced = true;
            }
        }
        if (!replaced)
            out << file;
    }
    return out;
}

} // namespace korvane
