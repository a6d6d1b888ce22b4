#include "SortFilter.h"

#include "Text.h"

#include <QCollator>
#include <QLocale>
#include <QStringBuilder>
#include <algorithm>
#include <vector>

namespace korvane {

namespace {

QString s(const char *text) { return QString::fromLatin1(text); }

QString padded(const QString &text, qsizetype width)
{
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char('0')) + text;
}

struct SortEntry {
    QString text; // sort key, "=", planet name
    int slot;
    int row; // in sgWork
};

// The data rows of grid in the user locale's order of their entry texts,
// ignoring letter case. Entries that collate equal (the same name in two
// spellings, characters the collation ignores, a "=" in the key that moves
// the border between key and name) keep every row: planet-slot order
// decides between them, so sorting again and the reverse order give the
// same rows in the same or the mirrored places.
std::vector<int> sortedRows(const ResultGrid &grid, int column, SortKeyKind kind)
{
    // Every key is built before a row moves, so a value that does not
    // convert leaves the grid as it was.
    std::vector<SortEntry> entries;
    entries.reserve(size_t(std::max(grid.rowCount() - 1, 0)));
    for (int r = 1; r < grid.rowCount(); ++r)
        entries.push_back({SortKeyText(grid.cell(column, r), kind) % QLatin1Char('=') % grid.cell(colName, r),
                           grid.slot(r), r});

    // The texts are collated themselves: collation keys built from texts
    // that hold a NUL character end there, and they would sort apart from
    // what the collator says.
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(), [&collator](const SortEntry &a, const SortEntry &b) {
        const int order = collator.compare(a.text, b.text);
        return order != 0 ? order < 0 : a.slot < b.slot;
    });

    std::vector<int> rows;
    rows.reserve(entries.size());
    for (const SortEntry &entry : entries)
        rows.push_back(entry.row);
    return rows;
}

} // namespace

int SortItem::columnIn(const ColumnLayout &layout) const
{
    if (column == CurrentAll)
        return layout.colAll;
    if (column == CurrentAllO)
        return layout.colAllO;
    return column;
}

std::span<const SortItem> sortItems()
{
    using K = SortKeyKind;
    static const std::array<SortItem, 15> items = {{
        {"pmRSortGrav", s("&Gravity"), s("Ctrl+G"), colGrav, K::Number, s("gravity"), false},
        {"pmRSortTemp", s("&Temperature"), s("Ctrl+T"), colTemp, K::Number, s("temperature"), false},
        {"pmRSortRad", s("&Radiation"), s("Ctrl+R"), colRad, K::Number, s("radiation"), false},
        {"pmRSortAll", s("\"&All\""), s("Ctrl+A"), SortItem::CurrentAll, K::Number, s("all"), true},
        {"pmRSortOGrav", s("&Original Gravity"), s("Ctrl+Alt+G"), colGravO, K::Number, s("ogravity"), false},
        {"pmRSortOTemp", s("Or&iginal Temperature"), s("Ctrl+Alt+T"), colTempO, K::Number, s("otemperature"), false},
        {"pmRSortORad", s("Origi&nal Radiation"), s("Ctrl+Alt+R"), colRadO, K::Number, s("oradiation"), false},
        {"pmRSortOAll", s("Origina&l \"All\""), s("Ctrl+Alt+A"), SortItem::CurrentAllO, K::Number, s("oall"), true},
        {"pmRSortOwner", s("O&wner"), s("Ctrl+O"), colOwner, K::Text, s("owner"), false},
        {"pmRSortAge", s("Ag&e"), s("Ctrl+E"), colAge, K::Number, s("age"), false},
        {"pmRSortSource", s("&Source"), s("Ctrl+S"), colSource, K::Number, s("source"), false},
        {"pmRSortSValue", s("Source &value"), s("Ctrl+V"), colSValue, K::Signed, s("value"), false},
        {"pmRSortPop", s("Pop&ulation"), s("Ctrl+P"), colPop, K::Number, s("population"), false},
        {"pmRSortDist", s("&Distance"), s("Ctrl+D"), colDist, K::Number, s("distance"), false},
        {"pmRSortHW", s("&Homeworld"), s("Ctrl+H"), colHW, K::Text, s("homeworld"), false},
    }};
    return items;
}

const SortItem *sortItemForCliKey(const QString &cliKey)
{
    for (const SortItem &item : sortItems())
        if (item.cliKey == cliKey)
            return &item;
    return nullptr;
}

std::span<const FilterItem> filterItems()
{
    using F = FilterKind;
    static const std::array<FilterItem, 5> items = {{
        {F::Friendly,
         {"FilterFriendly", s("&Friendly planets"), s("Show Friendly Planets"), "tbFilterFriendly", "pmRShowFriendly"},
         false},
        {F::Neutral,
         {"FilterNeutral", s("&Neutral planets"), s("Show Neutral Planets"), "tbFilterNeutral", "pmRShowNeutral"},
         false},
        {F::Enemy, {"FilterEnemy", s("&Enemy planets"), s("Show Enemy Planets"), "tbFilterEnemy", "pmRShowEnemy"}, true},
        {F::Unoccupied,
         {"FilterUnoccupied", s("&Unoccupied planets"), s("Show Unoccupied Planets"), "tbUnoccupied",
          "pmRShowUnoccupied"},
         false},
        {F::Occupied,
         {"FilterOccupied", s("&Occupied planets"), s("Show Occupied Planets"), "tbOccupied", "pmRShowOccupied"},
         false},
    }};
    return items;
}

const ActionItem &restoreItem()
{
    static const ActionItem item = {"Restore", s("Re&store"), s("Restore Sniff"), "tbRestore", "pmRRestore"};
    return item;
}

QString SortKeyText(const QString &cell, SortKeyKind kind)
{
    switch (kind) {
    case SortKeyKind::Number:
        return padded(cell, 12);
    case SortKeyKind::Text:
        return cell;
    case SortKeyKind::Signed:
        break;
    }
    if (cell == QLatin1String("???"))
        return cell;
    // Reports write values such as 45%.
    const QString number = cell.endsWith(QLatin1Char('%')) ? cell.chopped(1) : cell;
    // "?" in front of the magnitude puts the negative values before the others.
    if (StrToInt(number) < 0)
        return QLatin1Char('?') + padded(number.mid(1), 6);
    return padded(number, 6);
}

ResultView::ResultView(const PlayerSlots &players)
    : m_players(players)
{
}

void ResultView::setResult(const ResultGrid &grid)
{
    sgResult = grid;
    CopyGrid(sgResult, sgCopy);
    filterText.clear();
    for (const TPlayer &player : m_players)
        if (!player.isFree())
            filterText += QLatin1Char('|') + player.Name;
}

bool ResultView::isChecked(FilterKind filter) const { return m_checked[size_t(filter)]; }

void ResultView::setChecked(FilterKind filter, bool checked) { m_checked[size_t(filter)] = checked; }

void ResultView::SortByColumn(int column, SortKeyKind kind)
{
    CopyGrid(sgResult, sgWork);
    // Rows move by their place in sgWork, never by looking their name up:
    // two planets may share a name.
    const std::vector<int> rows = sortedRows(sgWork, column, kind);
    const int n = int(rows.size());
    for (int i = 0; i < n; ++i)
        sgResult.rows[m_reverse ? n - i - 1 : i] = sgWork.rows[rows[size_t(i)] - 1];
}

void ResultView::SortBy(const SortItem &item) { SortByColumn(item.columnIn(layout()), item.kind); }

bool ResultView::BuildFilterText()
{
    filterText = isChecked(FilterKind::Unoccupied) ? UnoccupiedName : QString();
    for (int i = 1; i <= MaxPlayers; ++i) {
        const TPlayer &player = m_players[size_t(i)];
        if (player.isFree())
            continue;
        const bool shown = (player.Relation == 0 && isChecked(FilterKind::Friendly))
                           || (player.Relation == 1 && isChecked(FilterKind::Neutral))
                           || (player.Relation == 2 && isChecked(FilterKind::Enemy));
        if (shown)
            filterText += QLatin1Char('|') + player.Name;
    }
    return !filterText.isEmpty();
}

bool ResultView::ApplyFilter(int column, Reporter &reporter)
{
    if (!BuildFilterText()) {
        reporter.information(FilterRefusedMessage);
        return false;
    }
    sgWork.result = sgCopy.result;
    sgWork.rows.clear();
    for (int r = 1; r < sgCopy.rowCount(); ++r) {
        // A plain substring test: an owner that is part of a shown name passes.
        const QString &owner = sgCopy.cell(column, r);
        if (!owner.isEmpty() && filterText.contains(owner))
            sgWork.rows.append(sgCopy.rows[r - 1]);
    }
    if (sgWork.rowCount() <= 1) {
        reporter.information(FilterRefusedMessage);
        return false;
    }
    CopyGrid(sgWork, sgResult);
    return true;
}

bool ResultView::FilterExecute(FilterKind filter, Reporter &reporter)
{
    if (filter == FilterKind::Occupied)
        return OccupiedExecute(reporter);
    setChecked(filter, !isChecked(filter));
    if (ApplyFilter(colOwner, reporter))
        return true;
    setChecked(filter, !isChecked(filter));
    return false;
}

bool ResultView::OccupiedExecute(Reporter &reporter)
{
    const bool occupied = !isChecked(FilterKind::Occupied);
    const std::array<bool, 5> before = m_checked;
    setChecked(FilterKind::Occupied, occupied);
    for (FilterKind relation : {FilterKind::Friendly, FilterKind::Neutral, FilterKind::Enemy})
        setChecked(relation, occupied);
    if (ApplyFilter(colOwner, reporter))
        return true;
    m_checked = before;
    return false;
}

void ResultView::RestoreExecute()
{
    CopyGrid(sgCopy, sgResult);
    for (FilterKind filter : {FilterKind::Friendly, FilterKind::Neutral, FilterKind::Enemy, FilterKind::Unoccupied})
        setChecked(filter, true);
}

} // namespace korvane
