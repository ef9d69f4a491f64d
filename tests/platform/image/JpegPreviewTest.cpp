#include "platform/image/JpegPreview.h"

#include "support/LumenoTest.h"
#include "JpegTestFiles.h"
#include "TestPictures.h"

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

} // namespace
