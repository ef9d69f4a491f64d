/*
 * Reads and clears the canvas selection: the armed flag and shape come from the program-wide tool
 * flags, the box and lasso mask from the canvas. corners builds on box, and drop resets both the
 * canvas and the flags.
 */
#include "canvas/tools/CanvasSelection.h"

#include "canvas/tools/panels/SelectionTip.h"
#include "platform/image/geometry/SelectionGeometry.h"
#include "platform/image/view/ImageSurface.h"

bool CanvasSelection::active() const { return toolFlags().gSelectActive; }

int CanvasSelection::shape() const { return toolFlags().gSelectShape; }

QRect CanvasSelection::box() const
{
    int left = 0, top = 0, width = 0, height = 0;
    m_picCanvas.GetSelection(left, top, width, height);
    return selectionGeometry::dragBox(QPoint(left, top), QPoint(left + width, top + height));
}

std::array<int, 4> CanvasSelection::corners() const
{
    const QRect b = box();
    return {b.x(), b.y(), b.x() + b.width(), b.y() + b.height()};
}

bool CanvasSelection::insideLasso(int x, int y) const
{
    // The mask counts rows from the bottom, so y is flipped: on a 100-row picture, y 10 from the
    // top reads mask row 90.
    return m_picCanvas.SelectionMaskAt(x, m_picCanvas.ImageHeight() - y) != 0;
}

void CanvasSelection::drop()
{
    m_picCanvas.setMouseMode(mouseMode::kNone);
    m_picCanvas.SetSelection(0, 0, 0, 0);
    m_picCanvas.setSelectionShape(ImageDocument::ShapeNone);
    // The lasso's outline no longer shows: its mask goes with it, or Delete would cut it.
    m_picCanvas.ClearFreehandSelection();
    ownToolFlags().gSelectActive = false;
}

void CanvasSelection::showTip()
{
    m_picTip.setVisible(true);
    // Raised so the hint draws above the canvas and its other siblings.
    m_picTip.raise();
}
