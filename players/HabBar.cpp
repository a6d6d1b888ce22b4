#include "HabBar.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace korvane {

HabBar::HabBar(const QColor &rangeColor, QWidget *parent)
    : QWidget(parent), m_rangeColor(rangeColor)
{
    setFixedSize(ScaleWidth, ScaleHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HabBar::setRange(int left, int width)
{
    if (left == m_left && width == m_width)
        return;
    m_left = left;
    m_width = width;
    update();
}

void HabBar::setRangeVisible(bool visible)
{
    if (visible == m_rangeVisible)
        return;
    m_rangeVisible = visible;
    update();
}

QRect HabBar::rangeRect() const
{
    // Left and Width come from a workspace file and may be any int: the ends
    // are computed in 64 bits and kept to the scale.
    auto onScale = [](int64_t click) { return int(std::clamp<int64_t>(click * PixelsPerClick, 0, ScaleWidth)); };
    const int left = onScale(m_left);
    const int right = onScale(int64_t(m_left) + m_width);
    return QRect(left, 1, std::max(right - left, 0), ScaleHeight - 2);
}

void HabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_rangeVisible)
        painter.fillRect(rangeRect(), m_rangeColor);
}

} // namespace korvane
