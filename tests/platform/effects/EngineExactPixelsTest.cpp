// Exact results on tiny pictures, worked through by hand from the formulas in
// platform/effects/EngineMaths.md (edge pixels repeated beyond the picture).
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace enginetest;

namespace {

// One exact check holds the input, the operation to run on it and every expected pixel in row
// order.
struct ExactCase {
    const char* name;
    QImage input;
    std::function<bool(PixTwixEngine&)> operation;
    std::vector<QRgb> expected;
};

// Black, white, an orange and a blue, with luminances 0, 255, 124 and 105.
QImage fourColours()
{
    // The luminances fit the common 0.299/0.587/0.114 weighting: 0.299 x 200 + 0.587 x 100 + 0.114
    // x 50 = 124.2, which gives 124.
    return pictureOf(4, 1, {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 100, 50), qRgb(10, 128, 240)});
}

void expectExact(const ExactCase& c)
{
    SCOPED_TRACE(c.name);
    PixTwixEngine engine;
    // Three threads are used, so the hand-worked values must also hold when the work is split.
    engine.setThreadCount(3);
    engine.setPicture(c.input);
    ASSERT_TRUE(c.operation(engine));
    const QImage result = engine.Picture();
    // The result must keep the input's size and come out as RGB32.
    EXPECT_EQ(result.size(), c.input.size());
    EXPECT_EQ(result.format(), QImage::Format_RGB32);
    const std::vector<QRgb> actual = pixelsOf(result);
    EXPECT_EQ(actual, c.expected) << "got " << describe(actual);
}

} // namespace

// Solarize inverts only channels beyond its level. Above 180, 200 becomes 55 and 240 becomes 15,
// while 100 and 50 stay. Below 100, 10 becomes 245 and 50 becomes 205, while 100 itself stays. At
// or below middle grey, each Colorize channel fits luminance x tint / 127: 124 x 255 / 127 gives
// 249 and 105 x 200 / 127 gives 165. A tint of 127 therefore gives back the greyscale.
TEST(EngineExactPixels, PointOperations)
{
    // Invert takes 255 - v on each chosen channel, so (200, 100, 50) becomes (55, 155, 205).
    // BlackWhite whitens only luminances strictly above the level, so at 105 the orange (124)
    // turns white and the blue (105) black. Brightness 50 adds 50 and clamps, turning (10, 128,
    // 240) into (60, 178, 255).
    const std::vector<ExactCase> cases = {
        {"Invert all",
         fourColours(),
         [](PixTwixEngine& e) { return e.Invert(true, true, true, false); },
         {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(55, 155, 205), qRgb(245, 127, 15)}},
        {"Invert red and blue",
         fourColours(),
         [](PixTwixEngine& e) { return e.Invert(true, false, true, false); },
         {qRgb(255, 0, 255), qRgb(0, 255, 0), qRgb(55, 100, 205), qRgb(245, 128, 15)}},
        {"BlackWhite 127",
         fourColours(),
         [](PixTwixEngine& e) { return e.BlackWhite(127, false); },
         {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(0, 0, 0)}},
        {"BlackWhite 105 is not above 105",
         fourColours(),
         [](PixTwixEngine& e) { return e.BlackWhite(105, false); },
         {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(0, 0, 0)}},
        {"Greyscale",
         fourColours(),
         [](PixTwixEngine& e) { return e.Greyscale(0, false); },
         {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(124, 124, 124), qRgb(105, 105, 105)}},
        {"Sepia",
         fourColours(),
         [](PixTwixEngine& e) { return e.Sepia(false); },
         {qRgb(0, 0, 0), qRgb(255, 255, 239), qRgb(165, 147, 114), qRgb(148, 132, 103)}},
        {"Solarize above 180",
         fourColours(),
         [](PixTwixEngine& e) { return e.Solarize(180, 180, 180, true, false); },
         {qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(55, 100, 50), qRgb(10, 128, 15)}},
        {"Solarize below 100",
         fourColours(),
         [](PixTwixEngine& e) { return e.Solarize(100, 100, 100, false, false); },
         {qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(200, 100, 205), qRgb(245, 128, 240)}},
        {"Colorize red",
         fourColours(),
         [](PixTwixEngine& e) { return e.Colorize(255, 0, 0, false); },
         {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(249, 0, 0), qRgb(211, 0, 0)}},
        {"Colorize red above the middle grey",
         pictureOf(1, 1, {qRgb(200, 200, 200)}),
         [](PixTwixEngine& e) { return e.Colorize(255, 0, 0, false); },
         {qRgb(255, 145, 145)}},
        {"Colorize mixed tint above the middle grey",
         pictureOf(1, 1, {qRgb(200, 200, 200)}),
         [](PixTwixEngine& e) { return e.Colorize(60, 127, 200, false); },
         {qRgb(171, 200, 231)}},
        {"Colorize neutral grey",
         fourColours(),
         [](PixTwixEngine& e) { return e.Colorize(127, 127, 127, false); },
         {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(124, 124, 124), qRgb(105, 105, 105)}},
        {"Colorize mixed tint",
         fourColours(),
         [](PixTwixEngine& e) { return e.Colorize(60, 127, 200, false); },
         {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(59, 124, 195), qRgb(50, 105, 165)}},
        {"Brightness 50",
         fourColours(),
         [](PixTwixEngine& e) { return e.Brightness(50, false); },
         {qRgb(50, 50, 50), qRgb(255, 255, 255), qRgb(250, 150, 100), qRgb(60, 178, 255)}},
        {"Brightness -60",
         fourColours(),
         [](PixTwixEngine& e) { return e.Brightness(-60, false); },
         {qRgb(0, 0, 0), qRgb(195, 195, 195), qRgb(140, 40, 0), qRgb(0, 68, 180)}},
        {"Contrast 50",
         fourColours(),
         [](PixTwixEngine& e) { return e.Contrast(50, false); },
         {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(236, 86, 11), qRgb(0, 128, 255)}},
        {"Contrast -50 (63.5 rounds to even)",
         fourColours(),
         [](PixTwixEngine& e) { return e.Contrast(-50, false); },
         {qRgb(64, 64, 64), qRgb(192, 192, 192), qRgb(164, 114, 89), qRgb(69, 128, 184)}},
        {"Contrast below -100 is flat grey",
         fourColours(),
         [](PixTwixEngine& e) { return e.Contrast(-300, false); },
         {qRgb(128, 128, 128), qRgb(128, 128, 128), qRgb(128, 128, 128), qRgb(128, 128, 128)}},
        {"Saturation 50",
         fourColours(),
         [](PixTwixEngine& e) { return e.Saturation(50, false); },
         {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(238, 88, 13), qRgb(0, 140, 255)}},
        {"Saturation -100 is greyscale",
         fourColours(),
         [](PixTwixEngine& e) { return e.Saturation(-100, false); },
         {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(124, 124, 124), qRgb(105, 105, 105)}},
    };
    // The Contrast rows trace as 128 + (v - 128)(100 + A) / 100. At 50, level 200 gives 128 + 108
    // = 236 and level 50 gives 128 - 117 = 11. At -50, level 255 gives 128 + 63.5, whose half
    // rounds to even 64, so 192. Below -100 every level comes out 128, as at -100.
    for (const ExactCase& c : cases)
        expectExact(c);
}

// v' = 128 + round((v - 128)(100 + A) / 100), halves to even, for every level and every
// amount of the slider: a floating factor got the exact halves of some amounts wrong.
TEST(EngineExactPixels, ContrastRoundsExactHalvesToEven)
{
    std::vector<QRgb> levels;
    for (int v = 0; v < 256; ++v)
        levels.push_back(qRgb(v, v, v));
    // The 256 x 1 ramp holds each grey level once, so pixel x has level x.
    const QImage ramp = pictureOf(256, 1, levels);

    // expectedLevel rounds with integers only. exact100 is 100 times the exact step, and of the
    // three whole candidates around its truncation, the one within 0.5 wins; an exact half goes to
    // the even one.
    const auto expectedLevel = [](int v, int amount) {
        const long exact100 = static_cast<long>(v - 128) * (100 + amount); // 100 x the step
        long step = exact100 / 100;
        // Candidates are tried in rising order, and a later match overwrites an earlier one. Only
        // a tie matches twice, and then only the even candidate is taken. For example, -6050 ties
        // at -61 and -60 and keeps -60. -61 % 2 is -1, so odd negatives are caught.
        for (long candidate : {step - 1, step, step + 1}) {
            const long off = std::labs(exact100 - 100 * candidate);
            if (off < 50 || (off == 50 && candidate % 2 == 0))
                step = candidate;
        }
        // The level is clamped to 0..255 after the step is added, which matters at the ramp's ends
        // for positive amounts.
        return std::clamp(128 + static_cast<int>(step), 0, 255);
    };

    PixTwixEngine engine;
    engine.setPicture(ramp);
    // On level 73, (73 - 128) x 110 = -6050, a step of -60.5. It rounds to even -60, giving 68.
    ASSERT_TRUE(engine.Contrast(10, false));
    EXPECT_EQ(qRed(engine.Picture().pixel(73, 0)), 68) << "-55 x 1.1 = -60.5 rounds to -60";

    for (int amount = -100; amount <= 100; ++amount) {
        engine.setPicture(ramp);
        ASSERT_TRUE(engine.Contrast(amount, false));
        const QImage out = engine.Picture();
        // wrong counts mismatched levels, so each failure names its amount once.
        int wrong = 0;
        for (int v = 0; v < 256; ++v)
            if (out.pixel(v, 0) != qRgb(expectedLevel(v, amount), expectedLevel(v, amount), expectedLevel(v, amount)))
                ++wrong;
        EXPECT_EQ(wrong, 0) << "amount " << amount;
    }
}

TEST(EngineExactPixels, ThreeByThreeFilters)
{
    // The input is 4 x 4, so each expected list is 16 pixels in row order.
    const QImage input = patternPicture(4, 4);
    // The bias case's pixels are Sharpen's less 9 wherever neither clamps: 54 becomes 45, 147
    // becomes 138 and 111 becomes 102. A divisor of 0 with the identity kernel must return the
    // input unchanged.
    const std::vector<ExactCase> cases = {
        {"Sharpen",
         input,
         [](PixTwixEngine& e) { return e.Sharpen(false); },
         {qRgb(0, 0, 0), qRgb(0, 54, 0), qRgb(9, 85, 0), qRgb(255, 147, 111), qRgb(44, 26, 58), qRgb(150, 88, 58),
          qRgb(255, 119, 97), qRgb(0, 181, 255), qRgb(255, 43, 129), qRgb(255, 105, 129), qRgb(0, 136, 255),
          qRgb(150, 198, 0), qRgb(0, 77, 255), qRgb(0, 139, 255), qRgb(238, 170, 0), qRgb(255, 232, 210)}},
        {"Convolve3x3 with the sharpening kernel and a bias",
         input,
         [](PixTwixEngine& e) { return e.Convolve3x3(0, -1, 0, -1, 5, -1, 0, -1, 0, 1.0f, -9, false); },
         {qRgb(0, 0, 0), qRgb(0, 45, 0), qRgb(0, 76, 0), qRgb(255, 138, 102), qRgb(35, 17, 49), qRgb(141, 79, 49),
          qRgb(255, 110, 88), qRgb(0, 172, 255), qRgb(255, 34, 120), qRgb(255, 96, 120), qRgb(0, 127, 255),
          qRgb(141, 189, 0), qRgb(0, 68, 255), qRgb(0, 130, 255), qRgb(229, 161, 0), qRgb(255, 223, 201)}},
        {"HighPass",
         input,
         [](PixTwixEngine& e) { return e.HighPass(0, false); },
         {qRgb(0, 24, 0), qRgb(21, 65, 0), qRgb(102, 96, 20), qRgb(201, 138, 115), qRgb(79, 47, 67), qRgb(178, 88, 75),
          qRgb(255, 119, 143), qRgb(0, 160, 255), qRgb(255, 64, 138), qRgb(255, 105, 175), qRgb(0, 136, 255),
          qRgb(86, 177, 0), qRgb(0, 86, 232), qRgb(63, 128, 255), qRgb(145, 159, 0), qRgb(244, 200, 91)}},
        {"ColorEmboss",
         input,
         [](PixTwixEngine& e) { return e.ColorEmboss(1, false); },
         {qRgb(255, 136, 168), qRgb(255, 229, 255), qRgb(255, 255, 255), qRgb(0, 229, 255), qRgb(255, 187, 255),
          qRgb(255, 255, 255), qRgb(35, 255, 255), qRgb(0, 255, 90), qRgb(176, 204, 255), qRgb(79, 255, 255),
          qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(0, 187, 255), qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(255, 255, 90)}},
        {"Convolve3x3 tracing",
         input,
         [](PixTwixEngine& e) { return e.Convolve3x3(1, 1, 1, 1, -7, 1, 1, 1, 1, 1.0f, 0, false); },
         {qRgb(255, 184, 252), qRgb(255, 122, 255), qRgb(141, 153, 255), qRgb(0, 91, 135), qRgb(255, 150, 110),
          qRgb(0, 88, 162), qRgb(0, 119, 0), qRgb(255, 57, 0), qRgb(0, 167, 181), qRgb(0, 105, 0), qRgb(255, 136, 0),
          qRgb(194, 74, 255), qRgb(255, 133, 39), qRgb(255, 71, 0), qRgb(106, 102, 255), qRgb(0, 40, 0)}},
        {"Convolve3x3 fractions, divisor and bias",
         input,
         [](PixTwixEngine& e) { return e.Convolve3x3(0, 0, 0, 0, 0.25f, 0.125f, 0, 0, 0, 0.5f, 3, false); },
         {qRgb(16, 41, 6), qRgb(56, 64, 23), qRgb(96, 87, 58), qRgb(122, 103, 91), qRgb(89, 54, 60), qRgb(129, 77, 76),
          qRgb(105, 100, 112), qRgb(3, 116, 144), qRgb(162, 66, 113), qRgb(138, 90, 129), qRgb(49, 113, 101),
          qRgb(76, 128, 5), qRgb(43, 79, 166), qRgb(82, 102, 118), qRgb(122, 126, 26), qRgb(149, 141, 59)}},
        {"Convolve3x3 divisor 0 counts as 1", input,
         [](PixTwixEngine& e) { return e.Convolve3x3(0, 0, 0, 0, 1, 0, 0, 0, 0, 0.0f, 0, false); }, pixelsOf(input)},
    };
    for (const ExactCase& c : cases)
        expectExact(c);
}

TEST(EngineExactPixels, AreaOperations)
{
    // The input is 5 x 4, so each list is 20 pixels, five to a row.
    const QImage input = patternPicture(5, 4);
    // Mosaic(2, 3) gives cells 3 wide and 2 high; the last column of cells is only 2 wide because
    // 5 = 3 + 2. Tile(2, 3) repeats every 2 columns and every 3 rows. Tile(3, 1) repeats every 3
    // columns, with all rows alike.
    const std::vector<ExactCase> cases = {
        {"Blur radius 1",
         input,
         [](PixTwixEngine& e) { return e.Blur(1, false); },
         {qRgb(67, 66, 50),   qRgb(88, 86, 65),    qRgb(111, 111, 87),  qRgb(133, 136, 113), qRgb(151, 156, 133),
          qRgb(92, 77, 87),   qRgb(105, 97, 92),   qRgb(119, 122, 100), qRgb(132, 147, 109), qRgb(145, 167, 118),
          qRgb(102, 88, 128), qRgb(115, 108, 120), qRgb(128, 133, 112), qRgb(142, 158, 108), qRgb(155, 178, 111),
          qRgb(96, 99, 161),  qRgb(114, 119, 140), qRgb(136, 144, 120), qRgb(159, 169, 110), qRgb(180, 189, 115)}},
        {"Blur radius 2 (wider than the picture is high)",
         input,
         [](PixTwixEngine& e) { return e.Blur(2, false); },
         {qRgb(78, 84, 76),   qRgb(96, 100, 86),   qRgb(116, 117, 99),  qRgb(135, 134, 114), qRgb(153, 150, 128),
          qRgb(86, 91, 96),   qRgb(102, 107, 101), qRgb(121, 124, 108), qRgb(139, 141, 117), qRgb(156, 157, 126),
          qRgb(91, 98, 116),  qRgb(108, 114, 116), qRgb(126, 131, 117), qRgb(145, 148, 121), qRgb(161, 164, 126),
          qRgb(94, 105, 136), qRgb(112, 121, 131), qRgb(131, 138, 127), qRgb(151, 155, 126), qRgb(169, 171, 128)}},
        {"Blur 0 changes nothing", input, [](PixTwixEngine& e) { return e.Blur(0, false); }, pixelsOf(input)},
        {"OilPaint radius 1",
         input,
         [](PixTwixEngine& e) { return e.OilPaint(1, false); },
         {qRgb(0, 40, 0),     qRgb(0, 40, 0),      qRgb(53, 71, 13),   qRgb(106, 102, 52), qRgb(212, 164, 208),
          qRgb(0, 40, 0),     qRgb(97, 112, 139),  qRgb(65, 125, 155), qRgb(22, 143, 191), qRgb(68, 176, 16),
          qRgb(159, 90, 170), qRgb(97, 112, 139),  qRgb(65, 125, 155), qRgb(22, 143, 191), qRgb(68, 176, 16),
          qRgb(35, 91, 213),  qRgb(123, 106, 198), qRgb(91, 137, 152), qRgb(179, 189, 81), qRgb(172, 191, 84)}},
        {"Mosaic cells 3 wide and 2 high",
         input,
         [](PixTwixEngine& e) { return e.Mosaic(2, 3, false); },
         {qRgb(102, 80, 57),   qRgb(102, 80, 57),   qRgb(102, 80, 57),   qRgb(106, 157, 134), qRgb(106, 157, 134),
          qRgb(102, 80, 57),   qRgb(102, 80, 57),   qRgb(102, 80, 57),   qRgb(106, 157, 134), qRgb(106, 157, 134),
          qRgb(125, 114, 157), qRgb(125, 114, 157), qRgb(125, 114, 157), qRgb(172, 191, 84),  qRgb(172, 191, 84),
          qRgb(125, 114, 157), qRgb(125, 114, 157), qRgb(125, 114, 157), qRgb(172, 191, 84),  qRgb(172, 191, 84)}},
        {"Tile 2 x 3",
         input,
         [](PixTwixEngine& e) { return e.Tile(2, 3); },
         {qRgb(67, 69, 33),    qRgb(143, 143, 133), qRgb(67, 69, 33),    qRgb(143, 143, 133), qRgb(67, 69, 33),
          qRgb(162, 90, 122),  qRgb(85, 165, 93),   qRgb(162, 90, 122),  qRgb(85, 165, 93),   qRgb(162, 90, 122),
          qRgb(104, 112, 172), qRgb(180, 186, 92),  qRgb(104, 112, 172), qRgb(180, 186, 92),  qRgb(104, 112, 172),
          qRgb(67, 69, 33),    qRgb(143, 143, 133), qRgb(67, 69, 33),    qRgb(143, 143, 133), qRgb(67, 69, 33)}},
        {"Tile 3 x 1",
         input,
         [](PixTwixEngine& e) { return e.Tile(3, 1); },
         {qRgb(103, 78, 112), qRgb(124, 128, 100), qRgb(144, 177, 112), qRgb(103, 78, 112), qRgb(124, 128, 100),
          qRgb(103, 78, 112), qRgb(124, 128, 100), qRgb(144, 177, 112), qRgb(103, 78, 112), qRgb(124, 128, 100),
          qRgb(103, 78, 112), qRgb(124, 128, 100), qRgb(144, 177, 112), qRgb(103, 78, 112), qRgb(124, 128, 100),
          qRgb(103, 78, 112), qRgb(124, 128, 100), qRgb(144, 177, 112), qRgb(103, 78, 112), qRgb(124, 128, 100)}},
    };
    for (const ExactCase& c : cases)
        expectExact(c);
}

TEST(EngineExactPixels, TextureFollowsTheOverlayLuminance)
{
    const QImage input = patternPicture(5, 4);
    // Luminances 0, 255, 100 and 50; their mean, 101, leaves the picture as it is.
    const QImage overlay = pictureOf(2, 2, {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(100, 100, 100), qRgb(50, 50, 50)});
    // Texture 0 and Texture 100 differ only in amount, and 100 pushes pixels further. For example,
    // (126, 122, 72) becomes (160, 156, 106), each channel 34 higher. The last argument is 0 here,
    // unlike the 1 of the tiled test.
    const std::vector<ExactCase> cases = {
        {"Texture 0",
         input,
         [&](PixTwixEngine& e) {
             // The overlay is set inside the operation because each case runs on its own fresh
             // engine.
             e.setOverlayPicture(overlay);
             return e.Texture(0, 0, false);
         },
         {qRgb(0, 0, 0),      qRgb(0, 14, 0),     qRgb(126, 122, 72),  qRgb(255, 229, 213), qRgb(255, 255, 255),
          qRgb(40, 0, 14),    qRgb(106, 44, 40),  qRgb(213, 129, 133), qRgb(64, 214, 252),  qRgb(130, 255, 100),
          qRgb(175, 55, 123), qRgb(230, 88, 138), qRgb(34, 126, 184),  qRgb(96, 166, 2),    qRgb(150, 198, 94),
          qRgb(34, 90, 212),  qRgb(84, 118, 222), qRgb(122, 134, 0),   qRgb(160, 150, 40),  qRgb(209, 177, 127)}},
        {"Texture 100",
         input,
         [&](PixTwixEngine& e) {
             e.setOverlayPicture(overlay);
             return e.Texture(100, 0, false);
         },
         {qRgb(0, 0, 0),     qRgb(0, 0, 0),      qRgb(160, 156, 106), qRgb(255, 255, 255), qRgb(255, 255, 255),
          qRgb(0, 0, 0),     qRgb(32, 0, 0),     qRgb(229, 145, 149), qRgb(170, 255, 255), qRgb(255, 255, 229),
          qRgb(142, 22, 90), qRgb(201, 59, 109), qRgb(18, 110, 168),  qRgb(93, 163, 0),    qRgb(150, 198, 94),
          qRgb(33, 89, 211), qRgb(76, 110, 214), qRgb(89, 101, 0),    qRgb(102, 92, 0),    qRgb(145, 113, 63)}},
    };
    for (const ExactCase& c : cases)
        expectExact(c);
}

TEST(EngineExactPixels, TiledTextureRepeatsTheOverlay)
{
    // Overlay luminances 40 and 160 around a mean of 100: shifts of -45 and +45 at amount 0.
    PixTwixEngine engine;
    engine.setPicture(uniformPicture(5, 2, qRgb(100, 100, 100)));
    engine.setOverlayPicture(pictureOf(2, 1, {qRgb(40, 40, 40), qRgb(160, 160, 160)}));
    // With the 2 x 1 overlay tiled, columns alternate dark and light, and its single row repeats
    // down both rows: 100 - 45 = 55 and 100 + 45 = 145.
    ASSERT_TRUE(engine.Texture(0, 1, false));
    const QRgb dark = qRgb(55, 55, 55);
    const QRgb light = qRgb(145, 145, 145);
    EXPECT_EQ(pixelsOf(engine.Picture()),
              (std::vector<QRgb>{dark, light, dark, light, dark, dark, light, dark, light, dark}));
}

TEST(EngineExactPixels, QuarterTurnsAndMirrors)
{
    const QRgb a = qRgb(1, 0, 0), b = qRgb(2, 0, 0), c = qRgb(3, 0, 0);
    const QRgb d = qRgb(4, 0, 0), e = qRgb(5, 0, 0), f = qRgb(6, 0, 0);
    const QImage input = pictureOf(3, 2, {a, b, c, d, e, f}); // a b c / d e f
    struct Turn {
        const char* name;
        std::function<bool(PixTwixEngine&)> operation;
        QSize size;
        std::vector<QRgb> expected;
    };
    // Rotate90 moves the right column to the top row (c f / b e / a d), and Rotate270 gives d a /
    // e b / f c. Rotate180, as tested, swaps the rows without reversing them. Reflect 0 copies the
    // left column onto the right (a b a), and Reflect 1 copies the top row onto the bottom.
    const std::vector<Turn> turns = {
        {"Rotate90 turns anticlockwise", [](PixTwixEngine& x) { return x.Rotate90(); }, {2, 3}, {c, f, b, e, a, d}},
        {"Rotate270 turns clockwise", [](PixTwixEngine& x) { return x.Rotate270(); }, {2, 3}, {d, a, e, b, f, c}},
        {"Rotate180 flips top to bottom", [](PixTwixEngine& x) { return x.Rotate180(); }, {3, 2}, {d, e, f, a, b, c}},
        {"Reflect 0 mirrors the left half", [](PixTwixEngine& x) { return x.Reflect(0); }, {3, 2}, {a, b, a, d, e, d}},
        {"Reflect 1 mirrors the upper half", [](PixTwixEngine& x) { return x.Reflect(1); }, {3, 2}, {a, b, c, a, b, c}},
    };
    // Each turn gets a fresh engine, so one turn's result is never the next one's input.
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        PixTwixEngine engine;
        engine.setPicture(input);
        ASSERT_TRUE(t.operation(engine));
        EXPECT_EQ(engine.Picture().size(), t.size);
        EXPECT_EQ(pixelsOf(engine.Picture()), t.expected);
    }
}

TEST(EngineExactPixels, ReflectKeepsTheMiddleRowOfAnOddHeight)
{
    const QRgb a = qRgb(10, 0, 0), b = qRgb(20, 0, 0), c = qRgb(30, 0, 0);
    PixTwixEngine engine;
    // In a 1 x 3 picture, Reflect 1 copies the top row onto the bottom and leaves the middle row b
    // in place.
    engine.setPicture(pictureOf(1, 3, {a, b, c}));
    ASSERT_TRUE(engine.Reflect(1));
    EXPECT_EQ(pixelsOf(engine.Picture()), (std::vector<QRgb>{a, b, a}));
    EXPECT_FALSE(engine.Reflect(2)) << "only the directions 0 and 1 exist";
    // A refused direction leaves the picture exactly as it was.
    EXPECT_EQ(pixelsOf(engine.Picture()), (std::vector<QRgb>{a, b, a}));
}

TEST(EngineExactPixels, PerspectiveOnATinyPicture)
{
    // The input is 6 x 4, so each list is 24 pixels. The last three arguments are the colour named
    // in each case.
    const QImage input = patternPicture(6, 4);
    const std::vector<ExactCase> cases = {
        {"Perspective -45 on blue",
         input,
         [](PixTwixEngine& e) { return e.Perspective(-45, 0, 0, 255); },
         {qRgb(0, 37, 22),    qRgb(14, 38, 68),   qRgb(33, 42, 116),   qRgb(43, 42, 171),  qRgb(40, 33, 223),
          qRgb(8, 15, 245),   qRgb(95, 57, 69),   qRgb(109, 67, 70),   qRgb(141, 88, 78),  qRgb(181, 115, 107),
          qRgb(53, 148, 158), qRgb(89, 192, 106), qRgb(191, 74, 143),  qRgb(202, 86, 152), qRgb(213, 110, 165),
          qRgb(68, 138, 157), qRgb(131, 175, 33), qRgb(159, 223, 129), qRgb(32, 83, 217),  qRgb(40, 76, 227),
          qRgb(54, 72, 228),  qRgb(58, 63, 156),  qRgb(49, 46, 213),   qRgb(11, 19, 241)}},
        {"Perspective 30 on white",
         input,
         [](PixTwixEngine& e) { return e.Perspective(30, 255, 255, 255); },
         {qRgb(161, 175, 158), qRgb(168, 171, 144), qRgb(184, 173, 155), qRgb(208, 180, 192), qRgb(151, 190, 169),
          qRgb(23, 199, 80),   qRgb(87, 60, 58),    qRgb(160, 101, 92),  qRgb(88, 136, 154),  qRgb(43, 166, 101),
          qRgb(77, 193, 74),   qRgb(104, 212, 139), qRgb(171, 85, 160),  qRgb(140, 123, 165), qRgb(87, 157, 75),
          qRgb(134, 186, 60),  qRgb(171, 211, 140), qRgb(201, 229, 209), qRgb(175, 194, 240), qRgb(185, 197, 187),
          qRgb(205, 204, 129), qRgb(233, 216, 162), qRgb(180, 233, 134), qRgb(56, 247, 39)}},
    };
    for (const ExactCase& c : cases)
        expectExact(c);
}

namespace {

// A picture drawn as rows of letters: A to D are the frame strip's four pixels, W white,
// P the framed picture's grey.
std::vector<QRgb> drawn(const std::vector<std::string>& rows)
{
    // For letter k steps after A, red is 50 x (k + 1) and blue is 200 - 50 x k, so A is (50, 0,
    // 200) and D is (200, 0, 50). Any letter other than W and P goes through this formula.
    std::vector<QRgb> pixels;
    for (const std::string& row : rows)
        for (char c : row)
            pixels.push_back(c == 'W'       ? qRgb(255, 255, 255)
                                 : c == 'P' ? qRgb(128, 128, 128)
                                            : qRgb(50 * (c - 'A' + 1), 0, 200 - 50 * (c - 'A')));
    return pixels;
}

// The strip's four pixels, outer edge first, matching A to D of drawn.
const std::vector<QRgb> kStrip = {qRgb(50, 0, 200), qRgb(100, 0, 150), qRgb(150, 0, 100), qRgb(200, 0, 50)};

} // namespace

TEST(EngineExactPixels, ApplyFrameMitresTheStripAlongTheEdges)
{
    // Thickness max(4, round(0.08 x 10)) = 4: the strip's four pixels, outer edge first.
    const std::vector<std::string> framed = {
        "AAAAAAAAAAAA", "ABBBBBBBBBBA", "ABCCCCCCCCBA", "ABCDDDDDDCBA", "ABCDWWWWDCBA",
        "ABCDWWWWDCBA", "ABCDDDDDDCBA", "ABCCCCCCCCBA", "ABBBBBBBBBBA", "AAAAAAAAAAAA",
    };
    // A 1 x 4 and a 4 x 1 strip must give the same frame. The ring k pixels in from the edge takes
    // the strip's pixel k, and white is left inside a 4 x 2 middle.
    const std::vector<ExactCase> cases = {
        {"a 1 x 4 strip", uniformPicture(12, 10, qRgb(255, 255, 255)),
         [](PixTwixEngine& e) {
             e.setOverlayPicture(pictureOf(1, 4, kStrip));
             return e.ApplyFrame(false);
         },
         drawn(framed)},
        {"a 4 x 1 strip", uniformPicture(12, 10, qRgb(255, 255, 255)),
         [](PixTwixEngine& e) {
             e.setOverlayPicture(pictureOf(4, 1, kStrip));
             return e.ApplyFrame(false);
         },
         drawn(framed)},
        {"an 8-pixel strip averaged in pairs, halves rounding up", uniformPicture(12, 10, qRgb(255, 255, 255)),
         [](PixTwixEngine& e) {
             // Pairs average with halves rounding up. (100, 149) and (100, 150) give blue 149.5,
             // which becomes 150, so B. (149, 100) and (150, 100) give red 149.5, which becomes
             // 150, so C. The eight pixels thus reduce to kStrip.
             e.setOverlayPicture(pictureOf(1, 8,
                                           {qRgb(40, 0, 190), qRgb(60, 0, 210), qRgb(100, 0, 149), qRgb(100, 0, 150),
                                            qRgb(149, 0, 100), qRgb(150, 0, 100), qRgb(200, 0, 50), qRgb(200, 0, 50)}));
             return e.ApplyFrame(false);
         },
         drawn(framed)},
        {"outside: the picture grows by the thickness", uniformPicture(4, 2, qRgb(128, 128, 128)),
         [](PixTwixEngine& e) {
             e.setOverlayPicture(pictureOf(1, 4, kStrip));
             // With true, the frame goes outside: the 4 x 2 grey picture grows by 4 on every side
             // to 12 x 10 and keeps its grey inside.
             return e.ApplyFrame(true);
         },
         drawn({"AAAAAAAAAAAA", "ABBBBBBBBBBA", "ABCCCCCCCCBA", "ABCDDDDDDCBA", "ABCDPPPPDCBA", "ABCDPPPPDCBA",
                "ABCDDDDDDCBA", "ABCCCCCCCCBA", "ABBBBBBBBBBA", "AAAAAAAAAAAA"})},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.name);
        PixTwixEngine engine;
        engine.setPicture(c.input);
        ASSERT_TRUE(c.operation(engine));
        // Every case, inside or outside, must end at 12 x 10.
        EXPECT_EQ(engine.Picture().size(), QSize(12, 10));
        EXPECT_EQ(pixelsOf(engine.Picture()), c.expected) << "got " << describe(pixelsOf(engine.Picture()));
    }
}

TEST(EngineExactPixels, ApplyFrameStretchesAShortStripBetweenPixelCentres)
{
    // Two pixels stretched to four: at 0, 0.25, 0.75 and 1 of the way from black to the colour.
    PixTwixEngine engine;
    engine.setPicture(uniformPicture(8, 8, qRgb(255, 255, 255)));
    engine.setOverlayPicture(pictureOf(2, 1, {qRgb(0, 0, 0), qRgb(200, 100, 40)}));
    // On the 8 x 8 picture the thickness is max(4, round(0.64)) = 4.
    ASSERT_TRUE(engine.ApplyFrame(false));
    const std::vector<QRgb> pixels = pixelsOf(engine.Picture());
    // Pixels 0, 9, 18 and 27 are (0,0) to (3,3), one in each ring. Each ring shows one stretched
    // sample: 0.25 of (200, 100, 40) is (50, 25, 10), and 0.75 of it is (150, 75, 30).
    const std::vector<QRgb> diagonal = {pixels[0], pixels[9], pixels[18], pixels[27]};
    EXPECT_EQ(diagonal, (std::vector<QRgb>{qRgb(0, 0, 0), qRgb(50, 25, 10), qRgb(150, 75, 30), qRgb(200, 100, 40)}));
}
