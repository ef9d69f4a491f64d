/*
 * Checks the PNG encoder by decoding its output with Qt's own PNG reader and comparing the result
 * with the input. Noise pictures make a wrong filter or misjoined row visible, and the sizes cover
 * one pixel, odd row lengths, a lone last row and a large picture. Further tests check that
 * see-through pixels come out white, that resolution survives unless it is negative, that a stop
 * already requested gives empty output, and that a null picture throws.
 */
#include "platform/image/files/PngWriter.h"

#include "platform/image/TestPictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>

namespace {

// Every channel of every pixel different from its neighbours', so that a wrong filter, a
// band joined at the wrong row or a lost byte shows.
QImage noisy(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    // The seed depends only on the size, so each case gets the same noise on every run; for
    // example, 7 x 3 seeds 7*7919+3 = 55436.
    QRandomGenerator random(width * 7919 + height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = random.generate() | (format == QImage::Format_RGB32 ? 0xFF000000u : 0u);
    }
    return picture;
}

QImage decoded(const QByteArray& png)
{
    QImage picture;
    picture.loadFromData(png, "png");
    return picture;
}

TEST(PngWriterTest, DecodesToTheSamePixels)
{
    const struct {
        QImage picture;
        const char* what;
    } cases[] = {
        {noisy(1, 1), "one pixel"},
        {noisy(7, 3), "rows of odd length"},
        {noisy(5, 129), "a last band of one row"},
        {noisy(700, 400), "bands compressed on several cores"},
        {testPictures::photoLike(640, 480), "smooth colours"},
    };
    for (const auto& c : cases) {
        const QByteArray png = pngWriter::encode(c.picture);
        const QImage back = decoded(png);
        ASSERT_FALSE(back.isNull()) << c.what;
        // The decoder's format may differ from the input's, so both sides are compared as RGB32.
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), c.picture) << c.what;
    }
}

TEST(PngWriterTest, SeeThroughPixelsLieOverWhiteAndTheResolutionGoesAlong)
{
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 0, 0, 0));
    picture.setPixel(1, 1, qRgba(255, 0, 0, 255));
    picture.setDotsPerMeterX(11811); // 300 dots an inch
    picture.setDotsPerMeterY(5906);
    const QImage back = decoded(pngWriter::encode(picture));
    // Fully transparent black decodes as opaque white.
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(back.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(back.dotsPerMeterX(), 11811);
    EXPECT_EQ(back.dotsPerMeterY(), 5906);

    // A resolution no printer could mean is not written.
    picture.setDotsPerMeterX(-2835);
    // A negative density is dropped, so the decoder reports its own positive default.
    EXPECT_GT(decoded(pngWriter::encode(picture)).dotsPerMeterX(), 0);
}

TEST(PngWriterTest, StopsWhenCancelledAndRefusesNoPicture)
{
    std::stop_source cancelled;
    cancelled.request_stop();
    // Because the stop is requested before the call, encoding yields an empty array.
    EXPECT_TRUE(pngWriter::encode(noisy(700, 400), cancelled.get_token()).isEmpty());
    EXPECT_ANY_THROW(pngWriter::encode(QImage()));
}

} // namespace
