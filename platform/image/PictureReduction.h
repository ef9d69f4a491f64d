#pragma once

#include <QImage>
#include <QSize>

// Small pictures of a large photo (the fitted view, the working copy the previews start
// from), made in one multi-threaded pass that averages whole blocks of pixels, then
// smoothed to the exact size from that much smaller picture: the same kind of result as
// Qt's smooth scaling, which would average every pixel of the photo on one thread.
//
// The block-averaged pictures of the last few photos are kept (keyed by the pixel data's
// identity, which a write changes), so the view and the working copy of the same photo,
// and a photo brought back by undo, are made from it without reading the photo again.
namespace pictureReduction {

// `source` scaled smoothly to `size`. Enlarging, and pictures with an alpha channel, go
// to Qt's smooth scaling as they are. Null when the memory is not there.
QImage reduced(const QImage& source, QSize size);

// Drops the kept block-averaged pictures (tests and benchmarks measuring a cold start).
void forgetKept();

} // namespace pictureReduction
