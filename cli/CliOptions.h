#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the command line asked for.
struct CliOptions {
    enum class Format { Tsv, Json };

    bool help = false;
    bool version = false;
    QString workspace;
    Format format = Format::Tsv;
    QString output; // empty: standard output
};

// Parses the arguments after the program name. On wrong usage returns
// nothing and sets error to what was wrong.
std::optional<CliOptions> parseCliOptions(const QStringList &args, QString &error);

QString usageText();
