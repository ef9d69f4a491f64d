/*
 * Dithers a picture onto a palette: each band of rows gets its own PaletteDither, which pushes
 * each pixel's error ahead and into the row below and caches nearest-colour answers per small
 * colour cube. mapPicture replays a few rows above each band so its first row starts with carried
 * error, then writes indexes into one shared array at each row's offset.
 */
#include "platform/image/files/PaletteDither.h"

#include "platform/image/pixels/RowBands.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kBandRows = 256;
constexpr int kLeadInRows = 16;

// error16 holds sixteenths: 23 adds (31 >> 4) = 1, and -9 adds (-1 >> 4) = -1.
int withError(int value, int error16)
{
    // The carried error rounded to the nearest level (halves up; >> on a negative number
    // rounds down in C++20), then the colour kept in range.
    return std::clamp(value + ((error16 + 8) >> 4), 0, 255);
}

} // namespace

PaletteDither::PaletteDither(const ColourTable& table, int width)
    : m_table(table), m_nearest(size_t(1) << 18, int16_t(-1)), m_width(width),
      m_current(3 * (static_cast<size_t>(width) + 2), 0), m_next(3 * (static_cast<size_t>(width) + 2), 0)
{
}

void PaletteDither::mapRow(const QRgb* pixels, int y, uint8_t* indexes)
{
    const bool leftToRight = y % 2 == 0;
    const int step = leftToRight ? 1 : -1;
    int x = leftToRight ? 0 : m_width - 1;
    for (int i = 0; i < m_width; ++i, x += step) {
        // Column x sits at x + 1 because column 0 and column width + 1 are the spare ends.
        int* here = &m_current[3 * static_cast<size_t>(x + 1)];
        const int r = withError(qRed(pixels[x]), here[0]);
        const int g = withError(qGreen(pixels[x]), here[1]);
        const int b = withError(qBlue(pixels[x]), here[2]);
        const int index = nearest(r, g, b);
        indexes[x] = static_cast<uint8_t>(index);
        const QRgb chosen = m_table.colour(index);
        const int error[3] = {r - qRed(chosen), g - qGreen(chosen), b - qBlue(chosen)};

        // Weights 7, 3, 5 and 1 add to 16, matching the sixteenths that withError divides out.
        int* ahead = here + 3 * step;
        int* below = &m_next[3 * static_cast<size_t>(x + 1)];
        int* belowBehind = below - 3 * step;
        int* belowAhead = below + 3 * step;
        for (int c = 0; c < 3; ++c) {
            ahead[c] += error[c] * 7;
            belowBehind[c] += error[c] * 3;
            below[c] += error[c] * 5;
            belowAhead[c] += error[c];
        }
    }
    // The next row's errors become the current ones, and the old buffer is cleared to collect the
    // row after.
    std::swap(m_current, m_next);
    std::fill(m_next.begin(), m_next.end(), 0);
}

namespace paletteDither {

std::vector<uint8_t> mapPicture(const QImage& picture, const std::vector<QRgb>& palette,
                                const std::function<void(int)>& progress)
{
    const int width = picture.width();
    std::vector<uint8_t> indexes(static_cast<size_t>(width) * picture.height());
    const ColourTable table(palette);
    rowBands::runFixed(
        picture.height(), width, kBandRows,
        [&](int first, int end) {
            PaletteDither dither(table, width);
            std::vector<uint8_t> discarded(static_cast<size_t>(width));
            // Row numbers stay real so each lead-in row runs in its own direction: a band starting
            // at 256 replays rows 240 to 255.
            for (int y = std::max(0, first - kLeadInRows); y < first; ++y)
                dither.mapRow(reinterpret_cast<const QRgb*>(picture.constScanLine(y)), y, discarded.data());
            for (int y = first; y < end; ++y)
                dither.mapRow(reinterpret_cast<const QRgb*>(picture.constScanLine(y)), y,
                              indexes.data() + static_cast<size_t>(y) * width);
        },
        progress);
    return indexes;
}

} // namespace paletteDither
