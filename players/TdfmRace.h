#pragma once

#include "RangeEditor.h"
#include "Workspace.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace korvane {

class HabBar;

// "Hab range for the ...": edits the hab settings of one player slot on a
// copy of its record. Only Done writes the copy back into the player table;
// Cancel and the close box leave the table as it was.
//
//     TdfmRace race(ws, slot, this);
//     race.exec();
//     // refresh the hab summary
class TdfmRace : public QDialog {
    Q_OBJECT
public:
    TdfmRace(Workspace &ws, int slot, QWidget *parent = nullptr);

    int slot() const { return m_slot; }
    // The copy being edited.
    const TPlayer &race() const { return m_race; }

public slots:
    void sbtnLeftClick(korvane::HabDimension dim);
    void sbtnRightClick(korvane::HabDimension dim);
    void btnEnlargeClick(korvane::HabDimension dim);
    void btnShrinkClick(korvane::HabDimension dim);
    void cbImmuneClick(korvane::HabDimension dim);
    void cbUnknownClick();
    void cbTTClick();
    void Button1Click();
    void Button2Click();

private:
    struct RangeRow {
        QToolButton *left = nullptr;
        QToolButton *right = nullptr;
        HabBar *bar = nullptr;
        QLabel *value = nullptr;
        QPushButton *enlarge = nullptr;
        QPushButton *shrink = nullptr;
        QCheckBox *immune = nullptr;
        QComboBox *terraform = nullptr;
    };

    void createControls();
    RangeRow createRangeRow(HabDimension dim, int top);
    void fillTerraformLists();
    void refreshRows();
    RangeRow &row(HabDimension dim) { return m_rows[size_t(dim)]; }
    void editRange(HabDimension dim, void (*edit)(THabRange &));

    Workspace &m_ws;
    int m_slot;
    TPlayer m_race;
    std::array<RangeRow, 3> m_rows;
    int m_rowShift = 0; // how far a wide font moves the rows right

    // The widgets; their object names are the classic form names, by which
    // tests and scripts find them. The rows' widgets are named by the
    // dimension: sbtnLeftGrav, backgroundTemp, lblRad, cbTerraGrav...
    QCheckBox *claimAdjusterCheck = nullptr;
    QCheckBox *totalTerraformingCheck = nullptr;
    QCheckBox *rangeUnknownCheck = nullptr;
    QGroupBox *terraformGroup = nullptr;
    QGroupBox *habRangeGroup = nullptr;
    QPushButton *doneButton = nullptr;
    QPushButton *cancelButton = nullptr;
};

} // namespace korvane
