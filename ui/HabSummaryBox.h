#pragma once

#include <QGroupBox>
#include <QStringList>

class QLabel;

namespace korvane {

// The hab summary of a race: a group box with three fixed-pitch lines that
// opens the race dialog. A mouse click on the box (and, when wanted, on its
// lines) emits clicked(); so do Space and Enter while it has the focus, for
// keyboard users.
class HabSummaryBox : public QGroupBox {
    Q_OBJECT
public:
    explicit HabSummaryBox(QWidget *parent = nullptr);

    // The caption and lines are shown as plain text.
    void setSummary(const QString &caption, const QStringList &lines);
    void setLinesClickable(bool clickable) { m_linesClickable = clickable; }

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_linesClickable = true;
    // Object names lblHab_Grav, lblHab_Temp, lblHab_Rad.
    QLabel *gravityLine = nullptr;
    QLabel *temperatureLine = nullptr;
    QLabel *radiationLine = nullptr;
};

} // namespace korvane
