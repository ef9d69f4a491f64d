#include "HandMadeFiles.h"

#include <initializer_list>
#include <vector>

namespace handMadeFiles {
namespace {

void append16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void append32(QByteArray& out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out.append(char(value));
    return out;
}

// A 15-bit colour of 5-bit levels, blue lowest; `top` sets the top bit.
int fifteen(int r, int g, int b, bool top = false) { return (top ? 0x8000 : 0) | r << 10 | g << 5 | b; }

// The picture, top row first, of the colours `rows` give.
QImage pictureOf(const std::vector<std::vector<QRgb>>& rows)
{
    QImage picture(int(rows.front().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, rows[y][x]);
    return picture;
}

// A BMP's file and info headers (40 bytes) and its palette, ready for `dataBytes` of pixel
// data. A negative height stores the top row first.
QByteArray bmpHeaders(int width, int height, int bits, int compression, const std::vector<QRgb>& palette, int dataBytes)
{
    QByteArray out;
    const int headers = 14 + 40 + int(palette.size()) * 4;
    out.append("BM");
    append32(out, quint32(headers + dataBytes));
    append32(out, 0);
    append32(out, quint32(headers));
    append32(out, 40);
    append32(out, quint32(width));
    append32(out, quint32(height));
    append16(out, 1);
    append16(out, bits);
    append32(out, quint32(compression));
    append32(out, quint32(dataBytes));
    append32(out, 2835); // 72 pixels an inch
    append32(out, 2835);
    append32(out, quint32(palette.size()));
    append32(out, 0);
    for (QRgb colour : palette)
        append32(out, colour & 0xFFFFFF);
    return out;
}

} // namespace

QByteArray tga(int type, int width, int height, int bits, int descriptor, const QByteArray& pixelData, const QByteArray& map,
               int mapEntryBits, int mapFirst)
{
    QByteArray out;
    out.append(char(0)); // no image id
    out.append(char(map.isEmpty() ? 0 : 1));
    out.append(char(type));
    append16(out, mapFirst);
    append16(out, map.isEmpty() ? 0 : int(map.size() / ((mapEntryBits + 7) / 8)));
    out.append(char(mapEntryBits));
    append16(out, 0); // x origin
    append16(out, 0); // y origin
    append16(out, width);
    append16(out, height);
    out.append(char(bits));
    out.append(char(descriptor));
    return out + map + pixelData;
}

File tgaMappedFifteenBitEntries()
{
    // Entries 3 to 6: red, green, blue, a mid grey whose top bit is set (it means nothing).
    QByteArray map;
    for (int entry : {fifteen(31, 0, 0), fifteen(0, 31, 0), fifteen(0, 0, 31), fifteen(16, 16, 16, true)})
        append16(map, entry);
    // Bottom row first.
    const QByteArray pixels = bytesOf({6, 5, 4, 3, 3, 4, 5, 6});
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), grey = qRgb(132, 132, 132);
    return {tga(1, 4, 2, 8, 0, pixels, map, 15, 3), pictureOf({{red, green, blue, grey}, {grey, blue, green, red}})};
}

File tgaMappedThirtyTwoBitEntriesRunLength()
{
    // Blue, green, red, alpha: solid orange, half-clear blue, clear black.
    const QByteArray map = bytesOf({0, 128, 255, 255, 255, 0, 0, 128, 0, 0, 0, 0});
    // Rows from the top: a run of three orange, a literal packet running on into the
    // second row (half-clear blue, clear black), a literal stretch of three to its end.
    const QByteArray pixels = bytesOf({0x82, 0, 0x01, 1, 2, 0x02, 0, 1, 2});
    const QRgb orange = qRgb(255, 128, 0), halfBlue = qRgb(127, 127, 255), white = qRgb(255, 255, 255);
    return {tga(9, 4, 2, 8, 0x20, pixels, map, 32),
            pictureOf({{orange, orange, orange, halfBlue}, {white, orange, halfBlue, white}})};
}

File tgaFifteenBitsRunLength()
{
    QByteArray pixels;
    // Rows from the top, each from the right: a run of two yellow then a literal stretch
    // of dark red and cyan; then a literal stretch of white and black, a run of two blue.
    pixels.append(char(0x81));
    append16(pixels, fifteen(31, 31, 0));
    pixels.append(char(0x01));
    append16(pixels, fifteen(8, 0, 0));
    append16(pixels, fifteen(0, 31, 31));
    pixels.append(char(0x01));
    append16(pixels, fifteen(31, 31, 31));
    append16(pixels, 0);
    pixels.append(char(0x81));
    append16(pixels, fifteen(0, 0, 31));
    const QRgb yellow = qRgb(255, 255, 0), darkRed = qRgb(66, 0, 0), cyan = qRgb(0, 255, 255);
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), blue = qRgb(0, 0, 255);
    return {tga(10, 4, 2, 15, 0x30, pixels), pictureOf({{cyan, darkRed, yellow, yellow}, {blue, blue, black, white}})};
}

File tgaGreyWithAlpha()
{
    // Grey, alpha; bottom row first: solid 200, half-clear 0, clear 50 / solid 10 twice, solid 255.
    const QByteArray pixels = bytesOf({200, 255, 0, 128, 50, 0, 10, 255, 10, 255, 255, 255});
    const QRgb solid200 = qRgb(200, 200, 200), half = qRgb(127, 127, 127), white = qRgb(255, 255, 255);
    const QRgb dark = qRgb(10, 10, 10);
    return {tga(3, 3, 2, 16, 0x08, pixels), pictureOf({{dark, dark, white}, {solid200, half, white}})};
}

File bmpRunLengthFour()
{
    // Sixteen colours, each unlike the others in every channel.
    std::vector<QRgb> palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back(qRgb(i * 16, 255 - i * 16, (i * 37 + 20) % 256));
    const QByteArray data = bytesOf({
        0x04, 0x12, 0x00, 0x03, 0x34, 0x50, 0x00, 0x00,             // bottom row: 1 2 1 2, then 3 4 5
        0x00, 0x05, 0x67, 0x89, 0xA0, 0x00, 0x02, 0xBB, 0x00, 0x00, // 6 7 8 9 10, then 11 11
        0x03, 0xC0, 0x00, 0x02, 0x02, 0x01,                         // 12 0 12, a jump 2 right, 1 up
        0x02, 0xDE, 0x00, 0x00,                                     // at the sixth column: 13 14
        0x07, 0xF1, 0x00, 0x01,                                     // top row: 15 1 15 1 15 1 15; the end
    });
    QByteArray out = bmpHeaders(7, 5, 4, 2, palette, int(data.size()));
    out.append(data);
    const std::vector<std::vector<int>> indices = {
        {15, 1, 15, 1, 15, 1, 15}, {0, 0, 0, 0, 0, 13, 14}, {12, 0, 12, 0, 0, 0, 0},
        {6, 7, 8, 9, 10, 11, 11},  {1, 2, 1, 2, 3, 4, 5},
    };
    std::vector<std::vector<QRgb>> rows;
    for (const std::vector<int>& row : indices) {
        rows.emplace_back();
        for (int index : row)
            rows.back().push_back(palette[index]);
    }
    return {out, pictureOf(rows)};
}

File bmpTopDownThirtyTwoBits()
{
    // Blue, green, red and an unused byte a pixel, the top row first.
    const QByteArray data = bytesOf({0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0});
    QByteArray out = bmpHeaders(3, -2, 32, 0, {}, int(data.size()));
    out.append(data);
    return {out,
            pictureOf({{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                       {qRgb(30, 20, 10), qRgb(60, 50, 40), qRgb(90, 80, 70)}})};
}

QByteArray tiledTiff(const std::vector<quint32>& tileStarts)
{
    constexpr int kTileBytes = 16 * 16 * 3;
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    QByteArray data;
    for (QRgb colour : colours)
        for (int i = 0; i < 16 * 16; ++i)
            for (int channel : {qRed(colour), qGreen(colour), qBlue(colour)})
                data.append(char(channel));
    const quint32 dataAt = 8;
    const quint32 arraysAt = dataAt + quint32(data.size());
    const quint32 directoryAt = arraysAt + 4 * 4 + 4 * 4 + 6;
    QByteArray out("II*\0", 4);
    append32(out, directoryAt);
    out.append(data);
    for (quint32 start : tileStarts)
        append32(out, dataAt + start);
    for (int i = 0; i < 4; ++i)
        append32(out, kTileBytes);
    for (int i = 0; i < 3; ++i)
        append16(out, 8); // bits of each sample
    const struct {
        int tag, type;
        quint32 count, value;
    } entries[] = {
        {256, 3, 1, 20},
        {257, 3, 1, 20},
        {258, 3, 3, arraysAt + 32},
        {259, 3, 1, 1},
        {262, 3, 1, 2},
        {277, 3, 1, 3},
        {284, 3, 1, 1},
        {322, 3, 1, 16},
        {323, 3, 1, 16},
        {324, 4, 4, arraysAt},
        {325, 4, 4, arraysAt + 16},
    };
    append16(out, int(std::size(entries)));
    for (const auto& entry : entries) {
        append16(out, entry.tag);
        append16(out, entry.type);
        append32(out, entry.count);
        append32(out, entry.value);
    }
    append32(out, 0);
    return out;
}

} // namespace handMadeFiles
