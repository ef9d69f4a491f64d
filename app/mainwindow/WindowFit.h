#pragma once

#include <QRect>
#include <QSize>

// Where a restored window may be: its frame inside the screen's work area (the screen less
// the desktop's panels), so that its own Minimise and Exit buttons and its status line are
// never beyond the screen's edge.
namespace windowFit {

// The window's inside (screen coordinates) that keeps its frame within `workArea`: as it
// is where it fits, else smaller and moved in. `frame` and `inside` are the window's now;
// the frame keeps its borders and title bar round the new inside.
QRect insideWithin(const QRect& frame, const QRect& inside, const QRect& workArea);

// The largest inside a window of these borders (frame size less inside size) can have
// within `workArea`.
QSize largestInside(QSize borders, const QRect& workArea);

} // namespace windowFit
