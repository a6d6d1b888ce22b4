#pragma once

#include "FindTarget.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace korvane {

// "Korvane - Find planet": one modeless dialog that searches either the
// result grid or the map, whichever opened it last.
class TdfmFind : public QDialog {
    Q_OBJECT
public:
    explicit TdfmFind(QWidget *parent = nullptr);

    // Called by "&Find..." of the map or the grid: empties the text, sets
    // which window Find Next searches and shows the dialog.
    void openFor(FindTarget *target, bool searchMap);

    // Moves the dialog off an area of the screen (the planet or row just
    // found) when it covers it; the area stays where it is. The areas given
    // for one action of the user (a planet found on the map and its row in
    // the grid) are all kept clear, as far as the screen allows.
    void keepClear(const QRect &area);

    bool SearchMap = false;
    bool SearchGrid = false;

public slots:
    void btnFindClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void placeBeside(const QWidget *window);

    QList<QRect> m_clearAreas; // of the action under way
    QPointer<QObject> m_mapWindow;
    QPointer<QObject> m_gridWindow;
    FindTarget *m_map = nullptr;
    FindTarget *m_grid = nullptr;

    // The widgets; their object names are the classic form names, by which
    // tests and scripts find them.
    QLineEdit *findEdit = nullptr;
    QPushButton *findNextButton = nullptr;
    QPushButton *cancelButton = nullptr;
};

} // namespace korvane
