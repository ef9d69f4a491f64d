#include "platform/image/files/readers/TiffTilesAsStrips.h"
#include "platform/AppError.h"
#include "platform/image/files/PictureGate.h"

#include "HandMadeFiles.h"

#include <gtest/gtest.h>

namespace {

// Tiles laid out as strips read as the tiles do; tiles that lie outside the file are handed
// on as they are, and refused.
TEST(TiffTilesAsStripsTest, TilesReadAsStripsAndTilesOutsideTheFileAreLeftToBeRefused)
{
    const QByteArray good = handMadeFiles::tiledTiff({0, 768, 1536, 2304});
    const QByteArray laidOut = tiffTilesAsStrips::readable(good);
    EXPECT_NE(laidOut, good);
    EXPECT_TRUE(laidOut.startsWith(good.left(4)));
    const QImage picture = pictureGate::admit(good, imageFiles::FileType::Tiff).picture();
    ASSERT_EQ(picture.size(), QSize(20, 20));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(19, 15), qRgb(0, 255, 0));
    EXPECT_EQ(picture.pixel(15, 16), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(19, 19), qRgb(255, 255, 255));

    const QByteArray outside = handMadeFiles::tiledTiff({0, 768, 1536, 1u << 30});
    EXPECT_EQ(tiffTilesAsStrips::readable(outside), outside);
    EXPECT_THROW(pictureGate::admit(outside, imageFiles::FileType::Tiff), AppError);
}

} // namespace
