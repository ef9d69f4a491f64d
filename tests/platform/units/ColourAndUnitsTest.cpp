/*
 * Tests colour conversion between the program's layout and QRgb, half-to-even rounding, and
 * twips-to-pixel conversion at a set or screen scale.
 */
#include "platform/units/Colour.h"
#include "platform/units/Rounding.h"
#include "platform/units/Twips.h"

#include <gtest/gtest.h>

namespace {

TEST(Colour, ConvertsBetweenProgramLayoutAndQRgb)
{
    // In the program's layout red is the low byte: 0x40 is 64 red and 0xC0 is 192 blue.
    EXPECT_EQ(colourToQRgb(0x00C08040), qRgb(64, 128, 192));
    EXPECT_EQ(qRgbToColour(qRgb(64, 128, 192)), 0x00C08040);
    EXPECT_EQ(rgbColour(255, 0, 0), 0x000000FF);
    EXPECT_EQ(qRgbToColour(colourToQRgb(0x00123456)), 0x00123456);
}

TEST(Colour, ColourToRGBSplitsOrRefusesSystemColours)
{
    quint8 r = 1, g = 2, b = 3;
    EXPECT_EQ(ColourToRGB(0x00C08040, r, g, b), 1);
    EXPECT_EQ(r, 64);
    EXPECT_EQ(g, 128);
    EXPECT_EQ(b, 192);

    r = 1, g = 2, b = 3;
    // A value with its top bit set is refused with 0, and r, g and b are left untouched.
    EXPECT_EQ(ColourToRGB(static_cast<ColourValue>(0x8000000Fu), r, g, b), 0);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(b, 3);
}

TEST(Rounding, HalfToEven)
{
    const std::pair<double, long> cases[]
        = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
}

TEST(Twips, ConvertAtTheScreenScale)
{
    twips::overrideForTests(15.0f);
    // 14460 / 15 = 964 pixels.
    EXPECT_EQ(twips::toPixelsX(14460), 964);
    EXPECT_EQ(twips::toPixelsY(22.5f), 2); // 1.5 px rounds to even
    EXPECT_EQ(twips::fromPixelsX(640), 9600.0f);
    twips::overrideForTests(12.0f);
    EXPECT_EQ(twips::fromPixelsY(100), 1200.0f);
    // An override of 0 falls back to the screen's own scale.
    twips::overrideForTests(0.0f);
    EXPECT_EQ(twips::perPixelX(), 15.0f) << "offscreen screens have 96 DPI";
}

} // namespace
