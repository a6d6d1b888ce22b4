// Fuzzes sorting, filters and Restore of the result grid on hostile names,
// each step checked against a plain model: a sort keeps exactly its rows, in
// the collator's order of "key=name" with planet-slot order between equal
// entries (mirrored when reversed); a filter shows the rows of the unsorted
// copy whose owner occurs in the filter text; Restore shows the copy.
//
// Input: the first line is the list of actions, one byte each; every further
// line is a planet row, its fields (name, owner, gravity, source value)
// separated by the byte 0x1F. Owners other than "<Unoccupied>" become the
// players (at most 16, relations in turn friendly, neutral, enemy).

#include "FuzzSupport.h"

#include "SortFilter.h"
#include "Text.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace korvane;

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "sort/filter: %s\n", what);
    std::abort();
}

QList<int> slotsOf(const ResultGrid &grid)
{
    QList<int> order;
    for (int r = 1; r < grid.rowCount(); ++r)
        order << grid.slot(r);
    return order;
}

// The result of the lines: one row per line, slots 1, 2, ...
SniffResult resultOf(const QList<QByteArray> &lines, PlayerSlots &players)
{
    QStringList headers;
    for (int c = 0; c < FixedColumnCount + 2; ++c)
        headers << QStringLiteral("H%1").arg(c);
    SniffResult result;
    result.headers = headers;
    result.layout = ColumnLayout{14, 15, FixedColumnCount + 2};
    int playerCount = 0;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\x1F');
        QStringList cells(headers.size());
        for (int f = 0; f < std::min<int>(int(fields.size()), 4); ++f)
            cells[QList<int>{colName, colOwner, colGrav, colSValue}[f]] = QString::fromUtf8(fields[f]);
        const QString &owner = cells[colOwner];
        bool known = owner == UnoccupiedName;
        for (int i = 1; i <= playerCount && !known; ++i)
            known = players[size_t(i)].Name == owner;
        if (!known && playerCount < MaxPlayers) {
            ++playerCount;
            players[size_t(playerCount)].Name = owner;
            players[size_t(playerCount)].Relation = (playerCount - 1) % 3;
        }
        result.addRow(int(result.rows.size()) + 1).cells = cells;
    }
    return result;
}

// The order of the rules, without the sort's own machinery.
QList<int> modelSort(const ResultGrid &grid, int column, SortKeyKind kind, bool reverse)
{
    struct Entry {
        QString text;
        int slot;
        int row;
    };
    QList<Entry> entries;
    for (int r = 1; r < grid.rowCount(); ++r)
        entries.append({SortKeyText(grid.cell(column, r), kind) + QLatin1Char('=') + grid.cell(colName, r),
                        grid.slot(r), r});
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
        const int order = collator.compare(a.text, b.text);
        return order != 0 ? order < 0 : a.slot < b.slot;
    });
    QList<int> order;
    for (const Entry &e : entries)
        order << grid.slot(e.row);
    if (reverse)
        std::reverse(order.begin(), order.end());
    return order;
}

QList<int> modelFilter(const ResultView &view, const PlayerSlots &players)
{
    QString text = view.isChecked(FilterKind::Unoccupied) ? UnoccupiedName : QString();
    const FilterKind relations[] = {FilterKind::Friendly, FilterKind::Neutral, FilterKind::Enemy};
    for (int i = 1; i <= MaxPlayers; ++i) {
        const TPlayer &p = players[size_t(i)];
        if (!p.isFree() && p.Relation >= 0 && p.Relation <= 2 && view.isChecked(relations[p.Relation]))
            text += QLatin1Char('|') + p.Name;
    }
    QList<int> order;
    for (int r = 1; r < view.sgCopy.rowCount(); ++r) {
        const QString &owner = view.sgCopy.cell(colOwner, r);
        if (!owner.isEmpty() && text.contains(owner))
            order << view.sgCopy.slot(r);
    }
    return order;
}

void checkWholeRows(const ResultView &view)
{
    for (int r = 1; r < view.sgResult.rowCount(); ++r) {
        const int slot = view.sgResult.slot(r);
        if (slot < 1 || slot >= view.sgCopy.rowCount() || view.sgResult.cells(r) != view.sgCopy.cells(slot))
            fail("a row is not one of the sniff's rows");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<QByteArray> lines = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\n');
    const QByteArray actions = lines.takeFirst();
    if (lines.size() > 200)
        return 0;

    static const PlayerSlots noPlayers = [] {
        PlayerSlots p;
        p[0].Name = UnoccupiedName;
        return p;
    }();
    PlayerSlots players = noPlayers;
    ResultView view(players);
    const SniffResult result = resultOf(lines, players);
    view.setResult(GridFromResult(result));
    fuzzing::SilentReporter reporter;

    for (const char action : actions) {
        const uchar a = uchar(action);
        const QList<int> before = slotsOf(view.sgResult);
        if (a % 8 < 5) {
            const FilterKind filter = FilterKind(a % 8);
            const bool changed = view.FilterExecute(filter, reporter);
            if (changed ? slotsOf(view.sgResult) != modelFilter(view, players) : slotsOf(view.sgResult) != before)
                fail("filter");
        } else if (a % 8 == 5) {
            view.RestoreExecute();
            if (slotsOf(view.sgResult) != slotsOf(view.sgCopy))
                fail("restore");
        } else if (a % 8 == 6) {
            view.setReverseSort(!view.reverseSort());
        } else {
            const SortItem &item = sortItems()[(a / 8) % sortItems().size()];
            const int column = item.columnIn(view.layout());
            QList<int> expected;
            bool modelFailed = false, sortFailed = false;
            try {
                expected = modelSort(view.sgResult, column, item.kind, view.reverseSort());
            } catch (const EConvertError &) {
                modelFailed = true;
            }
            try {
                view.SortBy(item);
            } catch (const EConvertError &) {
                sortFailed = true;
            }
            if (sortFailed != modelFailed)
                fail("a value converts in one and not in the other");
            if (slotsOf(view.sgResult) != (sortFailed ? before : expected))
                fail(sortFailed ? "a sort that failed changed the rows" : "sort order");
        }
        checkWholeRows(view);
    }
    return 0;
}
