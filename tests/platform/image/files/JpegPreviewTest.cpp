#include "platform/image/files/JpegPreview.h"

#include "support/LumenoTest.h"
#include "JpegTestFiles.h"
#include "platform/image/TestPictures.h"

namespace {

using JpegPreviewTest = LumenoTest;

// The quick look straight from a file is the one made from the same bytes in memory: the
// same reduction, the same upright picture, the same refusals.
TEST_F(JpegPreviewTest, AFileGivesThePreviewItsBytesGive)
{
    const QImage photo = testPictures::filled(1600, 1200, qRgb(200, 40, 90));
    const QByteArray jpeg = jpegTestFiles::encode(photo);
    const QByteArray turned = jpegTestFiles::encode(photo, {.orientation = 6});
    const struct {
        const char* name;
        QByteArray bytes;
        QSize picture; // the preview's size for a 400 x 400 bound; empty: none
        QSize photo;
    } cases[] = {
        {"plain", jpeg, QSize(400, 300), QSize(1600, 1200)},
        {"turned by its tag", turned, QSize(300, 400), QSize(1200, 1600)},
        {"cut off halfway", jpeg.left(jpeg.size() / 2), QSize(400, 300), QSize(1600, 1200)},
        {"not a JPEG", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x'), QSize(), QSize()},
        {"empty", QByteArray(), QSize(), QSize()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(QStringLiteral("%1.jpg").arg(QLatin1String(c.name)), c.bytes);
        const jpegPreview::Preview fromFile = jpegPreview::readFile(path, QSize(400, 400));
        const jpegPreview::Preview fromBytes = jpegPreview::read(c.bytes, QSize(400, 400));
        EXPECT_EQ(fromFile.picture.isNull() ? QSize() : fromFile.picture.size(), c.picture);
        EXPECT_EQ(fromFile.photoSize, c.photo);
        EXPECT_EQ(fromFile.picture, fromBytes.picture);
        EXPECT_EQ(fromFile.photoSize, fromBytes.photoSize);
    }
    EXPECT_TRUE(jpegPreview::readFile(tempRoot() + QStringLiteral("/missing.jpg"), QSize(400, 400)).picture.isNull());
}

// Each scale down decodes faster; a stand-in may be enlarged by a third at most.
TEST_F(JpegPreviewTest, TheSmallestScaleWithinAThirdOfTheFittedPhotoIsDecoded)
{
    const QByteArray jpeg = jpegTestFiles::encode(testPictures::filled(1600, 1200, qRgb(20, 140, 220)));
    const struct {
        QSize bound;
        QSize preview;
    } cases[] = {
        {QSize(250, 250), QSize(200, 150)},     // 1/8, enlarged by 1.25
        {QSize(300, 300), QSize(400, 300)},     // 1/8 would be enlarged by 1.5: 1/4
        {QSize(530, 530), QSize(400, 300)},     // 1/4, enlarged by 1.33
        {QSize(600, 600), QSize(800, 600)},     // 1/2
        {QSize(1400, 1400), QSize(1600, 1200)}, // the whole photo
        {QSize(), QSize(200, 150)},             // no screen known: the smallest
    };
    for (const auto& c : cases)
        EXPECT_EQ(jpegPreview::read(jpeg, c.bound).picture.size(), c.preview) << c.bound.width();
}

} // namespace
