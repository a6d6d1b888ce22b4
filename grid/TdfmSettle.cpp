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
    sortRows();
    endResetModel();
}

int SettleModel::rowOf(int slot) const
{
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
        return toQColor(row.colors[size_t(c)].BColor);
    case Qt::ForegroundRole:
        return toQColor(row.colors[size_t(c)].FColor);
    case Qt::TextAlignmentRole:
        return c >= scAll ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::UserRole:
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
    emit layoutAboutToBeChanged();
    m_sortColumn = column;
    m_sortOrder = order;
    sortRows();
    emit layoutChanged();
}

void SettleModel::sortRows()
{
    if (m_sortColumn < 0 || m_sortColumn >= SettleColumnCount)
        return; // the ranking's own order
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

    lblRace = new QLabel(this);
    lblRace->setObjectName(QStringLiteral("lblRace"));
    lblRace->setTextFormat(Qt::PlainText);
    cbAllOwners = new QCheckBox(QStringLiteral("Planets owned by &others"), this);
    cbAllOwners->setObjectName(QStringLiteral("cbAllOwners"));
    cbFrom = new QComboBox(this);
    cbFrom->setObjectName(QStringLiteral("cbFrom"));
    cbFrom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *fromLabel = new QLabel(QStringLiteral("&Distance from:"), this);
    fromLabel->setBuddy(cbFrom);

    m_model = new SettleModel(this);
    tvSettle = new QTableView(this);
    tvSettle->setObjectName(QStringLiteral("tvSettle"));
    tvSettle->setModel(m_model);
    tvSettle->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvSettle->setSelectionMode(QAbstractItemView::SingleSelection);
    tvSettle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSettle->setAlternatingRowColors(false);
    tvSettle->verticalHeader()->setDefaultSectionSize(tvSettle->fontMetrics().height() + 4);
    // A header click sorts by its column, a second one reverses; the rows
    // start in the ranking's own order, which no indicator stands for.
    QHeaderView *header = tvSettle->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        const int slot = selectedPlanet();
        m_model->sort(column, order);
        selectPlanet(slot);
    });

    auto *options = new QHBoxLayout;
    options->addWidget(cbAllOwners);
    options->addSpacing(16);
    options->addWidget(fromLabel);
    options->addWidget(cbFrom);
    options->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblRace);
    layout->addLayout(options);
    layout->addWidget(tvSettle, 1);

    connect(cbAllOwners, &QCheckBox::toggled, this, &TdfmSettle::rebuild);
    connect(cbFrom, &QComboBox::currentIndexChanged, this, &TdfmSettle::rebuild);
    connect(tvSettle->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_selecting || !current.isValid())
                    return;
                emit planetSelected(m_model->rows()[size_t(current.row())].slot);
            });

    refresh();
    // Wide enough for every column where the screen allows it.
    int width = tvSettle->verticalHeader()->sizeHint().width() + tvSettle->verticalScrollBar()->sizeHint().width()
        + 2 * tvSettle->frameWidth() + layout->contentsMargins().left() + layout->contentsMargins().right();
    for (int c = 0; c < m_model->columnCount(); ++c)
        width += tvSettle->columnWidth(c);
    if (const QScreen *screen = this->screen())
        width = std::min(width, screen->availableGeometry().width() - 40);
    resize(std::max(width, 480), 480);
}

void TdfmSettle::fillOrigins()
{
    const QSignalBlocker block(cbFrom);
    const int slot = cbFrom->currentIndex() >= 0 ? cbFrom->currentData().toInt() : -1;
    cbFrom->clear();
    const TPlayer *race = m_ws.currentRace();
    const bool home = race && m_ws.isUniverseSlot(race->HWId);
    cbFrom->addItem(home ? QStringLiteral("Homeworld (%1)").arg(m_ws.Planets[race->HWId].Name)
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
        cbFrom->addItem(e->name, e->slot);
    const int at = cbFrom->findData(slot);
    cbFrom->setCurrentIndex(at >= 0 ? at : 0);
}

void TdfmSettle::refresh()
{
    fillOrigins();
    const TPlayer *race = m_ws.currentRace();
    lblRace->setText(race ? QStringLiteral("Current race: %1").arg(race->Name)
                          : QStringLiteral("No current race: sniff first."));
    rebuild();
}

void TdfmSettle::rebuild()
{
    const int slot = selectedPlanet();
    SettleOptions options;
    options.allOwners = cbAllOwners->isChecked();
    options.fromSlot = cbFrom->currentIndex() >= 0 ? cbFrom->currentData().toInt() : -1;
    m_model->setRows(SettleRanking(m_ws, *m_result, options));
    tvSettle->resizeColumnsToContents();
    selectPlanet(slot);
}

bool TdfmSettle::selectPlanet(int slot)
{
    const int row = slot > 0 ? m_model->rowOf(slot) : -1;
    if (row < 0)
        return false;
    m_selecting = true;
    const QModelIndex index = m_model->index(row, 0);
    tvSettle->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tvSettle->scrollTo(index);
    m_selecting = false;
    return true;
}

int TdfmSettle::selectedPlanet() const
{
    const QModelIndex current = tvSettle ? tvSettle->selectionModel()->currentIndex() : QModelIndex();
    return current.isValid() ? m_model->rows()[size_t(current.row())].slot : -1;
}

} // namespace korvane
