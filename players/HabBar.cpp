#include "HabBar.h"

#include <QPainter>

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
    return QRect(m_left * PixelsPerClick, 1, m_width * PixelsPerClick, ScaleHeight - 2);
}

void HabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // A range read from a workspace file may reach past click 100; the scale
    // cuts it off.
    if (m_rangeVisible)
        painter.fillRect(rangeRect().intersected(rect()), m_rangeColor);
}

} // namespace korvane
