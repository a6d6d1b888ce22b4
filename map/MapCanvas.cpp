#include "MapCanvas.h"

#include "FileWriter.h"

#include <QBuffer>
#include <QPainter>
#include <optional>

namespace korvane {

// Pen and brush of a painter, changed only when the colour differs: a full
// redraw draws a thousand planets mostly in a handful of colours. Every
// TColor value is a colour a workspace file may hold (-1 too), so "none"
// lies outside them.
class PlanetPainter {
public:
    explicit PlanetPainter(QPaintDevice *device, bool smooth = false)
        : m_painter(device)
    {
        m_painter.setRenderHint(QPainter::Antialiasing, smooth);
    }

    void pen(TColor c)
    {
        if (c != m_pen) {
            m_painter.setPen(toQColor(c));
            m_pen = c;
        }
    }
    void brush(TColor c)
    {
        if (c != m_brush) {
            m_painter.setBrush(toQColor(c));
            m_brush = c;
        }
    }
    void noBrush()
    {
        if (m_brush) {
            m_painter.setBrush(Qt::NoBrush);
            m_brush.reset();
        }
    }
    QPainter &painter() { return m_painter; }

private:
    QPainter m_painter;
    std::optional<TColor> m_pen;   // none set yet
    std::optional<TColor> m_brush; // none: no fill, as a new painter has
};

namespace {

// The boxes are corner points in the manner of the classic drawing calls,
// which leave out the right and bottom edge; a Qt rectangle with a one-pixel
// pen covers one pixel more, hence the -1.
QRect outlineBox(int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1); }

void drawMark(PlanetPainter &p, const PlanetLook &look, TColor outline)
{
    p.pen(outline);
    p.brush(Colors::Black);
    p.painter().drawRect(outlineBox(look.x - look.A, look.y - look.A, look.x + look.B, look.y + look.B));
}

} // namespace

PlanetLook MapCanvas::lookOf(int slot) const
{
    return LookOf(geometry, m_ws, slot, m_result->rowOf(slot), options, SelectedPlanet);
}

MapCanvas::MapCanvas(const Workspace &ws)
    : m_ws(ws)
    , m_image(105, 105, QImage::Format_RGB32)
{
    m_image.fill(Qt::black);
}

void MapCanvas::DrawMap()
{
    SelectedPlanet = -1;
    geometry.ComputeSize();
    const QSize size = geometry.ImageSizeFor(m_image.size());
    if (size != m_image.size())
        m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(Qt::black);

    {
        PlanetPainter painter(&m_image);
        for (int i = 1; i <= MaxPlanets; ++i)
            if (IsShown(m_ws.Planets[i], options))
                drawPlanet(painter, i);
    }
    drawScreen();
}

QRect MapCanvas::DrawPlanet(int slot)
{
    if (slot < 1 || slot > MaxPlanets)
        return QRect();
    PlanetLook look;
    {
        PlanetPainter painter(&m_image);
        look = drawPlanet(painter, slot);
    }
    // Smooth edges cannot be painted over in place: they would blend with
    // the old ones. The area is drawn anew, the planet on top as above.
    // Smooth outlines reach half a pixel past the box.
    if (m_screenRatio > 1) {
        const QRect area = look.bounds().adjusted(-1, -1, 1, 1);
        drawScreenArea(area, slot);
        return area;
    }
    return look.bounds();
}

void MapCanvas::setScreenRatio(qreal ratio)
{
    const QSize size = m_image.size() * ratio;
    // A picture past the image bounds falls back to the plain image.
    if (ratio <= 1 || int64_t(size.width()) * size.height() > MaxImagePixels || size.width() > 2 * MaxImageSide
        || size.height() > 2 * MaxImageSide)
        ratio = 1;
    if (ratio == m_screenRatio && (ratio == 1 || m_screen.size() == size))
        return;
    m_screenRatio = ratio;
    drawScreen();
}

void MapCanvas::drawScreen()
{
    if (m_screenRatio <= 1) {
        m_screen = QImage();
        return;
    }
    const QSize size = m_image.size() * m_screenRatio;
    if (int64_t(size.width()) * size.height() > MaxImagePixels) {
        m_screenRatio = 1; // the map grew past what the larger picture may take
        m_screen = QImage();
        return;
    }
    if (m_screen.size() != size)
        m_screen = QImage(size, QImage::Format_RGB32);
    m_screen.setDevicePixelRatio(m_screenRatio);
    drawScreenArea(m_image.rect(), SelectedPlanet);
}

void MapCanvas::drawScreenArea(const QRect &area, int onTop)
{
    PlanetPainter painter(&m_screen, true);
    painter.painter().setClipRect(area);
    painter.painter().fillRect(area, Qt::black);
    // Each planet once: a smooth edge drawn twice comes out darker.
    for (int i = 1; i <= MaxPlanets; ++i)
        if (i != onTop && IsShown(m_ws.Planets[i], options)
            && lookOf(i).bounds().intersects(area))
            drawPlanet(painter, i);
    if (onTop >= 1 && onTop <= MaxPlanets)
        drawPlanet(painter, onTop);
}

int MapCanvas::PlanetAt(int px, int py) const
{
    const QPoint at(px, py);
    for (int i = MaxPlanets; i >= 1; --i)
        if (IsShown(m_ws.Planets[i], options) && lookOf(i).bounds().contains(at))
            return i;
    return -1;
}

PlanetLook MapCanvas::drawPlanet(PlanetPainter &p, int slot)
{
    const PlanetLook look = lookOf(slot);
    const int x1 = look.x - look.A, y1 = look.y - look.A;
    const int x2 = look.x + look.B, y2 = look.y + look.B;

    if (look.ringOnly) {
        p.pen(look.pen);
        p.noBrush();
        p.painter().drawEllipse(outlineBox(x1, y1, x2, y2));
        return look;
    }
    // A homeworld that has a starbase shows the homeworld's red.
    if (look.starbaseMark)
        drawMark(p, look, Colors::White);
    if (look.homeworldMark)
        drawMark(p, look, Colors::Red);

    p.pen(look.pen);
    p.brush(look.fill);
    p.painter().drawEllipse(outlineBox(x1, y1, x2, y2));
    if (look.selected) {
        // A second ring inside the first makes the selection two pixels wide.
        p.noBrush();
        p.painter().drawEllipse(outlineBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1));
    }
    return look;
}

int MapCanvas::SelectionAt(int px, int py) const
{
    const int nearest = geometry.NearestPlanet(m_ws, px, py);
    return IsShown(m_ws.Planets[nearest], options) ? nearest : SelectedPlanet;
}

QRegion MapCanvas::MoveSelection(int slot)
{
    const int old = SelectedPlanet;
    SelectedPlanet = -1;
    QRegion changed(DrawPlanet(old));
    SelectedPlanet = slot;
    return changed += DrawPlanet(slot);
}

bool MapCanvas::SaveBitmap(const QString &path, QString &reason) const { return SaveImage(path, "BMP", reason); }

bool MapCanvas::SaveImage(const QString &path, const char *format, QString &reason) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!m_image.save(&buffer, format)) {
        reason = QStringLiteral("Cannot encode the image");
        return false;
    }
    return WriteFile(path, bytes, &reason);
}

} // namespace korvane
