/*
 * Tests the cached picture reduction and the changed-area comparison. The fixture's TearDown
 * empties what pictureReduction keeps between calls, so a result kept by one test cannot answer in
 * the next. The first test writes into a picture after reducing it and checks that later
 * reductions, at the same size and at another, read the new pixels. The second builds copies with
 * chosen pixels inverted and checks the box that pictureDifference reports.
 */
#include "platform/image/pixels/PictureDifference.h"
#include "platform/image/pixels/PictureReduction.h"

#include "support/LumenoTest.h"
#include "platform/image/TestPictures.h"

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

TEST_F(PictureReductionTest, APictureWrittenToIsReducedAfresh)
{
    QImage photo = filled(1200, 800, qRgb(0, 0, 0));
    const QImage before = pictureReduction::reduced(photo, QSize(300, 200));
    EXPECT_EQ(before.pixel(10, 10), qRgb(0, 0, 0));
    // The same QImage written in place: a reduction kept from the black picture must not come back
    // here.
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
    // The box runs from the smallest to the largest coordinates, both inclusive: (4, 3) to (250,
    // 190).
    EXPECT_EQ(changed({QPoint(250, 3), QPoint(4, 190)}), QRect(QPoint(4, 3), QPoint(250, 190)));
    EXPECT_EQ(changed({QPoint(0, 0), QPoint(299, 199)}), photo.rect());
    // For pictures of different sizes the whole of the second picture is reported.
    EXPECT_EQ(pictureDifference::changedArea(photo, photoLike(200, 300)), QRect(0, 0, 200, 300)) << "another size";
}

} // namespace
