// Real mouse drags on the image view: what each MouseMode leaves in the document, the
// order of the events, and how little a drag step repaints.
#include "platform/image/view/ImageView.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/view/MouseModes.h"

#include "support/LumenoTest.h"
#include "platform/image/TestPictures.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

using testPictures::filled;
using namespace mouseMode;

// The selection as left, top, width and height.
QList<int> selectionOf(const ImageDocument& document)
{
    int l = 0, t = 0, w = 0, h = 0;
    document.GetSelection(l, t, w, h);
    return {l, t, w, h};
}

class ImageViewDragTest : public LumenoTest {
protected:
    void SetUp() override
    {
        LumenoTest::SetUp();
        // A 600 x 400 picture at half size, shown from (100, 0) of a 500 x 200 view.
        view = std::make_unique<ImageView>();
        view->resize(500, 200);
        view->document().setPicture(testPictures::photoLike(600, 400));
        view->show();
        events.clear();
        // Each signal appends its name, so a test can check which signals came and in what order.
        connect(view.get(), &ImageView::MouseUp, [this] { events << "MouseUp"; });
        connect(view.get(), &ImageView::SelectionDone, [this] { events << "SelectionDone"; });
    }
    void TearDown() override
    {
        view.reset();
        LumenoTest::TearDown();
    }
    // The view is the connection's context, so these connections go with the view in TearDown.
    void connect(ImageView* sender, auto signal, auto slot) { QObject::connect(sender, signal, view.get(), slot); }

    // Presses at the first point, moves through the middle ones and releases at the last; at least
    // one point is needed.
    void dragThrough(std::initializer_list<QPoint> points)
    {
        auto it = points.begin();
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, *it);
        for (++it; it != points.end(); ++it)
            QTest::mouseMove(view.get(), *it);
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, *(points.end() - 1));
    }

    ImageDocument& document() { return view->document(); }

    std::unique_ptr<ImageView> view;
    QStringList events;
};

TEST_F(ImageViewDragTest, RectangleAndEllipseDragsSelectOneNormalisedBox)
{
    for (int shape : {ImageDocument::ShapeRectangle, ImageDocument::ShapeEllipse}) {
        events.clear();
        document().setSelectionShape(shape);
        // Dragged up and to the left: picture (201, 201) back to (101, 161).
        dragThrough({{200, 100}, {170, 90}, {150, 80}});
        // The box from (101, 161) to (201, 201) is stored with its smaller corner first: 100 wide,
        // 40 high.
        EXPECT_EQ(selectionOf(document()), (QList<int>{101, 161, 100, 40})) << "shape " << shape;
        EXPECT_EQ(document().SelectionShape(), shape);
        EXPECT_EQ(events, (QStringList{"MouseUp", "SelectionDone"})) << "MouseUp comes first";
    }
    // The program reads the finished box on MouseUp.
    QList<int> seenOnMouseUp;
    QObject::connect(view.get(), &ImageView::MouseUp, view.get(), [&] { seenOnMouseUp = selectionOf(document()); });
    dragThrough({{200, 150}, {250, 190}});
    // (200, 150) to (250, 190) maps to (201, 301) to (301, 381); the box is already whole when
    // MouseUp is sent.
    EXPECT_EQ(seenOnMouseUp, (QList<int>{201, 301, 100, 80}));
}

TEST_F(ImageViewDragTest, AClickOrAViewingCanvasLeavesTheSelectionAlone)
{
    document().setSelectionShape(ImageDocument::ShapeRectangle);
    document().SetSelection(10, 20, 30, 40);
    // A click without movement sends only MouseUp and keeps the old box.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    EXPECT_EQ(selectionOf(document()), (QList<int>{10, 20, 30, 40}));
    EXPECT_EQ(events, (QStringList{"MouseUp"}));

    document().setSelectionShape(ImageDocument::ShapeNone);
    dragThrough({{200, 100}, {300, 200}});
    EXPECT_EQ(selectionOf(document()), (QList<int>{10, 20, 30, 40})) << "mode 0 without a shape draws nothing";

    // The right button never drags.
    view->setMouseMode(kRectangle);
    QTest::mousePress(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(200, 100));
    QTest::mouseMove(view.get(), QPoint(300, 200));
    QTest::mouseRelease(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_EQ(selectionOf(document()), (QList<int>{10, 20, 30, 40}));
}

TEST_F(ImageViewDragTest, ChangingTheModeFromAMouseDownHandlerEndsTheDrag)
{
    view->setMouseMode(kRectangle);
    // Switching to kNone during the press ends the drag, so no box is drawn and SelectionDone is
    // not sent.
    QObject::connect(view.get(), &ImageView::MouseDown, view.get(), [this] { view->setMouseMode(kNone); });
    dragThrough({{200, 100}, {300, 200}});
    EXPECT_EQ(selectionOf(document()), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(events, (QStringList{"MouseUp"}));
}

TEST_F(ImageViewDragTest, ResizeHandlesStartRoundTheWholePicture)
{
    view->setMouseMode(kResizeHandles);
    // Entering the handle mode selects the whole picture at once.
    EXPECT_EQ(selectionOf(document()), (QList<int>{0, 0, 600, 400}));
    // The bottom right handle pulled 50 view pixels left and 25 up.
    dragThrough({{398, 198}, {370, 180}, {348, 173}});
    EXPECT_EQ(selectionOf(document()), (QList<int>{0, 0, 500, 350}));
    EXPECT_EQ(events, (QStringList{"MouseUp", "SelectionDone"}));

    // After the program resamples, the handles go round the new picture.
    document().ResizeImage(500, 350);
    EXPECT_EQ(selectionOf(document()), (QList<int>{0, 0, 500, 350}));

    events.clear();
    dragThrough({{250, 100}, {300, 150}});
    EXPECT_EQ(events, (QStringList{"MouseUp"})) << "a drag beside the handles does nothing";
}

TEST_F(ImageViewDragTest, RotationHandlesTurnThePictureOnceOnRelease)
{
    document().setBackColor(0x00FFFFFF);
    view->setMouseMode(kRotationHandles);
    // The first grab builds the fitted picture, so the count taken next is only changed by later
    // rebuilds.
    view->grab();
    const int builds = view->fittedPictureBuilds();
    QSignalSpy changed(&document(), &ImageDocument::changed);
    // The top right handle dragged round the centre (250, 100) by an eighth of a turn.
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(396, 5));
    QTest::mouseMove(view.get(), QPoint(420, 60));
    QTest::mouseMove(view.get(), QPoint(420, 137));
    view->grab(); // paints the preview
    EXPECT_EQ(changed.count(), 0) << "the photo itself waits for the release";
    // The preview turns the fitted copy already built, so the count does not rise.
    EXPECT_EQ(view->fittedPictureBuilds(), builds) << "the preview turns the fitted copy";
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(420, 137));
    EXPECT_EQ(events, (QStringList{"MouseUp", "SelectionDone"}));
    EXPECT_EQ(changed.count(), 1);
    // 600 x 400 turned by 45 degrees needs (600 + 400) / sqrt(2) each way; the corners
    // take the back colour.
    EXPECT_NEAR(document().ImageWidth(), 707, 4);
    EXPECT_NEAR(document().ImageHeight(), 707, 4);
    EXPECT_EQ(document().GetPixel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(document().GetPixel(document().ImageWidth() - 1, 0), 0x00FFFFFFu);
    EXPECT_NE(document().GetPixel(353, 353), 0x00FFFFFFu) << "the photo in the middle";
}

TEST_F(ImageViewDragTest, LassoClosesOnReleaseAndReplacesTheOldOutline)
{
    view->setMouseMode(kFreehand);
    // View (150, 50) to (300, 150) maps to picture (101, 101) to (401, 301), the box checked
    // below.
    dragThrough({{150, 50}, {300, 50}, {300, 150}, {150, 150}});
    EXPECT_EQ(events, (QStringList{"MouseUp", "SelectionDone"}));
    ASSERT_TRUE(document().HasFreehandSelection());
    const int height = document().ImageHeight();
    // The mask is read with rows counted from the bottom, hence the height minus the picture row.
    EXPECT_NE(document().SelectionMaskAt(300, height - 200), 0) << "inside";
    EXPECT_EQ(document().SelectionMaskAt(50, height - 50), 0) << "outside";
    EXPECT_EQ(selectionOf(document()), (QList<int>{101, 101, 300, 200}));

    // A click keeps it; a new outline replaces it.
    events.clear();
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
    EXPECT_TRUE(document().HasFreehandSelection());
    dragThrough({{320, 160}, {380, 160}, {380, 190}});
    EXPECT_EQ(document().SelectionMaskAt(300, height - 200), 0);
    // The new outline covers picture (441, 321) to (561, 381); (550, 330) lies inside it and the
    // old inside point no longer does.
    EXPECT_NE(document().SelectionMaskAt(550, height - 330), 0);

    // Another mode hides the outline; the mask stays.
    const QImage withOutline = view->grab().toImage();
    view->setMouseMode(kNone);
    const QImage without = view->grab().toImage();
    // The outline is painted only in the freehand mode, so leaving it changes the picture on
    // screen.
    EXPECT_NE(withOutline, without);
    document().ClearFreehandSelection();
    // With the outline already hidden, clearing the mask changes nothing on screen.
    EXPECT_EQ(view->grab().toImage(), without);
}

// Sent straight to the view, so no paint runs before the test reads what was asked.
void moveHeld(ImageView& view, QPoint at)
{
    // A move with no button of its own but the left button held, as during a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
}

long long areaOf(const QRegion& region)
{
    long long area = 0;
    // The rectangles of a QRegion do not overlap, so their areas add up to the region's area.
    for (const QRect& part : region)
        area += static_cast<long long>(part.width()) * part.height();
    return area;
}

TEST_F(ImageViewDragTest, ADragStepRepaintsOnlyTheOutlineAndNeverRefitsThePhoto)
{
    view->resize(1280, 800);
    // A 6000 x 4000 picture, so a refit on a drag step would show in the build count.
    document().setPicture(filled(6000, 4000, qRgb(90, 120, 200)));
    view->grab();
    const int builds = view->fittedPictureBuilds();
    for (int shape : {ImageDocument::ShapeRectangle, ImageDocument::ShapeEllipse}) {
        document().setSelectionShape(shape);
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
        moveHeld(*view, QPoint(900, 600));
        view->grab();
        moveHeld(*view, QPoint(905, 603));
        const QRegion step = view->pendingRepaint();
        EXPECT_FALSE(step.isEmpty());
        // (550, 350) is inside the dragged box, which the step must not repaint; only the outline
        // moves.
        EXPECT_FALSE(step.contains(QPoint(550, 350))) << "the inside of the box stays, shape " << shape;
        // The step must repaint less than a tenth of the view's area.
        EXPECT_LT(areaOf(step), 1280 * 800 / 10) << "shape " << shape;
        view->grab();
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(905, 603));
    }
    EXPECT_EQ(view->fittedPictureBuilds(), builds);

    // The lasso: each step repaints its new stretch of line.
    view->setMouseMode(kFreehand);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    moveHeld(*view, QPoint(600, 300));
    view->grab();
    moveHeld(*view, QPoint(604, 305));
    // A step of 4 and 5 pixels repaints a strip at most 12 pixels wide.
    EXPECT_LE(view->pendingRepaint().boundingRect().width(), 12);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(604, 305));
    EXPECT_EQ(view->fittedPictureBuilds(), builds);
}

} // namespace
