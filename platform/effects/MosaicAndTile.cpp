/*
 * Two cell-based effects. mosaic replaces every region pixel with the rounded mean colour of the
 * grid cell that contains it, with the grid anchored at the top-left corner, and works only
 * through the cell rows and columns that meet the region's bounds. tile shrinks the whole picture
 * with exact area weights to one tile, then repeats that tile from the top-left corner. Both keep
 * per-band sums in thread-local scratch from bandScratch and split progress between a first and a
 * second pass.
 */
#include "platform/effects/MosaicAndTile.h"

#include <algorithm>
#include <vector>

using namespace pixel;

namespace cells {

QImage mosaic(const EngineJob& job, int cellHeight, int cellWidth)
{
    const int width = job.width();
    const int height = job.height();
    // Clamping keeps a cell between one pixel and the picture size, so a zero or negative size
    // acts as 1.
    cellWidth = std::clamp(cellWidth, 1, width);
    cellHeight = std::clamp(cellHeight, 1, height);
    QImage out = job.newPicture();
    if (out.isNull())
        return out;
    const RegionMask& region = job.region;
    int startPercent = 0;
    // Only region pixels are written later, so for a partial region the input is copied first,
    // using progress 0 to 10. A whole region's spans cover every pixel.
    if (!region.isWhole()) {
        copyPicture(job, out, 0, 10);
        startPercent = 10;
    }

    // Only the cells that meet the region are worked out; each still averages all of its
    // pixels, so a cell looks the same whether or not the region cuts through it.
    const QRect area = region.bounds();
    // Cell indices come from the clipped bounds: bounds left 25, width 30 and cellWidth 10 give
    // first column 2, last column 5 and four cell columns.
    const int firstCellRow = area.top() / cellHeight;
    const int lastCellRow = (area.top() + area.height() - 1) / cellHeight; // inclusive
    const int firstCellColumn = area.left() / cellWidth;
    const int lastCellColumn = (area.left() + area.width() - 1) / cellWidth;
    const int cellColumns = lastCellColumn - firstCellColumn + 1;
    const ConstPixelRows in(job.input);
    const PixelRows dst(out);

    job.runner.run(lastCellRow - firstCellRow + 1, startPercent, 99, [&](int c0, int c1) {
        // The two slots keep the sums and the means in separate per-thread buffers. Their contents
        // are left from earlier use, which is why the sums are cleared for each cell row.
        long long* sums = bandScratch<long long, 0>(static_cast<size_t>(cellColumns) * 3);
        QRgb* means = bandScratch<QRgb, 1>(static_cast<size_t>(cellColumns));
        for (int cellRow = firstCellRow + c0; cellRow < firstCellRow + c1; ++cellRow) {
            const int y0 = cellRow * cellHeight;
            // Cells at the bottom and right edges are cut short by the picture, and the count
            // below uses their real pixel number: width 25 with cellWidth 10 gives a last cell of
            // 5 columns.
            const int y1 = std::min(height, y0 + cellHeight);
            std::fill(sums, sums + static_cast<size_t>(cellColumns) * 3, 0);
            for (int y = y0; y < y1; ++y) {
                const QRgb* src = in.row(y);
                for (int c = 0; c < cellColumns; ++c) {
                    const int x0 = (firstCellColumn + c) * cellWidth;
                    const int x1 = std::min(width, x0 + cellWidth);
                    long long r = 0, g = 0, b = 0;
                    for (int x = x0; x < x1; ++x) {
                        r += red(src[x]);
                        g += green(src[x]);
                        b += blue(src[x]);
                    }
                    sums[static_cast<size_t>(c) * 3] += r;
                    sums[static_cast<size_t>(c) * 3 + 1] += g;
                    sums[static_cast<size_t>(c) * 3 + 2] += b;
                }
            }
            for (int c = 0; c < cellColumns; ++c) {
                const int x0 = (firstCellColumn + c) * cellWidth;
                const long long count = static_cast<long long>(std::min(width, x0 + cellWidth) - x0) * (y1 - y0);
                means[static_cast<size_t>(c)] = pack(roundedMean(sums[static_cast<size_t>(c) * 3], count),
                                                     roundedMean(sums[static_cast<size_t>(c) * 3 + 1], count),
                                                     roundedMean(sums[static_cast<size_t>(c) * 3 + 2], count));
            }
            for (int y = y0; y < y1; ++y) {
                const RowSpan span = region.span(y);
                QRgb* target = dst.row(y);
                for (int x = span.begin; x < span.end; ++x)
                    target[x] = means[static_cast<size_t>(x / cellWidth - firstCellColumn)];
            }
        }
    });
    return out;
}

namespace {

// Overlap of source pixel i, spanning [i * outCount, (i + 1) * outCount), with output pixel
// j, spanning [j * inCount, (j + 1) * inCount): exact integer weights summing to inCount.
struct AreaWeights {
    struct Entry {
        int source;
        int weight;
    };
    // first holds outCount + 1 offsets, so output pixel j's entries are [first[j], first[j + 1]).
    std::vector<int> first; // per output pixel: index of its first entry
    std::vector<Entry> entries;

    AreaWeights(int inCount, int outCount)
    {
        first.reserve(static_cast<size_t>(outCount) + 1);
        for (int j = 0; j < outCount; ++j) {
            first.push_back(static_cast<int>(entries.size()));
            const long long lo = static_cast<long long>(j) * inCount;
            const long long hi = lo + inCount;
            // Starts at the source pixel containing lo and stops once past hi. For inCount 5 and
            // outCount 2, output 0 gets sources 0, 1 and 2 with weights 2, 2 and 1, and output 1
            // gets sources 2, 3 and 4 with weights 1, 2 and 2.
            for (long long i = lo / outCount; i * outCount < hi; ++i) {
                const long long overlap = std::min(hi, (i + 1) * outCount) - std::max(lo, i * outCount);
                if (overlap > 0)
                    entries.push_back({static_cast<int>(i), static_cast<int>(overlap)});
            }
        }
        first.push_back(static_cast<int>(entries.size()));
    }
};

} // namespace

QImage tile(const EngineJob& job, int tileWidth, int tileHeight)
{
    const int width = job.width();
    const int height = job.height();
    tileWidth = std::clamp(tileWidth, 1, width);
    tileHeight = std::clamp(tileHeight, 1, height);
    QImage out = job.newPicture();
    if (out.isNull())
        return out;
    // A tile as large as the picture is the picture itself, so a plain copy is enough.
    if (tileWidth == width && tileHeight == height) {
        copyPicture(job, out, 0, 99);
        return out;
    }

    QImage small = job.allocate(QSize(tileWidth, tileHeight), QImage::Format_RGB32);
    // A failed allocation of the tile gives a null result.
    if (small.isNull())
        return {};
    const AreaWeights across(width, tileWidth);
    const AreaWeights down(height, tileHeight);
    const ConstPixelRows in(job.input);
    {
        const PixelRows tileRows(small);
        // For a tile pixel, the across weights sum to width and the down weights to height, so
        // dividing by width * height yields the area mean.
        const long long total = static_cast<long long>(width) * height;
        job.runner.run(tileHeight, 0, 60, [&](int t0, int t1) {
            long long* columnSums = bandScratch<long long, 0>(static_cast<size_t>(width) * 3);
            for (int ty = t0; ty < t1; ++ty) {
                std::fill(columnSums, columnSums + static_cast<size_t>(width) * 3, 0);
                // First, the source rows overlapping tile row ty are summed per column with their
                // down weights.
                for (int e = down.first[static_cast<size_t>(ty)]; e < down.first[static_cast<size_t>(ty) + 1]; ++e) {
                    const auto& entry = down.entries[static_cast<size_t>(e)];
                    const QRgb* src = in.row(entry.source);
                    for (int x = 0; x < width; ++x) {
                        columnSums[static_cast<size_t>(x) * 3] += static_cast<long long>(entry.weight) * red(src[x]);
                        columnSums[static_cast<size_t>(x) * 3 + 1] += static_cast<long long>(entry.weight) * green(src[x]);
                        columnSums[static_cast<size_t>(x) * 3 + 2] += static_cast<long long>(entry.weight) * blue(src[x]);
                    }
                }
                QRgb* target = tileRows.row(ty);
                // Then each tile column gathers its overlapping column sums with the across
                // weights.
                for (int tx = 0; tx < tileWidth; ++tx) {
                    long long r = 0, g = 0, b = 0;
                    for (int e = across.first[static_cast<size_t>(tx)]; e < across.first[static_cast<size_t>(tx) + 1]; ++e) {
                        const auto& entry = across.entries[static_cast<size_t>(e)];
                        const size_t at = static_cast<size_t>(entry.source) * 3;
                        r += entry.weight * columnSums[at];
                        g += entry.weight * columnSums[at + 1];
                        b += entry.weight * columnSums[at + 2];
                    }
                    target[tx] = pack(roundedMean(r, total), roundedMean(g, total), roundedMean(b, total));
                }
            }
        });
    }

    const ConstPixelRows tileRows(small);
    const PixelRows dst(out);
    // The second pass, using progress 60 to 99, repeats the tile; the last copy in each row is cut
    // to the columns left.
    job.runner.run(height, 60, 99, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const QRgb* src = tileRows.row(y % tileHeight);
            QRgb* target = dst.row(y);
            for (int x = 0; x < width; x += tileWidth)
                std::copy(src, src + std::min(tileWidth, width - x), target + x);
        }
    });
    return out;
}

} // namespace cells
