// The red-eye brush and the colour focus as pure work on scanlines.
#include "platform/image/pixels/ColourFocus.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/pixels/RedEyeBrush.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// An RGB32 picture of one colour throughout.
QImage filled(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

int pixelsOf(const QImage& picture, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) == colour;
    return count;
}

TEST(RedEyeBrushTest, TheDiscIncludesItsBorderAndNothingElse)
{
    const struct {
        int radius, pixels;
    } cases[] = {{0, 1}, {1, 5}, {10, 317}, {50, 7845}};
    for (const auto& c : cases) {
        QImage picture = filled(121, 121, qRgb(255, 0, 0));
        // The return value must equal the number of pixels that turned black, so it counts only
        // pixels actually written.
        EXPECT_EQ(redEyeBrush::fixDisc(picture, 60, 60, c.radius), c.pixels) << c.radius;
        EXPECT_EQ(pixelsOf(picture, qRgb(0, 0, 0)), c.pixels) << c.radius;
    }
    // Radius 1: the clicked pixel and its four direct neighbours, not the diagonal ones.
    QImage picture = filled(3, 3, qRgb(255, 0, 0));
    redEyeBrush::fixDisc(picture, 1, 1, 1);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 0, 0));
}

TEST(RedEyeBrushTest, RedBecomesTheLargerOfGreenAndBlue)
{
    const struct {
        QRgb before, after;
    } cases[] = {
        {qRgb(255, 0, 0), qRgb(0, 0, 0)},     {qRgb(200, 50, 60), qRgb(60, 50, 60)},
        {qRgb(0, 0, 255), qRgb(255, 0, 255)}, {qRgb(255, 255, 255), qRgb(255, 255, 255)},
        {qRgb(10, 90, 90), qRgb(90, 90, 90)},
    };
    for (const auto& c : cases) {
        QImage picture = filled(1, 1, c.before);
        // Radius 1 on a 1 x 1 picture: only the centre lies inside it.
        redEyeBrush::fixDisc(picture, 0, 0, 1);
        // For example (200, 50, 60) becomes (60, 50, 60): red takes the larger of green and blue,
        // and those two stay.
        EXPECT_EQ(picture.pixel(0, 0), c.after) << std::hex << c.before;
    }
    EXPECT_EQ(redEyeBrush::Max2(3, 7), 7);
    EXPECT_EQ(redEyeBrush::Max2(7, 3), 7);
}

TEST(RedEyeBrushTest, ADiscOverTheEdgeKeepsToThePicture)
{
    // A quarter of the radius-10 disc (the centre row and column counted once each).
    QImage picture = filled(40, 30, qRgb(255, 0, 0));
    // The 317 pixels are the centre, 40 on the axes and 69 in each quadrant; the quarter in the
    // picture keeps 69 + 10 + 10 + 1 = 90.
    EXPECT_EQ(redEyeBrush::fixDisc(picture, 0, 0, 10), (317 - 1) / 4 + 10 + 1);
    EXPECT_EQ(pixelsOf(picture, qRgb(0, 0, 0)), (317 - 1) / 4 + 10 + 1);
    // Wholly outside: nothing.
    EXPECT_EQ(redEyeBrush::fixDisc(picture, -20, 5, 10), 0);
    // Centre row 100 with radius 50 reaches up only to row 50, below the picture's 30 rows.
    EXPECT_EQ(redEyeBrush::fixDisc(picture, 5, 100, 50), 0);
}

TEST(RedEyeBrushTest, ASharedPictureIsCopiedBeforeTheFirstWrite)
{
    const QImage kept = filled(20, 20, qRgb(255, 0, 0));
    // picture shares its pixels with kept, so fixDisc must detach before writing or kept would
    // change too.
    QImage picture = kept;
    redEyeBrush::fixDisc(picture, 10, 10, 3);
    EXPECT_EQ(pixelsOf(kept, qRgb(255, 0, 0)), 400) << "the undo history's picture stays";
}

TEST(ColourFocusTest, EachChannelMustDifferByLessThanTheStrength)
{
    // Similar means each channel differs by strictly less than the strength.
    const ColourValue picked = rgbColour(100, 100, 100);
    const struct {
        int r, g, b;
        bool similar;
    } cases[] = {
        {129, 100, 71, true},  {130, 100, 100, false}, {100, 70, 100, false},
        {100, 100, 129, true}, {71, 71, 71, true},     {100, 100, 130, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colourFocus::similar(rgbColour(c.r, c.g, c.b), picked, 30), c.similar) << c.r << "," << c.g << "," << c.b;
    EXPECT_TRUE(colourFocus::similar(rgbColour(130, 100, 100), picked, 31));
}

TEST(ColourFocusTest, SimilarPixelsKeepTheirColourTheRestTakesTheGreyConversionsGrey)
{
    // 300 x 1000 pixels, enough rows for focused to run in more than one band.
    QImage colours(300, 1000, QImage::Format_RGB32); // large enough to run in bands
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgb(x % 256, (y * 7) % 256, (x + y) % 256));
    colours.setPixel(5, 5, qRgb(129, 100, 71));
    colours.setPixel(6, 5, qRgb(130, 100, 100));

    ImageDocument grey;
    grey.setPicture(colours);
    // The document's grey conversion supplies the grey each dissimilar pixel must take.
    grey.ConvertToGrey();
    // Whether any round of bands is heard before the last one ends depends on the threads'
    // timing (all may end at once on a busy machine); what is heard stays below 100.
    const QImage focused = colourFocus::focused(colours, rgbColour(100, 100, 100), 30, [](int percent) {
        EXPECT_GE(percent, 0);
        EXPECT_LT(percent, 100);
    });
    ASSERT_EQ(focused.size(), colours.size());
    EXPECT_EQ(focused.pixel(5, 5), qRgb(129, 100, 71));
    // Red 130 differs by 30, so this pixel is not similar and turns grey.
    EXPECT_EQ(focused.pixel(6, 5), grey.Picture().pixel(6, 5));
    int kept = 0;
    for (int y = 0; y < colours.height(); ++y) {
        for (int x = 0; x < colours.width(); ++x) {
            const QRgb in = colours.pixel(x, y);
            const bool similar = colourFocus::similar(qRgbToColour(in), rgbColour(100, 100, 100), 30);
            ASSERT_EQ(focused.pixel(x, y), similar ? in : grey.Picture().pixel(x, y)) << x << "," << y;
            kept += similar;
        }
    }
    // More than 100 similar pixels, so the kept branch is exercised well beyond the one set by
    // hand.
    EXPECT_GT(kept, 100);
    EXPECT_EQ(colours.pixel(6, 5), qRgb(130, 100, 100)) << "the colours are left alone";
}

// An empty picture throws rather than giving an empty result.
TEST(ColourFocusTest, NoPictureThrows) { EXPECT_ANY_THROW(colourFocus::focused(QImage(), 0, 30)); }

} // namespace
