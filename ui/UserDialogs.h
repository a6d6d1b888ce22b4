#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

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

} // namespace korvane
