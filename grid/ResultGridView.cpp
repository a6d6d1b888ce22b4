#include "ResultGridView.h"

#include "ColorShape.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QPainter>

namespace korvane {

ResultGridModel::ResultGridModel(const ResultGrid &grid, QObject *parent)
    : QAbstractTableModel(parent)
    , m_grid(grid)
{
}

void ResultGridModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int ResultGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_grid.rowCount() - 1);
}

int ResultGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_grid.columnCount(); }

QVariant ResultGridModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return m_grid.cell(index.column(), index.row() + 1);
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || m_grid.rows.isEmpty() || section >= m_grid.columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_grid.cell(section, 0);
    if (role == Qt::ForegroundRole)
        return QColor(Qt::black);
    return {};
}

ColoredCellDelegate::ColoredCellDelegate(const Workspace &ws, const ResultGrid &grid, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_ws(ws)
    , m_grid(grid)
{
}

TCellColor ColoredCellDelegate::colorsOf(int column, int row) const
{
    const int slot = m_grid.rows[row].slot;
    if (slot < 1 || slot > MaxPlanets)
        return {};
    const auto &colors = m_ws.Planets[slot].CellColors;
    return column < colors.size() ? colors[column] : TCellColor{};
}

int ColoredCellDelegate::textOffset(int column, int cellWidth, int textWidth)
{
    return column == colPop ? cellWidth - textWidth - 5 : (cellWidth - textWidth) / 2;
}

void ColoredCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_useColors) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const int row = index.row() + 1;
    const QRect r = option.rect;
    const QRect inner = r.adjusted(1, 1, -1, -1);
    const TCellColor c = colorsOf(index.column(), row);
    const QString text = index.data().toString();
    const QFontMetrics fm(option.font);
    const int w = fm.horizontalAdvance(text);
    const int h = fm.height();

    painter->save();
    painter->fillRect(r, option.palette.base());
    painter->fillRect(inner, toQColor(c.BColor));
    painter->setClipRect(inner);
    painter->setFont(option.font);
    painter->setPen(toQColor(c.FColor));
    const int x = r.left() + textOffset(index.column(), r.width(), w);
    const int y = r.top() + (r.height() - h) / 2;
    painter->drawText(QPoint(x, y + fm.ascent()), text);
    painter->restore();
}

ResultGridView::ResultGridView(const Workspace &ws, const ResultGrid &grid, QWidget *parent)
    : QTableView(parent)
    , m_model(new ResultGridModel(grid, this))
    , m_delegate(new ColoredCellDelegate(ws, grid, this))
{
    setObjectName(QStringLiteral("sgResult"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("Courier New"), font.family()});
    font.setPointSize(GridFontPointSize);
    setFont(font);
    horizontalHeader()->setFont(font);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
}

void ResultGridView::selectGridRow(int row)
{
    if (row < 1) {
        clearSelection();
        scrollToTop();
        return;
    }
    const QModelIndex index = m_model->index(row - 1, 0);
    setCurrentIndex(index);
    selectRow(row - 1);
    scrollTo(index);
}

} // namespace korvane
