#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>

#include <optional>

// A GIF's first frame may cover only a corner of its logical screen; Qt's reader still
// paints the whole screen pixel by pixel, in fresh memory of its own, which takes seconds
// for a large screen. Such a file is read as the frame alone, with one spare column or
// row of the screen so the reader shows its background colour; the caller lays the frame
// on a screen filled with that colour.
namespace gifScreen {

struct Layout {
    QSize screen;
    QRect frame;
};

// The screen and first frame of a GIF whose frame lies inside the screen and covers at
// most half of it; nothing otherwise (read such files whole).
std::optional<Layout> smallFrame(const QByteArray& bytes);

// The same file made to hold `layout.frame` at the top left of a screen just one column
// (or, for a frame as wide as the screen, one row) larger than the frame.
QByteArray frameWithSpareBackground(const QByteArray& bytes, const Layout& layout);

// Where the background shows in what frameWithSpareBackground() gives.
QPoint spareBackgroundPixel(const Layout& layout);

// The largest picture Qt's reader may make of the file: side by side, the larger of the
// logical screen and the far edges of every frame (a screen side of 0 takes the frame's).
// Nothing when the bytes end before the logical screen does.
std::optional<QSize> largestPicture(const QByteArray& bytes);

} // namespace gifScreen
