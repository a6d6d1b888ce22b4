#pragma once

#include "SettleRanking.h"
#include "Workspace.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableView;

namespace korvane {

// The rows of the "Where to settle" window, sortable by any column.
class SettleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SettleModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setRows(std::vector<SettleRow> rows);
    const std::vector<SettleRow> &rows() const { return m_rows; }
    int rowOf(int slot) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    void sortRows();

    std::vector<SettleRow> m_rows;
    int m_sortColumn = -1; // -1: best first
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// "Korvane - Where to settle": the planets the current race could settle,
// best after terraforming first, from the workspace of the last sniff.
class TdfmSettle : public QDialog {
    Q_OBJECT
public:
    // Ranks the rows of result, the last sniff of ws.
    TdfmSettle(const Workspace &ws, std::shared_ptr<const SniffResult> result, QWidget *parent = nullptr);
    // A new sniff: its result replaces the one ranked (refresh shows it).
    void setResult(std::shared_ptr<const SniffResult> result) { m_result = std::move(result); }

    // Takes the rows anew from the workspace (after a sniff), keeping the
    // options, the sort and the selected planet.
    void refresh();
    // Selects the row of a planet; false when no row is that planet. Not
    // announced through planetSelected.
    bool selectPlanet(int slot);
    int selectedPlanet() const;

    SettleModel *model() const { return m_model; }

signals:
    // The user picked a planet's row.
    void planetSelected(int slot);

private:
    void fillOrigins();
    void rebuild();

    const Workspace &m_ws;
    std::shared_ptr<const SniffResult> m_result;
    SettleModel *m_model = nullptr;
    bool m_selecting = false;

    // The widgets; their object names are the classic form names, by which
    // tests and scripts find them.
    QCheckBox *allOwnersCheck = nullptr;
    QComboBox *originBox = nullptr;
    QLabel *raceLabel = nullptr;
    QTableView *settleTable = nullptr;
};

} // namespace korvane
