#pragma once

#include "Workspace.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace korvane {

class ColorShape;
class HabSummaryBox;

// "Zenthra! Korvane - Player data": the player table as the user completes
// it after the report owners were collected. Every change goes into the
// workspace at once; there is no Cancel. Opening reads the universe file for
// the homeworld list (and shows its messages), so construct it only when it
// is about to be shown:
//
//     TdfmPlayer player(ws, this);
//     player.exec();
//     // refresh the hab summary
class TdfmPlayer : public QDialog {
    Q_OBJECT
public:
    explicit TdfmPlayer(Workspace &ws, QWidget *parent = nullptr);

    // The slot of the selected list entry: the highest slot bearing its
    // name; -1 when nothing is selected.
    int selectedSlot() const;

    QLabel *Label1 = nullptr;
    QListWidget *lbPlayer = nullptr;
    QLabel *lblPNum = nullptr;
    QComboBox *cbPlayerNo = nullptr;
    QLabel *lblHW = nullptr;
    QComboBox *cbHW = nullptr;
    QGroupBox *rgPlayer = nullptr;
    QButtonGroup *rgPlayerItems = nullptr; // ids 0 Friendly, 1 Neutral, 2 Enemy
    QGroupBox *GroupBox1 = nullptr;
    ColorShape *shText = nullptr;
    ColorShape *shBack = nullptr;
    HabSummaryBox *gbHabRange = nullptr;
    QCheckBox *cbCurrent = nullptr;
    QCheckBox *cbShow = nullptr;
    QPushButton *Button1 = nullptr; // "Done"

public slots:
    void lbPlayerClick();
    void cbPlayerNoChange(int index);
    void cbHWChange(int index);
    void rgPlayerClick(int relation);
    void shTextMouseDown();
    void shBackMouseDown();
    void cbCurrentClick();
    void cbShowClick();
    void gbHabRangeClick();
    void Button1Click();

protected:
    // Tab enters the Relation group on its checked item.
    bool focusNextPrevChild(bool next) override;

private:
    void createControls();
    void readUniverse();
    void fillPlayerList(const QString &selectName);
    void setRaceControlsEnabled(bool enabled);
    void showRelation(int relation);
    void refreshHabBox();
    bool pickColor(TColor &color);

    Workspace &m_ws;
    TColor m_lastColor = Colors::Black; // where the colour picker starts
};

} // namespace korvane
