/*
 * Helpers shared by the dialogs: opening a file or address through dialogs() under a wait cursor,
 * running a command and reporting its failure in an error box, and finding data files shipped
 * beside the program or under the installed share folder.
 */
#include "Services.h"

#include "Text.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QFileInfo>

#ifndef KORVANE_HOMEPAGE
// A build may define its own page; otherwise this default is used.
#define KORVANE_HOMEPAGE "https://korvane.example.org/"
#endif

namespace korvane {

void ShellOpen(QWidget *parent, const QString &target, bool check)
{
    // Only files are checked, and only when the caller asks; with check false, an address goes
    // straight to the handler.
    if (check && !QFileInfo::exists(target)) {
        dialogs().error(parent, QStringLiteral("Cannot find file ") + target);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dialogs().openUrl(target);
    QApplication::restoreOverrideCursor();
}

bool RunCommand(QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const KorvaneError &e) {
        // The loop pops every override cursor the command left set, so the error box is shown with
        // the normal cursor.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        dialogs().error(parent, e.message());
    } catch (const std::exception &e) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        dialogs().error(parent, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

QString HomePage() { return QStringLiteral(KORVANE_HOMEPAGE); }

QString ProgramDataPath(const QString &relative)
{
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString beside = folder + relative;
    const QString installed = folder + QStringLiteral("../share/korvane/") + relative;
    // The place beside the program wins; the installed place is used only when the first is
    // missing and it exists, and it is made absolute.
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return QFileInfo(installed).absoluteFilePath();
    return beside;
}

} // namespace korvane
