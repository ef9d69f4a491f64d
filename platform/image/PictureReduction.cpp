#include "platform/image/PictureReduction.h"

#include "platform/image/RowBands.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

namespace pictureReduction {
namespace {

// Blocks smaller than this save too little to be worth a pass of their own.
constexpr int kSmallestBlock = 2;
// The block-averaged pictures of this many photos are kept: the one shown and the steps
// next to it in the undo history.
constexpr std::size_t kKeptPictures = 3;

struct Kept {
    qint64 sourceKey = 0;
    QSize sourceSize;
    int block = 0;
    QImage averaged;
};

struct Store {
    QMutex mutex;
    std::deque<Kept> kept; // newest first
    // The largest size asked for: blocks are chosen so the kept picture serves it too,
    // whichever of the view and the working copy asks first.
    QSize largestAsked;
};

Store& store()
{
    static Store instance;
    return instance;
}

// Averages `block` x `block` squares of `source` (those at the right and bottom edges
// cover what is left) into one pixel each.
QImage blockAverage(const QImage& source, int block)
{
    const int width = source.width();
    const int height = source.height();
    const int outWidth = (width + block - 1) / block;
    const int outHeight = (height + block - 1) / block;
    QImage out(outWidth, outHeight, QImage::Format_RGB32);
    if (out.isNull())
        return out;
    uchar* const outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    rowBands::run(outHeight, width * block, [&](int first, int end) {
        std::vector<std::uint32_t> sums(static_cast<std::size_t>(outWidth) * 3);
        for (int oy = first; oy < end; ++oy) {
            std::fill(sums.begin(), sums.end(), 0u);
            const int top = oy * block;
            const int bottom = std::min(height, top + block);
            for (int y = top; y < bottom; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
                std::uint32_t* sum = sums.data();
                for (int left = 0; left < width; left += block, sum += 3) {
                    const int right = std::min(width, left + block);
                    std::uint32_t r = 0, g = 0, b = 0;
                    for (int x = left; x < right; ++x) {
                        const QRgb pixel = row[x];
                        r += (pixel >> 16) & 0xffu;
                        g += (pixel >> 8) & 0xffu;
                        b += pixel & 0xffu;
                    }
                    sum[0] += r;
                    sum[1] += g;
                    sum[2] += b;
                }
            }
            auto* target = reinterpret_cast<QRgb*>(outBits + oy * outStride);
            const std::uint32_t rows = static_cast<std::uint32_t>(bottom - top);
            for (int ox = 0; ox < outWidth; ++ox) {
                const int left = ox * block;
                const std::uint32_t count = rows * static_cast<std::uint32_t>(std::min(width, left + block) - left);
                const std::uint32_t* sum = &sums[static_cast<std::size_t>(ox) * 3];
                target[ox] = qRgb(int((sum[0] + count / 2) / count), int((sum[1] + count / 2) / count),
                                  int((sum[2] + count / 2) / count));
            }
        }
    });
    return out;
}

// The largest block whose average still has at least twice the pixels of `bound` both
// ways. The smoothing after the blocks must do most of the averaging: with blocks nearly
// as large as the output pixels it would blur each block a second time, and the blocks
// cut short at the right and bottom edges, smoothed as if whole, would shift the picture
// by up to half a block; in pictures only a few pixels high or wide (a strip) both show
// plainly. At twice the size both stay under a quarter of an output pixel.
int blockFor(QSize source, QSize bound)
{
    if (bound.isEmpty())
        return 1;
    return std::max(1, std::min(source.width() / (2 * bound.width()), source.height() / (2 * bound.height())));
}

// A kept or new block-averaged picture of `source` at least twice `size` large; null when blocks
// would save nothing.
QImage averagedFor(const QImage& source, QSize size)
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    s.largestAsked = s.largestAsked.expandedTo(size);
    const qint64 key = source.cacheKey();
    for (auto it = s.kept.begin(); it != s.kept.end(); ++it) {
        if (it->sourceKey != key || it->sourceSize != source.size())
            continue;
        if (it->averaged.width() >= 2 * size.width() && it->averaged.height() >= 2 * size.height()) {
            Kept found = *it;
            s.kept.erase(it);
            s.kept.push_front(found);
            return found.averaged;
        }
    }
    int block = blockFor(source.size(), s.largestAsked);
    if (block < kSmallestBlock)
        block = blockFor(source.size(), size); // a large request once must not slow the small ones
    if (block < kSmallestBlock)
        return {};
    lock.unlock();
    QImage averaged = blockAverage(source, block);
    if (averaged.isNull())
        return {};
    lock.relock();
    s.kept.push_front(Kept{key, source.size(), block, averaged});
    while (s.kept.size() > kKeptPictures)
        s.kept.pop_back();
    return averaged;
}

} // namespace

QImage reduced(const QImage& source, QSize size)
{
    if (source.isNull() || size.isEmpty())
        return {};
    if (size == source.size())
        return source;
    QImage from = source;
    if (source.format() == QImage::Format_RGB32 && size.width() <= source.width()
        && size.height() <= source.height()) {
        QImage averaged = averagedFor(source, size);
        if (!averaged.isNull())
            from = std::move(averaged);
    }
    if (from.size() == size)
        return from;
    return from.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void forgetKept()
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    s.kept.clear();
    s.largestAsked = QSize();
}

} // namespace pictureReduction
