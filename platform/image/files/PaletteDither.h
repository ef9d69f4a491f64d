#pragma once

#include "platform/image/files/ColourTable.h"

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <functional>
#include <vector>

// Maps a picture onto a palette with Floyd–Steinberg error diffusion in serpentine order
// (even rows left to right, odd rows right to left), so that a smooth sky comes out as a
// fine even grain instead of bands.
class PaletteDither {
public:
    // `table` must outlive the ditherer.
    PaletteDither(const ColourTable& table, int width);

    // Writes the palette index of each of the `width` pixels of picture row `y`. Rows are
    // given in order; the row number sets the direction.
    void mapRow(const QRgb* pixels, int y, uint8_t* indexes);

private:
    // The nearest palette colour remembered per small cube of colours (6 bits a channel),
    // worked out for the cube's centre on first use: neighbouring colours share an
    // answer, and the error diffusion carries the difference on. Answering for the centre
    // keeps the result independent of the order in which colours turn up.
    int nearest(int r, int g, int b)
    {
        const size_t key = static_cast<size_t>((r >> 2) << 12 | (g >> 2) << 6 | (b >> 2));
        int16_t& answer = m_nearest[key];
        if (answer < 0)
            answer = static_cast<int16_t>(m_table.nearest((r & ~3) | 2, (g & ~3) | 2, (b & ~3) | 2));
        return answer;
    }

    const ColourTable& m_table;
    std::vector<int16_t> m_nearest; // -1: not worked out yet
    int m_width;
    // Error carried to this row and the next, times 16, per channel, with one spare
    // column at each end so the edges need no tests.
    std::vector<int> m_current;
    std::vector<int> m_next;
};

namespace paletteDither {

// The palette index of every pixel of `picture` (Format_RGB32), row after row. The work
// runs in bands of fixed height on all cores; each band first dithers a few rows above it
// without keeping them, so the error it starts with is the one the rows above would have
// carried down, and no seam shows. The result is the same on any number of cores.
std::vector<uint8_t> mapPicture(const QImage& picture, const std::vector<QRgb>& palette,
                                const std::function<void(int)>& progress = {});

} // namespace paletteDither
