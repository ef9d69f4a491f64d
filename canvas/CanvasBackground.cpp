/*
 * Paints the canvas view's background fill and an optional grid through the view's erase and
 * overlay signals; DrawGrid and HideGrid flip mGridVisible and repaint, and sizes come from the
 * view's pixels as rounded twips.
 */
#include "canvas/CanvasBackground.h"

#include "platform/image/view/ImageSurface.h"
#include "platform/Rounding.h"
#include "platform/Twips.h"

#include <QPainter>

CanvasBackground::CanvasBackground(ImageSurface& picCanvas, const QBrush& backBrush)
    : m_picCanvas(picCanvas), m_backBrush(backBrush)
{
    ImageView* canvas = m_picCanvas.view();
    if (!canvas)
        return;
    // Without a view nothing is connected, so neither fill nor grid is painted, though DrawGrid
    // and HideGrid still set state and repaint.
    QObject::connect(canvas, &ImageView::EraseBackground, canvas,
                     [this](QPainter& painter) { picCanvas_EraseBackground(painter); });
    QObject::connect(canvas, &ImageView::PaintOverlay, canvas,
                     [this](QPainter& painter) { picCanvas_PaintOverlay(painter); });
}

int CanvasBackground::canvasWidthTwips() const
{
    const ImageView* canvas = m_picCanvas.view();
    return canvas ? static_cast<int>(roundHalfEven(twips::fromPixelsX(canvas->width()))) : 0;
}

int CanvasBackground::canvasHeightTwips() const
{
    const ImageView* canvas = m_picCanvas.view();
    return canvas ? static_cast<int>(roundHalfEven(twips::fromPixelsY(canvas->height()))) : 0;
}

void CanvasBackground::DrawGrid()
{
    // One pen for the window's life would do as well; a fresh one per call keeps the
    // grid's look in one place.
    mGridPen = QPen(QColor(192, 192, 0), 1, Qt::SolidLine, Qt::FlatCap);
    mGridVisible = true;
    m_picCanvas.Repaint();
}

void CanvasBackground::HideGrid()
{
    mGridVisible = false;
    m_picCanvas.Repaint();
}

void CanvasBackground::picCanvas_EraseBackground(QPainter& painter)
{
    mBackRect = {0, 0, canvasWidthTwips(), canvasHeightTwips()};
    // The corners are inclusive, so the minus 1 keeps the exact twip size: a width of 1200 spans x
    // from 0 to 1199.
    painter.fillRect(QRect(QPoint(mBackRect[0], mBackRect[1]), QPoint(mBackRect[2] - 1, mBackRect[3] - 1)), m_backBrush);
}

void CanvasBackground::picCanvas_PaintOverlay(QPainter& painter)
{
    if (!mGridVisible)
        return;
    const int right = canvasWidthTwips();
    const int bottom = canvasHeightTwips();
    // Save and restore keep this pen and antialiasing setting out of later overlay painting.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(mGridPen);
    // Lines go every kGridStep up to kGridEnd whatever the canvas size.
    for (int p = 0; p <= kGridEnd; p += kGridStep) {
        painter.drawLine(p, 0, p, bottom);
        painter.drawLine(0, p, right, p);
    }
    painter.restore();
}
