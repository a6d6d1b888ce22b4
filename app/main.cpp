// korvane: the desktop program.

#include "KorvaneConfig.h"
#include "SettingsStore.h"
#include "Services.h"
#include "TdfmMain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

const char UsageText[] =
    "Usage: korvane [WORKSPACE.kvs]\n"
    "       korvane --help | --version\n"
    "\n"
    "Zenthra! Korvane, the habitability analyser for Zenthra!. Opens the\n"
    "workspace given, or else the one used last.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this text\n"
    "  --version      show the version\n"
    "\n"
    "The toolkit's own options (-platform, -style, ...) are accepted too.\n"
    "korvane-cli runs the sniff of a workspace without windows.\n";

// --help and --version answer before the application object exists, so they
// work where no display can be opened.
int answerBeforeStart(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(UsageText, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("korvane %s\n", KORVANE_VERSION);
            return 0;
        }
    }
    return -1;
}

// The workspace to open, from the arguments the toolkit left; false on wrong
// usage, after saying what was wrong.
bool workspaceArgument(const QStringList &arguments, QString &workspace)
{
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addHelpOption();
    parser.addOption(QCommandLineOption(QStringLiteral("version")));
    parser.addPositionalArgument(QStringLiteral("workspace"), QStringLiteral("The workspace to open."));
    QString error;
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (parser.positionalArguments().size() > 1)
        error = QStringLiteral("more than one workspace given");
    if (!error.isEmpty()) {
        std::fprintf(stderr, "korvane: %s\n%s", error.toLocal8Bit().constData(), UsageText);
        return false;
    }
    workspace = parser.positionalArguments().value(0);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const int status = answerBeforeStart(argc, argv); status >= 0)
        return status;

    // A write past the file size limit, or into a pipe whose reader has
    // gone, fails with the system's reason instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);

    QApplication app(argc, argv);
    korvane::SetUpApplication();
    QApplication::setApplicationVersion(QStringLiteral(KORVANE_VERSION));
    // Ties the windows to the installed desktop entry (its icon and name in
    // task bars, the window's id on Wayland).
    QApplication::setDesktopFileName(QStringLiteral(KORVANE_APP_ID));

    QString workspace;
    if (!workspaceArgument(QApplication::arguments(), workspace))
        return 2;

    korvane::SettingsStore store;
    korvane::TdfmMain main(store, workspace);
    main.show();
    return app.exec();
}
