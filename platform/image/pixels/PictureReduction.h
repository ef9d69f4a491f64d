#pragma once

#include <QImage>
#include <QSize>

// Small pictures of a large photo: the fitted view, the working copy the previews start
// from. Qt's smooth scaling averages every pixel of the photo on all cores; measured on a
// 24-megapixel photo it beat a block-averaging pass of our own (with the blocks kept for
// the next request) four to ten times over.
//
// The last few small pictures are kept, keyed by the photo's pixel data (which a write
// changes) and the size, so a photo brought back by undo or redo is not scaled again.
namespace pictureReduction {

// `source` scaled smoothly to `size`. Null when the memory is not there.
QImage reduced(const QImage& source, QSize size);

// Drops the kept pictures (tests and benchmarks measuring a cold start).
void forgetKept();

} // namespace pictureReduction
