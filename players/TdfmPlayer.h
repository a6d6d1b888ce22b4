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

    // The widgets; their object names are the classic form names, by which
    // tests and scripts find them.
    QLabel *namesLabel = nullptr;
    QListWidget *playerList = nullptr;
    QLabel *playerNumberLabel = nullptr;
    QComboBox *playerNumberBox = nullptr;
    QLabel *homeworldLabel = nullptr;
    QComboBox *homeworldBox = nullptr;
    QGroupBox *relationGroup = nullptr;
    QButtonGroup *relationButtons = nullptr; // ids 0 Friendly, 1 Neutral, 2 Enemy
    QGroupBox *colorsGroup = nullptr;
    ColorShape *textColorShape = nullptr;
    ColorShape *backgroundColorShape = nullptr;
    HabSummaryBox *habSummaryBox = nullptr;
    QCheckBox *currentRaceCheck = nullptr;
    QCheckBox *showInSniffCheck = nullptr;
    QPushButton *doneButton = nullptr;
};

} // namespace korvane
