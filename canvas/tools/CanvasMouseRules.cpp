/*
 * Turns the state the canvas mouse handlers read into their decisions: the pointer after a move or
 * press, whether a press keeps a free resize going, whether a point lies on the picture, and how
 * twips become a view pixel. Each function reads only its arguments.
 */
#include "canvas/tools/CanvasMouseRules.h"

#include <cmath>

namespace canvasMouseRules {

int pointerAfterMove(const MoveState& s)
{
    // Every later rule overwrites the earlier, so the visible cut-out buttons beat red-eye mode,
    // which beats an armed crop; when no rule holds the result stays kUnchanged.
    int pointer = kUnchanged;
    if (s.selectShape == selectShape::kRectangle && s.selectActive)
        pointer = kSelection;
    if (s.selectShape == selectShape::kEllipse && s.selectActive)
        pointer = kSelection;
    if (s.selectShape == selectShape::kLasso && s.selectActive)
        pointer = kSelection;
    if (s.toolMode == toolMode::kCutOut && s.selectActive)
        pointer = kSelection;
    if (s.cropMode && s.selectActive)
        pointer = kCrop;
    if (s.redEyeMode)
        pointer = kRedEye;
    if (s.cutOutButtonsVisible)
        pointer = kSelection;
    return pointer;
}

int pointerAfterPress(int button, bool selectActive, int shape)
{
    // Any shape value from kRectangle to kLasso counts as armed, so the test depends on
    // selectShape's values keeping that order.
    const bool shapeArmed = selectActive && shape >= selectShape::kRectangle && shape <= selectShape::kLasso;
    return button == 1 && shapeArmed ? kSelection : kCrop;
}

bool pressKeepsFreeResize(QPoint image, const QRect& selection)
{
    constexpr int kGrow = 5;
    const int left = selection.x(), top = selection.y();
    // Right and bottom are one past the box, so a box at x 10 with width 20 accepts presses at x
    // from 5 to 35.
    const int right = left + selection.width(), bottom = top + selection.height();
    return image.x() >= left - kGrow && image.x() <= right + kGrow && image.y() >= top - kGrow
        && image.y() <= bottom + kGrow;
}

bool onPicture(QPoint image, int imageWidth, int imageHeight)
{
    return image.x() >= 0 && image.y() >= 0 && image.x() < imageWidth && image.y() < imageHeight;
}

// nearbyint rounds in the default mode, to nearest with halves to even: 7.5 twips at 15 per pixel
// is 0.5 and gives 0.
int twipsToViewPixel(float twips, float twipsPerPixel) { return static_cast<int>(std::nearbyint(twips / twipsPerPixel)); }

} // namespace canvasMouseRules
