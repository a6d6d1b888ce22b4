#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QRect;
class QWidget;

namespace korvane {

struct FileDialogOptions {
    FileDialogOptions() = default;
    FileDialogOptions(const QString &title, const QStringList &filters) : title(title), filters(filters) {}

    QString title;
    QStringList filters;      // "Korvane Files (*.kvs)", "All Files (*.*)"
    QString selectedFile;     // preselected file (and so its folder)
    QString directory;        // start folder when no file is preselected
    QString defaultSuffix;    // added when the user types a name without one
    bool confirmOverwrite = false;
    // A name typed without extension gets the one of the filter chosen
    // (its first "*.ext"), not always defaultSuffix.
    bool suffixFollowsFilter = false;
};

// Every message box, file dialog, colour picker, beep and shell opening of
// the program goes through this interface, so tests can answer them.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    virtual void information(QWidget *parent, const QString &text) = 0;
    virtual void error(QWidget *parent, const QString &text) = 0;

    // Empty result: cancelled.
    virtual QString openFile(QWidget *parent, const FileDialogOptions &options) = 0;
    virtual QStringList openFiles(QWidget *parent, const FileDialogOptions &options) = 0;
    virtual QString saveFile(QWidget *parent, const FileDialogOptions &options) = 0;

    virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) = 0;

    virtual void beep() = 0;

    // Opens a file or address with the desktop's default handler.
    virtual void openUrl(const QString &target) = 0;
};

// The dialogs the program uses; tests install their own.
UserDialogs &dialogs();
void setDialogs(UserDialogs *dialogs); // nullptr restores the real ones

// A message as a message box shows it: the program writes its line breaks
// as LF CR, which a box would show as two breaks.
QString MessageBoxText(const QString &text);

// The window a dialog for widget belongs to: the first shown window among
// widget and its parents, else the active window; nullptr when none shows.
QWidget *shownOwnerWindow(QWidget *widget);

// Moves a window (before or after it shows) so that it is centred on owner,
// or on the screen without one, and lies wholly on that screen.
void centreWindowOn(QWidget *window, const QWidget *owner);
void centreWindowOn(QWidget *window, const QRect &area);

} // namespace korvane
