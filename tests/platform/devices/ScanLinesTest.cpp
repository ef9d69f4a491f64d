/*
 * Checks that scanLines::toPicture turns the raw line buffers a scanner sends, one ScanFrame per
 * pass, into an opaque RGB32 picture. Small helpers build frames and 16-bit samples and read
 * pixels straight from the scan lines. The cases cover one frame at each depth and layout, a long
 * colour line, three single-colour passes joined into one picture, and inputs that must give a
 * null picture.
 */
#include "platform/devices/ScanLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using Channel = ScanFrame::Channel;

ScanFrame frame(Channel channel, int depth, int pixels, int bytesPerLine, QByteArray bytes)
{
    ScanFrame f;
    f.channel = channel;
    f.depth = depth;
    f.pixelsPerLine = pixels;
    f.bytesPerLine = bytesPerLine;
    f.bytes = std::move(bytes);
    return f;
}

// Samples of 16 bits in this machine's byte order, as SANE sends them.
QByteArray words(std::initializer_list<std::uint16_t> values)
{
    QByteArray bytes;
    for (std::uint16_t value : values)
        bytes.append(reinterpret_cast<const char*>(&value), 2);
    return bytes;
}

// Reads the pixel as a raw QRgb, which holds only for a 32-bit format such as the Format_RGB32 the
// first test checks.
QRgb at(const QImage& picture, int x, int y) { return reinterpret_cast<const QRgb*>(picture.constScanLine(y))[x]; }

struct SingleFrameCase {
    const char* name;
    ScanFrame frame;
    QSize size;
    QList<QRgb> firstLine;
};

TEST(ScanLinesTest, EachLayoutOfOneFrameBecomesOpaquePixels)
{
    // Line art 0xa0 0x40 sets bits 0, 2 and 9 counting from the top bit, and those pixels come out
    // black. In 1-bit colour, 0xa8 gives red, green and blue bits 1 0 1, then 0 1 0, and there a
    // set bit is full brightness rather than ink.
    const SingleFrameCase cases[] = {
        {"grey 8",
         frame(Channel::Grey, 8, 3, 3, QByteArray("\x00\x80\xff\x10\x20\x30", 6)),
         {3, 2},
         {0xFF000000, 0xFF808080, 0xFFFFFFFF}},
        {"grey 16 keeps the high byte",
         frame(Channel::Grey, 16, 2, 4, words({0x12ff, 0xfe01})),
         {2, 1},
         {0xFF121212, 0xFFFEFEFE}},
        {"line art: a set bit is ink",
         frame(Channel::Grey, 1, 10, 2, QByteArray("\xa0\x40", 2)),
         {10, 1},
         {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
          0xFF000000}},
        {"colour 8",
         frame(Channel::Rgb, 8, 2, 6, QByteArray("\x40\x80\xc0\x01\x02\x03", 6)),
         {2, 1},
         {0xFF4080C0, 0xFF010203}},
        {"colour 16", frame(Channel::Rgb, 16, 1, 6, words({0x4000, 0x8011, 0xc0ff})), {1, 1}, {0xFF4080C0}},
        {"colour 1 bit", frame(Channel::Rgb, 1, 2, 1, QByteArray("\xa8", 1)), {2, 1}, {0xFFFF00FF, 0xFF00FF00}},
        {"padded lines and a part line at the end",
         frame(Channel::Grey, 8, 2, 4, QByteArray("\x01\x02\xee\xee\x03\x04\xee\xee\x05", 9)),
         {2, 2},
         {0xFF010101, 0xFF020202}},
    };
    for (const SingleFrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = scanLines::toPicture({c.frame});
        ASSERT_EQ(picture.size(), c.size);
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        for (int x = 0; x < c.firstLine.size(); ++x)
            EXPECT_EQ(at(picture, x, 0), c.firstLine[x]) << "pixel " << x;
    }
    // At four bytes a line for two pixels, the second line starts at byte 4, so its second pixel
    // is 0x04. The ninth byte makes no whole line and is dropped, which is why the size is 2 x 2.
    const QImage padded = scanLines::toPicture({cases[6].frame});
    EXPECT_EQ(at(padded, 1, 1), 0xFF040404u) << "the second line starts after the padding";
}

TEST(ScanLinesTest, LongColourLinesComeOutAsShortOnesDo)
{
    // Long lines go sixteen pixels at a time where the processor can; the rest one by one.
    constexpr int kWidth = 37;
    // 37 pixels is two runs of sixteen with five left over, so both paths are compared. The buffer
    // holds two lines, and i * 37 + 11 makes neighbouring bytes differ, so a swapped channel or
    // pixel shows.
    QByteArray bytes(kWidth * 3 * 2, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 37 + 11);
    const QImage picture = scanLines::toPicture({frame(Channel::Rgb, 8, kWidth, kWidth * 3, bytes)});
    ASSERT_EQ(picture.size(), QSize(kWidth, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto* in = reinterpret_cast<const uchar*>(bytes.constData()) + (y * kWidth + x) * 3;
            EXPECT_EQ(at(picture, x, y), qRgb(in[0], in[1], in[2])) << x << ", " << y;
        }
}

TEST(ScanLinesTest, ThreePassFramesInAnyOrderMakeOneColourPicture)
{
    // Blue has two lines, red one, and green one of 16-bit words, so a single line survives. Pixel
    // 0 takes red 0x01, 0x02 (the high byte of green's 0x0200) and blue 0x03.
    const QImage picture = scanLines::toPicture({frame(Channel::Blue, 8, 2, 2, QByteArray("\x03\x33\x0c\x0c", 4)),
                                                 frame(Channel::Red, 8, 2, 2, QByteArray("\x01\x11", 2)),
                                                 frame(Channel::Green, 16, 2, 4, words({0x0200, 0x2200}))});
    ASSERT_EQ(picture.size(), QSize(2, 1)) << "lines beyond the shortest frame are dropped";
    EXPECT_EQ(at(picture, 0, 0), 0xFF010203u);
    EXPECT_EQ(at(picture, 1, 0), 0xFF112233u);
}

TEST(ScanLinesTest, FramesThatMakeNoPictureGiveNone)
{
    const ScanFrame grey = frame(Channel::Grey, 8, 2, 2, QByteArray("\x01\x02", 2));
    EXPECT_TRUE(scanLines::toPicture({}).isNull());
    EXPECT_TRUE(scanLines::toPicture({frame(Channel::Grey, 8, 2, 2, {})}).isNull()) << "no lines";
    // Four pixels of 8-bit grey need four bytes a line, but each line is given only two.
    EXPECT_TRUE(scanLines::toPicture({frame(Channel::Grey, 8, 4, 2, QByteArray(8, 0))}).isNull()) << "line too short";
    EXPECT_TRUE(scanLines::toPicture({frame(Channel::Grey, 12, 2, 4, QByteArray(4, 0))}).isNull()) << "unknown depth";
    EXPECT_TRUE(scanLines::toPicture(
                    {frame(Channel::Red, 8, 2, 2, QByteArray(2, 0)), frame(Channel::Green, 8, 2, 2, QByteArray(2, 0))})
                    .isNull())
        << "a colour missing";
    EXPECT_TRUE(scanLines::toPicture({grey, grey}).isNull());
}

} // namespace
