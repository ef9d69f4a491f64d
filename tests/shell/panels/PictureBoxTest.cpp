/*
 * Tests how PictureBox turns a point of the box into a pixel of its picture, with and without
 * stretching, and how a SelectionTip, a PictureBox, tells left clicks, right-button releases and
 * clicks on its text label apart.
 */
#include "canvas/tools/panels/SelectionTip.h"
#include "shell/panels/ClickableLabel.h"
#include "shell/panels/PictureBox.h"
#include "support/LumenoTest.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class PictureBoxTest : public LumenoTest {};

// The palette is stretched over its box; a point of the box names a pixel of the picture.
TEST_F(PictureBoxTest, PointsOfTheBoxMapToPicturePixels)
{
    PictureBox box;
    // The later checks treat this box as 400 x 100, so Move takes fifteen units to a point.
    box.Move(0, 0, 400 * 15, 100 * 15);
    EXPECT_FALSE(box.picturePixelAt(10, 10)) << "no picture, no pixel";

    box.setPicture(QImage(200, 50, QImage::Format_RGB32));
    EXPECT_EQ(box.picturePixelAt(0, 0), QPoint(0, 0));
    EXPECT_EQ(box.picturePixelAt(150.5f, 20), QPoint(150, 20));
    EXPECT_EQ(box.picturePixelAt(250, 20), std::nullopt) << "unstretched: only the picture's own area";

    // Stretched, the 200 x 50 picture covers 400 x 100, two points to a pixel: 399.5 / 2 = 199.75
    // falls to pixel 199, and 200 / 2 gives 100.
    box.setStretch(true);
    EXPECT_EQ(box.picturePixelAt(399.5f, 99.5f), QPoint(199, 49));
    EXPECT_EQ(box.picturePixelAt(200, 50), QPoint(100, 25));
    EXPECT_EQ(box.picturePixelAt(400, 50), std::nullopt) << "the right edge is outside";
    EXPECT_EQ(box.picturePixelAt(-1, 10), std::nullopt);
}

TEST_F(PictureBoxTest, HintClosesOnAClickOnTheBoxOrItsText)
{
    QWidget window;
    window.resize(800, 600);
    auto* picTip = new SelectionTip(&window);
    picTip->setVisible(true);
    window.show();
    // The box signals are spied on the tip itself, which works because SelectionTip is a
    // PictureBox.
    QSignalSpy boxClicks(picTip, &PictureBox::Click);
    QSignalSpy boxReleases(picTip, &PictureBox::MouseUp);
    QSignalSpy textClicks(picTip->lblBubble, &ClickableLabel::Click);

    QTest::mouseClick(picTip, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(picTip, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(boxClicks.count(), 1) << "only the left button clicks";
    ASSERT_EQ(boxReleases.count(), 2);
    // MouseUp's first argument is the button, 2 for the right one.
    EXPECT_EQ(boxReleases[1][0].toInt(), 2) << "the right button's release is reported";

    QTest::mouseClick(picTip->lblBubble, Qt::LeftButton, {}, picTip->lblBubble->rect().center());
    EXPECT_EQ(textClicks.count(), 1);
    // A click on the label is not passed on to the box around it.
    EXPECT_EQ(boxClicks.count(), 1) << "the text's click is its own";
}

} // namespace
