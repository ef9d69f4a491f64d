#pragma once

#include <QImage>

#include <QtGlobal>

class QString;

// How large a picture may grow. A 100-megapixel photo needs 400 MB in memory; a picture
// beyond the limit gets a clear error instead of an allocation that fails half-way.
namespace imageLimits {

inline constexpr int kAllocationLimitMiB = 1024;
inline constexpr qint64 kMaxPictureBytes = qint64(kAllocationLimitMiB) * 1024 * 1024;
// Work on pictures of this many pixels and more reports its progress; smaller ones are
// done before anyone could watch a bar move.
inline constexpr qint64 kProgressPixels = 2'000'000;

// Raises Qt's own reader limit (128 MB by default, about 32 megapixels) to ours. Called
// once at program start.
void configure();

// True when a picture of this size in the one in-memory format (4 bytes a pixel) stays
// within the limit.
bool fits(qint64 width, qint64 height);

// Throws AppError (out of memory) naming the size when it does not fit; `what` starts
// the description ("cannot open photo.jpg").
void requireFits(qint64 width, qint64 height, const QString& what);

// Throws a clear AppError for an empty picture, or one larger than a format can store
// (`formatName` as the user knows it, e.g. "GIF").
void requireSavable(const QImage& picture, const char* formatName, int maxSide);

} // namespace imageLimits
