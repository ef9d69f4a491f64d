#include "platform/image/FileCompleteness.h"

#include <cstdint>
#include <cstring>

namespace fileCompleteness {
namespace {

uint16_t bigEndian16(const unsigned char* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint16_t littleEndian16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t littleEndian32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8
        | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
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
            const unsigned char flags = data[pos + 8];
            pos += 9;
            if (flags & 0x80)
                pos += 3 * (qsizetype(1) << ((flags & 0x07) + 1));
            ++pos;
            return pos <= size && skipSubBlocks();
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
    const uint32_t pixelOffset = littleEndian32(data + 10);
    const uint32_t headerSize = littleEndian32(data + 14);
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 0;
    uint32_t compression = 0;
    if (headerSize == 12) { // the old OS/2 header
        width = littleEndian16(data + 18);
        height = littleEndian16(data + 20);
        bitsPerPixel = littleEndian16(data + 24);
    } else {
        if (size < 34)
            return false;
        width = static_cast<int32_t>(littleEndian32(data + 18));
        height = static_cast<int32_t>(littleEndian32(data + 22));
        bitsPerPixel = littleEndian16(data + 28);
        compression = littleEndian32(data + 30);
    }
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (!uncompressed)
        return true;
    if (width < 0)
        width = -width;
    if (height < 0)
        height = -height;
    // Sizes no reader would accept are left to the reader to refuse; this also keeps the
    // sum below from overflowing.
    if (width > 100000000 || height > 100000000)
        return true;
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return static_cast<qint64>(pixelOffset) + rowBytes * height <= size;
}

} // namespace fileCompleteness
