// Properties that must hold on pictures of any size: inverses, invariants, sizes.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace enginetest;

namespace {

class EngineProperties : public ::testing::Test {
protected:
    PixTwixEngine engine;
    const QImage photo = photoLike(67, 43);
};

} // namespace

TEST_F(EngineProperties, InverseOperationsGiveTheOriginalBack)
{
    engine.setPicture(photo);
    ASSERT_TRUE(engine.Invert(true, true, true, false));
    ASSERT_TRUE(engine.Invert(true, true, true, false));
    EXPECT_EQ(engine.Picture(), photo) << "Invert twice";

    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(engine.Rotate90());
    EXPECT_EQ(engine.Picture(), photo) << "Rotate90 four times";

    ASSERT_TRUE(engine.Rotate90());
    // A quarter turn swaps the sides, so the 67 by 43 photo becomes 43 wide and 67 high.
    EXPECT_EQ(engine.Picture().size(), QSize(43, 67));
    ASSERT_TRUE(engine.Rotate270());
    EXPECT_EQ(engine.Picture(), photo) << "Rotate90 then Rotate270";

    ASSERT_TRUE(engine.Rotate180());
    ASSERT_TRUE(engine.Rotate180());
    EXPECT_EQ(engine.Picture(), photo) << "Rotate180 twice";
}

TEST_F(EngineProperties, GreyscaleAndBlackWhiteGiveOnlyWhatTheySay)
{
    engine.setPicture(photo);
    // After Greyscale every pixel must have equal red, green and blue. The ASSERT stops at the
    // first pixel that fails, so a broken greyscale does not report thousands of failures.
    ASSERT_TRUE(engine.Greyscale(0, false));
    for (QRgb p : pixelsOf(engine.Picture()))
        ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));

    engine.setPicture(photo);
    ASSERT_TRUE(engine.BlackWhite(127, false));
    // The set must equal both colours exactly. So the threshold of 127 must leave some photo
    // pixels black and turn others white, and no third value may appear.
    std::set<QRgb> colours;
    for (QRgb p : pixelsOf(engine.Picture()))
        colours.insert(p);
    EXPECT_EQ(colours, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
}

TEST_F(EngineProperties, AUniformPictureStaysUniformUnderSmoothingFilters)
{
    // A uniform picture has no edges or differences for these filters to act on. Each one should
    // therefore leave it unchanged: averages of equal pixels, a kernel summing to 1, or tiles of
    // one colour.
    const QImage uniform = uniformPicture(23, 17, qRgb(90, 140, 210));
    // The first kernel's weights are -1 + 2 - 1 + 0.5 + 1 + 0.5 - 1 + 0 + 0 = 1 with divisor 1 and
    // offset 0. The box kernel sums to 9 over a divisor of 9. Both should pass a flat colour
    // through unchanged.
    const std::vector<std::pair<const char*, std::function<bool()>>> filters = {
        {"Blur 1", [&] { return engine.Blur(1, false); }},
        {"Blur 20", [&] { return engine.Blur(20, false); }},
        {"OilPaint 6", [&] { return engine.OilPaint(6, false); }},
        {"Mosaic 10 10", [&] { return engine.Mosaic(10, 10, false); }},
        {"Sharpen", [&] { return engine.Sharpen(false); }},
        {"HighPass", [&] { return engine.HighPass(0, false); }},
        {"ColorEmboss", [&] { return engine.ColorEmboss(1, false); }},
        {"Convolve3x3 summing to 1", [&] { return engine.Convolve3x3(-1, 2, -1, 0.5f, 1, 0.5f, -1, 0, 0, 1.0f, 0, false); }},
        {"Convolve3x3 box over its divisor", [&] { return engine.Convolve3x3(1, 1, 1, 1, 1, 1, 1, 1, 1, 9.0f, 0, false); }},
        {"Tile 5 5", [&] { return engine.Tile(5, 5); }},
    };
    for (const auto& [name, filter] : filters) {
        SCOPED_TRACE(name);
        // The picture is reset before each filter so results do not build on one another. The
        // trace names the failing filter.
        engine.setPicture(uniform);
        ASSERT_TRUE(filter());
        EXPECT_EQ(engine.Picture(), uniform);
    }
}

TEST_F(EngineProperties, EveryOperationButTheQuarterTurnsKeepsTheSize)
{
    for (const NamedOperation& operation : allOperations()) {
        SCOPED_TRACE(operation.name);
        engine.setPicture(photo);
        // The second argument of run is false, so the operation covers the whole picture rather
        // than only a region.
        ASSERT_TRUE(operation.run(engine, false));
        // Only the two quarter turns swap width and height; Rotate180 keeps the size.
        const bool turns = std::string(operation.name) == "Rotate90" || std::string(operation.name) == "Rotate270";
        EXPECT_EQ(engine.Picture().size(), turns ? photo.size().transposed() : photo.size());
        EXPECT_EQ(engine.Picture().format(), QImage::Format_RGB32);
        // This also requires every listed operation to change the photo at all, so one that
        // quietly does nothing fails here.
        EXPECT_NE(engine.Picture(), photo) << "the operation should change a photo";
    }
}

TEST_F(EngineProperties, TileRepeatsItsTileFromTheTopLeft)
{
    engine.setPicture(photo);
    // With a 7 by 5 tile, each pixel (x, y) must equal the top-left tile's pixel (x % 7, y % 5).
    // For example, (20, 12) must match (6, 2).
    ASSERT_TRUE(engine.Tile(7, 5));
    const std::vector<QRgb> pixels = pixelsOf(engine.Picture());
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            ASSERT_EQ(pixels[static_cast<size_t>(y * photo.width() + x)],
                      pixels[static_cast<size_t>((y % 5) * photo.width() + x % 7)])
                << "at " << x << ", " << y;
}

TEST_F(EngineProperties, TileSizesOfZeroOrLessCountAsOneAndFullSizeGivesThePictureBack)
{
    const struct {
        int width;
        int height;
    } sizes[] = {{0, 0}, {-5, -1}, {0, 1}, {std::numeric_limits<int>::min(), -1}};
    QImage mean;
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        engine.setPicture(photo);
        ASSERT_TRUE(engine.Tile(size.width, size.height));
        const std::set<QRgb> colours = [&] {
            const std::vector<QRgb> p = pixelsOf(engine.Picture());
            return std::set<QRgb>(p.begin(), p.end());
        }();
        EXPECT_EQ(colours.size(), 1u) << "a 1 x 1 tile fills the picture with one colour";
        // The first result is kept, and every later case must produce exactly the same picture.
        if (mean.isNull())
            mean = engine.Picture();
        EXPECT_EQ(engine.Picture(), mean);
    }

    // A tile at least as large as the picture repeats nothing, so the photo comes back unchanged.
    // That includes a width of int max.
    for (const QSize tile : {photo.size(), QSize(1000, 1000), QSize(std::numeric_limits<int>::max(), 43)}) {
        engine.setPicture(photo);
        ASSERT_TRUE(engine.Tile(tile.width(), tile.height()));
        EXPECT_EQ(engine.Picture(), photo);
    }
}

TEST_F(EngineProperties, MosaicCellSizesOfZeroOrLessCountAsOne)
{
    engine.setPicture(photo);
    // Zero and negative cell sizes become 1 by 1 cells, and each cell is a single pixel, so
    // nothing changes.
    ASSERT_TRUE(engine.Mosaic(0, -3, false));
    EXPECT_EQ(engine.Picture(), photo);
    // Cells larger than the picture in both directions form one cell over the whole picture, which
    // is filled with one colour.
    ASSERT_TRUE(engine.Mosaic(std::numeric_limits<int>::max(), 1000, false));
    const std::vector<QRgb> pixels = pixelsOf(engine.Picture());
    EXPECT_EQ(std::set<QRgb>(pixels.begin(), pixels.end()).size(), 1u) << "one cell covers the picture";
}

TEST_F(EngineProperties, ExtremeAmountsAreKeptInRange)
{
    // These cases check only that each call reports success and keeps the size, not what the
    // pixels become.
    const std::vector<std::pair<const char*, std::function<bool()>>> operations = {
        {"Blur huge", [&] { return engine.Blur(std::numeric_limits<int>::max(), false); }},
        {"Blur negative", [&] { return engine.Blur(-4, false); }},
        {"OilPaint huge", [&] { return engine.OilPaint(std::numeric_limits<int>::max(), false); }},
        {"OilPaint negative", [&] { return engine.OilPaint(std::numeric_limits<int>::min(), false); }},
        {"Brightness huge", [&] { return engine.Brightness(std::numeric_limits<int>::max(), false); }},
        {"Contrast huge", [&] { return engine.Contrast(std::numeric_limits<int>::max(), false); }},
        {"Saturation huge", [&] { return engine.Saturation(std::numeric_limits<int>::max(), false); }},
        {"Saturation lowest", [&] { return engine.Saturation(std::numeric_limits<int>::min(), false); }},
        {"Colorize out of range", [&] { return engine.Colorize(-7, 9999, 128, false); }},
        {"HighPass huge", [&] { return engine.HighPass(std::numeric_limits<int>::max(), false); }},
        {"ColorEmboss negative", [&] { return engine.ColorEmboss(-3, false); }},
        {"Texture huge",
         [&] {
             // Texture needs an overlay picture. It is set inside the lambda, after the loop has
             // reset the main picture.
             engine.setOverlayPicture(textureOverlay());
             return engine.Texture(std::numeric_limits<int>::max(), 0, false);
         }},
        {"Perspective huge", [&] { return engine.Perspective(std::numeric_limits<int>::min(), 999, -5, 0); }},
        {"Convolve3x3 huge",
         [&] {
             // The weights are near the float maximum and the divisor is tiny, so sums and
             // quotients overflow float. The offset is int max as well.
             const float big = 3.0e38f;
             return engine.Convolve3x3(big, -big, big, big, big, big, big, -big, big, 1e-30f,
                                       std::numeric_limits<int>::max(), false);
         }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        engine.setPicture(photo);
        // EXPECT rather than ASSERT, so every extreme case runs even after one fails.
        EXPECT_TRUE(operation());
        EXPECT_EQ(engine.Picture().size(), photo.size());
    }
}

TEST_F(EngineProperties, PerspectiveShortensOneEdgeAndFillsAroundIt)
{
    const QRgb red = qRgb(200, 0, 0);
    const QRgb background = qRgb(0, 0, 255);
    const QImage plain = uniformPicture(90, 60, red);
    auto at = [](const QImage& picture, int x, int y) {
        return pixelsOf(picture)[static_cast<size_t>(y * picture.width() + x)];
    };

    engine.setPicture(plain);
    // The last three arguments are the blue that the test expects around the shrunken picture.
    ASSERT_TRUE(engine.Perspective(-30, 0, 0, 255));
    QImage result = engine.Picture();
    // The edges slope from the very first column on, so its corner pixels are already
    // slightly blended with the background; the rows inside them are not.
    EXPECT_EQ(at(result, 0, 1), red) << "a negative angle keeps the left edge whole";
    EXPECT_EQ(at(result, 0, 58), red);
    EXPECT_LT(qBlue(at(result, 0, 0)), 40);
    EXPECT_LT(qBlue(at(result, 0, 59)), 40);
    // The top and bottom of the right column fall outside the shortened edge, so they show the
    // background.
    EXPECT_EQ(at(result, 89, 0), background) << "and shortens the right edge";
    EXPECT_EQ(at(result, 89, 59), background);
    EXPECT_EQ(at(result, 89, 30), red);
    // The right edge keeps (1 - 30 / 90) of the height: 40 of 60 rows, 10 above and below.
    EXPECT_EQ(at(result, 89, 8), background);
    EXPECT_EQ(at(result, 89, 12), red);

    engine.setPicture(plain);
    // The positive angle mirrors the case above: the left corners become background, and the right
    // edge keeps its rows.
    ASSERT_TRUE(engine.Perspective(30, 0, 0, 255));
    result = engine.Picture();
    EXPECT_EQ(at(result, 0, 0), background) << "a positive angle shortens the left edge";
    EXPECT_EQ(at(result, 89, 1), red);

    engine.setPicture(plain);
    ASSERT_TRUE(engine.Perspective(0, 0, 0, 255));
    EXPECT_EQ(engine.Picture(), plain) << "angle 0 changes nothing";
}

TEST_F(EngineProperties, PerspectiveCompressesTheFarSide)
{
    // Columns of a striped picture land closer together towards the shortened edge.
    std::vector<QRgb> stripes;
    // The picture is white, 100 by 40, with black columns at x = 25, 50 and 75.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            stripes.push_back(x == 25 || x == 50 || x == 75 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    engine.setPicture(pictureOf(100, 40, stripes));
    // With -45 the right edge is shortened and the background is white, so the only dark pixels
    // come from the stripes.
    ASSERT_TRUE(engine.Perspective(-45, 255, 255, 255));
    // Row 20 is the middle row, the one least affected by the edges sloping in.
    const std::vector<QRgb> row = [&] {
        const std::vector<QRgb> all = pixelsOf(engine.Picture());
        return std::vector<QRgb>(all.begin() + 20 * 100, all.begin() + 21 * 100);
    }();
    auto darkest = [&](int from, int to) {
        int best = from;
        for (int x = from; x < to; ++x)
            if (qRed(row[static_cast<size_t>(x)]) < qRed(row[static_cast<size_t>(best)]))
                best = x;
        return best;
    };
    // Each search starts 3 past the previous stripe so that the stripe's own blended neighbours
    // are not found again. The first gap must be wider than the second, because the stripes crowd
    // towards the shortened right edge.
    const int first = darkest(5, 40);
    const int second = darkest(first + 3, 75);
    const int third = darkest(second + 3, 100);
    EXPECT_GT(second - first, third - second);
}
