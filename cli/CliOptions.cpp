#include "CliOptions.h"

std::optional<CliOptions> parseCliOptions(const QStringList &args, QString &error)
{
    CliOptions options;
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        options.help = true;
        return options;
    }
    if (args.contains(QLatin1String("--version"))) {
        options.version = true;
        return options;
    }
    if (args.isEmpty()) {
        error = QStringLiteral("missing command");
        return std::nullopt;
    }
    if (args.first() != QLatin1String("sniff")) {
        error = QStringLiteral("unknown command '%1'").arg(args.first());
        return std::nullopt;
    }

    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        auto value = [&](QString &target) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("option %1 needs a value").arg(arg);
                return false;
            }
            target = args[++i];
            return true;
        };
        if (arg == QLatin1String("--format")) {
            QString format;
            if (!value(format))
                return std::nullopt;
            if (format == QLatin1String("tsv"))
                options.format = CliOptions::Format::Tsv;
            else if (format == QLatin1String("json"))
                options.format = CliOptions::Format::Json;
            else {
                error = QStringLiteral("unknown format '%1'").arg(format);
                return std::nullopt;
            }
        } else if (arg == QLatin1String("--output") || arg == QLatin1String("-o")) {
            if (!value(options.output))
                return std::nullopt;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            error = QStringLiteral("unknown option '%1'").arg(arg);
            return std::nullopt;
        } else if (options.workspace.isEmpty()) {
            options.workspace = arg;
        } else {
            error = QStringLiteral("more than one workspace given");
            return std::nullopt;
        }
    }
    if (options.workspace.isEmpty()) {
        error = QStringLiteral("missing workspace file");
        return std::nullopt;
    }
    return options;
}

QString usageText()
{
    return QStringLiteral(
        "Usage: korvane-cli sniff WORKSPACE.kvs [--format tsv|json] [--output FILE]\n"
        "       korvane-cli --help | --version\n"
        "\n"
        "Runs the sniff of a Korvane workspace (.kvs) and prints the result grid.\n"
        "\n"
        "Options:\n"
        "  --format tsv|json  tsv (default): the header row, then one row per\n"
        "                     reported planet, cells separated by tabs.\n"
        "                     json: columns, and per row the planet slot, the\n"
        "                     cell texts and the cell colours (text, background).\n"
        "  --output FILE      write the result to FILE instead of standard output\n"
        "  --help             show this text\n"
        "  --version          show the version\n"
        "\n"
        "Exit status: 0 done, 1 the run ended with a message, 2 wrong usage.\n");
}
