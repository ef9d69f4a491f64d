/*
 * Checks the GIF writer and its palette quantiser: encoding gives the same bytes whether the
 * global thread pool has one thread or many, the decoded file stays close to the source, palettes
 * stay within 256 colours, progress reports rise and stay under 100, and pictures GIF cannot hold
 * are refused.
 */
#include "platform/AppError.h"
#include "platform/image/files/GifWriter.h"
#include "platform/image/files/PaletteQuantiser.h"

#include "support/LumenoTest.h"
#include "platform/image/TestPictures.h"

#include <QThreadPool>

namespace {

class GifWriterTest : public LumenoTest {};

// Converting to RGB32 lets the result compare with the source picture; a failed load gives a null
// image.
QImage decoded(const QByteArray& gif)
{
    QImage picture;
    picture.loadFromData(gif, "gif");
    return picture.convertToFormat(QImage::Format_RGB32);
}

TEST_F(GifWriterTest, SameFileOnAnyNumberOfCoresAndNoSeamsBetweenBands)
{
    // Tall enough for several dithering bands, large enough to run them in parallel.
    const QImage picture = testPictures::photoLike(500, 700);
    const QByteArray parallel = gifWriter::encode(picture);

    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    // With the pool held to one thread the bands run one after another; the old count is put back
    // for later tests.
    pool->setMaxThreadCount(1);
    const QByteArray single = gifWriter::encode(picture);
    pool->setMaxThreadCount(threads);

    EXPECT_EQ(parallel, single);
    const QImage loaded = decoded(parallel);
    ASSERT_EQ(loaded.size(), picture.size());
    // Comparing 8-pixel block means tolerates dithering noise.
    EXPECT_LT(testPictures::maxBlockMeanDifference(loaded, picture, 8), 3.0);
}

TEST_F(GifWriterTest, PaletteHasAtMost256ColoursAndKeepsFewColoursExactly)
{
    const std::vector<QRgb> photo = paletteQuantiser::buildPalette(testPictures::photoLike(120, 90));
    EXPECT_GT(photo.size(), 32u);
    EXPECT_LE(photo.size(), 256u);

    const std::vector<QRgb> flat = paletteQuantiser::buildPalette(testPictures::flatColours(20, 20));
    EXPECT_EQ(flat.size(), 3u);
    EXPECT_EQ(paletteQuantiser::distinctColours(testPictures::photoLike(120, 90), 256).size(), 0u);
}

TEST_F(GifWriterTest, ProgressRisesBelow100)
{
    std::vector<int> reports;
    gifWriter::encode(testPictures::photoLike(100, 400), [&](int percent) { reports.push_back(percent); });
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_LT(reports.back(), 100) << "the document reports the final 100 itself";
}

TEST_F(GifWriterTest, RefusesPicturesTheFormatCannotHold)
{
    EXPECT_THROW(gifWriter::encode(QImage()), AppError);
    // 70000 is past the 65535 a GIF's 16-bit width field holds.
    EXPECT_THROW(gifWriter::encode(QImage(70000, 1, QImage::Format_RGB32)), AppError);
}

} // namespace
