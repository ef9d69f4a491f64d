/*
 * Fits a window's client area into a screen work area. It shrinks the client until it and the
 * frame borders fit, then moves the frame only as far as needed.
 */
#include "app/mainwindow/WindowFit.h"

#include <algorithm>

namespace windowFit {

QSize largestInside(QSize borders, const QRect& workArea)
{
    return QSize(std::max(0, workArea.width() - borders.width()), std::max(0, workArea.height() - borders.height()));
}

QRect insideWithin(const QRect& frame, const QRect& inside, const QRect& workArea)
{
    const QSize borders = frame.size() - inside.size();
    const QPoint insideOffset = inside.topLeft() - frame.topLeft();
    // For example, a 1000×800 frame around a 980×770 client has 20×30 borders. In an 800×600 work
    // area, the client shrinks to 780×570.
    const QSize size = inside.size().boundedTo(largestInside(borders, workArea));
    const QSize frameSize = size + borders;
    // Moved no further than needed: an edge past the work area's comes back to it.
    const int left = std::clamp(frame.left(), workArea.left(),
                                std::max(workArea.left(), workArea.left() + workArea.width() - frameSize.width()));
    const int top = std::clamp(frame.top(), workArea.top(),
                               std::max(workArea.top(), workArea.top() + workArea.height() - frameSize.height()));
    return QRect(QPoint(left, top) + insideOffset, size);
}

} // namespace windowFit
