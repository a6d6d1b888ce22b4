/*
 * Ranks planets for the current race to settle on and shows the ranking in a non-modal dialog with
 * a table over `SettleModel`. `rebuild` asks `SettleRanking` for rows from the workspace, the
 * sniff result and the two options (the owned-by-others checkbox and the distance origin), gives
 * them to the model and reselects the planet that was selected. The model keeps the rows, orders
 * them by the header's column and direction with a stable sort, and serves the text, colours and
 * slot of each cell. `m_selecting` stops `selectPlanet` from emitting `planetSelected`, so only
 * the user's moves are announced.
 */
#include "TdfmSettle.h"

#include "ColorShape.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace korvane {

void SettleModel::setRows(std::vector<SettleRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // New rows are sorted by the stored column at once, so a rebuild keeps the order the header
    // shows.
    sortRows();
    endResetModel();
}

int SettleModel::rowOf(int slot) const
{
    // A linear search; the first row with the slot wins, and -1 means the planet is not ranked.
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].slot == slot)
            return int(r);
    return -1;
}

int SettleModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int SettleModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : SettleColumnCount; }

QVariant SettleModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const SettleRow &row = m_rows[size_t(index.row())];
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return row.cells.value(c);
    case Qt::BackgroundRole:
        // Each row's `colors` needs an entry for every column; it is indexed without a check.
        return toQColor(row.colors[size_t(c)].BColor);
    case Qt::ForegroundRole:
        return toQColor(row.colors[size_t(c)].FColor);
    case Qt::TextAlignmentRole:
        // Columns from `scAll` on are right-aligned, the ones before it left-aligned.
        return c >= scAll ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::UserRole:
        // The slot lets callers find the planet of a row without a lookup in `m_rows`.
        return row.slot;
    default:
        return {};
    }
}

QVariant SettleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return SettleHeaders().value(section);
    if (orientation == Qt::Horizontal && role == Qt::InitialSortOrderRole)
        return int(Qt::AscendingOrder); // a first click on any column: best or smallest first
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1; // the rank
    return QAbstractTableModel::headerData(section, orientation, role);
}

void SettleModel::sort(int column, Qt::SortOrder order)
{
    // These signals around the in-place reorder tell the attached views that rows moved, without a
    // full reset.
    emit layoutAboutToBeChanged();
    m_sortColumn = column;
    m_sortOrder = order;
    sortRows();
    emit layoutChanged();
}

void SettleModel::sortRows()
{
    // With no valid column the rows keep the order `SettleRanking` gave.
    if (m_sortColumn < 0 || m_sortColumn >= SettleColumnCount)
        return; // the ranking's own order
    // The sort is stable, so rows with equal keys keep their previous relative order.
    std::stable_sort(m_rows.begin(), m_rows.end(), [this](const SettleRow &a, const SettleRow &b) {
        return SettleLess(a, b, m_sortColumn, m_sortOrder);
    });
}

TdfmSettle::TdfmSettle(const Workspace &ws, std::shared_ptr<const SniffResult> result, QWidget *parent)
    : QDialog(parent), m_ws(ws), m_result(std::move(result))
{
    setObjectName(QStringLiteral("dfmSettle"));
    setWindowTitle(QStringLiteral("Korvane - Where to settle"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setModal(false);

    raceLabel = new QLabel(this);
    raceLabel->setObjectName(QStringLiteral("lblRace"));
    raceLabel->setTextFormat(Qt::PlainText);
    allOwnersCheck = new QCheckBox(QStringLiteral("Planets owned by &others"), this);
    allOwnersCheck->setObjectName(QStringLiteral("cbAllOwners"));
    originBox = new QComboBox(this);
    originBox->setObjectName(QStringLiteral("cbFrom"));
    originBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *fromLabel = new QLabel(QStringLiteral("&Distance from:"), this);
    fromLabel->setBuddy(originBox);

    m_model = new SettleModel(this);
    settleTable = new QTableView(this);
    settleTable->setObjectName(QStringLiteral("tvSettle"));
    settleTable->setModel(m_model);
    settleTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    settleTable->setSelectionMode(QAbstractItemView::SingleSelection);
    settleTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    settleTable->setAlternatingRowColors(false);
    settleTable->verticalHeader()->setDefaultSectionSize(settleTable->fontMetrics().height() + 4);
    // A header click sorts by its column, a second one reverses; the rows
    // start in the ranking's own order, which no indicator stands for.
    QHeaderView *header = settleTable->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // The selection is remembered by slot before the sort and set again after it, because the sort
    // changes the row numbers.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        const int slot = selectedPlanet();
        m_model->sort(column, order);
        selectPlanet(slot);
    });

    auto *options = new QHBoxLayout;
    options->addWidget(allOwnersCheck);
    options->addSpacing(16);
    options->addWidget(fromLabel);
    options->addWidget(originBox);
    options->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(raceLabel);
    layout->addLayout(options);
    layout->addWidget(settleTable, 1);

    connect(allOwnersCheck, &QCheckBox::toggled, this, &TdfmSettle::rebuild);
    connect(originBox, &QComboBox::currentIndexChanged, this, &TdfmSettle::rebuild);
    connect(settleTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Moves made by `selectPlanet` and the loss of a current row announce nothing.
                if (m_selecting || !current.isValid())
                    return;
                emit planetSelected(m_model->rows()[size_t(current.row())].slot);
            });

    // `refresh` fills the rows and sizes the columns to their contents, which the width computed
    // below depends on.
    refresh();
    // Wide enough for every column where the screen allows it.
    int width = settleTable->verticalHeader()->sizeHint().width() + settleTable->verticalScrollBar()->sizeHint().width()
        + 2 * settleTable->frameWidth() + layout->contentsMargins().left() + layout->contentsMargins().right();
    for (int c = 0; c < m_model->columnCount(); ++c)
        width += settleTable->columnWidth(c);
    if (const QScreen *screen = this->screen())
        width = std::min(width, screen->availableGeometry().width() - 40);
    resize(std::max(width, 480), 480);
}

void TdfmSettle::fillOrigins()
{
    // The blocker stops `clear` and `addItem` from triggering `rebuild` through
    // `currentIndexChanged` for each change.
    const QSignalBlocker block(originBox);
    // The chosen origin is remembered by slot, so it survives the refill; -1 is the homeworld
    // entry.
    const int slot = originBox->currentIndex() >= 0 ? originBox->currentData().toInt() : -1;
    originBox->clear();
    const TPlayer *race = m_ws.currentRace();
    // The homeworld's name is shown only when `HWId` is a universe slot.
    const bool home = race && m_ws.isUniverseSlot(race->HWId);
    originBox->addItem(home ? QStringLiteral("Homeworld (%1)").arg(m_ws.Planets[race->HWId].Name)
                         : QStringLiteral("Homeworld (none)"),
                    -1);
    std::vector<const PlanetIndexEntry *> names;
    for (const PlanetIndexEntry &e : m_ws.PlanetIndex)
        if (m_ws.isUniverseSlot(e.slot))
            names.push_back(&e);
    std::sort(names.begin(), names.end(), [](const PlanetIndexEntry *a, const PlanetIndexEntry *b) {
        return a->name.compare(b->name, Qt::CaseInsensitive) < 0;
    });
    for (const PlanetIndexEntry *e : names)
        originBox->addItem(e->name, e->slot);
    const int at = originBox->findData(slot);
    // When the previous origin is no longer listed, the homeworld entry at index 0 is chosen.
    originBox->setCurrentIndex(at >= 0 ? at : 0);
}

void TdfmSettle::refresh()
{
    fillOrigins();
    const TPlayer *race = m_ws.currentRace();
    raceLabel->setText(race ? QStringLiteral("Current race: %1").arg(race->Name)
                          : QStringLiteral("No current race: sniff first."));
    rebuild();
}

void TdfmSettle::rebuild()
{
    const int slot = selectedPlanet();
    SettleOptions options;
    options.allOwners = allOwnersCheck->isChecked();
    options.fromSlot = originBox->currentIndex() >= 0 ? originBox->currentData().toInt() : -1;
    // `m_result` must not be null; it is dereferenced here.
    m_model->setRows(SettleRanking(m_ws, *m_result, options));
    settleTable->resizeColumnsToContents();
    selectPlanet(slot);
}

bool TdfmSettle::selectPlanet(int slot)
{
    // A slot of 0 or less, or one not in the ranking, selects nothing and gives false.
    const int row = slot > 0 ? m_model->rowOf(slot) : -1;
    if (row < 0)
        return false;
    m_selecting = true;
    const QModelIndex index = m_model->index(row, 0);
    // `ClearAndSelect` with `Rows` replaces the selection with the whole row.
    settleTable->selectionModel()->setCurrentIndex(index,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    settleTable->scrollTo(index);
    m_selecting = false;
    return true;
}

int TdfmSettle::selectedPlanet() const
{
    // Gives -1 when the table does not exist yet or has no current row.
    const QModelIndex current = settleTable ? settleTable->selectionModel()->currentIndex() : QModelIndex();
    return current.isValid() ? m_model->rows()[size_t(current.row())].slot : -1;
}

} // namespace korvane
