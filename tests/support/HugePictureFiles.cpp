/*
 * Builds small picture files in memory, in PNG, TIFF, GIF, BMP and JPEG form: some have headers
 * that declare far larger pictures than their data covers, and others are sound files of a plain
 * picture that compresses very small. PNG builders go through appendPngChunk, which frames each
 * chunk with its length and a CRC from crc32, and putBig32 writes the big-endian numbers both of
 * them need. The TIFF builder lays out its directory with appendTiffEntry, and the GIF, BMP and
 * TIFF offsets are written with hostileFiles::put16 and put32. Most JPEG builders run libjpeg
 * through arithmeticJpeg with a row callback; arithmeticJpegOfManyScans writes its markers byte by
 * byte, and arithmeticJpegCutShort truncates the output of arithmeticBusyJpeg.
 */
#include "support/HugePictureFiles.h"

#include "support/HostileFiles.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace hugePictureFiles {
namespace {

// Appends the four bytes most significant first, so 0x00000100 becomes 00 00 01 00.
void putBig32(QByteArray& out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

// Bitwise reflected CRC-32 that starts from all ones and inverts the result, the form PNG chunk
// CRCs use; 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
// polynomial is applied without a branch.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts only the data, while the CRC covers the type and the data together; exactly
// four bytes of `type` are read, so it must be a four-letter chunk name.
void appendPngChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    putBig32(out, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    out.append(typed);
    putBig32(out, crc32(typed));
}

// Every entry has a count of 1 and carries its value in the entry's own value field, so no entry
// needs data elsewhere in the file.
void appendTiffEntry(QByteArray& out, int tag, int type, quint32 value)
{
    QByteArray entry(12, '\0');
    hostileFiles::put16(entry, 0, tag);
    hostileFiles::put16(entry, 2, type);
    hostileFiles::put32(entry, 4, 1);
    hostileFiles::put32(entry, 8, value);
    out.append(entry);
}

// Encodes rows given by `row(y, buffer)` (RGB, 3 bytes a pixel) with arithmetic coding.
template <typename RowMaker> QByteArray arithmeticJpeg(int width, int height, RowMaker row)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and fills in `buffer` and `size` as compression ends;
    // the buffer stays ours and is released with free once it has been copied.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Defaults must come first, because jpeg_set_defaults would clear an arith_code set before it.
    jpeg_set_defaults(&info);
    info.arith_code = TRUE;
    jpeg_start_compress(&info, TRUE);
    // One row buffer of width * 3 bytes is reused for every scanline, and the callback must fill
    // all of it each time.
    std::vector<unsigned char> line(std::size_t(width) * 3);
    // next_scanline advances by one on each jpeg_write_scanlines call, so the callback sees rows 0
    // to height - 1 in order.
    while (info.next_scanline < info.image_height) {
        row(int(info.next_scanline), line.data());
        JSAMPROW rows[1] = {line.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied out before the buffer is freed; destroying the compressor does not
    // release a memory-destination buffer.
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

} // namespace

// Defaults to depth 8 and colour type 2 with no tRNS chunk.
QByteArray pngWithTinyData(int width, int height) { return pngWithTinyData(width, height, 8, 2); }

QByteArray pngWithTinyData(int width, int height, int depth, int colourType, const QByteArray& transparency)
{
    QByteArray out("\x89PNG\r\n\x1A\n", 8);
    QByteArray header;
    putBig32(header, quint32(width));
    putBig32(header, quint32(height));
    header.append(char(depth));
    header.append(char(colourType));
    header.append("\x00\x00\x00", 3); // deflate, no filter, not interlaced
    appendPngChunk(out, "IHDR", header);
    if (!transparency.isEmpty())
        appendPngChunk(out, "tRNS", transparency);
    // qCompress puts a four-byte length in front of the zlib stream, and mid(4) drops it; 64 zero
    // bytes inflate to far less than a width x height picture needs.
    appendPngChunk(out, "IDAT", qCompress(QByteArray(64, '\0')).mid(4)); // zlib data only
    appendPngChunk(out, "IEND", {});
    return out;
}

QByteArray pngWithCompressedText(int chunks, int inflatedBytes)
{
    QByteArray out("\x89PNG\r\n\x1A\n", 8);
    QByteArray header;
    putBig32(header, 1);
    putBig32(header, 1);
    header.append("\x08\x02\x00\x00\x00", 5);
    appendPngChunk(out, "IHDR", header);
    // One stream of repeated 'a' bytes at level 9 is shared by every chunk, so each chunk stays
    // small however large `inflatedBytes` is.
    const QByteArray text = qCompress(QByteArray(inflatedBytes, 'a'), 9).mid(4);
    for (int i = 0; i < chunks; ++i) {
        // Even indices get zTXt and odd ones iTXt, so three chunks come out as zTXt, iTXt, zTXt.
        if (i % 2 == 0)
            appendPngChunk(out, "zTXt", QByteArray("Comment\0\0", 9) + text);
        else // compressed, no language, no translated keyword
            appendPngChunk(out, "iTXt", QByteArray("Comment\0\1\0\0\0", 12) + text);
    }
    appendPngChunk(out, "IDAT", qCompress(QByteArray("\x00\x40\x80\xC0", 4)).mid(4));
    appendPngChunk(out, "IEND", {});
    return out;
}

QByteArray tiffWithTinyStrip(int width, int height) { return tiffWithTinyStrip(width, height, TiffLayout{}); }

QByteArray tiffWithTinyStrip(int width, int height, const TiffLayout& layout)
{
    QByteArray out("II*\0\x08\0\0\0", 8);
    constexpr int kEntries = 10;
    // The strip sits right after the directory: 8 header bytes, 2 for the entry count, 10 entries
    // of 12 bytes and 4 for the next-directory offset, 8 + 2 + 120 + 4 = 134.
    const quint32 stripAt = 8 + 2 + kEntries * 12 + 4;
    // The entry count is written as two bytes, low byte first; 10 fits the first.
    out.append(char(kEntries));
    out.append('\0');
    constexpr int kShort = 3, kLong = 4;
    appendTiffEntry(out, 256, kLong, quint32(width));
    appendTiffEntry(out, 257, kLong, quint32(height));
    appendTiffEntry(out, 258, kShort, quint32(layout.bitsPerSample));
    appendTiffEntry(out, 259, kShort, quint32(layout.compression));
    appendTiffEntry(out, 262, kShort, layout.samples >= 3 ? 2 : 1); // RGB or black is zero
    appendTiffEntry(out, 273, kLong, stripAt);
    appendTiffEntry(out, 277, kShort, quint32(layout.samples));
    appendTiffEntry(out, 278, kLong, quint32(height)); // rows per strip
    // The count given here has to match the 16 strip bytes appended below.
    appendTiffEntry(out, 279, kLong, 16);              // strip byte count
    appendTiffEntry(out, 339, kShort, quint32(layout.sampleFormat));
    out.append(QByteArray(4, '\0')); // no next directory
    out.append(QByteArray(16, '\x80'));
    return out;
}

// Writes the six-byte signature and a seven-byte screen descriptor (width at offset 6, height at
// 8, flags at 10), a two-colour table, a ten-byte image descriptor whose left and top stay zero
// and whose size is 1 x 1 (at offsets 5 and 7), one LZW data block and the trailer byte.
QByteArray gifScreenAroundTinyFrame(int width, int height)
{
    QByteArray out("GIF89a");
    out.append(QByteArray(7, '\0'));
    hostileFiles::put16(out, 6, width);
    hostileFiles::put16(out, 8, height);
    out[10] = char(0x80); // a global colour table of two colours, background colour 0
    out.append(QByteArray("\x20\x60\xA0\xFF\xFF\xFF", 6));
    QByteArray descriptor(10, '\0');
    descriptor[0] = 0x2C;
    hostileFiles::put16(descriptor, 5, 1);
    hostileFiles::put16(descriptor, 7, 1);
    out.append(descriptor);
    out.append(char(2)); // minimum code size
    // Codes of 3 bits: clear (4), colour 1, end (5).
    out.append(QByteArray("\x02\x4C\x01\x00", 4));
    out.append(char(0x3B));
    return out;
}

QByteArray gifScreenWithNoHeight(int width, int height)
{
    // The file is built with a height of 0, and then the frame's top is moved to `height` - 1;
    // offset 19 is 6 signature bytes, 7 screen bytes and 6 colour-table bytes, and the top field
    // is 3 bytes into the image descriptor.
    QByteArray out = gifScreenAroundTinyFrame(width, 0);
    constexpr qsizetype kDescriptor = 19; // after the header and a two-colour table
    hostileFiles::put16(out, kDescriptor + 3, height - 1);
    return out;
}

QByteArray rle8BmpJumpingToLastRow(int width, int height)
{
    QByteArray codes("\x01\x01", 2); // one pixel of colour 1
    // One jump code can move at most 255 rows, because its count is a single byte; for a height of
    // 600 the loop emits jumps of 255, 255 and 89, which brings the row to 599.
    for (int row = 0; row < height - 1;) {
        const int down = std::min(255, height - 1 - row);
        codes.append("\x00\x02\x00", 3);
        codes.append(char(down));
        row += down;
    }
    codes.append("\x00\x01", 2); // end of picture
    QByteArray out = hostileFiles::bmpHeader(width, height, 8, 1, 0);
    out.append(codes);
    // The total file size at offset 2 and the image data size at offset 34 are patched in once the
    // code bytes are known.
    hostileFiles::put32(out, 2, quint32(out.size()));
    hostileFiles::put32(out, 34, quint32(codes.size()));
    return out;
}

QByteArray arithmeticFlatJpeg(int width, int height)
{
    // The row index is ignored, so every row gets the same colour.
    return arithmeticJpeg(width, height, [width](int, unsigned char* line) {
        for (int x = 0; x < width; ++x) {
            line[3 * x] = 70;
            line[3 * x + 1] = 130;
            line[3 * x + 2] = 190;
        }
    });
}

QByteArray arithmeticJpegOfManyScans(int side, int scans)
{
    // Only the low 16 bits of `side` are written into the frame header below, once for each of the
    // two dimensions.
    QByteArray out = QByteArray::fromHex("ffd8ffdb004300") + QByteArray(64, '\x01');
    out.append(QByteArray::fromHex("ffca000b08"));
    out.append(char(side >> 8)).append(char(side & 0xFF)).append(char(side >> 8)).append(char(side & 0xFF));
    out.append(QByteArray::fromHex("01011100"));
    out.append(QByteArray::fromHex("ffda0008010100000000a5e3"));
    // Adds `scans` - 1 scans, so a count of 1 or less leaves only the first scan; with 4 the extra
    // scans carry the bytes 0x01, 0x10 and 0x01.
    for (int scan = 1; scan < scans; ++scan) {
        out.append(QByteArray::fromHex("ffcc00041005ffda0008010100013f"));
        out.append(scan % 2 == 1 ? '\x01' : '\x10'); // a first scan's bit 1, then its refinement
        out.append(QByteArray::fromHex("a5e3"));
    }
    out.append(QByteArray::fromHex("ffd9"));
    return out;
}

QByteArray arithmeticBusyJpeg()
{
    constexpr int kWidth = 240;
    // Each channel is truncated to 8 bits, so neighbouring pixels differ; at x = 1 and y = 1 the
    // pixel is red 7 ^ 13 = 10, green 3 and blue 1 >> 3 = 0.
    return arithmeticJpeg(kWidth, 160, [](int y, unsigned char* line) {
        for (int x = 0; x < kWidth; ++x) {
            line[3 * x] = static_cast<unsigned char>((x * 7) ^ (y * 13));
            line[3 * x + 1] = static_cast<unsigned char>(x + 2 * y);
            line[3 * x + 2] = static_cast<unsigned char>((x * y) >> 3);
        }
    });
}

QByteArray arithmeticJpegCutShort()
{
    const QByteArray whole = arithmeticBusyJpeg();
    const qsizetype scan = whole.indexOf("\xFF\xDA");
    // The start-of-scan segment's big-endian length counts its own two bytes, so the scan data
    // begins 2 + length bytes after the marker.
    const qsizetype dataStart = scan + 2 + ((uchar(whole[scan + 2]) << 8) | uchar(whole[scan + 3]));
    const qsizetype dataEnd = whole.lastIndexOf("\xFF\xD9");
    // Keeps a third of the scan data: with data from 300 to 2100, the cut falls at 300 + 600 =
    // 900.
    qsizetype keep = dataStart + (dataEnd - dataStart) / 3;
    if (whole[keep - 1] == char(0xFF)) // never split a stuffed byte from its zero
        --keep;
    // An end marker is added back, so the file ends properly while its scan data runs out early.
    return whole.left(keep) + QByteArray("\xFF\xD9", 2);
}

} // namespace hugePictureFiles
