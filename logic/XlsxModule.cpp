/*
 * Loads the workbook writer from a separate shared library on first use and calls its entry point.
 * XlsxModuleFolders lists where to look. loadModule tries each folder in turn and keeps the first
 * library that resolves XlsxModuleEntry. ExportXlsxOnDemand loads once per run and reports the
 * collected reasons when nothing could be loaded.
 */
#include "XlsxModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace korvane {

namespace {

// The folder of the running program; the command-line tool has no
// application object to ask.
QString programFolder()
{
    // Without an application object, the path comes from the /proc/self/exe link, which Linux
    // provides.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

struct LoadedModule {
    ExportXlsxFunction entry = nullptr;
    QString failure; // why it could not be loaded
};

LoadedModule loadModule()
{
    LoadedModule loaded;
    QStringList reasons;
    for (const QString &folder : XlsxModuleFolders()) {
        const QString path = QDir(folder).filePath(QStringLiteral(KORVANE_XLSX_MODULE));
        if (!QFileInfo::exists(path))
            continue;
        QLibrary library(path);
        // ResolveAllSymbolsHint makes an unresolved symbol fail here at load time rather than at
        // the first call.
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load()) {
            reasons << library.errorString();
            continue;
        }
        loaded.entry = reinterpret_cast<ExportXlsxFunction>(library.resolve(XlsxModuleEntry));
        if (loaded.entry)
            return loaded; // stays loaded for the rest of the run
        reasons << library.errorString();
        library.unload();
    }
    // Only when no folder held the file at all; the message then names every folder searched.
    if (reasons.isEmpty())
        reasons << QStringLiteral("%1 not found in %2")
                       .arg(QStringLiteral(KORVANE_XLSX_MODULE), XlsxModuleFolders().join(QStringLiteral(", ")));
    loaded.failure = reasons.join(QStringLiteral("; "));
    return loaded;
}

} // namespace

QStringList XlsxModuleFolders()
{
    const QDir bin(programFolder());
    const QString installed = QStringLiteral(KORVANE_INSTALL_MODULE_DIR);
    // First the install folder, with a relative one taken from the program's parent folder, then
    // ../lib next to the program. removeDuplicates drops the second when both are the same.
    QStringList folders{QDir::isAbsolutePath(installed) ? installed
                                                        : QDir::cleanPath(bin.filePath(QStringLiteral("../") + installed)),
                        QDir::cleanPath(bin.filePath(QStringLiteral("../lib")))};
    folders.removeDuplicates();
    return folders;
}

bool ExportXlsxOnDemand(const ResultGrid &grid, const Workspace &ws, const QVector<int> &columnPixels,
                        const QString &raceName, const QString &path, Reporter &reporter)
{
    // Loaded once per run, on the first export. A failure is kept too, so later exports report the
    // same reason without retrying.
    static const LoadedModule module = loadModule();
    if (!module.entry) {
        reporter.error(QStringLiteral("Unable to create the workbook ") + path
                       + QStringLiteral(": the workbook module cannot be loaded (") + module.failure
                       + QLatin1Char(')'));
        return false;
    }
    return module.entry(grid, ws, columnPixels, raceName, path, reporter);
}

} // namespace korvane
