/*
 * Builds JPEG files in memory with libjpeg for the reader tests. `encode` turns a picture into
 * RGB, grey or CMYK rows, as the options ask, and compresses them. When an orientation is given,
 * it writes an Exif block from `exifWithOrientation` between the start of compression and the
 * first row. `withOrientation` puts the same kind of block into a finished file.
 * `headerWithLittleData` encodes a tiny file, patches its frame header to a larger size and cuts
 * the data short after the scan header.
 */
#include "JpegTestFiles.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace jpegTestFiles {
namespace {

// Returns an Exif payload holding a TIFF structure. It has a byte-order mark ("MM" big-endian,
// "II" little-endian), the number 42, an offset of 8 to the first directory, and one directory of
// two entries followed by a next-directory offset of 0. The orientation entry comes second, so a
// reader must walk past the first entry to find it.
QByteArray exifWithOrientation(int tag, bool bigEndian)
{
    // Writes the low 16 bits of `v` in the chosen byte order; every value written here fits in 16
    // bits.
    auto u16 = [bigEndian](QByteArray& out, int v) {
        if (bigEndian) {
            out.append(char(v >> 8));
            out.append(char(v & 0xFF));
        } else {
            out.append(char(v & 0xFF));
            out.append(char(v >> 8));
        }
    };
    // Writes 32 bits as two 16-bit halves, the high half first only when big-endian, so the whole
    // value keeps the chosen byte order.
    auto u32 = [&u16, bigEndian](QByteArray& out, int v) {
        if (bigEndian) {
            u16(out, v >> 16);
            u16(out, v & 0xFFFF);
        } else {
            u16(out, v & 0xFFFF);
            u16(out, v >> 16);
        }
    };
    QByteArray out("Exif\0\0", 6);
    out.append(bigEndian ? QByteArray("MM") : QByteArray("II"));
    u16(out, 42);
    u32(out, 8);
    u16(out, 2);      // two entries: something else first, then the orientation
    // Type 2 (ASCII) with a count of 4 fits in the entry's 4-byte value field, so "Cam" and its
    // terminating zero sit in place rather than at an offset.
    u16(out, 0x010F); // make: ASCII, 4 bytes held in place
    u16(out, 2);
    u32(out, 4);
    out.append("Cam", 4);
    // Type 3 (SHORT), count 1: the tag value takes the first two bytes of the value field and a
    // zero pads the other two.
    u16(out, 0x0112);
    u16(out, 3);
    u32(out, 1);
    u16(out, tag);
    u16(out, 0);
    u32(out, 0);
    return out;
}

} // namespace

// Always writes big-endian Exif. `jpeg` must begin with its 2-byte start marker, since the segment
// is spliced right after the first two bytes.
QByteArray withOrientation(const QByteArray& jpeg, int orientation)
{
    const QByteArray exif = exifWithOrientation(orientation, true);
    QByteArray segment("\xFF\xE1", 2);
    // The segment length is two big-endian bytes that count themselves plus the payload, hence the
    // +2.
    segment.append(char((exif.size() + 2) >> 8));
    segment.append(char((exif.size() + 2) & 0xFF));
    segment.append(exif);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// `jpeg_mem_dest` lets libjpeg allocate `buffer` and set `size`. The bytes are copied into the
// returned array and the buffer is released with `std::free`.
QByteArray encode(const QImage& source, const Options& options)
{
    // RGB32 makes every scan line an array of QRgb, which the loop reads with qRed, qGreen and
    // qBlue.
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    const bool grey = options.colours == Colours::Grey;
    const bool cmyk = options.colours == Colours::CmykAdobe || options.colours == Colours::CmykPlain;
    info.input_components = grey ? 1 : cmyk ? 4 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    // The TRUE forces baseline-compatible quantisation tables, so low qualities such as 5 still
    // give tables of 8-bit values.
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.colours == Colours::CmykPlain)
        info.write_Adobe_marker = FALSE;
    if (options.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // An orientation of 0 leaves out the Exif block. libjpeg accepts extra markers only after
    // `jpeg_start_compress` and before the first scan line, which is why the block is written
    // here.
    if (options.orientation > 0) {
        const QByteArray exif = exifWithOrientation(options.orientation, options.bigEndianExif);
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.constData()), unsigned(exif.size()));
    }
    // Four bytes per pixel is enough for every colour kind; grey uses the first width bytes and
    // RGB the first three times width.
    std::vector<unsigned char> row(size_t(picture.width()) * 4);
    while (info.next_scanline < info.image_height) {
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(int(info.next_scanline)));
        for (int x = 0; x < picture.width(); ++x) {
            const int r = qRed(pixels[x]), g = qGreen(pixels[x]), b = qBlue(pixels[x]);
            if (grey) {
                // The weights add up to 1000, so white (255, 255, 255) gives 255 and black gives
                // 0.
                row[size_t(x)] = static_cast<unsigned char>((r * 299 + g * 587 + b * 114) / 1000);
            } else if (cmyk) {
                // K is what the brightest channel lacks from 255, and C, M and Y are each
                // channel's shortfall from that brightest channel, scaled to 255. For example,
                // (200, 100, 50) gives k 55, scale 200, c 0, m 127 and y 191. Pure black has a
                // scale of 0, so the guard gives c = m = y = 0 with k 255.
                const int k = 255 - std::max({r, g, b});
                const int scale = 255 - k;
                int c = scale ? (scale - r) * 255 / scale : 0;
                int m = scale ? (scale - g) * 255 / scale : 0;
                int y = scale ? (scale - b) * 255 / scale : 0;
                int kk = k;
                if (options.colours == Colours::CmykAdobe) { // Adobe stores the inverse
                    c = 255 - c;
                    m = 255 - m;
                    y = 255 - y;
                    kk = 255 - kk;
                }
                row[size_t(x) * 4] = static_cast<unsigned char>(c);
                row[size_t(x) * 4 + 1] = static_cast<unsigned char>(m);
                row[size_t(x) * 4 + 2] = static_cast<unsigned char>(y);
                row[size_t(x) * 4 + 3] = static_cast<unsigned char>(kk);
            } else {
                row[size_t(x) * 3] = static_cast<unsigned char>(r);
                row[size_t(x) * 3 + 1] = static_cast<unsigned char>(g);
                row[size_t(x) * 3 + 2] = static_cast<unsigned char>(b);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

// The `height` and `width` values are written as 16-bit big-endian numbers, so only their low 16
// bits reach the file.
QByteArray headerWithLittleData(int width, int height, int dataBytes)
{
    // A tiny real file gives the tables; its frame header is then made to promise more.
    QImage tiny(8, 8, QImage::Format_RGB32);
    tiny.fill(qRgb(120, 130, 140));
    QByteArray bytes = encode(tiny);
    // The tiny file is encoded with default options, so it is baseline and its first frame marker
    // is the one searched for. The height sits at offsets 5–6 from the marker and the width at
    // 7–8, big-endian.
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    // Keep everything up to and including the scan header, then a few data bytes.
    const qsizetype scan = bytes.indexOf("\xFF\xDA");
    // The scan header's length field counts itself but not the two marker bytes, so `scan + 2 +
    // scanHeader` is the first byte of compressed data.
    const int scanHeader = (uchar(bytes[scan + 2]) << 8) | uchar(bytes[scan + 3]);
    QByteArray out = bytes.left(scan + 2 + scanHeader);
    // The filler bytes range from 0x5A to 0x60 and never include 0xFF, so no marker can appear
    // inside the data before the end marker.
    for (int i = 0; i < dataBytes; ++i)
        out.append(char(0x5A + i % 7));
    out.append("\xFF\xD9", 2);
    return out;
}

} // namespace jpegTestFiles
