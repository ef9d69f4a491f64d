#pragma once

#include "platform/effects/BandRunner.h"
#include "platform/effects/EngineRegion.h"
#include "platform/effects/PixelMaths.h"

#include <QImage>
#include <QSize>

#include <cstring>
#include <functional>
#include <vector>

// Makes the engine's large buffers (result pictures, intermediate pictures, maps). Returns a
// null image when the memory is not there; the operation then reports False.
using PictureAllocator = std::function<QImage(QSize size, QImage::Format format)>;

// What one operation works with: the input picture (never written), the region it may
// change, the band runner and the allocator.
struct EngineJob {
    const QImage& input;
    const RegionMask& region;
    BandRunner& runner;
    const PictureAllocator& allocate;

    int width() const { return input.width(); }
    int height() const { return input.height(); }
    QImage newPicture() const { return allocate(input.size(), QImage::Format_RGB32); }
};

// Fills `out` row by row: pixels outside the region are copied from the input, and
// compute(y, inputRow, outputRow, begin, end) writes the columns [begin, end) inside it.
// Progress goes from fromPercent towards toPercent.
template <typename Compute>
void fillRegionRows(const EngineJob& job, QImage& out, int fromPercent, int toPercent, Compute compute)
{
    const ConstPixelRows in(job.input);
    const PixelRows dst(out);
    const RegionMask& region = job.region;
    const int width = in.width;
    job.runner.run(in.height, fromPercent, toPercent, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const QRgb* src = in.row(y);
            QRgb* target = dst.row(y);
            const RowSpan span = region.span(y);
            if (span.empty()) {
                std::memcpy(target, src, static_cast<size_t>(width) * sizeof(QRgb));
                continue;
            }
            if (span.begin > 0)
                std::memcpy(target, src, static_cast<size_t>(span.begin) * sizeof(QRgb));
            if (span.end < width)
                std::memcpy(target + span.end, src + span.end, static_cast<size_t>(width - span.end) * sizeof(QRgb));
            compute(y, src, target, span.begin, span.end);
        }
    });
}

// Scratch memory for one band, at least `size` elements (contents left from earlier use).
// Each thread keeps its own between bands and operations: allocating a few megabytes per
// band would map, fault in and unmap fresh pages every time, which costs more than the
// filtering. Pool threads give theirs back when they retire after a while without work.
template <typename T, int Slot> T* bandScratch(size_t size)
{
    thread_local std::vector<T> buffer;
    if (buffer.size() < size)
        buffer.resize(size);
    return buffer.data();
}

// A plain parallel copy of the input into `out` (same size), for operations that change
// only part of the picture afterwards.
void copyPicture(const EngineJob& job, QImage& out, int fromPercent, int toPercent);
