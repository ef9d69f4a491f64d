#pragma once

#include "platform/image/ColourTable.h"

#include <QRgb>

#include <cstdint>
#include <vector>

// Maps a picture onto a palette one row at a time, top to bottom, with Floyd–Steinberg
// error diffusion in serpentine order (left to right, then right to left), so that a
// smooth sky comes out as a fine even grain instead of bands.
class PaletteDither {
public:
    PaletteDither(const std::vector<QRgb>& palette, int width);

    // Writes the palette index of each of the `width` pixels of the next row.
    void mapRow(const QRgb* pixels, uint8_t* indexes);

private:
    ColourTable m_table;
    int m_width;
    int m_row = 0;
    // Error carried to this row and the next, times 16, per channel, with one spare
    // column at each end so the edges need no tests.
    std::vector<int> m_current;
    std::vector<int> m_next;
};
