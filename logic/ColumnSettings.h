#pragma once

#include "Reporter.h"
#include "ResultGrid.h"
#include "SettingsStore.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <span>

namespace korvane {

// Which columns a column item stands for.
enum class ColumnGroup {
    Single,  // one fixed column
    AllSums, // every "All" column: colAll .. colAllO - 1
    AllOSums // every "All/O" column: colAllO .. last
};

// One check item of the "&Columns..." menu and the settings store value
// that keeps its mark.
struct ColumnItem {
    const char *objectName;
    QString caption;
    QString valueName;
    ColumnGroup group;
    int column; // for Single
    bool separatorBefore;
    bool storedAsText; // "1"/"0" instead of an integer

    QVector<int> columnsIn(const ColumnLayout &layout) const;
};

constexpr int ColumnItemCount = 16;

// The sixteen column items in menu order.
std::span<const ColumnItem> columnItems();

struct ColumnMenuCommand {
    const char *objectName;
    QString caption;
};
// "Save settings" and "Load settings", above the column items.
const ColumnMenuCommand &saveSettingsCommand();
const ColumnMenuCommand &loadSettingsCommand();

inline const QString VisibleColumnsValue = QStringLiteral("VisibleColumns");

// The check marks of the column items and the column widths they give. The
// window applies widths() to its grid after every call that changes them.
class ColumnSettings {
public:
    ColumnSettings();

    // The header row and layout of the grid the widths are for; computes
    // the widths for the current marks.
    void setColumns(const QStringList &headers, const ColumnLayout &layout);

    bool isChecked(int item) const { return m_checked[size_t(item)]; }
    void setChecked(int item, bool checked) { m_checked[size_t(item)] = checked; }

    // Recomputes every column's width: the header width when its item is
    // checked, 0 when not. A clicked item (0..15) is toggled first; -1 when
    // no item was clicked.
    const QVector<int> &ApplyColumnVisibility(int clickedItem = -1);
    const QVector<int> &widths() const { return m_widths; }

    // Reports the store's error instead of the saved message when the
    // store could not be written.
    void SaveColumnSettings(SettingsStore &store, Reporter &reporter) const;
    // Messages only when the user chose "Load settings" (fromMenu).
    void LoadColumnSettings(const SettingsStore &store, Reporter &reporter, bool fromMenu);

private:
    bool readStoredMarks(const SettingsStore &store);

    std::array<bool, ColumnItemCount> m_checked;
    QStringList m_headers;
    ColumnLayout m_layout;
    QVector<int> m_widths;
};

} // namespace korvane
