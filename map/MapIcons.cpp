/*
 * Draws the map tool bar's icons in code: each public function hands a painting lambda to one
 * helper, which supplies a 20-pixel transparent pixmap, smoothing and, unless told otherwise, a
 * rounded black tile behind the picture. A second helper paints an outlined disc, so the icons
 * repeat the map's look of filled circles with a thin rim on black.
 */
#include "MapIcons.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

namespace korvane::MapIcons {

namespace {

constexpr int Size = 20;

QIcon drawn(const std::function<void(QPainter &)> &draw, bool onBlack = true)
{
    QPixmap pixmap(Size, Size);
    // The pixmap starts transparent, so the corners outside the rounded tile, and the whole
    // background where onBlack is false, show the tool bar's own colour.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (onBlack) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // The tile is inset by one pixel on every side, 18 by 18 pixels, which leaves a
        // transparent margin around it.
        p.drawRoundedRect(QRectF(1, 1, Size - 2, Size - 2), 3, 3);
    }
    draw(p);
    return QIcon(pixmap);
}

void disc(QPainter &p, QPointF centre, double radius, const QColor &fill, const QColor &outline = Qt::gray)
{
    p.setPen(QPen(outline, 1));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

} // namespace

QIcon autoSelect()
{
    return drawn([](QPainter &p) {
        disc(p, {8, 8}, 4.5, QColor(0, 128, 0), Qt::white);
        // A pointer arrow coming in from the lower right.
        const QPointF arrow[] = {{10, 10}, {17, 13}, {14, 14}, {17, 17}, {16, 18}, {13, 15}, {12, 18}};
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(arrow, 7);
    });
}

QIcon starbase()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::black);
        p.drawRect(QRectF(4.5, 4.5, 11, 11));
        disc(p, {10, 10}, 5.5, QColor(0, 128, 0));
    });
}

QIcon unexplored()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(Qt::gray, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(10, 10), 5, 5);
    });
}

QIcon unoccupied()
{
    return drawn([](QPainter &p) { disc(p, {10, 10}, 5, Qt::white); });
}

QIcon occupied()
{
    return drawn([](QPainter &p) {
        disc(p, {7, 8}, 4, QColor(255, 0, 0));
        disc(p, {13, 12}, 4, QColor(0, 160, 255));
    });
}

QIcon varySize()
{
    return drawn([](QPainter &p) {
        disc(p, {5, 14}, 2.5, QColor(255, 255, 0));
        disc(p, {12, 9}, 6, QColor(255, 255, 0));
    });
}

QIcon grid()
{
    return drawn(
        [](QPainter &p) {
            // Smoothing is off for this icon alone, so that the one-pixel frame and the cells fall
            // on whole pixels without blended edges.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(QColor(64, 64, 64), 1));
            p.setBrush(Qt::white);
            p.drawRect(2, 3, 15, 13);
            p.fillRect(3, 4, 14, 3, QColor(192, 192, 192));
            const QColor cells[] = {QColor(0, 128, 0), QColor(255, 255, 0), QColor(255, 0, 0)};
            // Three cells 3 pixels wide at a pitch of 5, at x = 4, 9 and 14, inside the frame
            // drawn at x = 2 with a width of 15.
            for (int c = 0; c < 3; ++c)
                p.fillRect(4 + 5 * c, 9, 3, 5, cells[c]);
        },
        false);
}

} // namespace korvane::MapIcons
