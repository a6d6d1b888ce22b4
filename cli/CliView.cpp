#include "CliView.h"

bool applyCliView(const CliOptions &, const korvane::Workspace &, const korvane::ColumnLayout &, korvane::ResultGrid &,
                  korvane::Reporter &)
{
    return true;
}
