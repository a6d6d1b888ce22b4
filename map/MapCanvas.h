#pragma once

#include "ColorShape.h"
#include "MapDiscs.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <memory>

namespace korvane {

class PlanetPainter;

// The off-screen picture of the universe and the selection drawn on it.
// Reads the planet and player tables and the rows of the sniff result each
// time it draws; keeps no copy.
class MapCanvas {
public:
    explicit MapCanvas(const Workspace &ws);

    // The result whose rows give the discs their sizes, fills and marks
    // (an empty one until set).
    void setResult(std::shared_ptr<const SniffResult> result) { m_result = std::move(result); }
    const SniffResult &result() const { return *m_result; }

    MapGeometry geometry;
    MapOptions options;
    int SelectedPlanet = -1;

    // The picture of the drawing rules, pixel for pixel: what is saved and
    // what the pointer and the find function measure in.
    const QImage &image() const { return m_image; }

    // The same picture for a screen of the given device pixel ratio: drawn
    // at that many pixels per image pixel with smooth discs, or the image
    // itself at ratio 1 and where the larger picture would pass the image
    // bounds. Follows every drawing call.
    void setScreenRatio(qreal ratio);
    qreal screenRatio() const { return m_screenRatio; }
    const QImage &screenImage() const { return m_screenRatio > 1 ? m_screen : m_image; }

    // Full redraw: sizes the map, grows the image if it must, clears it and
    // draws every planet the show options let through. Clears the selection.
    void DrawMap();
    // Draws one planet over the picture; returns the area it covers (empty
    // for a negative slot).
    QRect DrawPlanet(int slot);

    // The selection after the pointer rests at an image pixel: the nearest
    // planet if it is shown, else the selection as it stands.
    int SelectionAt(int px, int py) const;
    // Moves the selection ring, redrawing the old and the new planet only;
    // returns the area changed: the two planets' squares, not the box
    // around both, which may span the map.
    QRegion MoveSelection(int slot);

    // Writes the whole image as a Windows bitmap, replacing the file only
    // once all of it is written. False with the system's reason on failure.
    bool SaveBitmap(const QString &path, QString &reason) const;
    // The same in the given image format ("BMP", "PNG").
    bool SaveImage(const QString &path, const char *format, QString &reason) const;

    // The planet whose drawing covers an image pixel, the one drawn last
    // where several do; -1 over empty space. Only planets on the map count.
    int PlanetAt(int px, int py) const;

private:
    PlanetLook drawPlanet(PlanetPainter &painter, int slot);
    void drawScreen();
    void drawScreenArea(const QRect &area, int onTop);

    PlanetLook lookOf(int slot) const;

    const Workspace &m_ws;
    std::shared_ptr<const SniffResult> m_result = std::make_shared<const SniffResult>();
    QImage m_image;
    qreal m_screenRatio = 1;
    QImage m_screen; // at m_screenRatio, when above 1
};

} // namespace korvane
