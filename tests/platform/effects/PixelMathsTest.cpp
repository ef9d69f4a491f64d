/*
 * Checks the pixel helpers against plain arithmetic: luminance on pure and mixed colours, an exact
 * divider against the / operator over many numerators, and floor division on signed numerators.
 */
#include "platform/effects/PixelMaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(PixelMaths, LuminanceUsesRec601WeightsAndKeepsWhiteAndBlack)
{
    EXPECT_EQ(pixel::luminance(0, 0, 0), 0);
    EXPECT_EQ(pixel::luminance(255, 255, 255), 255);
    EXPECT_EQ(pixel::luminance(255, 0, 0), 76);  // 0.299 x 255
    EXPECT_EQ(pixel::luminance(0, 255, 0), 150); // 0.587 x 255
    EXPECT_EQ(pixel::luminance(0, 0, 255), 29);  // 0.114 x 255
    // 0.299 x 200 + 0.587 x 100 + 0.114 x 50 = 124.2, which gives 124.
    EXPECT_EQ(pixel::luminance(200, 100, 50), 124);
}

TEST(PixelMaths, ExactDividerMatchesIntegerDivision)
{
    const std::vector<std::uint32_t> divisors
        = {1, 2, 3, 7, 9, 18, 25, 27, 125, 169, 343, 2197, 6561, 68921, 1 << 20, 8120601, 0x7FFFFFFF};
    std::uint32_t state = 7;
    for (std::uint32_t divisor : divisors) {
        const pixel::ExactDivider divider(divisor);
        // The fixed numerators probe each side of the divisor and of twice the divisor, plus large
        // 31-bit values. The loop then adds 2000 pseudo-random values over the full range and 2000
        // kept near the divisor.
        std::vector<std::uint32_t> numerators
            = {0, 1, divisor - 1, divisor, divisor + 1, 2 * divisor - 1, 0x7FFFFFFF, 0x7FFFFFFE, 2074966555u};
        for (int i = 0; i < 2000; ++i) {
            state = state * 1664525u + 1013904223u;
            numerators.push_back(state >> 1);
            numerators.push_back((state >> 1) % (divisor * 3u + 1u));
        }
        for (std::uint32_t n : numerators) {
            // Only numerators up to 0x7FFFFFFF are checked. For example, 2 * divisor - 1 for the
            // largest divisor passes that limit and is skipped.
            if (n > 0x7FFFFFFFu)
                continue;
            ASSERT_EQ(divider.divide(n), n / divisor) << n << " / " << divisor;
        }
    }
}

TEST(PixelMaths, FloorDivisionRoundsDownForNegativeNumerators)
{
    EXPECT_EQ(pixel::floorDiv(7, 2), 3);
    // -7 / 2 is -3.5. The / operator truncates it to -3, while floor division must give -4.
    EXPECT_EQ(pixel::floorDiv(-7, 2), -4);
    EXPECT_EQ(pixel::floorDiv(-8, 2), -4);
    EXPECT_EQ(pixel::floorDiv(0, 5), 0);
}
