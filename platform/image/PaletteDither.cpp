/*
 * Dithers rows onto the palette in the order they are given, top to bottom: each mapRow call reads
 * error carried into its row, spreads new error to the row ahead and the next row, then swaps the
 * two buffers. Row direction alternates by how many rows have been mapped.
 */
#include "platform/image/PaletteDither.h"

#include <algorithm>
#include <utility>

namespace {

// The weights below sum to 16, so the carried error is in sixteenths: 24 becomes (24+8)>>4 = 2,
// and -24 becomes -2.
int withError(int value, int error16)
{
    // Round the carried error half away from zero, then keep the colour in range.
    const int error = error16 >= 0 ? (error16 + 8) >> 4 : -((8 - error16) >> 4);
    return std::clamp(value + error, 0, 255);
}

} // namespace

PaletteDither::PaletteDither(const std::vector<QRgb>& palette, int width)
    : m_table(palette), m_width(width), m_current(3 * (static_cast<size_t>(width) + 2), 0),
      m_next(3 * (static_cast<size_t>(width) + 2), 0)
{
}

void PaletteDither::mapRow(const QRgb* pixels, uint8_t* indexes)
{
    const bool leftToRight = (m_row++ % 2) == 0;
    const int step = leftToRight ? 1 : -1;
    int x = leftToRight ? 0 : m_width - 1;
    for (int i = 0; i < m_width; ++i, x += step) {
        // Column x lives at slot x+1, leaving slot 0 and the last slot as spares that absorb error
        // pushed past either edge.
        int* here = &m_current[3 * static_cast<size_t>(x + 1)];
        const int r = withError(qRed(pixels[x]), here[0]);
        const int g = withError(qGreen(pixels[x]), here[1]);
        const int b = withError(qBlue(pixels[x]), here[2]);
        const int index = m_table.nearestCached(r, g, b);
        indexes[x] = static_cast<uint8_t>(index);
        const QRgb chosen = m_table.colour(index);
        const int error[3] = {r - qRed(chosen), g - qGreen(chosen), b - qBlue(chosen)};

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
    // The next row's error becomes current, and the old buffer is zeroed before it collects error
    // again.
    std::swap(m_current, m_next);
    std::fill(m_next.begin(), m_next.end(), 0);
}
