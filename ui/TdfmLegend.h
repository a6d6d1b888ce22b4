#pragma once

#include <QDialog>
#include <QIcon>

class QAction;
class QLabel;

namespace korvane {

// "Korvane - Color legend": what the cell colours mean, each shown in its
// real colours. A small modeless window over the window that opened it.
class TdfmLegend : public QDialog {
    Q_OBJECT
public:
    explicit TdfmLegend(QWidget *parent = nullptr);

    // The sample cell and the meaning of entry i of group g of ColorLegend().
    QLabel *sample(int group, int entry) const;
    QLabel *meaning(int group, int entry) const;

    // The "Color &legend..." command of a window: opens (or raises) the
    // legend of that window. Its tool button shows the legend's colours.
    static QAction *createAction(QWidget *window);
    static QIcon icon();
};

} // namespace korvane
