#pragma once

#include "Reporter.h"
#include "ResultGrid.h"
#include "Workspace.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace korvane {

// The workbook export is a module of its own (with the workbook library and
// the zip and crypto libraries that one needs), which a program loads only
// when it writes a workbook: every other run starts without them.

// The module's entry: ExportXlsx, as an unmangled symbol of this type.
using ExportXlsxFunction = bool (*)(const ResultGrid &grid, const Workspace &ws, const QVector<int> &columnPixels,
                                    const QString &raceName, const QString &path, Reporter &reporter);
inline constexpr char XlsxModuleEntry[] = "korvane_export_xlsx";

// Folders the module is looked for in, in order: the installed tree's
// (bin/../lib/korvane, as installed), then the build tree's (bin/../lib).
QStringList XlsxModuleFolders();

// ExportXlsx (see XlsxExport.h) from the module, which the first call loads.
// When the module cannot be loaded, reports that as an error, with the
// reason, and returns false.
bool ExportXlsxOnDemand(const ResultGrid &grid, const Workspace &ws, const QVector<int> &columnPixels,
                        const QString &raceName, const QString &path, Reporter &reporter);

} // namespace korvane
