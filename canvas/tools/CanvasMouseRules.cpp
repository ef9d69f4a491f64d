#include "canvas/tools/CanvasMouseRules.h"

#include <cmath>

namespace canvasMouseRules {

int pointerAfterMove(const MoveState& s)
{
    int pointer = kUnchanged;
    if (s.selectShape == 1 && s.selectActive)
        pointer = kSelection;
    if (s.selectShape == 2 && s.selectActive)
        pointer = kSelection;
    if (s.selectShape == 3 && s.selectActive)
        pointer = kSelection;
    if (s.toolMode == 2 && s.selectActive)
        pointer = kSelection;
    if (s.cropMode && s.selectActive)
        pointer = kCrop;
    if (s.redEyeMode)
        pointer = kRedEye;
    if (s.cutOutButtonsVisible)
        pointer = kSelection;
    return pointer;
}

int pointerAfterPress(int button, bool selectActive, int selectShape)
{
    const bool shapeArmed = selectActive && selectShape >= 1 && selectShape <= 3;
    return button == 1 && shapeArmed ? kSelection : kCrop;
}

bool pressKeepsFreeResize(QPoint image, const QRect& selection)
{
    constexpr int kGrow = 5;
    const int left = selection.x(), top = selection.y();
    const int right = left + selection.width(), bottom = top + selection.height();
    return image.x() >= left - kGrow && image.x() <= right + kGrow && image.y() >= top - kGrow
        && image.y() <= bottom + kGrow;
}

bool onPicture(QPoint image, int imageWidth, int imageHeight)
{
    return image.x() >= 0 && image.y() >= 0 && image.x() < imageWidth && image.y() < imageHeight;
}

int twipsToViewPixel(float twips, float twipsPerPixel)
{
    return static_cast<int>(std::nearbyint(twips / twipsPerPixel));
}

} // namespace canvasMouseRules
