#include "platform/image/files/readers/TgaColours.h"

#include <cstdint>

namespace tgaColours {
namespace {

using tgaHeader::Header;
using tgaHeader::Kind;

// Not a colour: no colour the table holds has alpha 0.
constexpr QRgb kNotHeld = 0;

// A 5-bit level as an 8-bit one, rounded to the nearest.
int fiveToEight(int level) { return (level * 255 + 15) / 31; }

// A 15- or 16-bit colour: blue in the low five bits, then green and red; the top bit, where
// it counts, is the pixel's whole alpha.
QRgb fromSixteen(std::uint32_t value, bool topBitIsAlpha)
{
    const int r = fiveToEight(value >> 10 & 31), g = fiveToEight(value >> 5 & 31), b = fiveToEight(value & 31);
    if (topBitIsAlpha && (value & 0x8000) == 0)
        return qRgb(255, 255, 255);
    return qRgb(r, g, b);
}

// The colour of one colour-map entry of `bits` bits at `p`. A 32-bit entry's fourth byte is
// its alpha; a 16-bit entry's top bit says nothing.
QRgb mapEntry(const unsigned char* p, int bits)
{
    switch (bits) {
    case 15:
    case 16:
        return fromSixteen(std::uint32_t(p[0] | p[1] << 8), false);
    case 24:
        return qRgb(p[2], p[1], p[0]);
    default:
        return Colours::overWhite(p[2], p[1], p[0], p[3]);
    }
}

std::vector<QRgb> tableFor(const Header& h, const QByteArray& bytes)
{
    if (h.bytesPerPixel > 2)
        return {};
    std::vector<QRgb> table(std::size_t(1) << (8 * h.bytesPerPixel), kNotHeld);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int entryBytes = (h.mapEntryBits + 7) / 8;
    const bool alpha = h.alphaBits > 0;
    for (std::size_t value = 0; value < table.size(); ++value) {
        QRgb& colour = table[value];
        switch (h.kind) {
        case Kind::ColourMapped: {
            const std::int64_t entry = std::int64_t(value) - h.mapFirst;
            if (entry >= 0 && entry < h.mapLength)
                colour = mapEntry(data + h.mapStart + entry * entryBytes, h.mapEntryBits);
            break;
        }
        case Kind::TrueColour:
            colour = fromSixteen(std::uint32_t(value), h.pixelBits == 16 && alpha);
            break;
        case Kind::Grey: {
            // Grey in the first byte; in a 16-bit pixel the second is alpha where the
            // header says so.
            const int grey = int(value & 0xFF);
            colour = h.bytesPerPixel == 2 && alpha ? Colours::overWhite(grey, grey, grey, int(value >> 8))
                                                   : qRgb(grey, grey, grey);
            break;
        }
        }
    }
    return table;
}

} // namespace

Colours::Colours(const Header& header, const QByteArray& bytes)
    : m_bytesPerPixel(header.bytesPerPixel), m_alpha(header.pixelBits == 32 && header.alphaBits > 0),
      m_table(tableFor(header, bytes))
{
}

} // namespace tgaColours
