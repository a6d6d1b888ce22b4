/*
 * Defines the sixteen column items of the columns menu and keeps their check marks, turning them
 * into grid column widths and saving or loading them in a settings store. Each item maps to one
 * column or, for the two sum items, to a range taken from the ColumnLayout. ApplyColumnVisibility
 * rebuilds every width from the marks and the header texts. Saving writes one value per item and
 * then VisibleColumns = 1. Loading reads the marks only when VisibleColumns is present and
 * nonzero, then recomputes the widths.
 */
#include "ColumnSettings.h"

namespace korvane {

namespace {

QString s(const char *text) { return QString::fromLatin1(text); }

const QString SavedMessage = QStringLiteral("Current column settings saved to registry.");
const QString NoDataMessage = QStringLiteral("No column data found in registry.");
const QString ReadErrorMessage = QStringLiteral("Error reading column data from registry.");
const QString ReadMessage = QStringLiteral("Column settings read from registry.");

} // namespace

// Single gives just column; AllSums spans colAll up to colAllO, and AllOSums spans colAllO to the
// end. With colAll 9, colAllO 12 and 15 columns, All gives 9, 10, 11 and All/O gives 12, 13, 14.
// An empty range gives no columns.
QVector<int> ColumnItem::columnsIn(const ColumnLayout &layout) const
{
    int first = column, end = column + 1;
    if (group == ColumnGroup::AllSums)
        first = layout.colAll, end = layout.colAllO;
    else if (group == ColumnGroup::AllOSums)
        first = layout.colAllO, end = layout.columnCount;
    QVector<int> columns;
    for (int c = first; c < end; ++c)
        columns << c;
    return columns;
}

std::span<const ColumnItem> columnItems()
{
    using G = ColumnGroup;
    // Built once on first call. The array order is both the menu order and the order in which
    // marks are read and written, and only the homeworld item is kept as text.
    static const std::array<ColumnItem, ColumnItemCount> items = {{
        {"pmRColumnName", s("&Name"), s("VColumn_Name"), G::Single, colName, true, false},
        {"pmRColumnOwner", s("&Owner"), s("VColumn_Owner"), G::Single, colOwner, false, false},
        {"pmRColumnGrav", s("&Gravity"), s("VColumn_Grav"), G::Single, colGrav, true, false},
        {"pmRColumnTemp", s("&Temperature"), s("VColumn_Temp"), G::Single, colTemp, false, false},
        {"pmRColumnRad", s("&Radiation"), s("VColumn_Rad"), G::Single, colRad, false, false},
        {"pmRColumnAll", s("A&ll"), s("VColumn_All"), G::AllSums, colAll, false, false},
        {"pmRColumnGravO", s("Gra&vity/O"), s("VColumn_OGrav"), G::Single, colGravO, true, false},
        {"pmRColumnTempO", s("T&emperature/O"), s("VColumn_OTemp"), G::Single, colTempO, false, false},
        {"pmRColumnRadO", s("Ra&diation/O"), s("VColumn_ORad"), G::Single, colRadO, false, false},
        {"pmRColumnAllO", s("All&/O"), s("VColumn_OAll"), G::AllOSums, -1, false, false},
        {"pmRColumnSource", s("&Source"), s("VColumn_Source"), G::Single, colSource, true, false},
        {"pmRColumnAge", s("&Age"), s("VColumn_Age"), G::Single, colAge, false, false},
        {"pmRColumnSValue", s("So&urce Value"), s("VColumn_SValue"), G::Single, colSValue, false, false},
        {"pmRColumnPop", s("&Population"), s("VColumn_Pop"), G::Single, colPop, false, false},
        {"pmRColumnDist", s("Distan&ce"), s("VColumn_Dist"), G::Single, colDist, false, false},
        {"pmRColumnHW", s("&Homeworld"), s("VColumn_HW"), G::Single, colHW, false, true},
    }};
    return items;
}

const ColumnMenuCommand &saveSettingsCommand()
{
    static const ColumnMenuCommand command = {"pmRCloumnSave", s("Save settings")};
    return command;
}

const ColumnMenuCommand &loadSettingsCommand()
{
    static const ColumnMenuCommand command = {"pmRCloumnLoad", s("Load settings")};
    return command;
}

// Every item starts checked, so all columns show until settings are loaded.
ColumnSettings::ColumnSettings() { m_checked.fill(true); }

void ColumnSettings::setColumns(const QStringList &headers, const ColumnLayout &layout)
{
    m_headers = headers;
    m_layout = layout;
    ApplyColumnVisibility();
}

const QVector<int> &ColumnSettings::ApplyColumnVisibility(int clickedItem)
{
    // Indices outside 0..15, including the default -1, toggle nothing.
    if (clickedItem >= 0 && clickedItem < ColumnItemCount)
        setChecked(clickedItem, !isChecked(clickedItem));
    // Every width is recomputed, so widths dragged by the user are lost.
    m_widths = QVector<int>(m_headers.size(), 0);
    // Columns no item covers keep width 0, and column numbers outside the header list are skipped.
    // Where ranges overlap, the later item decides.
    for (int i = 0; i < ColumnItemCount; ++i)
        for (int c : columnItems()[size_t(i)].columnsIn(m_layout))
            if (c >= 0 && c < m_widths.size())
                m_widths[c] = isChecked(i) ? HeaderWidth(m_headers[c]) : 0;
    return m_widths;
}

void ColumnSettings::SaveColumnSettings(SettingsStore &store, Reporter &reporter) const
{
    for (int i = 0; i < ColumnItemCount; ++i) {
        const ColumnItem &item = columnItems()[size_t(i)];
        if (item.storedAsText)
            store.WriteText(item.valueName, isChecked(i) ? QStringLiteral("1") : QStringLiteral("0"));
        else
            store.WriteFlag(item.valueName, isChecked(i));
    }
    // Written after the marks, because LoadColumnSettings reads marks only when this value is
    // nonzero.
    store.WriteInteger(VisibleColumnsValue, 1);
    try {
        store.sync();
    } catch (const ESettingsStoreError &e) {
        reporter.error(e.message()); // never "saved" when the store was not written
        return;
    }
    reporter.information(SavedMessage);
}

// Sets the marks from the store in menu order; false at the first value that
// is absent or of the wrong kind, the later items keeping their marks.
bool ColumnSettings::readStoredMarks(const SettingsStore &store)
{
    try {
        for (int i = 0; i < ColumnItemCount; ++i) {
            const ColumnItem &item = columnItems()[size_t(i)];
            // A text value reads as checked only when it is exactly "1".
            setChecked(i, item.storedAsText ? store.ReadText(item.valueName) == QLatin1String("1")
                                            : store.ReadFlag(item.valueName));
        }
    } catch (const ESettingsStoreError &) {
        return false;
    }
    return true;
}

void ColumnSettings::LoadColumnSettings(const SettingsStore &store, Reporter &reporter, bool fromMenu)
{
    int stored = 0;
    try {
        stored = store.ReadInteger(VisibleColumnsValue);
    } catch (const ESettingsStoreError &) {
        if (fromMenu)
            reporter.information(NoDataMessage);
    }
    // A stored 0 also returns here, without any message even when the user chose the menu item.
    if (stored == 0)
        return;

    const bool complete = readStoredMarks(store);
    if (fromMenu)
        reporter.information(complete ? ReadMessage : ReadErrorMessage);
    // This also runs after an incomplete read, so the marks read before the failure take effect.
    ApplyColumnVisibility();
}

} // namespace korvane
