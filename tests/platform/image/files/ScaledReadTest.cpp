/*
 * Checks that readScaled shrinks a stored picture to fit a bound, keeping its aspect ratio and
 * never enlarging it. An empty bound keeps the stored size, and the result is always RGB32. A
 * truncated or missing file throws AppError, as a plain read would.
 */
#include "platform/AppError.h"
#include "platform/image/files/ImageFiles.h"
#include "support/WindowsTest.h"

namespace {

using ScaledReadTest = WindowsTest;

TEST_F(ScaledReadTest, FitsTheBoundWithoutEnlarging)
{
    const struct {
        const char* name;
        QSize stored;
        QSize bound;
        QSize expected;
    } cases[] = {
        {"wide.jpg", {1600, 1200}, {400, 400}, {400, 300}},
        {"tall.jpg", {600, 1800}, {800, 600}, {200, 600}},
        {"odd.png", {1001, 333}, {100, 100}, {100, 33}},
        {"small.bmp", {300, 200}, {400, 400}, {300, 200}},
        {"none.png", {120, 80}, {}, {120, 80}},
    };
    for (const auto& c : cases) {
        const QString path = writePhoto(QString::fromLatin1(c.name), c.stored.width(), c.stored.height());
        // For example, 1001 x 333 into 100 x 100 scales by 100/1001, giving 333*100/1001 = 33.27,
        // so 100 x 33.
        const QImage picture = imageFiles::readScaled(path, c.bound);
        EXPECT_EQ(picture.size(), c.expected) << c.name;
        EXPECT_EQ(picture.format(), QImage::Format_RGB32) << c.name;
    }
}

TEST_F(ScaledReadTest, RefusesWhatReadRefuses)
{
    const QString cut = writePhoto(QStringLiteral("whole.jpg"), 800, 600);
    const QByteArray bytes = readBytes(cut);
    // Only the first half of a valid JPEG is kept, so its data ends early.
    const QString damaged = writeFile(QStringLiteral("cut.jpg"), bytes.left(bytes.size() / 2));
    for (const QString& path : {damaged, installDir() + QStringLiteral("/missing.jpg")})
        EXPECT_THROW(imageFiles::readScaled(path, {100, 100}), AppError) << path.toStdString();
}

} // namespace
