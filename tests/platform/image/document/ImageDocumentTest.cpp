/*
 * Drives ImageDocument through its public calls and checks the pictures, selections, undo history,
 * clipboard traffic and progress reports that result. Most tests set small flat or photo-like
 * pictures with setPicture and read pixels back with GetPixel, whose colours use the program's
 * red-in-the-low-byte layout built by rgbColour. The history tests count steps and held bytes
 * through history(). The progress tests watch the Progress signal, either with QSignalSpy or with
 * a connected lambda that tries other calls while a long job is still reporting. HeldClipboard,
 * installed with setClipboard, scripts pastes that arrive, come empty or are refused.
 */
#include "platform/AppError.h"
#include "platform/clipboard/PictureClipboard.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/files/PictureGate.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/system/UsableMemory.h"

#include "support/LumenoTest.h"
#include "platform/image/TestPictures.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>

#include <unistd.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

using testPictures::filled;
using testPictures::photoLike;

class ImageDocumentTest : public LumenoTest {};

// Packs GetSelection's four out-values as left, top, width and height, so a whole selection
// compares in one EXPECT_EQ and prints when it differs.
QList<int> selectionOf(const ImageDocument& document)
{
    int l = 0, t = 0, w = 0, h = 0;
    document.GetSelection(l, t, w, h);
    return {l, t, w, h};
}

TEST_F(ImageDocumentTest, ResizeKeepsTheAspectRatioForAZeroSide)
{
    struct Case {
        QSize from;
        int width, height;
        QSize expected;
    };
    // Traced cases: 1000 x 800 to width 640 gives 800 x 640 / 1000 = 512, 2000 x 3000 to height
    // 480 gives 2000 x 480 / 3000 = 320, and 640 x 480 to height 120 gives 160.
    const Case cases[] = {
        {{1000, 800}, 640, 0, {640, 512}},
        {{2000, 3000}, 0, 480, {320, 480}},
        {{1000, 800}, 300, 200, {300, 200}}, // both given: exactly that
        {{640, 480}, 0, 120, {160, 120}},
        {{1001, 3}, 100, 0, {100, 0 + 1}}, // 0.2997 rounds to 0: at least one pixel
        {{5, 2}, 0, 3, {8, 3}},            // 7.5 rounds half to even
        {{100, 50}, 300, 0, {300, 150}},   // enlarging
    };
    for (const Case& c : cases) {
        ImageDocument document;
        document.setPicture(filled(c.from.width(), c.from.height(), qRgb(10, 20, 30)));
        document.ResizeImage(c.width, c.height);
        EXPECT_EQ(QSize(document.ImageWidth(), document.ImageHeight()), c.expected)
            << c.from.width() << "x" << c.from.height() << " -> " << c.width << "," << c.height;
        // Whichever side is given, the result stays Format_RGB32.
        EXPECT_EQ(document.Picture().format(), QImage::Format_RGB32);
    }
}

TEST_F(ImageDocumentTest, ResizeIsSmoothBothWays)
{
    ImageDocument document;
    // The columns alternate black and white, so a shrink that averages gives about 128, while one
    // that drops pixels would give 0 or 255.
    QImage stripes(80, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 80; ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    for (int width : {40, 8}) {
        document.setPicture(stripes);
        document.ResizeImage(width, 0);
        // Averaging every source pixel gives mid grey, never the black or white a
        // nearest-pixel shrink would pick.
        for (int x = 0; x < width; ++x)
            EXPECT_NEAR(qRed(colourToQRgb(document.GetPixel(x, 0))), 128, 3) << width << ": " << x;
    }

    // Two pixels, 0 and 200, are stretched to eight. At least two of the eight must fall strictly
    // between 10 and 190, which means they are blends.
    QImage halves(2, 1, QImage::Format_RGB32);
    halves.setPixel(0, 0, qRgb(0, 0, 0));
    halves.setPixel(1, 0, qRgb(200, 200, 200));
    document.setPicture(halves);
    document.ResizeImage(8, 1);
    int between = 0;
    for (int x = 0; x < 8; ++x) {
        const int red = qRed(colourToQRgb(document.GetPixel(x, 0)));
        between += red > 10 && red < 190;
    }
    EXPECT_GE(between, 2) << "enlarging blends neighbours instead of repeating pixels";
}

TEST_F(ImageDocumentTest, ResizeRefusesSizesItCannotMake)
{
    ImageDocument document;
    document.setPicture(filled(10, 10, qRgb(1, 2, 3)));
    const QImage before = document.Picture();
    // Zero by zero leaves no side to take the ratio from, negative sides are refused, and 200000 x
    // 200000 is too large, so each case throws AppError.
    for (auto [w, h] : {std::pair{0, 0}, {-5, 10}, {10, -1}, {200000, 200000}})
        EXPECT_THROW(document.ResizeImage(w, h), AppError) << w << "," << h;
    // Each refusal comes before any change, so the picture is the same after all four.
    EXPECT_EQ(document.Picture(), before);
    ImageDocument empty;
    // An empty document refuses even a valid size.
    EXPECT_THROW(empty.ResizeImage(10, 0), AppError);
}

TEST_F(ImageDocumentTest, ColoursUseTheProgramsLayoutRedLow)
{
    ImageDocument document;
    document.setPicture(filled(4, 3, qRgb(64, 128, 192)));
    // qRgb(64, 128, 192) reads as 0x00C08040, with blue in the third byte, green in the second and
    // red in the low byte.
    EXPECT_EQ(document.GetPixel(1, 1), 0x00C08040);

    document.SetPixel(2, 1, 0x00102030);
    // Writing 0x00102030 therefore puts 0x30 in red and 0x10 in blue.
    EXPECT_EQ(document.Picture().pixel(2, 1), qRgb(0x30, 0x20, 0x10));
    EXPECT_EQ(document.GetPixel(2, 1), 0x00102030);

    // Outside the picture: the back colour is read, writes go nowhere.
    document.setBackColor(rgbColour(1, 2, 3));
    EXPECT_EQ(document.GetPixel(-1, 0), rgbColour(1, 2, 3));
    EXPECT_EQ(document.GetPixel(4, 0), rgbColour(1, 2, 3));
    const QImage before = document.Picture();
    document.SetPixel(4, 3, 0);
    document.SetPixel(-1, -1, 0);
    EXPECT_EQ(document.Picture(), before);
}

TEST_F(ImageDocumentTest, PictureCopiesStayIndependent)
{
    // setPicture, Picture() and a document fed from another document's Picture() all act as
    // separate copies: a write on one side never shows on the other.
    QImage source = filled(5, 5, qRgb(9, 9, 9));
    ImageDocument a;
    a.setPicture(source);
    source.setPixel(0, 0, qRgb(200, 0, 0));
    EXPECT_EQ(a.GetPixel(0, 0), rgbColour(9, 9, 9)) << "changing the source after the set";

    const QImage taken = a.Picture();
    a.SetPixel(1, 1, rgbColour(0, 255, 0));
    EXPECT_EQ(taken.pixel(1, 1), qRgb(9, 9, 9)) << "changing the surface after the get";

    ImageDocument b;
    b.setPicture(a.Picture());
    a.SetPixel(2, 2, rgbColour(0, 0, 255));
    EXPECT_EQ(b.GetPixel(2, 2), rgbColour(9, 9, 9)) << "surface to surface";
    b.SetPixel(3, 3, rgbColour(255, 0, 0));
    EXPECT_EQ(a.GetPixel(3, 3), rgbColour(9, 9, 9));
}

TEST_F(ImageDocumentTest, CropClipsAndNormalises)
{
    struct Case {
        QRect asked; // left, top, width, height as passed
        QSize expected;
        QPoint firstPixelFrom;
    };
    // Negative sizes count back from the given corner, so 30, 15, -20, -10 is the box 10, 5, 20,
    // 10. Parts outside the picture are cut, so 90 + 50 stops at 100 and leaves 10 wide, and -5 +
    // 10 leaves 5 from 0.
    const Case cases[] = {
        {{10, 5, 20, 10}, {20, 10}, {10, 5}},
        {{30, 15, -20, -10}, {20, 10}, {10, 5}}, // dragged up and left
        {{90, 40, 50, 50}, {10, 10}, {90, 40}},  // reaching past the edge
        {{-5, -5, 10, 10}, {5, 5}, {0, 0}},
    };
    // Pixel (x, y) holds red x and green y, so the crop's top-left pixel shows which source pixel
    // it started from.
    QImage numbered(100, 50, QImage::Format_RGB32);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            numbered.setPixel(x, y, qRgb(x, y, 0));
    for (const Case& c : cases) {
        ImageDocument document;
        document.setPicture(numbered);
        document.Crop(c.asked.x(), c.asked.y(), c.asked.width(), c.asked.height());
        EXPECT_EQ(QSize(document.ImageWidth(), document.ImageHeight()), c.expected);
        EXPECT_EQ(document.GetPixel(0, 0), rgbColour(c.firstPixelFrom.x(), c.firstPixelFrom.y(), 0));
    }
    ImageDocument document;
    document.setPicture(numbered);
    // A box wholly outside the picture, or one of zero width, throws and leaves the picture as it
    // was set.
    EXPECT_THROW(document.Crop(200, 0, 10, 10), AppError);
    EXPECT_THROW(document.Crop(5, 5, 0, 10), AppError);
    EXPECT_EQ(document.Picture(), numbered);
}

TEST_F(ImageDocumentTest, GreyAndBitDepth)
{
    ImageDocument document;
    document.setPicture(filled(3, 2, qRgb(64, 128, 192)));
    document.ConvertToGrey();
    // 0.299 * 64 + 0.587 * 128 + 0.114 * 192 = 116.16
    EXPECT_EQ(document.GetPixel(0, 0), rgbColour(116, 116, 116));
    // 24 bits is accepted and keeps the grey pixels, while 8 is refused with AppError.
    document.setBitDepth(24);
    EXPECT_EQ(document.BitDepth(), 24);
    EXPECT_EQ(document.GetPixel(2, 1), rgbColour(116, 116, 116));
    EXPECT_THROW(document.setBitDepth(8), AppError);
}

TEST_F(ImageDocumentTest, UndoAndRedoStepThroughStoredPictures)
{
    const QImage a = filled(4, 4, qRgb(1, 0, 0));
    const QImage b = filled(6, 4, qRgb(2, 0, 0));
    const QImage c = filled(8, 4, qRgb(3, 0, 0));
    ImageDocument document;
    // With nothing stored, Undo and Redo do nothing and the document stays empty.
    document.Undo(); // nothing stored: nothing happens
    document.Redo();
    EXPECT_TRUE(document.isEmpty());

    document.SaveUndoPoint(); // an empty surface is not a step to come back to
    document.setPicture(a);
    document.SaveUndoPoint();
    document.setPicture(b);
    document.SaveUndoPoint();
    // The points hold a and b, and c is current but not stored, so Undo steps from c to b to a.
    document.setPicture(c);

    document.Undo();
    EXPECT_EQ(document.Picture(), b);
    document.Undo();
    EXPECT_EQ(document.Picture(), a);
    document.Undo();
    EXPECT_EQ(document.Picture(), a) << "no step before the first photo";
    document.Redo();
    EXPECT_EQ(document.Picture(), b);
    document.Redo();
    EXPECT_EQ(document.Picture(), c);
    document.Redo();
    EXPECT_EQ(document.Picture(), c);

    // A new point drops the redo side.
    document.Undo();
    // The Undo landed on b, and saving a point here stores b and drops c from the redo side. The
    // Redo after SetPixel therefore has nowhere to go and the pixel stays 9.
    document.SaveUndoPoint();
    document.SetPixel(0, 0, rgbColour(9, 9, 9));
    document.Redo();
    EXPECT_EQ(document.GetPixel(0, 0), rgbColour(9, 9, 9));
    document.Undo();
    EXPECT_EQ(document.Picture(), b);
}

TEST_F(ImageDocumentTest, HistoryReachesBackAcrossALoadedPhoto)
{
    const QString path = tempRoot() + QStringLiteral("/second.png");
    ASSERT_TRUE(filled(7, 7, qRgb(0, 0, 200)).save(path));
    ImageDocument document;
    document.setPicture(filled(3, 3, qRgb(200, 0, 0)));
    document.SaveUndoPoint();
    // Loading a file goes through the same history, so the point saved before it brings back the 3
    // x 3 red picture.
    document.LoadFile(path);
    EXPECT_EQ(document.ImageWidth(), 7);
    document.Undo();
    EXPECT_EQ(document.GetPixel(0, 0), rgbColour(200, 0, 0));
}

TEST_F(ImageDocumentTest, UndoPointSharesThePicture)
{
    ImageDocument document;
    document.setPicture(photoLike(300, 200));
    // The address of the pixel buffer shows whether a copy was made.
    const uchar* bits = document.Picture().constBits();
    document.SaveUndoPoint();
    document.SaveUndoPoint();
    EXPECT_EQ(document.Picture().constBits(), bits) << "no copy made";
    // Two points and the current picture share one buffer, so 300 x 200 x 4 = 240000 bytes are
    // counted, not three times that.
    EXPECT_EQ(document.history().bytesHeld(), 300 * 200 * 4) << "shared pixels count once";
    document.SetPixel(0, 0, 0);
    // The write detaches the current picture from the stored one, so Undo brings back the
    // unwritten pixel.
    EXPECT_NE(document.Picture().constBits(), bits) << "the first write copies";
    document.Undo();
    EXPECT_NE(document.GetPixel(0, 0), 0);
}

TEST_F(ImageDocumentTest, HistoryIsCappedByMemoryKeepingFiveSteps)
{
    // A 100 x 100 picture is 40000 bytes, and the budgets below are three, eight and fifty
    // pictures' worth.
    const qint64 pictureBytes = 100 * 100 * 4;
    struct Case {
        qint64 budget;
        int expectedSteps;
    };
    // Three pictures' worth still keeps five steps, eight pictures' worth keeps eight, and fifty
    // keeps all twelve saved.
    for (const Case& c : {Case{pictureBytes * 3, 5}, Case{pictureBytes * 8, 8}, Case{pictureBytes * 50, 12}}) {
        ImageDocument document;
        document.history().setByteBudget(c.budget);
        for (int i = 1; i <= 12; ++i) {
            document.setPicture(filled(100, 100, qRgb(i, 0, 0)));
            document.SaveUndoPoint();
        }
        document.setPicture(filled(100, 100, qRgb(99, 0, 0)));
        EXPECT_EQ(document.history().undoCount(), c.expectedSteps) << c.budget;
        // The newest steps stay, the oldest went first.
        int steps = 0;
        int expectedRed = 12;
        // Undo walks back from red 12. With eight steps kept, reds 12 down to 5 come back and reds
        // 1 to 4 are gone.
        while (document.history().undoCount() > 0) {
            document.Undo();
            EXPECT_EQ(document.GetPixel(0, 0), rgbColour(expectedRed--, 0, 0));
            ++steps;
        }
        EXPECT_EQ(steps, c.expectedSteps);
    }
    // Physical memory is read from sysconf as an upper bound for what usableMemory may report.
    const qint64 memory = qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE);
    EXPECT_EQ(ImageDocument().history().byteBudget(), usableMemory::bytes() / 4) << "a quarter of what may be used";
    EXPECT_LE(usableMemory::bytes(), memory);
}

// An edit short of memory takes it from the history: the buffers kept for speed first,
// then the redo side (the edit drops it anyway), then the older half of the undo steps,
// then half of what is left, never the newest step.
TEST_F(ImageDocumentTest, GivingUpForAnEditGoesKeptBuffersRedoThenTheOldestHalfAndKeepsTheNewest)
{
    ImageDocument document;
    for (int i = 1; i <= 7; ++i) {
        document.setPicture(filled(10, 10, qRgb(i, 0, 0)));
        document.SaveUndoPoint();
    }
    // Seven points hold reds 1 to 7 and red 8 is current. The Undo makes 7 current, which leaves
    // reds 1 to 6 to undo and red 8 to redo.
    document.setPicture(filled(10, 10, qRgb(8, 0, 0)));
    document.Undo();
    UndoHistory& history = document.history();
    ASSERT_EQ(history.undoCount(), 6);
    ASSERT_EQ(history.redoCount(), 1);

    // These are the counts after each give-up in turn: the kept buffer goes alone, then the one
    // redo step, then three of the six undo steps, then two of the three left.
    const struct {
        int undo, redo;
    } after[] = {{6, 1}, {6, 0}, {3, 0}, {1, 0}};
    // A buffer the picture memory keeps for speed is the first thing given up.
    QImage large = pictureMemory::allocate(QSize(2000, 1500), QImage::Format_RGB32);
    ASSERT_FALSE(large.isNull());
    // Releasing the large picture right away leaves its buffer with the picture memory, so the
    // first giveUpOldSteps frees that and the history stays at 6 and 1.
    large = QImage();
    for (const auto& expected : after) {
        EXPECT_TRUE(history.giveUpOldSteps());
        EXPECT_EQ(history.undoCount(), expected.undo);
        EXPECT_EQ(history.redoCount(), expected.redo);
        // Each 10 x 10 step holds 400 bytes, so the held bytes follow the step counts exactly.
        EXPECT_EQ(history.bytesHeld(), qint64(expected.undo + expected.redo) * 10 * 10 * 4);
        if (expected.undo > 0) { // the newest steps are the ones kept
            const QImage shown = document.Picture();
            document.Undo();
            // Whatever was dropped, one Undo lands on red 6, the newest undo step. Redo then
            // restores the shown picture so the next round starts from the same place.
            EXPECT_EQ(document.GetPixel(0, 0), rgbColour(6, 0, 0));
            document.Redo();
            ASSERT_EQ(document.Picture(), shown);
        }
    }
    EXPECT_FALSE(history.giveUpOldSteps()) << "the newest step stays: the photo before an edit is one Undo away";
    EXPECT_EQ(history.undoCount(), 1);
    EXPECT_EQ(pictureMemory::releaseKeptBuffers(), 0u) << "once memory ran short, nothing is kept";
}

// An edit that changed only part of the picture keeps only that part in its undo step;
// undo and redo through such steps must give back every picture exactly.
TEST_F(ImageDocumentTest, PartialStepsGiveBackEveryPictureExactly)
{
    ImageDocument document;
    // shown[i] is a copy of the picture after i edits, kept to compare against undo and redo.
    std::vector<QImage> shown{photoLike(400, 300)};
    document.setPicture(shown.back());
    // Each edit saves a point and then inverts the RGB of every pixel in area, keeping alpha
    // opaque. A partial edit then cuts that point down to the changed box.
    auto edit = [&](const QRect& area, bool partial) {
        document.SaveUndoPoint();
        document.EditPixels([&](QImage& picture) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    picture.setPixel(x, y, ~picture.pixel(x, y) | 0xff000000u);
        });
        if (partial)
            document.LimitNewestUndoPointToChange();
        shown.push_back(document.Picture().copy());
    };
    edit(QRect(10, 10, 50, 40), true);
    edit(QRect(0, 0, 400, 300), true);   // all of it changed: kept whole
    edit(QRect(30, 20, 100, 100), true); // overlaps the first
    edit(QRect(390, 290, 10, 10), true);
    edit(QRect(100, 100, 5, 5), false);
    const qint64 wholeSteps = 3 * 400 * 300 * 4; // the first picture, the all-over edit, the last
    // The three small partial steps together must cost less than a tenth of a whole picture on top
    // of the three whole steps.
    EXPECT_LT(document.history().bytesHeld(), wholeSteps + 400 * 300 * 4 / 10) << "partial steps are small";

    // Undo runs from five edits back to none, checking every picture on the way, and Redo then
    // runs forward again.
    for (int step = 5; step > 0; --step) {
        document.Undo();
        ASSERT_EQ(document.Picture(), shown[step - 1]) << "undo to " << step - 1;
    }
    for (int step = 1; step <= 5; ++step) {
        document.Redo();
        ASSERT_EQ(document.Picture(), shown[step]) << "redo to " << step;
    }
    document.Undo();
    document.Undo();
    EXPECT_EQ(document.Picture(), shown[3]);
    // From shown[3], the new edit drops both redo steps, and its Undo returns to shown[3].
    edit(QRect(200, 0, 20, 20), true); // a new edit drops the redo side
    EXPECT_EQ(document.history().redoCount(), 0);
    document.Undo();
    EXPECT_EQ(document.Picture(), shown[3]);
}

TEST_F(ImageDocumentTest, PartialStepThatNoLongerFitsIsDropped)
{
    ImageDocument document;
    document.setPicture(filled(100, 100, qRgb(1, 2, 3)));
    document.SaveUndoPoint();
    document.SetPixel(5, 5, 0);
    document.LimitNewestUndoPointToChange();
    // The partial step was cut against the 100 x 100 picture, and the 50 x 50 one replaces it with
    // no point saved.
    document.setPicture(filled(50, 50, qRgb(9, 9, 9))); // replaced without an undo point
    document.Undo();
    EXPECT_EQ(document.ImageWidth(), 50) << "the patch of another size is not laid on it";
    EXPECT_EQ(document.history().undoCount(), 0);
}

TEST_F(ImageDocumentTest, SelectionIsKeptAsGivenAndDroppedWithTheSize)
{
    ImageDocument document;
    document.setPicture(filled(50, 40, qRgb(0, 0, 0)));
    // Negative width and height are kept as given, not normalised the way Crop normalises its box.
    document.SetSelection(30, 20, -10, -5);
    EXPECT_EQ(selectionOf(document), (QList<int>{30, 20, -10, -5}));
    document.setPicture(filled(50, 40, qRgb(1, 1, 1)));
    EXPECT_EQ(selectionOf(document), (QList<int>{30, 20, -10, -5})) << "same size: kept";
    // SelectEllipse sets the shape and the box together.
    document.SelectEllipse(1, 2, 3, 4);
    EXPECT_EQ(document.SelectionShape(), ImageDocument::ShapeEllipse);
    EXPECT_EQ(selectionOf(document), (QList<int>{1, 2, 3, 4}));
    document.SetSelection(0, 0, 0, 0);
    EXPECT_EQ(selectionOf(document), (QList<int>{0, 0, 0, 0}));
    document.SetSelection(5, 5, 10, 10);
    // Resizing to 25 wide changes the size, so the selection is cleared to zeros.
    document.ResizeImage(25, 0);
    EXPECT_EQ(selectionOf(document), (QList<int>{0, 0, 0, 0})) << "another size: dropped";
    // Shape 3 is outside the accepted shapes and throws.
    EXPECT_THROW(document.setSelectionShape(3), AppError);
}

TEST_F(ImageDocumentTest, LassoMaskRowsCountFromTheBottom)
{
    // A 20 x 10 picture with a lasso round the top rows 1 to 3, columns 2 to 8.
    ImageDocument document;
    document.setPicture(filled(20, 10, qRgb(0, 0, 0)));
    document.SetFreehandSelection(QPolygon({QPoint(2, 1), QPoint(8, 1), QPoint(8, 3), QPoint(2, 3)}));
    EXPECT_EQ(selectionOf(document), (QList<int>{2, 1, 6, 2})) << "box: last column is Left + Width";

    const int height = document.ImageHeight();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 2 && x <= 8 && y >= 1 && y <= 3;
            // Mask rows count from the bottom, so picture row y is read at height - y; row 1 of
            // this 10-high picture is read at 9.
            EXPECT_EQ(document.SelectionMaskAt(x, height - y) != 0, inside) << x << "," << y;
        }
    // Read the other way round, the same call would hit the bottom rows: it must not.
    EXPECT_EQ(document.SelectionMaskAt(5, 2), 0);

    document.ClearFreehandSelection();
    // After clearing, a point inside the former outline reads 0.
    EXPECT_EQ(document.SelectionMaskAt(5, height - 2), 0);
    EXPECT_FALSE(document.HasFreehandSelection());
}

TEST_F(ImageDocumentTest, LassoFillsConcaveOutlinesAndClipsToThePicture)
{
    ImageDocument document;
    document.setPicture(filled(30, 30, qRgb(0, 0, 0)));
    // An L: the notch at the top right is outside.
    document.SetFreehandSelection(
        QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(10, 20), QPoint(20, 20), QPoint(20, 29), QPoint(0, 29)}));
    // Turns picture rows into the mask's bottom-up rows for this 30-high picture.
    auto inside = [&](int x, int y) { return document.SelectionMaskAt(x, 30 - y) != 0; };
    EXPECT_TRUE(inside(5, 5));
    EXPECT_TRUE(inside(15, 25));
    // (15, 10) lies in the notch above the foot of the L and (25, 25) lies right of the foot, so
    // both stay out.
    EXPECT_FALSE(inside(15, 10));
    EXPECT_FALSE(inside(25, 25));

    // This triangle reaches far outside the picture, so its box is cut to 0, 0, 29, 29, where the
    // last column and row are left plus width and top plus height.
    document.SetFreehandSelection(QPolygon({QPoint(-50, -50), QPoint(100, -50), QPoint(100, 100)}));
    int l, t, w, h;
    document.GetSelection(l, t, w, h);
    EXPECT_EQ((QList<int>{l, t, w, h}), (QList<int>{0, 0, 29, 29}));
}

TEST_F(ImageDocumentTest, MergeTakesTheOtherPictureInsideTheLassoOnly)
{
    ImageDocument document;
    document.setPicture(filled(10, 10, qRgb(200, 0, 0)));
    const QImage blue = filled(10, 10, qRgb(0, 0, 200));

    // With no freehand outline the merge changes nothing, even at full strength.
    document.MergeSelectionImage(blue, 32, 0, 0, 100);
    EXPECT_EQ(document.GetPixel(5, 5), rgbColour(200, 0, 0)) << "no outline: nothing changes";

    document.SetFreehandSelection(QPolygon({QPoint(2, 2), QPoint(6, 2), QPoint(6, 6), QPoint(2, 6)}));
    ImageDocument other;
    other.setPicture(blue);
    // The outline's corner coordinates 2 and 6 count as inside, so (2, 6) takes blue, while (1, 4)
    // and (7, 7) lie outside and keep red.
    document.MergeSelectionImage(other.ImageHandle(), 32, 0, 0, 100);
    EXPECT_EQ(document.GetPixel(4, 4), rgbColour(0, 0, 200));
    EXPECT_EQ(document.GetPixel(2, 6), rgbColour(0, 0, 200));
    EXPECT_EQ(document.GetPixel(1, 4), rgbColour(200, 0, 0));
    EXPECT_EQ(document.GetPixel(7, 7), rgbColour(200, 0, 0));

    // Setting a picture of the same size keeps the outline. At 50 the two colours mix half and
    // half: (200 + 0) / 2 = 100 red and (0 + 200) / 2 = 100 blue.
    document.setPicture(filled(10, 10, qRgb(200, 0, 0)));
    document.MergeSelectionImage(blue, 32, 0, 0, 50);
    EXPECT_EQ(document.GetPixel(4, 4), rgbColour(100, 0, 100));
}

TEST_F(ImageDocumentTest, TransparentColourIsOnlyShownNotStored)
{
    ImageDocument document;
    QImage picture = filled(4, 4, qRgb(255, 255, 255));
    picture.setPixel(1, 1, qRgb(10, 20, 30));
    document.setPicture(picture);
    document.setTransparentColor(rgbColour(255, 255, 255));
    document.setTransparent(1);

    // The stored picture is untouched, and only displayPicture makes white clear while other
    // colours stay.
    EXPECT_EQ(document.Picture(), picture);
    const QImage shown = document.displayPicture();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(shown.pixel(1, 1), qRgb(10, 20, 30));

    const QString path = tempRoot() + QStringLiteral("/white.png");
    // The saved file has no alpha channel and keeps white as white.
    document.SaveFile(path);
    QImage saved(path);
    EXPECT_FALSE(saved.hasAlphaChannel());
    EXPECT_EQ(saved.pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(ImageDocumentTest, DrawToDCScalesTheWholePictureIntoTheRectangle)
{
    ImageDocument document;
    QImage picture = filled(100, 50, qRgb(0, 0, 255));
    // The left half is red and the right half blue.
    QPainter(&picture).fillRect(0, 0, 50, 50, QColor(255, 0, 0));
    document.setPicture(picture);

    QImage page = filled(60, 40, qRgb(0, 255, 0));
    QPainter painter(&page);
    // Draws the 100 x 50 picture into x 10 to 50 and y 10 to 30. Page x 15 maps to source x 12.5,
    // in the red half, and page x 45 maps to 87.5, in the blue half.
    document.DrawToDC(painter, 10, 10, 40, 20);
    painter.end();
    EXPECT_EQ(page.pixel(5, 5), qRgb(0, 255, 0)) << "outside the rectangle";
    EXPECT_EQ(page.pixel(15, 20), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(45, 20), qRgb(0, 0, 255));
    EXPECT_EQ(page.pixel(55, 35), qRgb(0, 255, 0));
}

TEST_F(ImageDocumentTest, ClipboardCopyAndPaste)
{
    ImageDocument source;
    source.setPicture(photoLike(30, 20));
    // This is a round trip through the system clipboard: the pasted picture must equal the copied
    // one.
    source.CopyToClipboard();
    ImageDocument target;
    target.PasteFromClipboard();
    EXPECT_EQ(target.Picture(), source.Picture());

    QGuiApplication::clipboard()->setText(QStringLiteral("words"));
    // Text on the clipboard is no picture, so paste throws and the document keeps its picture.
    EXPECT_THROW(target.PasteFromClipboard(), AppError);
    EXPECT_EQ(target.Picture(), source.Picture());
}

// A clipboard of the test's own: it keeps what it is given and answers a paste with a
// picture, nothing, or a refusal, after reporting progress through the hooks.
class HeldClipboard : public PictureClipboard {
public:
    void setImage(const QImage& picture) override
    {
        // Keeps the picture and counts the calls, so a test can see whether anything was handed
        // over.
        held = picture;
        ++given;
    }
    AdmittedPicture image(const ReadHooks& hooks) override
    {
        // Reports each scripted percentage through the hooks, then throws the scripted refusal if
        // one is set, or else passes the held picture through pictureGate::admitMade. With a null
        // held picture the paste fails with the no-picture message the test below expects.
        for (int percent : progress)
            hooks.progress(percent);
        if (refusal)
            throw *refusal;
        return pictureGate::admitMade(held);
    }

    QImage held;
    int given = 0;
    // Percentages reported through the hooks before answering.
    std::vector<int> progress;
    // When set, this is thrown after the progress is reported, in place of a picture.
    std::optional<AppError> refusal;
};

TEST_F(ImageDocumentTest, CopyHandsTheWholePictureToItsClipboard)
{
    HeldClipboard clipboard;
    ImageDocument document;
    document.setClipboard(clipboard);
    // The message is checked, so the throw is caught by hand rather than with EXPECT_THROW.
    try {
        document.CopyToClipboard();
        ADD_FAILURE() << "an empty surface has nothing to copy";
    } catch (const AppError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("there is no picture to copy"));
    }
    // A refused copy never reaches the clipboard.
    EXPECT_EQ(clipboard.given, 0);

    document.setPicture(photoLike(30, 20));
    document.CopyToClipboard();
    EXPECT_EQ(clipboard.given, 1);
    EXPECT_EQ(clipboard.held, document.Picture());
}

TEST_F(ImageDocumentTest, PasteTakesTheClipboardsPictureOrSaysWhyNot)
{
    const QImage before = photoLike(30, 20);
    const QImage offered = filled(12, 8, qRgb(10, 200, 30));
    struct Case {
        const char* name;
        QImage held;
        std::vector<int> progress;
        std::optional<AppError> refusal;
        QString message; // empty: the picture arrives
        int number;
        std::vector<int> reported; // the document's Progress
    };
    // The document adds 100 after any progress the clipboard reported, even when the paste then
    // fails, so {40} gives {40, 100}; with no progress reported it emits none. Each refusal comes
    // back after the fixed clipboard prefix and ends with a full stop.
    const Case cases[] = {
        {"a picture", offered, {}, {}, {}, 0, {}},
        {"a large picture", offered, {20, 70}, {}, {}, 0, {20, 70, 100}},
        {"no picture",
         QImage(),
         {},
         {},
         QStringLiteral("The picture on the clipboard could not be pasted: no full-size picture came from the "
                        "program that copied it."),
         ErrorNumber::InvalidPicture,
         {}},
        {"a refused picture",
         offered,
         {},
         AppError(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or incomplete")),
         QStringLiteral("The picture on the clipboard could not be pasted: it is damaged or incomplete."),
         ErrorNumber::InvalidPicture,
         {}},
        {"refused part way",
         offered,
         {40},
         AppError(ErrorNumber::OutOfMemory, QStringLiteral("is too large")),
         QStringLiteral("The picture on the clipboard could not be pasted: it is too large."),
         ErrorNumber::OutOfMemory,
         {40, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldClipboard clipboard;
        clipboard.held = c.held;
        clipboard.progress = c.progress;
        clipboard.refusal = c.refusal;
        ImageDocument document;
        document.setClipboard(clipboard);
        document.setPicture(before);
        QSignalSpy progress(&document, &ImageDocument::Progress);
        try {
            document.PasteFromClipboard();
            EXPECT_TRUE(c.message.isEmpty()) << "pasted, though it should say: " << c.message.toStdString();
            // A pasted picture is stored as Format_RGB32.
            EXPECT_EQ(document.Picture(), offered.convertToFormat(QImage::Format_RGB32));
        } catch (const AppError& error) {
            EXPECT_EQ(error.description(), c.message);
            EXPECT_EQ(error.number(), c.number);
            EXPECT_EQ(document.Picture(), before) << "the photo stays";
        }
        std::vector<int> reported;
        for (const QList<QVariant>& report : progress)
            reported.push_back(report.at(0).toInt());
        EXPECT_EQ(reported, c.reported);
    }
}

TEST_F(ImageDocumentTest, LongWorkReportsProgressEndingWith100)
{
    // 2000 x 1200 is large enough to report progress, and the 100 x 100 picture below is not.
    ImageDocument document;
    document.setPicture(filled(2000, 1200, qRgb(50, 100, 150)));
    QSignalSpy progress(&document, &ImageDocument::Progress);
    document.ConvertToGrey();
    // At least the 0 and the 100 must arrive, the values must never go down, and 100 must come
    // exactly once.
    ASSERT_GE(progress.count(), 2);
    EXPECT_EQ(progress.first().at(0).toInt(), 0);
    EXPECT_EQ(progress.last().at(0).toInt(), 100);
    int hundreds = 0;
    int previous = -1;
    for (const QList<QVariant>& report : progress) {
        EXPECT_GE(report.at(0).toInt(), previous);
        previous = report.at(0).toInt();
        hundreds += previous == 100;
    }
    EXPECT_EQ(hundreds, 1);

    ImageDocument small;
    small.setPicture(filled(100, 100, qRgb(1, 1, 1)));
    QSignalSpy quiet(&small, &ImageDocument::Progress);
    small.ConvertToGrey();
    small.ResizeImage(50, 0);
    EXPECT_EQ(quiet.count(), 0) << "too quick to show a progress bar";
}

TEST_F(ImageDocumentTest, AResizeAcrossTheProgressSizeReportsBothEnds)
{
    // Large to small and back: whoever showed the progress on the 0 must see the 100.
    ImageDocument document;
    document.setPicture(filled(2000, 1200, qRgb(50, 100, 150)));
    // The resize goes both ways, each with one large end, and each report is exactly 0 then 100
    // with nothing between.
    for (const QSize size : {QSize(340, 200), QSize(2000, 1200)}) {
        QSignalSpy progress(&document, &ImageDocument::Progress);
        document.ResizeImage(size.width(), size.height());
        ASSERT_EQ(progress.count(), 2) << size.width();
        EXPECT_EQ(progress.first().at(0).toInt(), 0);
        EXPECT_EQ(progress.last().at(0).toInt(), 100);
    }
}

// While a long edit waits for its work, every other change to the picture or its history
// is refused in plain words: the edit's result, made from the picture as it was, would
// otherwise overwrite it. The edit lands whole, and the document takes changes again after.
TEST_F(ImageDocumentTest, ALongEditRefusesOtherChangesWhileItsWorkRuns)
{
    ImageDocument document;
    document.setPicture(photoLike(3000, 2000));
    document.SaveUndoPoint();
    const QImage before = document.Picture();
    const QImage other = filled(30, 20, qRgb(9, 9, 9));
    // Each change is tried once while ConvertToGrey's work runs, and each must throw AppError.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a new picture", [&] { document.setPicture(other); }}, {"an undo", [&] { document.Undo(); }},
        {"an undo step", [&] { document.SaveUndoPoint(); }},    {"a pixel", [&] { document.SetPixel(1, 1, 0); }},
        {"a crop", [&] { document.Crop(0, 0, 10, 10); }},       {"another long edit", [&] { document.ResizeImage(100, 0); }},
    };
    QStringList refusals;
    bool tried = false;
    QObject::connect(&document, &ImageDocument::Progress, [&](int percent) {
        // Only a report strictly between 0 and 100 counts. std::exchange sets tried on the first
        // such report, so later reports return at once and the changes run exactly one time,
        // mid-work.
        if (percent == 0 || percent == 100 || std::exchange(tried, true))
            return;
        for (const auto& [name, change] : changes) {
            try {
                change();
                ADD_FAILURE() << name << " came in while the edit's work ran";
            } catch (const AppError& error) {
                refusals << error.description();
            }
        }
    });
    document.ConvertToGrey();
    ASSERT_TRUE(tried) << "the work reported nothing while it ran";
    ASSERT_EQ(refusals.size(), static_cast<qsizetype>(changes.size()));
    for (const QString& refusal : refusals)
        EXPECT_TRUE(refusal.endsWith(QLatin1String("while another change to it is still being made")))
            << refusal.toStdString();
    // The first refusal, the one for setPicture, carries the whole message.
    EXPECT_EQ(refusals.first(), QStringLiteral("cannot change the picture while another change to it is still being made"));

    ASSERT_EQ(document.ImageWidth(), 3000) << "the edit's result, whole";
    const QRgb grey = document.Picture().pixel(1234, 567);
    EXPECT_TRUE(qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey));
    // Only the point saved before the edit is there, since the refused SaveUndoPoint added none,
    // and Undo returns the colour picture.
    EXPECT_EQ(document.history().undoCount(), 1) << "no step came in meanwhile";
    document.Undo();
    EXPECT_EQ(document.Picture(), before);
    document.setPicture(other);
    EXPECT_EQ(document.ImageWidth(), 30) << "changes are taken again once the edit is done";
}

// A save changes nothing: a change that comes while its work runs is taken, and the file
// holds the picture as it was when the save began.
TEST_F(ImageDocumentTest, ASaveHoldsNoChangeBack)
{
    ImageDocument document;
    document.setPicture(filled(3000, 2000, qRgb(200, 120, 40))); // few colours: the GIF keeps them
    const QRgb before = document.Picture().pixel(1, 1);
    bool changed = false;
    // Uses the same single mid-work trigger as above, here making one pixel change that must be
    // accepted.
    QObject::connect(&document, &ImageDocument::Progress, [&](int percent) {
        if (percent == 0 || percent == 100 || std::exchange(changed, true))
            return;
        EXPECT_NO_THROW(document.SetPixel(1, 1, 0)) << "a change while the save runs";
    });
    const QString path = QDir(tempRoot()).filePath(QStringLiteral("saved.gif")); // a GIF's save reports its progress
    document.SaveFile(path);
    ASSERT_TRUE(changed) << "the save reported nothing while it ran";
    // The change landed on the document, where SetPixel with 0 gives black, while the file kept
    // the colour the save started from.
    EXPECT_EQ(document.Picture().pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(QImage(path).pixel(1, 1), before) << "the file holds the picture the save began with";
}

} // namespace
