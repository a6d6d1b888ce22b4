/*
 * Presents a ResultGrid in a table widget. The model shifts every grid row down by one, so grid
 * row 0 becomes the horizontal header, and the delegate paints data cells in the colours stored
 * with each result row. Model and delegate both read the same grid by reference, so refresh must
 * be called after the grid changes and before the view repaints. The view ties the two together,
 * sets a fixed-pitch font and single-row selection, and converts between grid rows and view rows
 * with the same one-row offset.
 */
#include "ResultGridView.h"

#include "ColorShape.h"

#include "PlainText.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace korvane {

ResultGridModel::ResultGridModel(const ResultGrid &grid, QObject *parent)
    : QAbstractTableModel(parent)
    , m_grid(grid)
{
}

void ResultGridModel::refresh()
{
    // A reset with no change in between makes every attached view drop its cached row and column
    // counts and read the grid afresh.
    beginResetModel();
    endResetModel();
}

void ResultGridModel::setHeaderToolTips(const QStringList &tips)
{
    m_headerToolTips = tips;
    // With no columns the range would end at -1, so no signal is sent.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int ResultGridModel::rowCount(const QModelIndex &parent) const
{
    // Grid row 0 is the header, so a grid holding only a header row, or no rows at all, shows no
    // data rows.
    return parent.isValid() ? 0 : std::max(0, m_grid.rowCount() - 1);
}

int ResultGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_grid.columnCount(); }

QVariant ResultGridModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // Only display text is given here; colours come from the delegate, not from the model.
    return m_grid.cell(index.column(), index.row() + 1);
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || m_grid.rowCount() == 0 || section >= m_grid.columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_grid.cell(section, 0);
    if (role == Qt::ForegroundRole)
        return QColor(Qt::black);
    if (role == Qt::ToolTipRole && section < m_headerToolTips.size() && !m_headerToolTips[section].isEmpty())
        return plainToolTip(m_headerToolTips[section]);
    return {};
}

ColoredCellDelegate::ColoredCellDelegate(const ResultGrid &grid, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_grid(grid)
{
}

TCellColor ColoredCellDelegate::colorsOf(int column, int row) const
{
    // Header rows and rows outside the grid get a default TCellColor.
    if (row < 1 || row >= m_grid.rowCount())
        return {};
    return m_grid.resultRow(row).color(column);
}

int ColoredCellDelegate::textOffset(int column, int cellWidth, int textWidth)
{
    // Centred text starts at half the spare width, while Population is right-aligned 5 pixels in.
    // In a 100-pixel cell a 40-pixel text starts at 30, or at 55 in the Population column. A text
    // wider than the cell gets a negative offset and is clipped.
    return column == colPop ? cellWidth - textWidth - 5 : (cellWidth - textWidth) / 2;
}

void ColoredCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // With colours off, the standard style paints the cell, selection included, and no row frame
    // is drawn.
    if (!m_useColors) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // View row 0 is grid row 1.
    const int row = index.row() + 1;
    const QRect r = option.rect;
    const QRect inner = r.adjusted(1, 1, -1, -1);
    const TCellColor c = colorsOf(index.column(), row);
    const QString text = index.data().toString();
    const QFontMetrics fm(option.font);
    const int w = fm.horizontalAdvance(text);
    const int h = fm.height();

    painter->save();
    // The one-pixel ring between r and inner keeps the base colour, which forms the border between
    // coloured cells.
    painter->fillRect(r, option.palette.base());
    // A column narrowed to nothing draws nothing of its colour.
    if (!inner.isEmpty()) {
        painter->fillRect(inner, toQColor(c.BColor));
        // Clipping to inner keeps long text off the ring and off neighbouring cells.
        painter->setClipRect(inner);
        painter->setFont(option.font);
        painter->setPen(toQColor(c.FColor));
        const int x = r.left() + textOffset(index.column(), r.width(), w);
        // Centres the line height vertically; drawText takes the baseline, which is why the ascent
        // is added below.
        const int y = r.top() + (r.height() - h) / 2;
        painter->drawText(QPoint(x, y + fm.ascent()), text);
    }
    painter->restore();
    // The frame is drawn after restore, so it is not clipped and lies over the cell colours.
    if (option.state & QStyle::State_Selected)
        drawRowFrame(painter, option, index);
}

void ColoredCellDelegate::drawRowFrame(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    // The colours stay: the current row gets a frame over the cells' edges,
    // in the selection colour of an active window, so it shows always.
    const QRect r = option.rect;
    if (r.width() <= 0)
        return;
    const QColor frame = option.palette.color(QPalette::Active, QPalette::Highlight);
    const int t = RowFrameWidth;
    // Each selected cell draws the top and bottom strips across its own width, so together they
    // span the row.
    painter->fillRect(QRect(r.left(), r.top(), r.width(), t), frame);
    painter->fillRect(QRect(r.left(), r.bottom() - t + 1, r.width(), t), frame);
    // The row's ends: its first and last column that shows.
    const auto *table = qobject_cast<const QTableView *>(option.widget);
    if (!table)
        return;
    const QHeaderView *header = table->horizontalHeader();
    int first = -1, last = -1;
    // Walks the columns in their on-screen order, skipping hidden and zero-width ones, so the side
    // strips land on the leftmost and rightmost columns actually shown even after columns are
    // moved; this runs for every selected cell painted.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical) || header->sectionSize(logical) <= 0)
            continue;
        if (first < 0)
            first = logical;
        last = logical;
    }
    if (index.column() == first)
        painter->fillRect(QRect(r.left(), r.top(), t, r.height()), frame);
    if (index.column() == last)
        painter->fillRect(QRect(r.right() - t + 1, r.top(), t, r.height()), frame);
}

bool ColoredCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    if (!event || !view || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data().toString();
    // Room for the text: the cell less its frame, less the toolkit's text
    // margins in plain drawing.
    const int margin = m_useColors ? 1 : view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int room = option.rect.width() - 2 * margin;
    // Example: a 60-pixel cell in colour mode has 58 pixels of room, so a text 58 pixels wide or
    // less gets no tip, and any tip still showing is hidden.
    if (text.isEmpty() || QFontMetrics(option.font).horizontalAdvance(text) <= room) {
        QToolTip::hideText();
        event->ignore();
        // Returning true tells the view the event is handled, so no other tool tip is shown for
        // this cell.
        return true;
    }
    // Passing the cell rectangle hides the tip once the pointer leaves this cell.
    QToolTip::showText(event->globalPos(), plainToolTip(text), view->viewport(), option.rect);
    return true;
}

ResultGridView::ResultGridView(const ResultGrid &grid, QWidget *parent)
    : QTableView(parent)
    , m_model(new ResultGridModel(grid, this))
    , m_delegate(new ColoredCellDelegate(grid, this))
{
    setObjectName(QStringLiteral("sgResult"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Courier New is preferred, with the system fixed font's family as the fallback.
    font.setFamilies({QStringLiteral("Courier New"), font.family()});
    font.setPointSize(GridFontPointSize);
    setFont(font);
    horizontalHeader()->setFont(font);
    // Zero minimum sizes let the user narrow a column or row to nothing, which paint handles by
    // drawing none of the cell's colour.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, so the current index and the selected row stay the same row.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // A click on a header sorts (the window decides by what); the view
    // itself never sorts the model.
    horizontalHeader()->setSectionsClickable(true);
}

int ResultGridView::currentGridRow() const
{
    const QModelIndex current = currentIndex();
    // Returns -1 when there is no current index.
    return current.isValid() ? current.row() + 1 : -1;
}

void ResultGridView::selectGridRow(int row)
{
    // Any row below 1, the header row included, clears the selection and scrolls to the top.
    if (row < 1) {
        clearSelection();
        scrollToTop();
        return;
    }
    // Column 0 anchors the current index, while selectRow selects the whole row.
    const QModelIndex index = m_model->index(row - 1, 0);
    setCurrentIndex(index);
    selectRow(row - 1);
    scrollTo(index);
}

} // namespace korvane
