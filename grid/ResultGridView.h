#pragma once

#include "ResultGrid.h"
#include "Workspace.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace korvane {

// Shows one ResultGrid: row 0 as the fixed header, rows 1.. as data rows.
class ResultGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultGridModel(const ResultGrid &grid, QObject *parent = nullptr);

    // Call after the grid changed.
    void refresh();
    // Per column: the header's tool tip, empty for none.
    void setHeaderToolTips(const QStringList &tips);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const ResultGrid &grid() const { return m_grid; }

private:
    const ResultGrid &m_grid;
    QStringList m_headerToolTips;
};

// Draws a data cell with the colours of its result row: the background fills the
// cell less a one-pixel frame, the text is centred (Population right
// aligned with a 5-pixel margin).
class ColoredCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ColoredCellDelegate(const ResultGrid &grid, QObject *parent = nullptr);

    void setUseColors(bool on) { m_useColors = on; }
    bool useColors() const { return m_useColors; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A cell whose text does not fit shows the whole text as a tool tip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The cell's text and background colour as drawn with colours.
    TCellColor colorsOf(int column, int row) const;
    // Where the text of a cell starts within its rectangle.
    static int textOffset(int column, int cellWidth, int textWidth);

    // The width of the frame around the current row in colour drawing.
    static constexpr int RowFrameWidth = 2;

private:
    void drawRowFrame(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    const ResultGrid &m_grid;
    bool m_useColors = true;
};

// The grid widget: monospaced font, 18-pixel rows, header row fixed.
class ResultGridView : public QTableView {
    Q_OBJECT
public:
    explicit ResultGridView(const ResultGrid &grid, QWidget *parent = nullptr);

    ResultGridModel *gridModel() const { return m_model; }
    ColoredCellDelegate *cellDelegate() const { return m_delegate; }

    // Grid row r (1..) is view row r - 1.
    void selectGridRow(int row);
    // The grid row of the current index; -1 when there is none.
    int currentGridRow() const;

private:
    ResultGridModel *m_model;
    ColoredCellDelegate *m_delegate;
};

} // namespace korvane
