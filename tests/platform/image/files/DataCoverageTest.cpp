#include "platform/image/files/readers/DataCoverage.h"

#include "support/HugePictureFiles.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

QByteArray written(const QImage& picture, const char* format, int quality, int compression)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setCompression(compression);
    EXPECT_TRUE(writer.write(picture)) << format << " " << qPrintable(writer.errorString());
    return bytes;
}

// Plain pictures squeezed as far as the coders go are never taken for damaged files; the
// same headers over a few bytes of data are.
TEST(DataCoverageTest, SqueezedPlainPicturesPassAndTinyDataDoesNot)
{
    QImage white(3000, 2000, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QImage grey = white.convertToFormat(QImage::Format_Grayscale8);
    const QImage palette = white.convertToFormat(QImage::Format_Indexed8);
    for (const QImage& picture : {white, grey, palette}) {
        for (int quality : {0, 50, 100}) // zlib's best squeeze to none
            EXPECT_TRUE(dataCoverage::pngCanHoldPicture(written(picture, "png", quality, 0)))
                << picture.format() << " at " << quality;
        for (int compression : {0, 1}) // none, LZW
            EXPECT_TRUE(dataCoverage::tiffCanHoldPicture(written(picture, "tiff", -1, compression)))
                << picture.format() << " compression " << compression;
    }
    EXPECT_FALSE(dataCoverage::pngCanHoldPicture(hugePictureFiles::pngWithTinyData(3000, 2000)));
    EXPECT_FALSE(dataCoverage::tiffCanHoldPicture(hugePictureFiles::tiffWithTinyStrip(3000, 2000)));
    // Small enough for the data they have.
    EXPECT_TRUE(dataCoverage::pngCanHoldPicture(hugePictureFiles::pngWithTinyData(8, 8)));
    EXPECT_TRUE(dataCoverage::tiffCanHoldPicture(hugePictureFiles::tiffWithTinyStrip(4, 4)));
}

// Every TIFF compression read is held to what it can squeeze at most (a fax coder's bit a
// row, JPEG's bit a block, LZMA's and zstd's longest runs); the others are not read at all.
TEST(DataCoverageTest, EveryTiffCompressionIsHeldToWhatItCanSqueeze)
{
    for (const int compression : {2, 3, 4, 32771, 6, 7, 34925, 50000}) {
        SCOPED_TRACE(compression);
        EXPECT_TRUE(dataCoverage::tiffCompressionIsRead(hugePictureFiles::tiffWithTinyStrip(100, 100, {compression})));
        EXPECT_TRUE(dataCoverage::tiffCanHoldPicture(hugePictureFiles::tiffWithTinyStrip(100, 100, {compression})));
        EXPECT_FALSE(dataCoverage::tiffCanHoldPicture(hugePictureFiles::tiffWithTinyStrip(60000, 60000, {compression})));
    }
    for (const int compression : {32766, 32809, 32909, 34676, 34661, 34887, 50001}) {
        SCOPED_TRACE(compression);
        EXPECT_FALSE(dataCoverage::tiffCompressionIsRead(hugePictureFiles::tiffWithTinyStrip(100, 100, {compression})));
    }
}

// Headers cut anywhere, and numbers at their extremes, give an answer without reading
// past the bytes (the sanitizer build stops at any such read).
TEST(DataCoverageTest, CutAndExtremeHeadersAreAnsweredSafely)
{
    const QByteArray png = hugePictureFiles::pngWithTinyData(65535, 65535);
    const QByteArray tiff = hugePictureFiles::tiffWithTinyStrip(65535, 65535);
    for (qsizetype length = 0; length <= png.size(); ++length)
        EXPECT_FALSE(dataCoverage::pngCanHoldPicture(png.left(length))) << length;
    for (qsizetype length = 0; length <= tiff.size(); ++length)
        EXPECT_FALSE(dataCoverage::tiffCanHoldPicture(tiff.left(length))) << length;
    QByteArray widest = hugePictureFiles::pngWithTinyData(1, 1);
    widest.replace(16, 8, QByteArray(8, '\xFF'));
    EXPECT_FALSE(dataCoverage::pngCanHoldPicture(widest));
}

// A TIFF directory cut off inside its last entry's field still tells every tag (the last
// one's value as far as its bytes go); cut off before, it tells nothing, and the reader
// finds the file damaged.
TEST(DataCoverageTest, TiffDirectoryCutInItsLastFieldStillTellsItsTags)
{
    const QByteArray notRead = hugePictureFiles::tiffWithTinyStrip(100, 100, {34676});
    const QByteArray small = hugePictureFiles::tiffWithTinyStrip(4, 4);
    constexpr qsizetype kLastField = 8 + 2 + 9 * 12 + 8;
    for (qsizetype length = 0; length <= notRead.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(dataCoverage::tiffCompressionIsRead(notRead.left(length)), length < kLastField);
        EXPECT_EQ(dataCoverage::tiffCanHoldPicture(small.left(length)), length >= kLastField);
    }
}

} // namespace
