#pragma once

#include "canvas/tools/ToolFlags.h"

#include <QPoint>
#include <QRect>

// The canvas mouse handlers' decisions as plain functions of the state they read, so the
// tables of cases are tested without a window.
namespace canvasMouseRules {

// The canvas pointers, by their place in the pointer pictures.
enum Pointer { kRedEye = 0, kColourPicker = 1, kSelection = 3, kLasso = 4, kCrop = 5 };
// No rule holds: the pointer stays as it was.
inline constexpr int kUnchanged = -1;

// What the pointer rules of a mouse move read.
struct MoveState {
    int selectShape = selectShape::kNone;
    bool selectActive = false;
    int toolMode = 0; // toolMode::kCutOut after the lasso or the cut-out tool
    bool cropMode = false;
    bool redEyeMode = false;
    bool cutOutButtonsVisible = false; // both cut-out buttons shown
};

// The pointer after a move: the rules are tried in order and the last that holds wins.
int pointerAfterMove(const MoveState& state);

// The pointer after a press: the selection pointer for the left button with a shape armed,
// otherwise the crop pointer.
int pointerAfterPress(int button, bool selectActive, int selectShape);

// During free resize: a press on the selection grown by 5 pixels each way (its edge
// included) keeps the resize going; one further out ends it.
bool pressKeepsFreeResize(QPoint image, const QRect& selection);

// Red-eye and colour-picker clicks act only on the picture's own pixels.
bool onPicture(QPoint image, int imageWidth, int imageHeight);

// A mouse position in twips of the view as a whole view pixel (a half to the even
// neighbour), as the handlers convert it before asking for the picture pixel.
int twipsToViewPixel(float twips, float twipsPerPixel);

} // namespace canvasMouseRules
