#include "UserDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace korvane {

namespace {

QString caption() { return QApplication::applicationDisplayName(); }

// Messages name files, planets and races: shown as plain text, never as markup.
void showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, caption(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void prepare(QFileDialog &dialog, const FileDialogOptions &options)
{
    dialog.setWindowTitle(options.title);
    dialog.setNameFilters(options.filters);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    if (!options.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(options.defaultSuffix);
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
        const QColor c = QColorDialog::getColor(initial, parent);
        if (!c.isValid())
            return std::nullopt;
        return c;
    }

    void beep() override { QApplication::beep(); }

    // The chosen files; none when cancelled.
    static QStringList run(QWidget *parent, const FileDialogOptions &options, QFileDialog::AcceptMode accept,
                           QFileDialog::FileMode mode)
    {
        QFileDialog dialog(parent);
        prepare(dialog, options);
        dialog.setAcceptMode(accept);
        dialog.setFileMode(mode);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    }

    void openUrl(const QString &target) override
    {
        const QUrl url = QUrl::fromUserInput(target, QString(), QUrl::AssumeLocalFile);
        QDesktopServices::openUrl(url);
    }
};

UserDialogs *&installed()
{
    static UserDialogs *current = nullptr;
    return current;
}

} // namespace

UserDialogs &dialogs()
{
    static WidgetDialogs real;
    UserDialogs *d = installed();
    return d ? *d : real;
}

void setDialogs(UserDialogs *d) { installed() = d; }

} // namespace korvane
