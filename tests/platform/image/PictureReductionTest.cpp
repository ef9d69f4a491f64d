#include "platform/image/PictureDifference.h"
#include "platform/image/PictureReduction.h"

#include "support/LumenoTest.h"
#include "TestPictures.h"

#include <cstdlib>

namespace {

using testPictures::filled;
using testPictures::photoLike;

class PictureReductionTest : public LumenoTest {
protected:
    void TearDown() override
    {
        pictureReduction::forgetKept();
        LumenoTest::TearDown();
    }
};

// The mean difference of the channels over all pixels. (Single pixels on sharp edges differ
// more: the two filters weigh the pixels under an edge a little differently.)
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

TEST_F(PictureReductionTest, LooksAsQtsSmoothScalingDoes)
{
    const struct {
        QSize from;
        QSize to;
    } cases[] = {
        {{1200, 800}, {300, 200}},  // whole blocks
        {{1203, 799}, {300, 200}},  // odd sizes
        {{2405, 1601}, {300, 200}}, // blocks cut at the right and bottom edges
        {{1000, 700}, {480, 336}},  // too close for blocks
        {{1000, 700}, {240, 168}},  // a block of 2 and a little smoothing
        {{700, 1400}, {240, 480}},  // tall
        {{1400, 2800}, {240, 480}}, // tall, in blocks
        {{2000, 30}, {480, 7}},     // a strip: blocks would blur it twice and shift it
        {{2000, 32}, {480, 7}},     // a strip in whole blocks
        {{640, 480}, {600, 450}},   // too close for blocks: Qt's own scaling
        {{100, 50}, {480, 240}},    // enlarging: Qt's own scaling
    };
    for (const auto& c : cases) {
        const QImage source = photoLike(c.from.width(), c.from.height());
        const QImage reduced = pictureReduction::reduced(source, c.to);
        ASSERT_EQ(reduced.size(), c.to) << c.from.width() << " x " << c.from.height();
        const QImage qt = source.scaled(c.to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LE(meanDifference(reduced, qt), 1.5) << c.from.width() << " x " << c.from.height();
    }
    const QImage flat = pictureReduction::reduced(filled(1203, 799, qRgb(10, 200, 77)), QSize(300, 200));
    EXPECT_EQ(meanDifference(flat, filled(300, 200, qRgb(10, 200, 77))), 0) << "a flat colour stays exact";
}

TEST_F(PictureReductionTest, APictureWrittenToIsReducedAfresh)
{
    QImage photo = filled(1200, 800, qRgb(0, 0, 0));
    const QImage before = pictureReduction::reduced(photo, QSize(300, 200));
    EXPECT_EQ(before.pixel(10, 10), qRgb(0, 0, 0));
    photo.fill(qRgb(255, 255, 255)); // the same picture, its pixels written
    EXPECT_EQ(pictureReduction::reduced(photo, QSize(300, 200)).pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(pictureReduction::reduced(photo, QSize(120, 80)).pixel(10, 10), qRgb(255, 255, 255));
}

TEST_F(PictureReductionTest, ChangedAreaIsTheBoxRoundEveryChangedPixel)
{
    const QImage photo = photoLike(300, 200);
    auto changed = [&](std::initializer_list<QPoint> points) {
        QImage after = photo.copy();
        for (const QPoint& point : points)
            after.setPixel(point, ~after.pixel(point) | 0xff000000u);
        return pictureDifference::changedArea(photo, after);
    };
    EXPECT_TRUE(pictureDifference::changedArea(photo, photo.copy()).isNull()) << "nothing changed";
    EXPECT_EQ(changed({QPoint(7, 9)}), QRect(7, 9, 1, 1));
    EXPECT_EQ(changed({QPoint(250, 3), QPoint(4, 190)}), QRect(QPoint(4, 3), QPoint(250, 190)));
    EXPECT_EQ(changed({QPoint(0, 0), QPoint(299, 199)}), photo.rect());
    EXPECT_EQ(pictureDifference::changedArea(photo, photoLike(200, 300)), QRect(0, 0, 200, 300)) << "another size";
}

} // namespace
