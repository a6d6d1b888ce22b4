// korvane: the desktop program.

#include "SettingsStore.h"
#include "TdfmAbout.h"
#include "TdfmMain.h"

#include <QApplication>
#include <QIcon>
#include <csignal>

int main(int argc, char *argv[])
{
    // A write past the file size limit, or into a pipe whose reader has
    // gone, fails with the system's reason instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setOrganizationName(QStringLiteral("Vevezaze"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zenthra! Korvane"));
    QApplication::setApplicationVersion(QStringLiteral(KORVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("korvane"));
    QIcon icon = QIcon::fromTheme(QStringLiteral("korvane"));
    if (icon.isNull())
        icon = QIcon(korvane::KorvaneLogo(QSize(64, 64)));
    QApplication::setWindowIcon(icon);

    const QStringList args = QApplication::arguments();
    const QString workspace = args.size() > 1 ? args.at(1) : QString();

    korvane::SettingsStore store;
    korvane::TdfmMain main(store, workspace);
    main.show();
    return app.exec();
}
