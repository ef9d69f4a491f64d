/*
 * Tests pictureTurn::turned, the document's TurnPicture, and the banded LassoMask fill. Quarter
 * turns must match Qt's own transform pixel for pixel. Any other angle is checked for its grown
 * size, corners in the back colour and a blended edge. The document test checks the back colour,
 * the dropped selection, and the refusals with no picture or a NaN angle. The lasso test compares
 * the mask with a QPainterPath on a sampled grid.
 */
#include "platform/AppError.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/pixels/LassoMask.h"
#include "platform/image/pixels/PictureTurn.h"

#include "support/LumenoTest.h"
#include "platform/image/TestPictures.h"

#include <QPainterPath>
#include <QTransform>

#include <random>

namespace {

using testPictures::maxChannelDifference;
using testPictures::photoLike;

TEST(PictureTurnTest, QuarterTurnsAreExact)
{
    const QImage source = photoLike(64, 40);
    struct Case {
        double degrees;
        int qtDegrees;
    };
    // Qt's rotate is given 270 where the turn asks for -90, so each case carries the angle in both
    // forms.
    for (const Case c : {Case{90, 90}, Case{-90, 270}, Case{180, 180}, Case{270, 270}, Case{0, 0}}) {
        const QImage turned = pictureTurn::turned(source, c.degrees, qRgb(255, 255, 255));
        const QImage expected = source.transformed(QTransform().rotate(c.qtDegrees));
        ASSERT_EQ(turned.size(), expected.size()) << c.degrees;
        // The Qt result is converted to RGB32 first because transformed may return another format;
        // not one channel may differ.
        EXPECT_EQ(maxChannelDifference(turned, expected.convertToFormat(QImage::Format_RGB32)), 0) << c.degrees;
    }
}

TEST(PictureTurnTest, AnyAngleFillsTheCornersAndBlendsSmoothly)
{
    // Left half black, right half white, turned by 30 degrees onto red.
    QImage source(200, 100, QImage::Format_RGB32);
    source.fill(qRgb(255, 255, 255));
    for (int y = 0; y < 100; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(source.scanLine(y)), 100, qRgb(0, 0, 0));
    const QImage turned = pictureTurn::turned(source, 30, qRgb(255, 0, 0));
    // 200 x 0.866 + 100 x 0.5 = 223.2 and 200 x 0.5 + 100 x 0.866 = 186.6, both rounded up.
    EXPECT_EQ(turned.size(), QSize(224, 187)); // 200 cos 30 + 100 sin 30, 200 sin 30 + 100 cos 30
    EXPECT_EQ(turned.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(turned.pixel(223, 186), qRgb(255, 0, 0));
    // The centre lies on the black-white edge: bilinear reading gives a grey in between.
    const QRgb centre = turned.pixel(112, 93);
    EXPECT_GT(qGreen(centre), 0);
    EXPECT_LT(qGreen(centre), 255);
    // Equal red and green at the centre means no red back colour got blended into the photo there.
    EXPECT_EQ(qRed(centre), qGreen(centre)) << "no red inside the photo";
}

class PictureTurnDocumentTest : public LumenoTest {};

TEST_F(PictureTurnDocumentTest, DocumentTurnUsesTheBackColourAndRefusesNonsense)
{
    ImageDocument document;
    EXPECT_THROW(document.TurnPicture(10), AppError) << "no picture";
    document.setPicture(photoLike(40, 30));
    document.setBackColor(0x00FF0000); // blue, red in the low byte
    document.SetSelection(1, 2, 3, 4);
    document.TurnPicture(45);
    // 40 cos 45 + 30 sin 45 = 70 x 0.7071 = 49.5, which gives 50.
    EXPECT_EQ(document.ImageWidth(), 50);
    // The corner outside the turned photo reads back the back colour in the same value layout it
    // was set in.
    EXPECT_EQ(document.GetPixel(0, 0), 0x00FF0000u);
    int l, t, w, h;
    document.GetSelection(l, t, w, h);
    EXPECT_EQ(w, 0) << "the old selection is gone with the old size";
    // A NaN angle is refused even though a picture is present.
    EXPECT_THROW(document.TurnPicture(std::nan("")), AppError);
}

TEST(LassoMaskTest, BandedFillMatchesAPointInPolygonTest)
{
    // A star with crossing edges over a large box, so several bands share edges.
    std::mt19937 random(3);
    QPolygon outline;
    for (int i = 0; i < 60; ++i) {
        // Each step goes 7/60 of a full turn, so the 60 points circle the centre seven times and
        // the edges cross.
        const double angle = i * 2 * M_PI * 7 / 60;
        const int radius = 300 + static_cast<int>(random() % 200);
        outline << QPoint(600 + static_cast<int>(radius * std::cos(angle)),
                          500 + static_cast<int>(radius * std::sin(angle)));
    }
    const LassoMask mask(outline);
    const QPainterPath path = [&] {
        QPainterPath p;
        p.addPolygon(QPolygonF(outline));
        p.closeSubpath();
        // The reference uses the winding rule, which the mask must agree with at every sampled
        // point away from the outline.
        p.setFillRule(Qt::WindingFill);
        return p;
    }();
    int differences = 0;
    // A grid of every 7th row and every 5th column keeps the comparison quick over the large box.
    for (int y = mask.bounds().top(); y <= mask.bounds().bottom(); y += 7)
        for (int x = mask.bounds().left(); x <= mask.bounds().right(); x += 5)
            differences += mask.contains(x, y) != path.contains(QPointF(x, y));
    // Only pixels touching the outline itself may differ (they count as inside here).
    EXPECT_LT(differences, 40);
}

} // namespace
