#pragma once

#include "Reporter.h"
#include "ResultGrid.h"
#include "Tables.h"

#include <QString>
#include <array>
#include <span>

namespace korvane {

// Player slots 0..16, as the workspace holds them.
using PlayerSlots = std::array<TPlayer, MaxPlayers + 1>;

// How a column's cell texts become sort keys.
enum class SortKeyKind {
    Number, // padded with "0" in front to 12 characters
    Signed, // "Source value": "?" + magnitude for negatives, padded to 6
    Text,   // the cell text itself
};

// One command of the "&Sort by..." menu; the command line names it by cliKey.
struct SortItem {
    // colAll and colAllO move with the compared races, so those two items
    // name their column through the layout.
    static constexpr int CurrentAll = -1;
    static constexpr int CurrentAllO = -2;

    const char *objectName;
    QString caption;
    QString shortcut;
    int column;
    SortKeyKind kind;
    QString cliKey;
    bool separatorAfter;

    int columnIn(const ColumnLayout &layout) const;
};

// The fifteen sort commands in menu order.
std::span<const SortItem> sortItems();
// The item with the given command-line key; nullptr when none.
const SortItem *sortItemForCliKey(const QString &cliKey);

// The sort key of one cell. A "Source value" text that is not an integer
// throws EConvertError.
QString SortKeyText(const QString &cell, SortKeyKind kind);

enum class FilterKind { Friendly, Neutral, Enemy, Unoccupied, Occupied };

// An action shared by a tool button and a menu item.
struct ActionItem {
    const char *actionName;
    QString caption;
    QString hint;
    const char *toolButtonName;
    const char *menuItemName;
};

struct FilterItem {
    FilterKind kind;
    ActionItem action;
    bool separatorAfter; // in the "&Filter..." menu
};

// Friendly, Neutral, Enemy, Unoccupied, Occupied, in menu order.
std::span<const FilterItem> filterItems();
const ActionItem &restoreItem();

inline const QString ReverseSortCaption = QStringLiteral("&Reverse sort");
inline const QString FilterRefusedMessage =
    QStringLiteral("The filter options you selected removed all planets. Restoring old filter...");

// What the result window shows and how it got there: the three grids, the
// filter marks and the sort direction. It knows nothing of widgets; the
// window calls these operations and then shows sgResult again.
class ResultView {
public:
    explicit ResultView(const PlayerSlots &players);

    ResultGrid sgResult; // shown: current filter and sort order
    ResultGrid sgCopy;   // unfiltered, unsorted; taken when the window is shown
    ResultGrid sgWork;   // scratch
    QString filterText;

    // The window is shown: the grid becomes sgResult and its copy sgCopy,
    // and filterText names every player in use.
    void setResult(const ResultGrid &grid);
    // The column layout of the result shown (the default one without).
    ColumnLayout layout() const { return sgCopy.result ? sgCopy.result->layout : ColumnLayout{}; }

    bool isChecked(FilterKind filter) const;
    void setChecked(FilterKind filter, bool checked);
    bool reverseSort() const { return m_reverse; }
    void setReverseSort(bool reverse) { m_reverse = reverse; }

    // Reorders the rows shown by one column. Throws EConvertError for a
    // "Source value" that is not an integer; sgResult is then unchanged.
    void SortByColumn(int column, SortKeyKind kind);
    void SortBy(const SortItem &item);

    bool BuildFilterText();
    // True when sgResult changed; false (after the message) when the marks
    // would leave no planet.
    bool ApplyFilter(int column, Reporter &reporter);

    // The actions behind the tool buttons and menu items. Each returns
    // whether sgResult changed; a refused filter keeps every mark.
    bool FilterExecute(FilterKind filter, Reporter &reporter);
    bool OccupiedExecute(Reporter &reporter);
    void RestoreExecute();

private:
    const PlayerSlots &m_players;
    std::array<bool, 5> m_checked{true, true, true, true, true};
    bool m_reverse = false;
};

} // namespace korvane
