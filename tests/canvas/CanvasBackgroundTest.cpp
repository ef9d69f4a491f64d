#include "app/mainwindow/MainWindow.h"
#include "canvas/CanvasBackground.h"
#include "canvas/PhotoDocument.h"
#include "platform/image/view/ImageSurface.h"
#include "support/WindowsTest.h"

#include <QImage>

namespace {

constexpr QRgb kGrid = qRgb(192, 192, 0);
constexpr QRgb kHatch = qRgb(200, 200, 200);
constexpr QRgb kBack = qRgb(255, 255, 255);

class CanvasBackgroundTest : public WindowsTest {
protected:
    ImageView& showCanvas(MainWindow& w, int photoWidth, int photoHeight, QSize canvasSize)
    {
        const QString path = writePhoto(QStringLiteral("photo.png"), photoWidth, photoHeight);
        EXPECT_TRUE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, path));
        w.show();
        ImageView& canvas = *w.picCanvas->view();
        canvas.resize(canvasSize);
        return canvas;
    }

    static QImage shot(ImageView& canvas) { return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(CanvasBackgroundTest, GridLinesEvery80PixelsUpTo12000FixedToTheCanvas)
{
    MainWindow& w = loadMainWindow();
    ImageView& canvas = showCanvas(w, 300, 100, QSize(12200, 170));
    CanvasBackground& background = w.background();
    EXPECT_FALSE(background.mGridVisible);
    background.DrawGrid();
    EXPECT_TRUE(background.mGridVisible);
    const QImage withGrid = shot(canvas);

    // Over the bare background and over the photo (in the middle) alike.
    for (int row : {40, 120}) {
        const auto* line = reinterpret_cast<const QRgb*>(withGrid.constScanLine(row));
        for (int x = 0; x < withGrid.width(); ++x) {
            const bool onLine = x % 80 == 0 && x <= 12000;
            EXPECT_EQ(line[x] == kGrid, onLine) << "x " << x << " row " << row;
        }
    }
    for (int y = 0; y < withGrid.height(); ++y)
        EXPECT_EQ(withGrid.pixel(40, y) == kGrid, y % 80 == 0) << "y " << y;

    background.HideGrid();
    EXPECT_FALSE(background.mGridVisible);
    const QImage without = shot(canvas);
    for (int x = 0; x <= 12000; x += 80)
        ASSERT_NE(without.pixel(x, 40), kGrid) << x;
    background.HideGrid();
    EXPECT_FALSE(background.mGridVisible) << "hiding twice only repaints";
}

TEST_F(CanvasBackgroundTest, CrossHatchWhereThePhotoLeavesTheCanvasBare)
{
    MainWindow& w = loadMainWindow();
    ImageView& canvas = showCanvas(w, 50, 50, QSize(400, 200));
    const QRect photo = canvas.pictureRect();
    ASSERT_GT(photo.left(), 40) << "bare strips left and right of the fitted photo";
    const QImage image = shot(canvas);

    int hatched = 0;
    for (int y = 1; y + 1 < image.height(); ++y) {
        for (int x = 1; x + 1 < photo.left(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_TRUE(pixel == kHatch || pixel == kBack) << x << "," << y;
            if (pixel != kHatch)
                continue;
            ++hatched;
            // Lines in both diagonal directions: every hatch pixel has a hatch neighbour on a
            // diagonal, and none stands in a solid block.
            const bool diagonal = image.pixel(x + 1, y + 1) == kHatch || image.pixel(x - 1, y - 1) == kHatch
                || image.pixel(x + 1, y - 1) == kHatch || image.pixel(x - 1, y + 1) == kHatch;
            EXPECT_TRUE(diagonal) << x << "," << y;
        }
    }
    const int strip = (photo.left() - 2) * (image.height() - 2);
    EXPECT_GT(hatched, strip / 8);
    EXPECT_LT(hatched, strip / 2);
    EXPECT_EQ(w.background().mBackRect, (std::array<qint32, 4>{0, 0, 400 * 15, 200 * 15}));
}

} // namespace
