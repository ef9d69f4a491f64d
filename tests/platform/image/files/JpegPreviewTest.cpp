#include "platform/image/files/PictureGate.h"
#include "platform/image/files/readers/JpegPreview.h"

#include "support/LumenoTest.h"
#include "JpegTestFiles.h"
#include "platform/image/TestPictures.h"

namespace {

using JpegPreviewTest = LumenoTest;

// The gate's quick look at a file is the reader's preview of the same bytes, and shows
// nothing of a photo the full read refuses: no damaged picture painted first, no size of
// a photo that never comes.
TEST_F(JpegPreviewTest, TheGatesQuickLookShowsOnlyAPhotoItWouldAdmit)
{
    const QImage photo = testPictures::filled(1600, 1200, qRgb(200, 40, 90));
    const QByteArray jpeg = jpegTestFiles::encode(photo);
    const QByteArray turned = jpegTestFiles::encode(photo, {.orientation = 6});
    QByteArray overwritten = jpeg;
    for (qsizetype i = jpeg.size() / 3; i < jpeg.size() / 3 + 200 && i < jpeg.size() - 2; ++i)
        overwritten[i] = char(0x5A ^ (i & 0x3F));
    const struct {
        const char* name;
        QByteArray bytes;
        QSize picture; // the preview's size for a 400 x 400 bound; empty: none
        QSize photo;
    } cases[] = {
        {"plain", jpeg, QSize(400, 300), QSize(1600, 1200)},
        {"turned by its tag", turned, QSize(300, 400), QSize(1200, 1600)},
        {"cut off halfway", jpeg.left(jpeg.size() / 2), QSize(), QSize()},
        {"data overwritten", overwritten, QSize(), QSize()},
        {"not a JPEG", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x'), QSize(), QSize()},
        {"empty", QByteArray(), QSize(), QSize()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(QStringLiteral("%1.jpg").arg(QLatin1String(c.name)), c.bytes);
        const pictureGate::QuickLook look = pictureGate::quickLook(path, QSize(400, 400));
        EXPECT_EQ(look.picture.isNull() ? QSize() : look.picture.size(), c.picture);
        EXPECT_EQ(look.photoSize, c.photo);
        if (!look.picture.isNull())
            EXPECT_EQ(look.picture, jpegPreview::read(c.bytes, QSize(400, 400)).picture);
    }
    EXPECT_TRUE(pictureGate::quickLook(tempRoot() + QStringLiteral("/missing.jpg"), QSize(400, 400)).picture.isNull());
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
