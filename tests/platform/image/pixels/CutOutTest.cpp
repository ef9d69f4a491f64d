// The crop and the two cut-outs as pure work on a picture.
#include "platform/AppError.h"
#include "platform/image/pixels/CutOut.h"
#include "platform/image/pixels/LassoMask.h"

#include <gtest/gtest.h>

#include <QPolygon>

namespace {

constexpr QRgb kPaint = 0xff102030;

QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x % 251, y % 241, (x * 7 + y * 3) % 256);
    }
    return image;
}

QPolygon square(int left, int top, int right, int bottom)
{
    return QPolygon({QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)});
}

// The same work pixel by pixel, as the reference: `paintInside` paints the pixels of the
// box inside the lasso, otherwise those outside it.
QImage painted(const QImage& picture, const LassoMask& lasso, QRect box, bool paintInside)
{
    QImage result = picture.copy();
    const QRect paint = box.intersected(picture.rect());
    for (int y = paint.top(); y <= paint.bottom(); ++y)
        for (int x = paint.left(); x <= paint.right(); ++x)
            if (lasso.contains(x, y) == paintInside)
                reinterpret_cast<QRgb*>(result.scanLine(y))[x] = kPaint;
    return result;
}

TEST(CutOutTest, CropKeepsTheAreaClippedToThePictureAndRefusesAnEmptyOne)
{
    const QImage photo = gradient(60, 40);
    EXPECT_EQ(cutOut::cropped(photo, QRect(10, 5, 20, 30)), photo.copy(10, 5, 20, 30));
    EXPECT_EQ(cutOut::cropped(photo, QRect(50, 30, 100, 100)), photo.copy(50, 30, 10, 10)) << "clipped";
    for (const QRect empty : {QRect(10, 10, 0, 5), QRect(10, 10, 5, 0), QRect(60, 0, 5, 5), QRect(-10, -10, 5, 5)})
        EXPECT_THROW(cutOut::cropped(photo, empty), AppError) << empty.x() << "," << empty.width();
}

TEST(CutOutTest, DeleteInsidePaintsTheLassoUpToTheRightAndBottomEdges)
{
    const QImage photo = gradient(50, 40);
    const QImage before = photo.copy();
    // The outline runs along the last column and the last row.
    const LassoMask lasso(square(30, 20, 49, 39));
    const QRect box(30, 20, 20 + 1, 20 + 1); // reaches one past the picture both ways
    const QImage result = cutOut::paintedInside(photo, lasso, box, kPaint);
    EXPECT_EQ(result, painted(photo, lasso, box, true));
    EXPECT_EQ(reinterpret_cast<const QRgb*>(result.constScanLine(39))[49], kPaint) << "the corner pixel";
    EXPECT_EQ(reinterpret_cast<const QRgb*>(result.constScanLine(19))[49], photo.pixel(49, 19)) << "above the lasso";
    EXPECT_EQ(photo, before) << "the original stays";
}

TEST(CutOutTest, DeleteBackgroundPaintsRoundTheLassoAndKeepsItsBox)
{
    // The box of the lasso from (5, 5) to (15, 15): 11 x 11 pixels tested, 10 x 10 kept.
    const QImage photo = gradient(30, 30);
    const QPolygon outline({QPoint(5, 10), QPoint(10, 5), QPoint(15, 10), QPoint(10, 15)});
    const LassoMask lasso(outline);
    const QImage result = cutOut::keptInside(photo, lasso, QRect(5, 5, 11, 11), QRect(5, 5, 10, 10), kPaint);
    EXPECT_EQ(result, painted(photo, lasso, QRect(5, 5, 11, 11), false).copy(5, 5, 10, 10));
    EXPECT_EQ(result.pixel(0, 0), kPaint) << "a corner outside the diamond";
    EXPECT_EQ(result.pixel(5, 5), photo.pixel(10, 10)) << "the middle stays";

    // The box touching the right and bottom edges is kept to the picture.
    const LassoMask corner(square(20, 20, 29, 29));
    const QImage edge = cutOut::keptInside(photo, corner, QRect(20, 20, 10, 10), QRect(20, 20, 15, 15), kPaint);
    EXPECT_EQ(edge, photo.copy(20, 20, 10, 10));
}

TEST(CutOutTest, BandsOnAllCoresGiveThePixelByPixelResult)
{
    // Large enough to be split into bands; a triangle crossing band edges at a slant.
    const QImage photo = gradient(1300, 900);
    const LassoMask lasso(QPolygon({QPoint(100, 50), QPoint(1250, 400), QPoint(300, 880)}));
    const QRect box = lasso.bounds();
    const auto progress = [](int percent) { EXPECT_TRUE(percent >= 0 && percent < 100) << percent; };
    EXPECT_EQ(cutOut::paintedInside(photo, lasso, box, kPaint, progress), painted(photo, lasso, box, true));
    EXPECT_EQ(cutOut::keptInside(photo, lasso, box, box, kPaint, progress), painted(photo, lasso, box, false).copy(box));
    EXPECT_EQ(cutOut::cropped(photo, box, progress), photo.copy(box));
}

TEST(CutOutTest, WithoutAnOutlineDeleteInsidePaintsNothingAndDeleteBackgroundEverything)
{
    const QImage photo = gradient(20, 20);
    const QRect box(2, 2, 10, 10);
    EXPECT_EQ(cutOut::paintedInside(photo, LassoMask(), box, kPaint), photo);
    const QImage kept = cutOut::keptInside(photo, LassoMask(), box, box, kPaint);
    EXPECT_EQ(kept.size(), QSize(10, 10));
    EXPECT_EQ(kept.pixel(3, 3), kPaint);
}

} // namespace
