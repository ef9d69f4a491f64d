// The artwork the build draws into the installation folder (tools/artwork).
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace enginetest;

namespace {

// Loads a picture the build wrote under LUMENO_BUILD_DIR. A missing file fails the check without
// stopping the test.
QImage artwork(const QString& relativePath)
{
    const QString path = QDir(QStringLiteral(LUMENO_BUILD_DIR)).filePath(relativePath);
    QImage picture(path);
    EXPECT_FALSE(picture.isNull()) << qPrintable(path);
    // Converting to RGB32 lets pictures stored in any format be compared pixel for pixel.
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage frameStrip(int frame) { return artwork(QStringLiteral("frames/PF%1.png").arg(frame)); }

// Forcing the alpha byte to 0xFF lets a pixel compare equal to qRgb values, which are opaque.
QRgb stripPixel(const QImage& strip, int i) { return strip.pixel(0, i) | 0xFF000000u; }

} // namespace

TEST(EffectArtwork, FrameStripsAreOnePixelWideWithTheirLengths)
{
    // Frames 2 and 7 are one pixel longer. The array is indexed from frame 1, hence lengths[frame
    // - 1].
    const int lengths[8] = {100, 101, 100, 100, 100, 100, 101, 100};
    for (int frame = 1; frame <= 8; ++frame) {
        SCOPED_TRACE(frame);
        const QImage strip = frameStrip(frame);
        EXPECT_EQ(strip.size(), QSize(1, lengths[frame - 1]));
    }
}

TEST(EffectArtwork, FrameStripsHaveTheLookOfTheirFrames)
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);

    const QImage grey = frameStrip(1);
    EXPECT_EQ(stripPixel(grey, 0), qRgb(203, 203, 203));
    EXPECT_EQ(stripPixel(grey, 99), qRgb(6, 6, 6));

    for (int frame : {2, 4, 6, 7, 8})
        EXPECT_EQ(stripPixel(frameStrip(frame), 0), black) << "frame " << frame << " starts with a black line";

    const QImage blue = frameStrip(3);
    EXPECT_EQ(stripPixel(blue, 0), qRgb(182, 217, 239));
    EXPECT_EQ(stripPixel(blue, 32), qRgb(182, 217, 239));
    EXPECT_EQ(stripPixel(blue, 99), qRgb(135, 159, 169));

    const QImage gold = frameStrip(4);
    for (int i = 1; i <= 60; ++i)
        EXPECT_NE(stripPixel(gold, i), white) << i;
    for (int i = 61; i <= 98; ++i)
        EXPECT_EQ(stripPixel(gold, i), white) << i;
    EXPECT_EQ(stripPixel(gold, 99), black);

    const QImage green = frameStrip(5);
    for (int i = 0; i < 100; ++i) {
        const QRgb p = stripPixel(green, i);
        EXPECT_GT(qGreen(p), qRed(p)) << i;
        EXPECT_GT(qGreen(p), 140) << "no dark line, at " << i;
    }

    EXPECT_EQ(stripPixel(frameStrip(6), 99), qRgb(71, 39, 5));
    // Index 100 exists only because frame 7's strip is 101 pixels long.
    EXPECT_EQ(stripPixel(frameStrip(7), 100), qRgb(223, 194, 107));

    const QImage brown = frameStrip(8);
    EXPECT_EQ(stripPixel(brown, 98), white);
    EXPECT_EQ(stripPixel(brown, 99), white);
}

TEST(EffectArtwork, FrameButtonsAreTheEnginesFrameOnWhite)
{
    for (int frame = 1; frame <= 8; ++frame) {
        SCOPED_TRACE(frame);
        PixTwixEngine engine;
        // Each button must equal the engine's own ApplyFrame result on a plain white 120 x 92
        // picture. A change to ApplyFrame or to a strip therefore shows up here as a mismatch.
        engine.setPicture(uniformPicture(120, 92, qRgb(255, 255, 255)));
        engine.setOverlayPicture(frameStrip(frame));
        ASSERT_TRUE(engine.ApplyFrame(false));
        const QImage button = artwork(QStringLiteral("frames/FrameButton%1.png").arg(frame));
        EXPECT_EQ(button.size(), QSize(120, 92));
        EXPECT_EQ(button, engine.Picture());
        // (60, 46) is the middle of the 120 x 92 picture, far from every edge the frame covers.
        EXPECT_EQ(button.pixel(60, 46), qRgb(255, 255, 255)) << "white inside the frame";
    }
}

TEST(EffectArtwork, TexturePaletteAndToolbarPictures)
{
    const QImage texture = artwork(QStringLiteral("effects/Texture.png"));
    EXPECT_EQ(texture.size(), QSize(640, 480));
    // A light texture with enough grain to show at the lowest strength.
    long long sum = 0, squares = 0;
    for (QRgb p : pixelsOf(texture)) {
        const int l = qGray(p);
        sum += l;
        squares += static_cast<long long>(l) * l;
    }
    const double count = 640.0 * 480.0;
    const double mean = sum / count;
    // The standard deviation is the square root of the mean of squares minus the squared mean.
    const double deviation = std::sqrt(squares / count - mean * mean);
    EXPECT_GT(mean, 170);
    EXPECT_GT(deviation, 8);

    const QImage palette = artwork(QStringLiteral("effects/Palette.png"));
    const std::vector<QRgb> colours = pixelsOf(palette);
    // Each of white, black and red must appear somewhere in the palette picture.
    for (QRgb wanted : {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0)})
        EXPECT_NE(std::find(colours.begin(), colours.end(), wanted), colours.end()) << std::hex << wanted;

    EXPECT_EQ(artwork(QStringLiteral("effects/ReflectButton1.png")).size(), QSize(48, 48));
    EXPECT_EQ(artwork(QStringLiteral("effects/ReflectButton2.png")).size(), QSize(48, 48));
    EXPECT_NE(artwork(QStringLiteral("effects/ReflectButton1.png")), artwork(QStringLiteral("effects/ReflectButton2.png")));
    EXPECT_EQ(artwork(QStringLiteral("effects/FreeRotation.png")).size(), QSize(120, 90));
}
