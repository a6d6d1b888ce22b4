#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

namespace korvane {

// One hab range scale of the race dialog: a black bar of clicks 0..100 at
// three pixels per click with the race's range drawn on it. Sizes are in
// device-independent pixels, so the scale grows with the screen's
// devicePixelRatio and a click stays a whole number of logical pixels.
class HabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int PixelsPerClick = 3;
    static constexpr int ScaleWidth = 100 * PixelsPerClick;
    static constexpr int ScaleHeight = 25;

    explicit HabBar(const QColor &rangeColor, QWidget *parent = nullptr);

    void setRange(int left, int width);
    void setRangeVisible(bool visible);

    bool isRangeVisible() const { return m_rangeVisible; }
    QColor rangeColor() const { return m_rangeColor; }
    // The range bar within the scale: one pixel below its top, 23 high. A
    // range reaching past either end of the scale is cut off there.
    QRect rangeRect() const;

    QSize sizeHint() const override { return {ScaleWidth, ScaleHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_rangeColor;
    int m_left = 0;
    int m_width = 0;
    bool m_rangeVisible = true;
};

} // namespace korvane
