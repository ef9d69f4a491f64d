#pragma once

// The values the image surface's MouseMode takes: what a left-button drag does.
namespace mouseMode {
inline constexpr int kNone = 0;            // the outline of SelectionShape, when it has one
inline constexpr int kRectangle = 1;       // a box
inline constexpr int kResizeHandles = 2;   // handles round the selection, at first the whole picture
inline constexpr int kRotationHandles = 4; // handles at the picture's corners turn it
inline constexpr int kFreehand = 16;       // a freehand outline, closed on release
} // namespace mouseMode
