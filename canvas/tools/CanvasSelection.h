#pragma once

#include "canvas/tools/ToolFlags.h"

#include <QRect>

#include <array>

class ImageSurface;
class SelectionTip;

// The selection the canvas tools leave behind, as the effects and the cut-out read it:
// whether one is armed and its shape (program-wide flags), its one box on the canvas, the
// lasso mask, and the drag points of the last press and pointer position.
class CanvasSelection {
public:
    // The selection on `picCanvas`; `picTip` is the hint shown when it is empty.
    CanvasSelection(ImageSurface& picCanvas, SelectionTip& picTip) : m_picCanvas(picCanvas), m_picTip(picTip) {}

    // `gSelectActive`: a selection tool is armed and effects work on the selection.
    bool active() const;
    // `gSelectShape`: one of selectShape's values (canvas/tools/ToolFlags.h).
    int shape() const;

    static constexpr int kRectangle = selectShape::kRectangle;
    static constexpr int kEllipse = selectShape::kEllipse;
    static constexpr int kLasso = selectShape::kLasso;

    // The one box of the selection in picture pixels: the smaller corner and the absolute
    // size, exactly as its outline shows on the canvas, whichever way it was dragged. An
    // ellipse is the one inside this box. Width 0: nothing has been drawn yet.
    QRect box() const;
    bool nothingDrawn() const { return box().width() == 0; }
    // The box's opposite corners (Left, Top, Left + Width, Top + Height), as a rectangle or
    // ellipse region takes them.
    std::array<int, 4> corners() const;
    // Inside the lasso at picture pixel (x, y), rows counted from the top.
    bool insideLasso(int x, int y) const;

    // What an effect does once it has used the selection: the canvas back to no drag mode,
    // no selection, no outline shape, no lasso mask, and `gSelectActive` cleared.
    void drop();
    // The hint "Please Make a Selection First", for an effect asked to work on an empty
    // selection.
    void showTip();

    // `mSelRect`: Left and Top from the last press, Right and Bottom from the last move with
    // the left button, in view pixels; effects overwrite it with the selection in picture
    // pixels.
    std::array<qint32, 4> mSelRect{};
    // The last press on the canvas, whatever the button and the mode, in picture pixels.
    qint32 mDragStartX = 0;
    qint32 mDragStartY = 0;
    // The last pointer position while the left button was held with an ellipse armed.
    qint32 mDragCurX = 0;
    qint32 mDragCurY = 0;

private:
    ImageSurface& m_picCanvas;
    SelectionTip& m_picTip;
};
