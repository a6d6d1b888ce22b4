#include "CliView.h"

#include "SortFilter.h"

using namespace korvane;

namespace {

// The four filters of --show, in the order of filterNames().
constexpr FilterKind ShowableFilters[] = {FilterKind::Friendly, FilterKind::Neutral, FilterKind::Enemy,
                                          FilterKind::Unoccupied};

// Sets the marks as the window would have them; true when one is unchecked,
// that is when the window would have filtered.
bool setFilterMarks(ResultView &view, const CliOptions &options)
{
    bool anyUnchecked = false;
    for (int i = 0; i < 4; ++i) {
        const bool checked = !options.showGiven || options.show.contains(filterNames()[i]);
        view.setChecked(ShowableFilters[i], checked);
        anyUnchecked = anyUnchecked || !checked;
    }
    return anyUnchecked;
}

} // namespace

bool applyCliView(const CliOptions &options, const Workspace &ws, ResultGrid &grid, Reporter &reporter)
{
    ResultView view(ws.Players);
    view.setResult(grid);
    // Unchecking filters one at a time only ever narrows the rows, so one
    // filter run with the final marks gives what the clicks would.
    if (setFilterMarks(view, options) && !view.ApplyFilter(colOwner, reporter))
        return false;
    // The option parser let only keys of the sort table through.
    if (const SortItem *item = sortItemForCliKey(options.sortKey)) {
        view.setReverseSort(options.reverse);
        view.SortBy(*item);
    }
    grid = view.sgResult;
    return true;
}
