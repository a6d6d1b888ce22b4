#pragma once

#include "Tables.h"

#include <QColor>
#include <QFrame>

namespace korvane {

// Player colours are $00BBGGRR values.
QColor toQColor(TColor color);
TColor fromQColor(const QColor &color);

// A framed rectangle filled with one colour that asks for another: any mouse
// button pressed on it, or Space or Enter while it has the focus, emits
// pressed().
class ColorShape : public QFrame {
    Q_OBJECT
public:
    explicit ColorShape(QWidget *parent = nullptr);

    void setColor(TColor color);
    TColor color() const { return m_color; }

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TColor m_color = Colors::White;
};

} // namespace korvane
