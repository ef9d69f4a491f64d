#include "platform/image/files/readers/FileCompleteness.h"

#include "platform/image/files/readers/CheckedSize.h"

#include <cstdint>
#include <optional>
#include <cstring>

namespace fileCompleteness {
namespace {

uint16_t bigEndian16(const unsigned char* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint16_t littleEndian16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t littleEndian32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16
        | static_cast<uint32_t>(p[3]) << 24;
}

// Walks BMP run-length data (two-byte codes: a run of one value, or an escape: end of row,
// end of picture, a jump, or a stretch of literal values) and tells whether it reaches the
// picture's last row before the data ends. Runs that stop earlier leave the rest of the
// picture unpainted, which Qt's reader shows as colour 0.
bool rleReachesLastRow(const unsigned char* data, std::int64_t size, std::int64_t height, bool fourBits)
{
    if (height <= 0)
        return true;
    std::int64_t pos = 0;
    std::int64_t row = 0;
    while (pos + 2 <= size) {
        const unsigned count = data[pos];
        const unsigned code = data[pos + 1];
        pos += 2;
        if (count > 0)
            continue;    // a run of `count` pixels of one value
        if (code == 0) { // end of row
            ++row;
        } else if (code == 1) { // end of picture
            return row >= height - 1;
        } else if (code == 2) { // jump right and down
            if (pos + 2 > size)
                return false;
            row += data[pos + 1];
            pos += 2;
        } else { // `code` literal pixels, padded to a whole number of 16-bit words
            const std::int64_t literalBytes = fourBits ? (code + 1) / 2 : code;
            pos += (literalBytes + 1) / 2 * 2;
        }
        if (row >= height)
            return true;
    }
    return false;
}

// Runs a GIF frame's LZW codes (in their sub-blocks) without keeping any pixel, only the
// length of each dictionary string, and tells whether they add up to `pixels` before the
// end code or the end of the data. Qt's reader paints whatever the codes leave out with
// the background.
bool lzwCoversPixels(const unsigned char* blocks, std::int64_t size, int minimumCodeSize, std::int64_t pixels)
{
    if (pixels <= 0)
        return true;
    if (minimumCodeSize < 1 || minimumCodeSize > 11)
        return false;
    constexpr int kMaxCodes = 4096;
    std::uint16_t lengths[kMaxCodes];
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    int codeSize = minimumCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    std::int64_t painted = 0;
    std::uint32_t bitBuffer = 0;
    int bitCount = 0;
    std::int64_t pos = 0;
    std::int64_t blockLeft = 0;
    while (true) {
        while (bitCount < codeSize) {
            if (blockLeft == 0) {
                if (pos >= size)
                    return false;
                blockLeft = blocks[pos++];
                if (blockLeft == 0)
                    return false; // the terminating empty block
                continue;
            }
            if (pos >= size)
                return false;
            bitBuffer |= std::uint32_t(blocks[pos++]) << bitCount;
            bitCount += 8;
            --blockLeft;
        }
        const int code = static_cast<int>(bitBuffer & ((1u << codeSize) - 1));
        bitBuffer >>= codeSize;
        bitCount -= codeSize;
        if (code == clear) {
            codeSize = minimumCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            return false;
        int length = 0;
        if (code < clear) {
            length = 1;
        } else if (code < next && previous >= 0) {
            length = lengths[code];
        } else if (code == next && previous >= 0) {
            length = (previous < clear ? 1 : lengths[previous]) + 1;
        } else {
            return false; // a code the dictionary does not hold yet: damaged data
        }
        if (previous >= 0 && next < kMaxCodes) {
            lengths[next] = static_cast<std::uint16_t>((previous < clear ? 1 : lengths[previous]) + 1);
            ++next;
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = code;
        painted += length;
        if (painted >= pixels)
            return true;
    }
}

} // namespace

bool jpegIsComplete(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    qsizetype pos = 2;
    while (pos < size) {
        // Markers may be padded with any number of 0xFF bytes.
        if (data[pos] != 0xFF)
            return false;
        while (pos < size && data[pos] == 0xFF)
            ++pos;
        if (pos >= size)
            return false;
        const unsigned char marker = data[pos++];
        if (marker == 0xD9) // end of image
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) // stand-alone markers
            continue;
        if (pos + 2 > size)
            return false;
        const qsizetype length = bigEndian16(data + pos);
        if (length < 2)
            return false;
        pos += length;
        if (pos > size)
            return false;
        if (marker != 0xDA) // not start of scan
            continue;
        // Compressed data runs to the next marker: 0xFF followed by anything but a stuffed
        // zero or a restart marker.
        while (true) {
            const void* found = std::memchr(data + pos, 0xFF, static_cast<size_t>(size - pos));
            if (!found)
                return false;
            pos = static_cast<const unsigned char*>(found) - data;
            if (pos + 1 >= size)
                return false;
            const unsigned char next = data[pos + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7) || next == 0xFF) {
                pos += next == 0xFF ? 1 : 2;
                continue;
            }
            break;
        }
    }
    return false;
}

bool gifIsComplete(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 13 || std::memcmp(data, "GIF", 3) != 0)
        return false;
    qsizetype pos = 13;
    if (data[10] & 0x80)
        pos += 3 * (qsizetype(1) << ((data[10] & 0x07) + 1));
    // Data sub-blocks: a length byte and that many bytes, until a zero length.
    auto skipSubBlocks = [&]() {
        while (pos < size) {
            const unsigned char length = data[pos++];
            if (length == 0)
                return true;
            pos += length;
        }
        return false;
    };
    while (pos < size) {
        const unsigned char introducer = data[pos++];
        if (introducer == 0x21) { // extension: label, then sub-blocks
            ++pos;
            if (!skipSubBlocks())
                return false;
        } else if (introducer == 0x2C) { // image: descriptor, colour table, LZW code size
            if (pos + 9 > size)
                return false;
            const std::int64_t pixels = std::int64_t(littleEndian16(data + pos + 4)) * littleEndian16(data + pos + 6);
            // A frame of no pixels shows nothing; Qt's reader would still make a picture of
            // the background, as large as the frame's corner lies from the screen's.
            if (pixels == 0)
                return false;
            const unsigned char flags = data[pos + 8];
            pos += 9;
            if (flags & 0x80)
                pos += 3 * (qsizetype(1) << ((flags & 0x07) + 1));
            if (pos >= size)
                return false;
            const int minimumCodeSize = data[pos++];
            const qsizetype dataStart = pos;
            if (!skipSubBlocks())
                return false;
            // The blocks are all there; their codes must also paint the whole frame.
            return lzwCoversPixels(data + dataStart, pos - dataStart, minimumCodeSize, pixels);
        } else {
            return false; // a trailer before any picture, or garbage
        }
    }
    return false;
}

bool bmpIsComplete(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 30 || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::int64_t pixelOffset = littleEndian32(data + 10);
    const std::uint32_t headerSize = littleEndian32(data + 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) { // the old OS/2 header
        width = littleEndian16(data + 18);
        height = littleEndian16(data + 20);
        bitsPerPixel = littleEndian16(data + 24);
    } else {
        if (size < 34)
            return false;
        width = static_cast<std::int32_t>(littleEndian32(data + 18));
        height = static_cast<std::int32_t>(littleEndian32(data + 22));
        bitsPerPixel = littleEndian16(data + 28);
        compression = littleEndian32(data + 30);
    }
    if (width < 0)
        width = -width;
    if (height < 0)
        height = -height;
    if (pixelOffset >= size)
        return false;
    if (compression == 1 || compression == 2) // run-length coded, 8 or 4 bits a pixel
        return rleReachesLastRow(data + pixelOffset, size - pixelOffset, height, compression == 2);
    if (compression != 0 && compression != 3 && compression != 6)
        return true; // embedded JPEG or PNG: left to the reader
    // Checked: the header's numbers may be anything.
    const std::optional<std::int64_t> rowBytes = checkedSize::rowBytes(width, bitsPerPixel, 4);
    const std::optional<std::int64_t> pixelBytes = rowBytes ? checkedSize::multiply(*rowBytes, height) : std::nullopt;
    const std::optional<std::int64_t> end = pixelBytes ? checkedSize::add(pixelOffset, *pixelBytes) : std::nullopt;
    return end && *end <= size;
}

} // namespace fileCompleteness
