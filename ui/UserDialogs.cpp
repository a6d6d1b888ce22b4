/*
 * Implements UserDialogs with real Qt widgets, plus the switch that lets tests substitute another
 * implementation. dialogs() returns the object given to setDialogs when there is one, else a
 * single static WidgetDialogs. Every box and file dialog is parented on shownOwnerWindow, so it
 * opens over a window that is actually shown. The free helpers collapse the program's LF CR breaks
 * for message boxes, find that owning window, and move a window so it is centred on an owner or
 * area yet lies wholly on one screen.
 */
#include "UserDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace korvane {

namespace {

// The application title, which every message box carries.
QString caption() { return QStringLiteral("Zenthra! Korvane"); }

// Messages name files, planets and races: shown as plain text, never as
// markup. A box opens over the window it belongs to, also when that window
// is not shown yet (a dialog reporting while it is being built).
void showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    // LF CR pairs become single breaks first; a parent that is not shown yet is replaced by its
    // first shown ancestor or the active window.
    QMessageBox box(icon, caption(), MessageBoxText(text), QMessageBox::Ok, shownOwnerWindow(parent));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void prepare(QFileDialog &dialog, const FileDialogOptions &options)
{
    dialog.setWindowTitle(options.title);
    dialog.setNameFilters(options.filters);
    // The option suppresses the question, so overwrite confirmation is off unless the options ask
    // for it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    if (!options.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(options.defaultSuffix);
    if (options.suffixFollowsFilter) {
        // Takes the first "*.ext" of the chosen filter: "Korvane Files (*.kvs)" sets kvs, while
        // "All Files (*.*)" has no word character after the dot, so the suffix stays as it was.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
            // Static, so the pattern is built once for all dialogs.
            static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
            const QRegularExpressionMatch match = extension.match(filter);
            if (match.hasMatch())
                dialog.setDefaultSuffix(match.captured(1));
        });
    }
    // A preselected file wins over directory: its folder becomes the start folder and its name is
    // filled in.
    if (!options.selectedFile.isEmpty()) {
        const QFileInfo info(options.selectedFile);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    } else if (!options.directory.isEmpty()) {
        dialog.setDirectory(options.directory);
    }
}

class WidgetDialogs : public UserDialogs {
public:
    void information(QWidget *parent, const QString &text) override
    {
        showMessage(parent, QMessageBox::Information, text);
    }

    void error(QWidget *parent, const QString &text) override { showMessage(parent, QMessageBox::Critical, text); }

    QString openFile(QWidget *parent, const FileDialogOptions &options) override
    {
        // value(0) yields an empty string when cancelled, which the interface defines as cancel.
        return run(parent, options, QFileDialog::AcceptOpen, QFileDialog::ExistingFile).value(0);
    }

    QStringList openFiles(QWidget *parent, const FileDialogOptions &options) override
    {
        return run(parent, options, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
    }

    QString saveFile(QWidget *parent, const FileDialogOptions &options) override
    {
        return run(parent, options, QFileDialog::AcceptSave, QFileDialog::AnyFile).value(0);
    }

    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override
    {
        // The picker returns an invalid colour when cancelled, mapped to nullopt.
        const QColor c = QColorDialog::getColor(initial, shownOwnerWindow(parent));
        if (!c.isValid())
            return std::nullopt;
        return c;
    }

    void beep() override { QApplication::beep(); }

    // The chosen files; none when cancelled.
    static QStringList run(QWidget *parent, const FileDialogOptions &options, QFileDialog::AcceptMode accept,
                           QFileDialog::FileMode mode)
    {
        // A stack object run with exec: modal, and destroyed when run returns.
        QFileDialog dialog(shownOwnerWindow(parent));
        prepare(dialog, options);
        dialog.setAcceptMode(accept);
        dialog.setFileMode(mode);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    }

    void openUrl(const QString &target) override
    {
        // AssumeLocalFile makes a target without a scheme be read as a local file rather than as a
        // host name.
        const QUrl url = QUrl::fromUserInput(target, QString(), QUrl::AssumeLocalFile);
        QDesktopServices::openUrl(url);
    }
};

UserDialogs *&installed()
{
    // Function-local, so it is null before any setDialogs call; returned by reference so
    // setDialogs can assign to it.
    static UserDialogs *current = nullptr;
    return current;
}

} // namespace

UserDialogs &dialogs()
{
    static WidgetDialogs real;
    UserDialogs *d = installed();
    // A null installed pointer means the real widget dialogs.
    return d ? *d : real;
}

void setDialogs(UserDialogs *d) { installed() = d; }

QString MessageBoxText(const QString &text)
{
    QString shown = text;
    // Only the pair LF CR collapses: "a\n\rb" becomes "a\nb", while CR LF and a lone CR stay as
    // they are.
    shown.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    return shown;
}

QWidget *shownOwnerWindow(QWidget *widget)
{
    // Climbs the parents to the first visible widget and returns its top-level window; a hidden
    // child of a shown dialog gives the dialog.
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (w->isVisible())
            return w->window();
    QWidget *active = QApplication::activeWindow();
    // With no shown window in the chain, the active window if visible, else nullptr, and the
    // dialog then opens with no parent.
    return active && active->isVisible() ? active : nullptr;
}

void centreWindowOn(QWidget *window, const QWidget *owner)
{
    // An owner that is not visible becomes an invalid rect, which centres the window on a screen
    // instead.
    centreWindowOn(window, owner && owner->isVisible() ? owner->window()->frameGeometry() : QRect());
}

void centreWindowOn(QWidget *window, const QRect &area)
{
    const QScreen *screen = area.isValid() ? QGuiApplication::screenAt(area.center()) : nullptr;
    // Without a usable area, the window's own screen, else the primary screen.
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.isValid() ? area.center() : free.center());
    // Wholly on the screen, the top-left corner first when it is too small.
    frame.moveLeft(std::max(free.left(), std::min(frame.left(), free.right() + 1 - frame.width())));
    frame.moveTop(std::max(free.top(), std::min(frame.top(), free.bottom() + 1 - frame.height())));
    window->move(frame.topLeft());
}

} // namespace korvane
