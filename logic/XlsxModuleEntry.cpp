// The entry of the workbook module, under a name QLibrary can resolve.

#include "XlsxExport.h"
#include "XlsxModule.h"

#include <QtGlobal>
#include <type_traits>

using namespace korvane;

extern "C" Q_DECL_EXPORT bool korvane_export_xlsx(const ResultGrid &grid, const Workspace &ws,
                                                  const QVector<int> &columnPixels, const QString &raceName,
                                                  const QString &path, Reporter &reporter)
{
    return ExportXlsx(grid, ws, columnPixels, raceName, path, reporter);
}

static_assert(std::is_same_v<decltype(&korvane_export_xlsx), ExportXlsxFunction>);
