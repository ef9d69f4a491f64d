#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QString>

#include "support/HugePictureFiles.h"

// Small damaged and hostile picture files made in the tests: headers that promise huge
// pictures with next to no data behind them, cut-off pixel data, numbers that overflow.
namespace hostileFiles {

inline void put16(QByteArray& out, int at, int value)
{
    out[at] = char(value & 0xFF);
    out[at + 1] = char((value >> 8) & 0xFF);
}

inline void put32(QByteArray& out, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A BMP file header and info header (40 bytes) with a two-colour palette.
inline QByteArray bmpHeader(qint32 width, qint32 height, int bits, int compression, qint64 fileSize)
{
    QByteArray out(14 + 40 + 8, '\0');
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, quint32(fileSize));
    put32(out, 10, quint32(out.size()));
    put32(out, 14, 40);
    put32(out, 18, quint32(width));
    put32(out, 22, quint32(height));
    put16(out, 26, 1);
    put16(out, 28, bits);
    put32(out, 30, quint32(compression));
    put32(out, 46, 2); // colours used
    put32(out, 54, 0x00FFFFFF);
    return out;
}

// 1 KB of run-length coded BMP promising 8000 x 8000 pixels: runs that stop long before
// the last row, without an end mark.
inline QByteArray rle8BmpPromising8000Square()
{
    QByteArray out = bmpHeader(8000, 8000, 8, 1, 1024);
    while (out.size() < 1024)
        out.append("\xFF\x01", 2); // 255 pixels of colour 1
    return out;
}

// A TGA header (18 bytes) of the given type with 24-bit pixels, bottom row first.
inline QByteArray tgaHeader(int type, int width, int height, int bits = 24, int descriptor = 0)
{
    QByteArray out(18, '\0');
    out[2] = char(type);
    put16(out, 12, width);
    put16(out, 14, height);
    out[16] = char(bits);
    out[17] = char(descriptor);
    return out;
}

inline QByteArray tgaFooter() { return QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.\0", 18); }

// A real JPEG whose frame header is made to promise `width` x `height` pixels, with
// `dataBytes` bytes of compressed data before its end marker.
inline QByteArray jpegPromising(int width, int height, int dataBytes)
{
    QImage tiny(8, 8, QImage::Format_RGB32);
    tiny.fill(qRgb(120, 130, 140));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "jpeg").write(tiny);
    }
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    const qsizetype scan = bytes.indexOf("\xFF\xDA");
    const int scanHeader = (uchar(bytes[scan + 2]) << 8) | uchar(bytes[scan + 3]);
    QByteArray out = bytes.left(scan + 2 + scanHeader);
    for (int i = 0; i < dataBytes; ++i)
        out.append(char(0x35 + i % 11));
    out.append("\xFF\xD9", 2);
    return out;
}

// A GIF whose 65535 x 600 frame gets a few LZW codes and then its end code.
inline QByteArray gifWithShortData()
{
    QByteArray out("GIF89a");
    out.append(QByteArray(7, '\0'));
    put16(out, 6, 65535);
    put16(out, 8, 600);
    out[10] = char(0x80); // global colour table of two colours
    out.append(QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6));
    QByteArray descriptor(10, '\0');
    descriptor[0] = 0x2C;
    put16(descriptor, 5, 65535);
    put16(descriptor, 7, 600);
    out.append(descriptor);
    out.append(char(2)); // minimum code size
    // Codes of 3 bits: clear (4), 1, 1, 0, end (5).
    out.append(QByteArray("\x02\x4C\x50\x00", 4));
    out.append(char(0x3B));
    return out;
}

// A 1 x 1 grey PNG whose next chunk, of type `type`, claims nearly 2 GB and holds one byte:
// libpng takes (and clears) the memory the chunk claims before it finds the data missing.
// The iTXt one, 42 bytes, was found by fuzzing.
inline QByteArray pngChunkClaiming2Gb(const char* type)
{
    QByteArray out = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108000000003a7e9b557ffffff0");
    out.append(type, 4);
    out.append('x');
    return out;
}

// A GIF whose logical screen is 0 x 7720, with a frame of 0 x 0 pixels at column 13559:
// Qt's reader tells a size of 13559 x 0, then makes a picture of 13559 x 7720 (105
// megapixels) of nothing but the background. Found by fuzzing, 43 bytes.
inline QByteArray gifScreenOfNoWidthAroundNoFrame()
{
    return QByteArray::fromHex("4749463839610000281e8000002060a0ffffff2cf734000000000000000000008000002060a0ffffff2c3b");
}

// A GIF whose logical screen is 15912 x 0, with a 256 x 770 frame of a few codes: Qt's
// reader tells the frame's size, then makes a 15912 x 770 picture.
inline QByteArray gifScreenOfNoHeightWithShortData()
{
    QByteArray out = gifWithShortData();
    put16(out, 6, 15912);
    put16(out, 8, 0);
    put16(out, 19 + 5, 256);
    put16(out, 19 + 7, 770);
    return out;
}

// A 60-byte run-length coded BMP of 16384 x 16384 pixels whose codes jump once and end
// the row: Qt's reader makes the whole picture and paints next to none of it. Found by
// fuzzing.
inline QByteArray rle8BmpOf16384SquareThatEndsAtOnce()
{
    return QByteArray::fromHex("424d3c000000000000003a000000280000000040000000400000010008000100000002000000130b0000130b0000"
                               "01000000000000000000ff000001");
}

// A TIFF of 136 bytes whose picture of 131112 x 30 pixels claims 17481 samples a pixel and
// gives no strip lengths: libtiff takes 73 GB for its rows. Found by fuzzing.
inline QByteArray tiffClaiming17481SamplesAPixel()
{
    return QByteArray::fromHex("49492a0008000000090000010400010000002800020001010400010000001e000000020103000100000008000000"
                               "030103000100000001fffa0006010300010000000100000011010400010000007a00000015010300010000000149"
                               "44415400000016010400010000001e00000017010400010000001000000000000000808080808080808080808080"
                               "80808080");
}

struct File {
    QString name;
    QByteArray bytes;
};

inline QList<File> table()
{
    QList<File> files;
    // 771 bytes: Qt's reader makes a grey picture of 12073 x 21759 of it (1 GB).
    files.append({QStringLiteral("huge-promise.jpg"), jpegPromising(12073, 21759, 146)});
    files.append({QStringLiteral("rle8-8000.bmp"), rle8BmpPromising8000Square()});
    {
        // 44 bytes: a run-length TGA header promising 6144 x 4096 and a few packets.
        QByteArray tga = tgaHeader(10, 6144, 4096);
        while (tga.size() < 44)
            tga.append("\xFF\x10\x20\x30\xFF\x40", 6);
        files.append({QStringLiteral("rle-6144.tga"), tga.left(44)});
    }
    {
        QByteArray tga = tgaHeader(2, 65535, 513);
        tga.append(QByteArray(26, '\x55'));
        files.append({QStringLiteral("raw-65535.tga"), tga});
    }
    {
        // Footer intact, most pixels missing.
        QByteArray tga = tgaHeader(2, 100, 80);
        tga.append(QByteArray(100 * 20 * 3, '\x7F'));
        tga.append(tgaFooter());
        files.append({QStringLiteral("footer-missing-pixels.tga"), tga});
    }
    {
        // Numbers chosen so that row bytes times rows overflow 64 bits.
        QByteArray bmp = bmpHeader(99999999, 99999999, 65535, 0, 0);
        bmp.append(QByteArray(64, '\x11'));
        files.append({QStringLiteral("overflow.bmp"), bmp});
    }
    {
        QByteArray bmp = bmpHeader(-2147483647 - 1, -2147483647 - 1, 32, 0, 0);
        bmp.append(QByteArray(64, '\x11'));
        files.append({QStringLiteral("most-negative.bmp"), bmp});
    }
    files.append({QStringLiteral("short-data.gif"), gifWithShortData()});
    files.append({QStringLiteral("samples-17481.tif"), tiffClaiming17481SamplesAPixel()});
    files.append({QStringLiteral("promise-16000.png"), hugePictureFiles::pngWithTinyData(16000, 16000)});
    files.append({QStringLiteral("promise-16000.tif"), hugePictureFiles::tiffWithTinyStrip(16000, 16000)});
    files.append({QStringLiteral("arithmetic-cut.jpg"), hugePictureFiles::arithmeticJpegCutShort()});
    for (const char* type : {"iTXt", "tEXt", "zTXt", "sPLT", "iCCP", "PLTE"})
        files.append({QStringLiteral("%1-claims-2GB.png").arg(QLatin1String(type)), pngChunkClaiming2Gb(type)});
    files.append({QStringLiteral("screen-of-no-width.gif"), gifScreenOfNoWidthAroundNoFrame()});
    files.append({QStringLiteral("screen-of-no-height.gif"), gifScreenOfNoHeightWithShortData()});
    files.append({QStringLiteral("rle8-16384.bmp"), rle8BmpOf16384SquareThatEndsAtOnce()});
    return files;
}

} // namespace hostileFiles
