// Regions: which pixels an operation may change, and that nothing else changes.
#include "EngineTestSupport.h"

#include "platform/effects/EngineRegion.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

// Columns inside the mask for each row, as "begin-end" text, for readable comparisons.
std::vector<std::string> spansOf(const RegionMask& mask, int height)
{
    // Spans are half-open, so on a 6-wide picture the full row prints as "0-6" and an empty row as
    // "-".
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        const RowSpan span = mask.span(y);
        rows.push_back(span.empty() ? "-" : std::to_string(span.begin) + "-" + std::to_string(span.end));
    }
    return rows;
}

// True when pixel (x, y) lies in the region as the written maths defines it.
using Inside = std::function<bool(int x, int y)>;

// Pixels inside must equal the whole-picture result, and pixels outside must equal the original.
// At least one inside pixel must differ from the original, so an empty region or an operation that
// does nothing cannot pass by accident.
void expectOnlyRegionChanged(const char* operation, const QImage& before, const QImage& regionResult,
                             const QImage& wholeResult, const Inside& inside)
{
    SCOPED_TRACE(operation);
    ASSERT_EQ(regionResult.size(), before.size());
    const std::vector<QRgb> original = pixelsOf(before);
    const std::vector<QRgb> limited = pixelsOf(regionResult);
    const std::vector<QRgb> whole = pixelsOf(wholeResult);
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const size_t i = static_cast<size_t>(y * before.width() + x);
            if (inside(x, y)) {
                // Inside, the result is the whole-picture result: neighbours outside the
                // region still count, as they do without a region.
                ASSERT_EQ(limited[i], whole[i]) << "inside at " << x << ", " << y;
                // The bool adds as 0 or 1, counting the inside pixels that the operation altered.
                changed += limited[i] != original[i];
            } else {
                ASSERT_EQ(limited[i], original[i]) << "outside at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(changed, 0);
}

} // namespace

TEST(EngineRegionMask, RectanglesAreNormalisedClippedAndExclusive)
{
    // Corners may come in any order. After sorting, the larger x and y are exclusive, so (1, 1) to
    // (4, 3) covers columns 1 to 3 of rows 1 and 2.
    const QSize picture(6, 4);
    const struct {
        const char* name;
        EngineRegion region;
        std::vector<std::string> rows;
    } cases[] = {
        {"corners in order", EngineRegion::rectangle(1, 1, 4, 3), {"-", "1-4", "1-4", "-"}},
        {"corners reversed", EngineRegion::rectangle(4, 3, 1, 1), {"-", "1-4", "1-4", "-"}},
        {"mixed corners", EngineRegion::rectangle(4, 1, 1, 3), {"-", "1-4", "1-4", "-"}},
        {"partly outside", EngineRegion::rectangle(-5, 2, 3, 100), {"-", "-", "0-3", "0-3"}},
        {"whole", EngineRegion::whole(), {"0-6", "0-6", "0-6", "0-6"}},
        {"beyond every edge", EngineRegion::rectangle(-9, -9, 99, 99), {"0-6", "0-6", "0-6", "0-6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RegionMask mask(c.region, picture);
        EXPECT_EQ(spansOf(mask, picture.height()), c.rows);
        EXPECT_FALSE(mask.isEmpty());
    }
}

TEST(EngineRegionMask, EmptyAfterClipping)
{
    const QSize picture(6, 4);
    // Every case is empty: zero width, entirely right of the picture, entirely above it, an
    // ellipse with no height, or entirely negative. The last case reaches int min, where
    // subtracting corners could overflow.
    for (const EngineRegion& region :
         {EngineRegion::rectangle(2, 1, 2, 3), EngineRegion::rectangle(7, 0, 9, 4), EngineRegion::rectangle(0, -5, 6, 0),
          EngineRegion::ellipse(1, 1, 5, 1), EngineRegion::ellipse(-20, -20, -10, -10),
          EngineRegion::rectangle(std::numeric_limits<int>::min(), 0, std::numeric_limits<int>::min() + 5, 4)}) {
        const RegionMask mask(region, picture);
        EXPECT_TRUE(mask.isEmpty());
        EXPECT_EQ(spansOf(mask, 4), (std::vector<std::string>{"-", "-", "-", "-"}));
    }
}

TEST(EngineRegionMask, EllipseTakesThePixelsWhoseCentresLieInside)
{
    // The ellipse inscribed in the 8 x 6 box: centre (4, 3), radii 4 and 3.
    const RegionMask mask(EngineRegion::ellipse(8, 6, 0, 0), QSize(10, 8));
    EXPECT_EQ(spansOf(mask, 8), (std::vector<std::string>{"2-6", "1-7", "0-8", "0-8", "1-7", "2-6", "-", "-"}));
    EXPECT_EQ(mask.bounds(), QRect(0, 0, 8, 6));

    // Clipping keeps the ellipse's shape: the same box moved half out of the picture.
    const RegionMask clipped(EngineRegion::ellipse(-4, -3, 4, 3), QSize(10, 8));
    EXPECT_EQ(spansOf(clipped, 8), (std::vector<std::string>{"0-4", "0-3", "0-2", "-", "-", "-", "-", "-"}));

    // A box one pixel wide is that pixel column.
    const RegionMask thin(EngineRegion::ellipse(2, 1, 3, 4), QSize(10, 8));
    EXPECT_EQ(spansOf(thin, 8), (std::vector<std::string>{"-", "2-3", "2-3", "2-3", "-", "-", "-", "-"}));
}

TEST(EngineRegions, RectangleRegionChangesOnlyItsPixelsForEveryOperation)
{
    const QImage photo = photoLike(41, 29);
    for (const NamedOperation& operation : allOperations()) {
        if (!operation.regionCapable)
            continue;
        PixTwixEngine engine;
        engine.setPicture(photo);
        ASSERT_TRUE(operation.run(engine, false));
        const QImage whole = engine.Picture();

        engine.setPicture(photo);
        // Sorted, the x range is -3 to 35 and clips to columns 0 to 34. The y range is 11 to 50
        // and clips to rows 11 to 28, which is why the expected inside test is x < 35 and y >= 11.
        engine.SetRectRegion(35, 50, -3, 11); // reversed and reaching beyond the picture
        ASSERT_TRUE(operation.run(engine, true));
        expectOnlyRegionChanged(operation.name, photo, engine.Picture(), whole,
                                [](int x, int y) { return x < 35 && y >= 11; });
    }
}

TEST(EngineRegions, EllipseRegionChangesOnlyItsPixelsForEveryOperation)
{
    const QImage photo = photoLike(41, 29, 3);
    // The expected pixels come from a mask built from the same corners that the engine is given,
    // so any difference lies in the engine, not in the mask.
    const RegionMask reference(EngineRegion::ellipse(30, 25, 4, -6), photo.size());
    const Inside inside = [&](int x, int y) {
        const RowSpan span = reference.span(y);
        return x >= span.begin && x < span.end;
    };
    for (const NamedOperation& operation : allOperations()) {
        if (!operation.regionCapable)
            continue;
        PixTwixEngine engine;
        engine.setPicture(photo);
        ASSERT_TRUE(operation.run(engine, false));
        const QImage whole = engine.Picture();

        engine.setPicture(photo);
        engine.SetEllipseRegion(30, 25, 4, -6);
        ASSERT_TRUE(operation.run(engine, true));
        expectOnlyRegionChanged(operation.name, photo, engine.Picture(), whole, inside);
    }
}

// Every operation runs here, including those that cannot take a region. With regionOnly false, a
// rectangle left set must not change the result.
TEST(EngineRegions, RegionOnlyFalseAndWholePictureOperationsIgnoreARegionLeftSet)
{
    const QImage photo = photoLike(30, 20);
    for (const NamedOperation& operation : allOperations()) {
        SCOPED_TRACE(operation.name);
        PixTwixEngine engine;
        engine.setPicture(photo);
        ASSERT_TRUE(operation.run(engine, false));
        const QImage whole = engine.Picture();

        engine.setPicture(photo);
        engine.SetRectRegion(2, 2, 5, 5);
        ASSERT_TRUE(operation.run(engine, false));
        EXPECT_EQ(engine.Picture(), whole);
    }
}

TEST(EngineRegions, ResetRegionMakesRegionOnlyCoverTheWholePicture)
{
    const QImage photo = photoLike(30, 20);
    PixTwixEngine engine;
    engine.setPicture(photo);
    ASSERT_TRUE(engine.Sepia(false));
    const QImage whole = engine.Picture();

    engine.setPicture(photo);
    engine.SetEllipseRegion(1, 1, 4, 4);
    // After ResetRegion, regionOnly true must give exactly the whole-picture Sepia.
    engine.ResetRegion();
    ASSERT_TRUE(engine.Sepia(true));
    EXPECT_EQ(engine.Picture(), whole);
}

TEST(EngineRegions, ARegionEmptyAfterClippingChangesNothingAndReportsTrue)
{
    const QImage photo = photoLike(30, 20);
    for (const NamedOperation& operation : allOperations()) {
        if (!operation.regionCapable)
            continue;
        SCOPED_TRACE(operation.name);
        PixTwixEngine engine;
        engine.setPicture(photo);
        // Columns 40 to 60 lie right of the 30-wide picture, so the clipped region is empty. The
        // operation must still report true and leave every pixel as it was.
        engine.SetRectRegion(40, 0, 60, 20); // right of the picture
        EXPECT_TRUE(operation.run(engine, true));
        EXPECT_EQ(engine.Picture(), photo);
        // The ellipse box spans x 5 to 5, so it has no width and is empty however tall it is.
        engine.SetEllipseRegion(5, 5, 5, 15); // no width
        EXPECT_TRUE(operation.run(engine, true));
        EXPECT_EQ(engine.Picture(), photo);
    }
}
