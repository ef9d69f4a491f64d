#pragma once

#include "platform/image/files/readers/TgaHeader.h"

#include <QByteArray>
#include <QRgb>

#include <vector>

// The colour each pixel of a TGA file stands for, alpha laid over white. Pixels of one or
// two bytes (indices into the colour map, grey, 15- and 16-bit colour) are looked up in a
// table made once from the header and the map; pixels of three or four bytes are read as
// they are.
namespace tgaColours {

class Colours {
public:
    // `header` must be of a kind the reader takes (tgaHeader::supported) and its colour
    // map inside `bytes`.
    Colours(const tgaHeader::Header& header, const QByteArray& bytes);

    // The colour of the pixel whose bytes begin at `p`. An index the colour map does not
    // hold gives a colour whose alpha is 0 (every other colour's is 255): see `allHeld`.
    QRgb operator()(const unsigned char* p) const
    {
        switch (m_bytesPerPixel) {
        case 1:
            return m_table[p[0]];
        case 2:
            return m_table[p[0] | p[1] << 8];
        case 3:
            return qRgb(p[2], p[1], p[0]);
        default:
            return m_alpha ? overWhite(p[2], p[1], p[0], p[3]) : qRgb(p[2], p[1], p[0]);
        }
    }

    // Whether colours ANDed together were all ones the file holds.
    static bool allHeld(QRgb colours) { return qAlpha(colours) == 255; }

    static QRgb overWhite(int r, int g, int b, int a)
    {
        // Rounded to the nearest level.
        auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
        return qRgb(over(r), over(g), over(b));
    }

private:
    int m_bytesPerPixel;
    bool m_alpha;
    std::vector<QRgb> m_table;
};

} // namespace tgaColours
