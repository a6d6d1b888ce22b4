#pragma once

#include "ColorShape.h"
#include "MapGeometry.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace korvane {

class PlanetPainter;

// The off-screen picture of the universe and the selection drawn on it.
// Reads the planet and player tables each time it draws; keeps no copy.
class MapCanvas {
public:
    explicit MapCanvas(const Workspace &ws);

    MapGeometry geometry;
    MapOptions options;
    int SelectedPlanet = -1;

    const QImage &image() const { return m_image; }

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
    // returns the area changed.
    QRect MoveSelection(int slot);

    // Writes the whole image as a Windows bitmap, replacing the file only
    // once all of it is written. False with the system's reason on failure.
    bool SaveBitmap(const QString &path, QString &reason) const;

private:
    PlanetLook drawPlanet(PlanetPainter &painter, int slot);

    const Workspace &m_ws;
    QImage m_image;
};

} // namespace korvane
