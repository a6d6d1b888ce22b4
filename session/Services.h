#pragma once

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

// The maker's web page.
QString HomePage();

// A file or folder the program ships (help/index.html, templates): beside
// the program in the build tree, or under share/korvane when installed.
// When neither exists, the place beside the program.
QString ProgramDataPath(const QString &relative);

} // namespace korvane
