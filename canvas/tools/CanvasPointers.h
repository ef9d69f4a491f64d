#pragma once

#include <QPixmap>

#include <array>

class ImageSurface;

// The canvas pointers: our own drawings (assets/cursors), 32 x 32 with the hot spot in
// the middle, drawn for the screen's pixel ratio so they stay sharp at any scale.
namespace canvasPointers {

// The pointer pictures by their index (canvasMouseRules::Pointer).
using Pictures = std::array<QPixmap, 6>;

// Fills the pointer pictures by their index (0 red eye, 1 colour picker, 3 selection,
// 4 lasso and cut-out, 5 crop); index 2, the picked colour's swatch, has no picture.
void load(Pictures& pictures, qreal devicePixelRatio);

// Gives the canvas pointer `index`: its picture as the canvas MouseIcon, then the
// custom-icon pointer.
void give(ImageSurface& canvas, const Pictures& pictures, int index);

} // namespace canvasPointers
