#include "platform/AppError.h"
#include "platform/image/geometry/ViewGeometry.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/ImageView.h"

#include "support/LumenoTest.h"
#include "platform/image/TestPictures.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

using testPictures::filled;

class ImageViewTest : public LumenoTest {
protected:
    // A view of the given inside size showing a picture of the given size.
    std::unique_ptr<ImageView> viewOf(QSize view, QSize picture, QRgb colour = qRgb(0, 0, 255))
    {
        auto widget = std::make_unique<ImageView>();
        widget->resize(view);
        widget->document().setPicture(filled(picture.width(), picture.height(), colour));
        return widget;
    }
};

TEST_F(ImageViewTest, PictureRectFitsAndCentres)
{
    using namespace viewGeometry;
    struct Case {
        QSize picture, view;
        int mode, alignment, offsetX, offsetY;
        QRect expected;
    };
    // Under Fit the smaller of the two size ratios wins. For 6000 x 4000 in 1280 x 800 the ratios
    // are 0.213 and 0.2, so the picture becomes 1200 x 800, centred with (1280 - 1200) / 2 = 40 on
    // the left. ActualSize under TopLeft shifts the picture by minus the offsets.
    const Case cases[] = {
        {{2000, 1000}, {400, 300}, Fit, Centre, 0, 0, {0, 50, 400, 200}},  // wide
        {{1000, 3000}, {400, 300}, Fit, Centre, 0, 0, {150, 0, 100, 300}}, // tall
        {{100, 50}, {400, 300}, Fit, Centre, 0, 0, {0, 50, 400, 200}},     // small: enlarged
        {{2000, 1000}, {400, 300}, Fit, TopLeft, 0, 0, {0, 0, 400, 200}},
        {{100, 50}, {400, 300}, ActualSize, TopLeft, 10, 5, {-10, -5, 100, 50}},
        {{100, 50}, {400, 300}, ActualSize, Centre, 0, 0, {150, 125, 100, 50}},
        {{100, 50}, {400, 300}, Stretch, Centre, 0, 0, {0, 0, 400, 300}},
        {{6000, 4000}, {1280, 800}, Fit, Centre, 0, 0, {40, 0, 1200, 800}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureRect(c.picture, c.view, c.mode, c.alignment, c.offsetX, c.offsetY), c.expected)
            << c.picture.width() << "x" << c.picture.height() << " mode " << c.mode;
}

TEST_F(ImageViewTest, ViewToImageUnderFitAndCentring)
{
    // Wide: 2000 x 1000 in 400 x 300 shows 5 picture pixels per view pixel from row 50.
    auto wide = viewOf({400, 300}, {2000, 1000});
    // The expected values agree with taking the centre of the view pixel and dropping the
    // fraction: column 0 gives 0.5 x 5 = 2.5, so 2, and column 399 gives 399.5 x 5 = 1997.5, so
    // 1997.
    EXPECT_EQ(wide->ViewToImageX(0), 2);
    EXPECT_EQ(wide->ViewToImageX(399), 1997);
    EXPECT_EQ(wide->ViewToImageY(50), 2);
    EXPECT_EQ(wide->ViewToImageY(249), 997);
    // Row 40 gives (40 - 50 + 0.5) x 5 = -47.5, so points off the picture are not clamped to its
    // edges.
    EXPECT_LT(wide->ViewToImageY(40), 0) << "above the picture";
    EXPECT_EQ(wide->ViewToImageX(200), 1002);

    // Tall: 1000 x 3000 in 400 x 300 shows 10 per view pixel from column 150.
    auto tall = viewOf({400, 300}, {1000, 3000});
    EXPECT_EQ(tall->ViewToImageX(150), 5);
    EXPECT_EQ(tall->ViewToImageX(249), 995);
    EXPECT_GE(tall->ViewToImageX(260), 1000) << "right of the picture";
    EXPECT_EQ(tall->ViewToImageY(0), 5);
    EXPECT_EQ(tall->ViewToImageY(299), 2995);

    // A small picture is enlarged: 100 x 50 in 400 x 300, 4 view pixels per picture pixel.
    auto small = viewOf({400, 300}, {100, 50});
    // At a quarter of a picture pixel per view pixel, column 7 gives 7.5 / 4 = 1.875 and row 58
    // gives 8.5 / 4 = 2.125.
    EXPECT_EQ(small->ViewToImageX(7), 1);
    EXPECT_EQ(small->ViewToImageY(50 + 8), 2);
}

TEST_F(ImageViewTest, FittedPictureIsMadeOncePerChange)
{
    auto view = viewOf({320, 240}, {1600, 1200}, qRgb(200, 100, 0));
    view->grab();
    view->grab();
    view->Repaint();
    // Two grabs and a Repaint still count one build, so paints reuse the scaled picture until
    // something it depends on changes.
    EXPECT_EQ(view->fittedPictureBuilds(), 1);
    const QImage shot = view->grab().toImage();
    EXPECT_EQ(shot.pixel(160, 120), qRgb(200, 100, 0));

    // Pixels written one by one show at the next Refresh, not at every paint between.
    view->document().SetPixel(0, 0, 0);
    view->grab();
    EXPECT_EQ(view->fittedPictureBuilds(), 1);
    view->Refresh();
    view->grab();
    EXPECT_EQ(view->fittedPictureBuilds(), 2) << "the picture changed";
    view->document().ConvertToGrey();
    view->grab();
    EXPECT_EQ(view->fittedPictureBuilds(), 3) << "whole-picture edits show at once";
    view->resize(200, 200);
    view->grab();
    EXPECT_EQ(view->fittedPictureBuilds(), 4) << "the view changed";
    // A new back colour is painted without a new build, so the back colour is not part of the
    // scaled picture.
    view->document().setBackColor(rgbColour(1, 2, 3));
    view->grab();
    EXPECT_EQ(view->fittedPictureBuilds(), 4) << "the back colour needs no new picture";
}

// Undo and redo bring back a picture that was on screen a moment ago: it shows without
// being scaled again, and shows its own pixels.
TEST_F(ImageViewTest, UndoAndRedoShowTheirPictureWithoutScalingAgain)
{
    auto view = viewOf({320, 240}, {1600, 1200}, qRgb(200, 100, 0));
    ImageDocument& document = view->document();
    view->grab();
    document.SaveUndoPoint();
    document.setPicture(testPictures::filled(1600, 1200, qRgb(0, 50, 250)));
    EXPECT_EQ(view->grab().toImage().pixel(160, 120), qRgb(0, 50, 250));
    // The count is taken after the second picture has shown, so the undo and redo grabs must add
    // no builds.
    const int builds = view->fittedPictureBuilds();
    document.Undo();
    EXPECT_EQ(view->grab().toImage().pixel(160, 120), qRgb(200, 100, 0));
    document.Redo();
    EXPECT_EQ(view->grab().toImage().pixel(160, 120), qRgb(0, 50, 250));
    EXPECT_EQ(view->fittedPictureBuilds(), builds);
    // After SetPixel and EditPixels, Refresh must show the fill, so a written picture is scaled
    // again rather than reused from undo.
    document.SetPixel(800, 600, rgbColour(0, 0, 0));
    document.EditPixels([](QImage& picture) { picture.fill(qRgb(9, 9, 9)); });
    view->Refresh();
    EXPECT_EQ(view->grab().toImage().pixel(160, 120), qRgb(9, 9, 9)) << "a written picture is scaled afresh";
}

// While a photo is read, a quick small picture of it shows where the photo will show;
// the photo itself takes its place.
TEST_F(ImageViewTest, StandInShowsUntilThePictureComes)
{
    auto view = std::make_unique<ImageView>();
    view->resize(400, 300);
    view->document().setBackColor(rgbColour(255, 255, 255));
    view->showStandIn(filled(60, 20, qRgb(0, 200, 0)), QSize(1200, 400)); // a third of the width, reduced
    ASSERT_TRUE(view->hasStandIn());
    QImage shot = view->grab().toImage();
    EXPECT_EQ(shot.pixel(200, 150), qRgb(0, 200, 0));
    EXPECT_EQ(shot.pixel(200, 10), qRgb(255, 255, 255)) << "fitted as the photo's own proportions";
    view->document().setPicture(filled(1200, 400, qRgb(200, 0, 0)));
    EXPECT_FALSE(view->hasStandIn());
    shot = view->grab().toImage();
    EXPECT_EQ(shot.pixel(200, 150), qRgb(200, 0, 0));
}

TEST_F(ImageViewTest, PaintsBackgroundHookPictureThenOverlay)
{
    // The 100 x 50 picture fitted into 100 x 100 covers rows 25 to 74, leaving the rows above and
    // below to the background.
    auto view = viewOf({100, 100}, {100, 50}, qRgb(0, 0, 255));
    view->document().setBackColor(rgbColour(255, 255, 0));
    QStringList order;
    // The red band at rows 0 to 9 survives, so the back colour is laid before this hook runs. The
    // band at rows 40 to 49 is covered by the picture painted after it.
    QObject::connect(view.get(), &ImageView::EraseBackground, [&](QPainter& painter) {
        order << QStringLiteral("erase");
        painter.fillRect(0, 0, 100, 10, Qt::red);  // covered by nothing: the top band
        painter.fillRect(0, 40, 100, 10, Qt::red); // covered by the picture
    });
    QObject::connect(view.get(), &ImageView::PaintOverlay, [&](QPainter& painter) {
        order << QStringLiteral("overlay");
        painter.fillRect(0, 60, 100, 2, Qt::green); // over the picture
    });
    const QImage shot = view->grab().toImage();
    EXPECT_EQ(order, (QStringList{QStringLiteral("erase"), QStringLiteral("overlay")}));
    EXPECT_EQ(shot.pixel(50, 5), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(50, 20), qRgb(255, 255, 0)) << "back colour around the picture";
    EXPECT_EQ(shot.pixel(50, 45), qRgb(0, 0, 255)) << "picture drawn over the hook's paint";
    EXPECT_EQ(shot.pixel(50, 61), qRgb(0, 255, 0)) << "overlay drawn last";
}

TEST_F(ImageViewTest, TransparentColourShowsTheBackground)
{
    // Every pixel starts white, the colour later made transparent, so only (5, 5) keeps its own
    // colour.
    auto view = viewOf({40, 40}, {40, 40}, qRgb(255, 255, 255));
    view->document().SetPixel(5, 5, rgbColour(10, 20, 30));
    view->document().setBackColor(rgbColour(0, 128, 0));
    view->document().setTransparentColor(rgbColour(255, 255, 255));
    view->document().setTransparent(1);
    const QImage shot = view->grab().toImage();
    EXPECT_EQ(shot.pixel(20, 20), qRgb(0, 128, 0));
    EXPECT_EQ(shot.pixel(5, 5), qRgb(10, 20, 30));
    view->document().setTransparent(0);
    EXPECT_EQ(view->grab().toImage().pixel(20, 20), qRgb(255, 255, 255));
}

TEST_F(ImageViewTest, MouseEventsReportTwipsButtonsAndShift)
{
    auto view = viewOf({200, 100}, {200, 100});
    view->show();
    QSignalSpy down(view.get(), &ImageView::MouseDown);
    QSignalSpy up(view.get(), &ImageView::MouseUp);
    QSignalSpy move(view.get(), &ImageView::MouseMove);
    QSignalSpy click(view.get(), &ImageView::Click);

    // Positions come out as 15 times the pixel coordinates, so (10, 20) gives 150 and 300. The
    // values are button, shift state, x and y, with left and Shift as 1 and right and Ctrl as 2.
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseMove(view.get(), QPoint(30, 40));
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    QTest::mouseClick(view.get(), Qt::RightButton, Qt::ControlModifier, QPoint(5, 6));

    ASSERT_EQ(down.count(), 2);
    EXPECT_EQ(down[0], (QList<QVariant>{1, 1, 150.0f, 300.0f}));
    EXPECT_EQ(down[1], (QList<QVariant>{2, 2, 75.0f, 90.0f}));
    ASSERT_EQ(up.count(), 2);
    EXPECT_EQ(up[0], (QList<QVariant>{1, 0, 450.0f, 600.0f}));
    ASSERT_GE(move.count(), 1);
    EXPECT_EQ(move.last().at(0).toInt(), 1) << "left button held while moving";
    // The right click adds to MouseDown and MouseUp but not to Click.
    EXPECT_EQ(click.count(), 1) << "a click is a left press and release";
}

TEST_F(ImageViewTest, KeyDownGivesWindowsKeyCodes)
{
    auto view = viewOf({50, 50}, {50, 50});
    QSignalSpy keys(view.get(), &ImageView::KeyDown);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_F1);
    // Three clicks give four signals because Ctrl+A first reports Ctrl itself; both of its signals
    // carry shift state 2.
    ASSERT_EQ(keys.count(), 4);
    EXPECT_EQ(keys[0], (QList<QVariant>{46, 0}));
    EXPECT_EQ(keys[1], (QList<QVariant>{17, 2})) << "the Ctrl key itself";
    EXPECT_EQ(keys[2], (QList<QVariant>{65, 2}));
    EXPECT_EQ(keys[3], (QList<QVariant>{112, 0}));
}

TEST_F(ImageViewTest, MousePointerShowsTheIcon)
{
    auto view = viewOf({50, 50}, {50, 50});
    QPixmap icon(32, 32);
    icon.fill(Qt::red);
    // An icon alone leaves the arrow while the pointer value is 0.
    view->setMouseIcon(icon);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor) << "pointer 0 keeps the arrow";
    view->setMousePointer(99);
    EXPECT_EQ(view->cursor().shape(), Qt::BitmapCursor);
    view->setMousePointer(0);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ImageViewTest, ViewSettingsCheckTheirValues)
{
    auto view = viewOf({50, 50}, {50, 50});
    EXPECT_EQ(view->ViewMode(), 5);
    EXPECT_EQ(view->ViewAlignment(), 2);
    EXPECT_EQ(view->BorderStyle(), 0);
    // Values past the accepted range throw AppError.
    EXPECT_THROW(view->setViewMode(7), AppError);
    EXPECT_THROW(view->setViewAlignment(9), AppError);
    EXPECT_THROW(view->setBorderStyle(3), AppError);
    view->setBorderStyle(1);
    // Border style 1 takes one pixel from each side of the 50 x 50 widget.
    EXPECT_EQ(view->contentsRect().size(), QSize(48, 48));
}

TEST_F(ImageViewTest, SurfaceWithoutViewIgnoresViewSettings)
{
    // With no view, the surface takes view settings without effect: the pointer reads back as 0
    // and ViewToImageX returns its argument.
    ImageSurface hidden;
    hidden.setViewMode(5);
    hidden.setMousePointer(99);
    hidden.Refresh();
    EXPECT_EQ(hidden.MousePointer(), 0);
    EXPECT_EQ(hidden.ViewToImageX(17), 17);

    ImageSurface canvas;
    QWidget window;
    // The view's document is the surface itself, so settings made on the surface, such as the
    // mouse mode, read back through the view.
    ImageView* view = canvas.createView(&window);
    EXPECT_EQ(&view->document(), &canvas);
    canvas.setMouseMode(16);
    EXPECT_EQ(view->MouseMode(), 16);
    // A surface takes only one view.
    EXPECT_THROW(canvas.createView(&window), AppError);
}

} // namespace
