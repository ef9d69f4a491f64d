#pragma once

#include <QPen>

#include <array>

class ImageSurface;
class QPainter;

// What the canvas draws of its own around and over the photo: a light grey cross hatch
// wherever the photo leaves the canvas bare, and, while free rotation wants it, a square
// grid fixed to the canvas window (not to the photo) to line the photo up with.
class CanvasBackground {
public:
    // Grid lines every kGridStep pixels from the canvas's top left corner, the last at
    // kGridEnd in each direction.
    static constexpr int kGridStep = 80;
    static constexpr int kGridEnd = 12000;

    // Connects the canvas view's paint hooks. `backBrush` is the hatch, the main window's.
    CanvasBackground(ImageSurface& picCanvas, const QBrush& backBrush);

    // Shows the grid (repainting the canvas at once).
    void DrawGrid();
    // Hides the grid; with the grid already hidden it only repaints.
    void HideGrid();

    void picCanvas_EraseBackground(QPainter& painter);
    void picCanvas_PaintOverlay(QPainter& painter);

    bool mGridVisible = false;
    QPen mGridPen;
    std::array<qint32, 4> mBackRect{}; // left, top, right, bottom of the last background fill

private:
    // The canvas's size in the window's units (twips), as whole numbers: always at or
    // beyond the canvas's edges in pixels, so every line and fill crosses the whole canvas.
    int canvasWidthTwips() const;
    int canvasHeightTwips() const;

    ImageSurface& m_picCanvas;
    const QBrush& m_backBrush;
};
