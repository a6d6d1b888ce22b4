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

    QCheckBox *cbClaimAdj = nullptr;
    QCheckBox *cbTT = nullptr;
    QCheckBox *cbUnknown = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QComboBox *cbTerraGrav = nullptr;
    QComboBox *cbTerraTemp = nullptr;
    QComboBox *cbTerraRad = nullptr;
    QGroupBox *gbHabRange = nullptr;

    QToolButton *sbtnLeftGrav = nullptr, *sbtnLeftTemp = nullptr, *sbtnLeftRad = nullptr;
    QToolButton *sbtnRightGrav = nullptr, *sbtnRightTemp = nullptr, *sbtnRightRad = nullptr;
    HabBar *backgroundGrav = nullptr, *backgroundTemp = nullptr, *backgroundRad = nullptr;
    QLabel *lblGrav = nullptr, *lblTemp = nullptr, *lblRad = nullptr;
    QPushButton *btnEnlargeGrav = nullptr, *btnEnlargeTemp = nullptr, *btnEnlargeRad = nullptr;
    QPushButton *btnShrinkGrav = nullptr, *btnShrinkTemp = nullptr, *btnShrinkRad = nullptr;
    QCheckBox *cbImmuneGrav = nullptr, *cbImmuneTemp = nullptr, *cbImmuneRad = nullptr;

    QPushButton *Button1 = nullptr; // "Done"
    QPushButton *Button2 = nullptr; // "Cancel"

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
};

} // namespace korvane
