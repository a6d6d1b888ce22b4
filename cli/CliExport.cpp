#include "CliExport.h"

int exportHtmlCli(const CliOptions &, const korvane::Workspace &, const korvane::ColumnLayout &,
                  const korvane::ResultGrid &, korvane::Reporter &reporter)
{
    reporter.error(QStringLiteral("HTML export is not available yet."));
    return 1;
}

int exportXlsxCli(const CliOptions &, const korvane::Workspace &, const korvane::ColumnLayout &,
                  const korvane::ResultGrid &, korvane::Reporter &reporter)
{
    reporter.error(QStringLiteral("Workbook export is not available yet."));
    return 1;
}
