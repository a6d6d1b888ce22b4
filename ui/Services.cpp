/*
 * Collects the program-wide services the windows call: toolkit set-up, menu icons with a shipped
 * fallback, desktop opening, a shared error handler for commands, and locating shipped data. Every
 * message goes through dialogs(), so whatever UserDialogs is installed answers it.
 */
#include "Services.h"

#include "BusyCursor.h"
#include "KorvaneConfig.h"
#include "Text.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>


namespace korvane {

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setOrganizationName(QStringLiteral("Vevezaze"));
    // Loaded when first drawn; nothing is painted at start-up for it.
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/korvane-32.png"));
    icon.addFile(QStringLiteral(":/icons/korvane-64.png"));
    QApplication::setWindowIcon(icon);
}

QIcon MenuIcon(const QString &themeName)
{
    QIcon shipped;
    // Both sizes carry the theme name, so "document-open" adds :/icons/document-open-16.png and
    // -32.png; QIcon::fromTheme uses them only when the desktop theme has no such name.
    for (const char *size : {"-16.png", "-32.png"})
        shipped.addFile(QStringLiteral(":/icons/") + themeName + QLatin1String(size));
    return QIcon::fromTheme(themeName, shipped);
}

void ShellOpen(QWidget *parent, const QString &target, bool check)
{
    if (check && !QFileInfo::exists(target)) {
        dialogs().error(parent, QStringLiteral("Cannot find file ") + target);
        return;
    }
    // Scoped to this function, so it spans only the hand-off to the desktop.
    const BusyCursor busy;
    dialogs().openUrl(target);
}

bool RunCommand(QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const KorvaneError &e) {
        // Qt keeps override cursors as a stack that needs one restore per set, and a command may
        // have set several; all are popped so the error box does not show under a busy cursor.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        dialogs().error(parent, e.message());
    } catch (const std::exception &e) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        // what() is read as local 8-bit text.
        dialogs().error(parent, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

QString HomePage() { return QStringLiteral(KORVANE_HOMEPAGE); }

#ifndef KORVANE_DATA_FROM_BIN
#define KORVANE_DATA_FROM_BIN "../share/korvane"
#endif

QString ProgramDataPath(const QString &relative)
{
    return ProgramDataPath(relative, QCoreApplication::applicationDirPath());
}

QString ProgramDataPath(const QString &relative, const QString &programFolder)
{
    const QDir folder(programFolder);
    const QString beside = folder.filePath(relative);
    if (QFileInfo::exists(beside))
        return beside;
    // Tried in order once the folder beside the program has failed: with programFolder /opt/k/bin
    // and relative help/index.html, the first candidate cleans to
    // /opt/k/share/korvane/help/index.html.
    for (const QString &place : {QStringLiteral(KORVANE_DATA_FROM_BIN), QStringLiteral("../Resources")}) {
        const QString candidate = QDir::cleanPath(folder.filePath(place + QLatin1Char('/') + relative));
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    // When nothing exists, the path beside the program is still returned, so the caller has a real
    // path to report as missing.
    return beside;
}

} // namespace korvane
