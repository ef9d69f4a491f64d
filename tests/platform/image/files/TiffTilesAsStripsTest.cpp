#include "platform/image/files/readers/TiffTilesAsStrips.h"
#include "platform/AppError.h"
#include "platform/image/files/PictureGate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void put(QByteArray& out, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        out.append(char(value >> (8 * i) & 0xFF));
}

// An uncompressed little-endian TIFF of 20 x 20 RGB pixels in four tiles of 16 x 16: the
// tiles' colours are red, green, blue and white (also past the picture's edge). The tiles
// lie where `tileStarts` says, counted from the start of their data.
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
    put(out, directoryAt, 4);
    out.append(data);
    for (quint32 start : tileStarts)
        put(out, dataAt + start, 4);
    for (int i = 0; i < 4; ++i)
        put(out, kTileBytes, 4);
    for (int i = 0; i < 3; ++i)
        put(out, 8, 2); // bits of each sample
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
    put(out, std::size(entries), 2);
    for (const auto& entry : entries) {
        put(out, entry.tag, 2);
        put(out, entry.type, 2);
        put(out, entry.count, 4);
        put(out, entry.value, 4);
    }
    put(out, 0, 4);
    return out;
}

// Tiles laid out as strips read as the tiles do; tiles that lie outside the file are handed
// on as they are, and refused.
TEST(TiffTilesAsStripsTest, TilesReadAsStripsAndTilesOutsideTheFileAreLeftToBeRefused)
{
    const QByteArray good = tiledTiff({0, 768, 1536, 2304});
    const QByteArray laidOut = tiffTilesAsStrips::readable(good);
    EXPECT_NE(laidOut, good);
    EXPECT_TRUE(laidOut.startsWith(good.left(4)));
    const QImage picture = pictureGate::admit(good, imageFiles::FileType::Tiff).picture();
    ASSERT_EQ(picture.size(), QSize(20, 20));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(19, 15), qRgb(0, 255, 0));
    EXPECT_EQ(picture.pixel(15, 16), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(19, 19), qRgb(255, 255, 255));

    const QByteArray outside = tiledTiff({0, 768, 1536, 1u << 30});
    EXPECT_EQ(tiffTilesAsStrips::readable(outside), outside);
    EXPECT_THROW(pictureGate::admit(outside, imageFiles::FileType::Tiff), AppError);
}

} // namespace
