#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// A TGA file's header, its colour map's place and where its pixel data may lie, read from
// the file's bytes. Every number in it is at most a 16-bit one from the file, so sums of
// them cannot overflow.
namespace tgaHeader {

enum class Kind { ColourMapped, TrueColour, Grey };

struct Header {
    Kind kind = Kind::TrueColour;
    bool runLength = false;
    int width = 0;
    int height = 0;
    int pixelBits = 0;     // 8, 15, 16, 24 or 32
    int bytesPerPixel = 0; // 1 to 4
    int alphaBits = 0;     // the descriptor's count of attribute (alpha) bits a pixel
    bool topDown = false;
    bool rightToLeft = false;
    // The colour map: the index of its first entry, its entries and their size in bits
    // (15, 16, 24 or 32). Only a colour-mapped picture's map is ever read.
    int mapFirst = 0;
    int mapLength = 0;
    int mapEntryBits = 0;
    std::int64_t mapStart = 0;
    std::int64_t pixelStart = 0; // where the pixel data begins
    std::int64_t pixelLimit = 0; // where it must end at the latest
};

// The header, when the bytes begin with one of a kind the format has; nothing when they
// are no TGA header at all.
std::optional<Header> parse(const QByteArray& bytes);

// Whether the program's reader takes pictures of this kind: colour-mapped with 8- or
// 16-bit indices into a map of 15-, 16-, 24- or 32-bit entries, true colour of 15, 16, 24
// or 32 bits, grey of 8 bits or 16 with alpha.
bool supported(const Header& header);

// Whether the bytes end in the TGA 2.0 footer.
bool hasFooter(const QByteArray& bytes);

} // namespace tgaHeader
