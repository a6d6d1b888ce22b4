/*
 * A clickable colour swatch: it fills its content area with its TColor, lets QFrame draw the box
 * frame on top and adds a focus rectangle while focused, and turns a mouse press or Space, Return
 * or Enter into pressed(). toQColor and fromQColor convert between the $00BBGGRR value and QColor.
 */
#include "ColorShape.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace korvane {

QColor toQColor(TColor color)
{
    // Red is the low byte and blue the third: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor fromQColor(const QColor &color)
{
    // toRgb first, so a colour held in another spec still yields RGB parts; alpha is dropped.
    const QColor rgb = color.toRgb();
    return TColor(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

ColorShape::ColorShape(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ColorShape::setColor(TColor color)
{
    m_color = color;
    update();
}

void ColorShape::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.fillRect(contentsRect(), toQColor(m_color));
    }
    QFrame::paintEvent(event);
    if (hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Inset 2 px so the focus rectangle sits inside the fill, clear of the frame.
        option.rect = contentsRect().adjusted(2, 2, -2, -2);
        option.backgroundColor = toQColor(m_color);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
}

void ColorShape::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed();
}

void ColorShape::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit pressed();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

} // namespace korvane
