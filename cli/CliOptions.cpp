/*
 * Turns the program's arguments into a CliOptions value and supplies the texts used to check and
 * explain them. parseCliOptions first searches the whole list for help or version and returns at
 * once. It then reads the command word, walks the remaining arguments once, and finally rejects
 * combinations that no single argument can rule out. The sort keys come from the shared sort table
 * and the filter names from a fixed list. Each list is built once and reused, so the checks and
 * the error messages quote the same names.
 */
#include "CliOptions.h"

#include "SortFilter.h"

// The keys of the sort table, in menu order.
const QStringList &sortKeys()
{
    // Built on the first call from each sort item's cliKey, in table order; later calls return the
    // same list.
    static const QStringList keys = [] {
        QStringList out;
        for (const korvane::SortItem &item : korvane::sortItems())
            out << item.cliKey;
        return out;
    }();
    return keys;
}

const QStringList &filterNames()
{
    // The order matters: the view code pairs index i of this list with entry i of its own filter
    // table.
    static const QStringList names = {QStringLiteral("friendly"), QStringLiteral("neutral"),
                                      QStringLiteral("enemy"), QStringLiteral("unoccupied")};
    return names;
}

std::optional<CliOptions> parseCliOptions(const QStringList &args, QString &error)
{
    CliOptions options;
    // Help and version are looked for among all arguments before the command is read. So "sniff
    // w.kvs --help", or even "bogus --help", prints help with no error. Help wins when both are
    // given.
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
    // The command defaults to Sniff, so only settle needs setting; any other first word is an
    // error.
    if (args.first() == QLatin1String("settle")) {
        options.command = CliOptions::Command::Settle;
    } else if (args.first() != QLatin1String("sniff")) {
        error = QStringLiteral("unknown command '%1'").arg(args.first());
        return std::nullopt;
    }
    const bool settle = options.command == CliOptions::Command::Settle;
    // Options of the other command are rejected by name before any value is read. "settle w.kvs
    // --sort owner" reports "option --sort is not used with settle" rather than checking the key.
    static const QStringList sniffOnly = {QStringLiteral("--sort"), QStringLiteral("--reverse"),
                                          QStringLiteral("--show"), QStringLiteral("--html"),
                                          QStringLiteral("--xlsx"), QStringLiteral("--trim-headers")};
    static const QStringList settleOnly = {QStringLiteral("--from"), QStringLiteral("--all-owners")};

    bool formatGiven = false;
    // Scanning starts after the command word. value() consumes the next argument by advancing i,
    // so in "--output --sort" the string "--sort" becomes the file name.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        auto value = [&](QString &target) {
            // Fails only when the option is the last argument; error is left set for the caller to
            // return nullopt.
            if (i + 1 >= args.size()) {
                error = QStringLiteral("option %1 needs a value").arg(arg);
                return false;
            }
            target = args[++i];
            return true;
        };
        if ((settle && sniffOnly.contains(arg)) || (!settle && settleOnly.contains(arg))) {
            error = QStringLiteral("option %1 is not used with %2").arg(arg, args.first());
            return std::nullopt;
        }
        if (arg == QLatin1String("--format")) {
            QString format;
            if (!value(format))
                return std::nullopt;
            // Records an explicit --format, even tsv, because options.format alone cannot tell a
            // given tsv from the default; the export check below needs the difference.
            formatGiven = true;
            if (format == QLatin1String("tsv"))
                options.format = CliOptions::Format::Tsv;
            else if (format == QLatin1String("json"))
                options.format = CliOptions::Format::Json;
            else {
                error = QStringLiteral("unknown format '%1'").arg(format);
                return std::nullopt;
            }
        } else if (arg == QLatin1String("--output") || arg == QLatin1String("-o")) {
            // A later --output overwrites an earlier one; the same holds for every value option.
            if (!value(options.output))
                return std::nullopt;
        } else if (arg == QLatin1String("--sort")) {
            if (!value(options.sortKey))
                return std::nullopt;
            if (!sortKeys().contains(options.sortKey)) {
                error = QStringLiteral("unknown sort key '%1' (one of: %2)")
                            .arg(options.sortKey, sortKeys().join(QLatin1String(", ")));
                return std::nullopt;
            }
        } else if (arg == QLatin1String("--reverse")) {
            options.reverse = true;
        } else if (arg == QLatin1String("--trim-headers")) {
            options.trimHeaders = true;
        } else if (arg == QLatin1String("--show")) {
            QString list;
            if (!value(list))
                return std::nullopt;
            // A later --show replaces an earlier list. showGiven separates an explicit list from
            // the default, so "--show ," yields an empty list with showGiven set, and then no
            // filter is checked at all.
            options.showGiven = true;
            options.show.clear();
            // Names are trimmed, so "enemy, neutral" is accepted; a repeated name is stored once.
            for (const QString &item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QString name = item.trimmed();
                if (!filterNames().contains(name)) {
                    error = QStringLiteral("unknown filter '%1' (one of: %2)")
                                .arg(name, filterNames().join(QLatin1String(", ")));
                    return std::nullopt;
                }
                if (!options.show.contains(name))
                    options.show << name;
            }
        } else if (arg == QLatin1String("--from")) {
            if (!value(options.from))
                return std::nullopt;
        } else if (arg == QLatin1String("--all-owners")) {
            options.allOwners = true;
        } else if (arg == QLatin1String("--html")) {
            if (!value(options.htmlTemplate))
                return std::nullopt;
        } else if (arg == QLatin1String("--xlsx")) {
            if (!value(options.xlsxPath))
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
    // The checks below need the whole argument list, so they run after the loop.
    if (options.workspace.isEmpty()) {
        error = QStringLiteral("missing workspace file");
        return std::nullopt;
    }
    if (!options.htmlTemplate.isEmpty() && !options.xlsxPath.isEmpty()) {
        error = QStringLiteral("--html and --xlsx cannot be combined");
        return std::nullopt;
    }
    // --html writes only through --output, whereas --xlsx carries its own path and refuses
    // --output below.
    if (!options.htmlTemplate.isEmpty() && options.output.isEmpty()) {
        error = QStringLiteral("--html needs --output PAGE.html");
        return std::nullopt;
    }
    if (formatGiven && (!options.htmlTemplate.isEmpty() || !options.xlsxPath.isEmpty())) {
        error = QStringLiteral("--format cannot be combined with an export");
        return std::nullopt;
    }
    // Also fails with the default tsv when an export is given, so "--trim-headers --html T -o
    // p.html" is rejected.
    if (options.trimHeaders
        && (options.format != CliOptions::Format::Tsv || !options.htmlTemplate.isEmpty() || !options.xlsxPath.isEmpty())) {
        error = QStringLiteral("--trim-headers is for the tsv format only");
        return std::nullopt;
    }
    if (!options.xlsxPath.isEmpty() && !options.output.isEmpty()) {
        error = QStringLiteral("--xlsx names its own file; --output is not used with it");
        return std::nullopt;
    }
    return options;
}

// Shown for --help and after each usage error. Its lists of sort keys and filters are written out
// here and are not taken from sortKeys() or filterNames().
QString usageText()
{
    return QStringLiteral(
        "Usage: korvane-cli sniff WORKSPACE.kvs [--sort KEY [--reverse]] [--show LIST]\n"
        "                   [--format tsv|json] [--trim-headers] [--output FILE]\n"
        "       korvane-cli sniff WORKSPACE.kvs [...] --html TEMPLATE --output PAGE.html\n"
        "       korvane-cli sniff WORKSPACE.kvs [...] --xlsx BOOK.xlsx\n"
        "       korvane-cli settle WORKSPACE.kvs [--from PLANET] [--all-owners]\n"
        "                   [--format tsv|json] [--output FILE]\n"
        "       korvane-cli --help | --version\n"
        "\n"
        "sniff runs the sniff of a Korvane workspace (.kvs) and prints the result\n"
        "grid. settle runs the sniff and prints where the current race should\n"
        "settle: the unoccupied reported planets, best after terraforming first\n"
        "(then nearest), with planet, owner, All, All after Terraforming, planet\n"
        "value, value after terraforming and distance.\n"
        "\n"
        "Options:\n"
        "  --format tsv|json  tsv (default): the header row, then one row per\n"
        "                     planet, cells separated by tabs. json: columns, and\n"
        "                     per row the planet slot, the cell texts, the cell\n"
        "                     colours (text, background), the planet's x, y and\n"
        "                     owner slot and the cell classes; then the races.\n"
        "                     settle's json has the race, the --from planet and\n"
        "                     per row the slot, the cells, the colours and the\n"
        "                     sums and the distance as numbers (null when unknown).\n"
        "  --trim-headers     tsv: header names without the blanks the grid pads\n"
        "                     them with (\"Owner\", \"HW\", \"Rad\")\n"
        "  --output FILE      write to FILE instead of standard output\n"
        "  --sort KEY         sort the rows by one of: gravity, temperature,\n"
        "                     radiation, all, ogravity, otemperature, oradiation,\n"
        "                     oall, owner, age, source, value, population,\n"
        "                     distance, homeworld\n"
        "  --reverse          sort in descending order\n"
        "  --show LIST        comma list of the filters that are checked: friendly,\n"
        "                     neutral, enemy, unoccupied (default: all four)\n"
        "  --html TEMPLATE    expand an HTML template with the grid into --output\n"
        "  --xlsx BOOK.xlsx   write the grid to a spreadsheet workbook\n"
        "  --from PLANET      settle: measure distances from PLANET (default: the\n"
        "                     current race's homeworld)\n"
        "  --all-owners       settle: list the planets of other races as well\n"
        "  --help             show this text\n"
        "  --version          show the version\n"
        "\n"
        "Exit status: 0 done, 1 the run ended with a message, 2 wrong usage.\n");
}
