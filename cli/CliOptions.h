#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the command line asked for.
struct CliOptions {
    enum class Format { Tsv, Json };
    enum class Command { Sniff, Settle };

    bool help = false;
    bool version = false;
    Command command = Command::Sniff;
    QString workspace;
    Format format = Format::Tsv;
    QString output; // empty: standard output
    bool trimHeaders = false; // tsv header names without the grid's padding

    // The grid as the window would show it: one sort, the checked filters.
    QString sortKey;          // empty: no sort; else one of sortKeys()
    bool reverse = false;
    QStringList show;         // checked filters; empty: all four
    bool showGiven = false;

    // Exports instead of tsv/json.
    QString htmlTemplate;     // page to --output
    QString xlsxPath;

    // settle: the distance origin (empty: the homeworld), other owners' planets.
    QString from;
    bool allOwners = false;
};

// Parses the arguments after the program name. On wrong usage returns
// nothing and sets error to what was wrong.
std::optional<CliOptions> parseCliOptions(const QStringList &args, QString &error);

// The names of the fifteen sorts and of the four filters.
const QStringList &sortKeys();
const QStringList &filterNames();

QString usageText();
