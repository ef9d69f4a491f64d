/*
 * Reads a TGA header from its first 18 bytes, all numbers little-endian, and works out where the
 * colour map and pixel data lie. parse keeps only image types that code a colour-mapped,
 * true-colour or grey picture, with or without run-length coding, and pixel sizes of whole entry
 * widths or 8 bits. When the bytes end in the footer, the footer's offsets can only pull the pixel
 * limit nearer. supported then narrows parse's result to what the colour table and reader handle.
 */
#include "platform/image/files/readers/TgaHeader.h"

namespace tgaHeader {
namespace {

constexpr std::int64_t kHeaderSize = 18;
constexpr std::int64_t kFooterSize = 26;
constexpr char kFooterSignature[] = "TRUEVISION-XFILE."; // and its zero byte

std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t u32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

bool isEntrySize(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

} // namespace

bool hasFooter(const QByteArray& bytes)
{
    // The signature's size counts its terminating zero, so 18 bytes are compared; the size test
    // keeps the footer's offsets clear of the header.
    return bytes.size() >= kHeaderSize + kFooterSize
        && bytes.endsWith(QByteArray(kFooterSignature, sizeof(kFooterSignature)));
}

std::optional<Header> parse(const QByteArray& bytes)
{
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int colourMapType = data[1];
    const int imageType = data[2];
    // Bit 8 marks run-length coding, so types 1 to 3 and 9 to 11 pass: type 10 gives 2 (true
    // colour, run-length), while type 0 (no picture) or 4 fail.
    if (colourMapType > 1 || (imageType & ~8) < 1 || (imageType & ~8) > 3)
        return std::nullopt;
    Header h;
    h.kind = (imageType & 3) == 1 ? Kind::ColourMapped : (imageType & 3) == 2 ? Kind::TrueColour : Kind::Grey;
    h.runLength = (imageType & 8) != 0;
    h.pixelBits = data[16];
    if (h.pixelBits != 8 && !isEntrySize(h.pixelBits))
        return std::nullopt;
    // Rounds up to whole bytes: 15 bits gives 2, 24 gives 3.
    h.bytesPerPixel = (h.pixelBits + 7) / 8;
    h.width = u16(data + 12);
    h.height = u16(data + 14);
    const int descriptor = data[17];
    h.alphaBits = descriptor & 0x0F;
    h.rightToLeft = (descriptor & 0x10) != 0;
    h.topDown = (descriptor & 0x20) != 0;
    if (colourMapType == 1) {
        h.mapFirst = u16(data + 3);
        h.mapLength = u16(data + 5);
        h.mapEntryBits = data[7];
    }
    // The first byte counts the bytes between the header and the map. Without a map, mapLength
    // stays 0 and the pixels start at mapStart; 256 entries of 24 bits put them 768 bytes further
    // on.
    h.mapStart = kHeaderSize + data[0];
    // A map is skipped whatever its kind, so its entries take whole bytes.
    h.pixelStart = h.mapStart + std::int64_t(h.mapLength) * ((h.mapEntryBits + 7) / 8);
    h.pixelLimit = bytes.size();
    // An offset of zero or one outside the pixel data is ignored.
    if (hasFooter(bytes)) {
        h.pixelLimit = bytes.size() - kFooterSize;
        // The extension and developer areas, where present, follow the pixel data.
        for (std::uint32_t offset : {u32(data + bytes.size() - kFooterSize), u32(data + bytes.size() - kFooterSize + 4)})
            if (offset >= h.pixelStart && offset < h.pixelLimit)
                h.pixelLimit = offset;
    }
    return h;
}

bool supported(const Header& h)
{
    switch (h.kind) {
    case Kind::ColourMapped:
        // Indices of more than 16 bits are refused because the colour table is built only for one-
        // or two-byte pixels.
        return (h.pixelBits == 8 || h.pixelBits == 16) && h.mapLength > 0 && isEntrySize(h.mapEntryBits);
    case Kind::TrueColour:
        return h.pixelBits != 8;
    case Kind::Grey:
        return h.pixelBits == 8 || h.pixelBits == 16;
    }
    // Reached only by a value outside the enumeration.
    return false;
}

} // namespace tgaHeader
