#pragma once

#include <QIcon>
#include <QString>
#include <functional>

class QWidget;

namespace korvane {

// Opens a file or an address with the desktop's default handler. With the
// check, a missing file gives "Cannot find file ..." and nothing is opened.
void ShellOpen(QWidget *parent, const QString &target, bool check);

// The application's general error handler: runs a command and shows an
// error it could not handle itself (a number that does not convert, a file
// that cannot be opened) in an error box. What the command did before the
// error stays done. Returns false when the command ended that way.
bool RunCommand(QWidget *parent, const std::function<void()> &command);

// The program's names for the toolkit and its window icon. It sets no
// application display name: the toolkit would add that to every window
// title, pushing the file and race names out of the title bar.
void SetUpApplication();

// The picture of a menu item by its icon-theme name: the desktop theme's
// picture where the theme has one, else the one the program ships.
QIcon MenuIcon(const QString &themeName);

// The maker's web page.
QString HomePage();

// A file or folder the program ships (help/index.html, templates), found
// from the program's folder: beside it (the build tree, a Windows install),
// in the installed tree's data folder (../share/korvane), or in a macOS
// bundle's Resources. When none exists, the place beside the program.
// This is the one place that knows how the platforms lay out the files.
QString ProgramDataPath(const QString &relative);
QString ProgramDataPath(const QString &relative, const QString &programFolder);

} // namespace korvane
