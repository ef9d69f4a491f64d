#include "canvas/tools/CanvasSelection.h"

#include "canvas/tools/panels/SelectionTip.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/SelectionGeometry.h"
#include "shell/MainForm.h"

bool CanvasSelection::active() const { return toolFlags().gSelectActive; }

int CanvasSelection::shape() const { return toolFlags().gSelectShape; }

QRect CanvasSelection::box() const
{
    int left = 0, top = 0, width = 0, height = 0;
    w.picCanvas->GetSelection(left, top, width, height);
    return selectionGeometry::dragBox(QPoint(left, top), QPoint(left + width, top + height));
}

std::array<int, 4> CanvasSelection::corners() const
{
    const QRect b = box();
    return {b.x(), b.y(), b.x() + b.width(), b.y() + b.height()};
}

bool CanvasSelection::insideLasso(int x, int y) const
{
    return w.picCanvas->SelectionMaskAt(x, w.picCanvas->ImageHeight() - y) != 0;
}

void CanvasSelection::drop()
{
    w.picCanvas->setMouseMode(mouseMode::kNone);
    w.picCanvas->SetSelection(0, 0, 0, 0);
    w.picCanvas->setSelectionShape(ImageDocument::ShapeNone);
    // The lasso's outline no longer shows: its mask goes with it, or Delete would cut it.
    w.picCanvas->ClearFreehandSelection();
    ownToolFlags().gSelectActive = false;
}

void CanvasSelection::showTip()
{
    w.picTip->setVisible(true);
    w.picTip->raise();
}
