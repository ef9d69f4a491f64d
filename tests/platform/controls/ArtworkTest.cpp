/*
 * Checks the program's SVG artwork. Every file under icons, faces and art must be valid and cover
 * a good part of its area at two sizes. Each name in kButtonPictures must have its icon. A path
 * must give back the same cached icon. An unreadable file must draw nothing, and a disabled icon
 * must be grey at full requested size. drawnPixels does the coverage counting, and LumenoTest's
 * writeFile supplies the broken file.
 */
#include "platform/controls/Artwork.h"
#include "platform/controls/SvgIconEngine.h"
#include "support/LumenoTest.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

using ArtworkTest = LumenoTest;

// Pictures the buttons of the program need, by file.
const char* const kButtonPictures[] = {
    // tool buttons of the main window
    "tool-arrow",
    "tool-select-rect",
    "tool-select-ellipse",
    "tool-select-lasso",
    "tool-crop",
    "tool-cutout",
    "tool-resize",
    "tool-rotate",
    "tool-redeye",
    "tool-frames",
    "tool-basic-effects",
    "tool-brightness",
    "tool-special-effects",
    "tool-colour-focus",
    // their large simple-mode forms
    "simple-arrow",
    "simple-select-ellipse",
    "simple-select-rect",
    "simple-resize",
    "simple-rotate",
    "simple-basic-effects",
    "simple-special-effects",
    "simple-frames",
    // main toolbar and the big buttons over it, window buttons
    "slideshow",
    "email",
    "copy",
    "paste",
    "undo",
    "redo",
    "ideas",
    "help",
    "open",
    "save",
    "print",
    "scan",
    "minimise",
    "exit",
    "zoom",
    "rotate-free",
    // launcher
    "simple-mode",
    "advanced-mode",
    "help-videos",
};

// How many pixels of the picture are not fully transparent.
int drawnPixels(const QImage& image)
{
    // Reads each scan line as QRgb values, which needs a 32-bit format; both callers convert to
    // ARGB32 first.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(line[x]) != 0;
    }
    return count;
}

TEST_F(ArtworkTest, EveryPictureIsAValidSvgThatDrawsAtSmallAndLargeSizes)
{
    int checked = 0;
    // Walks all three folders, so every file found there is checked, not just the listed ones.
    for (const QString& folder : {QStringLiteral("icons"), QStringLiteral("faces"), QStringLiteral("art")}) {
        const QDir dir(QDir(artwork::folder()).filePath(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
            const QString relative = folder + QLatin1Char('/') + name;
            ASSERT_TRUE(artwork::isValid(relative)) << relative.toStdString();
            // A 16 pixel side and a 96 pixel side test both a tiny and a large rendering of the
            // same file.
            for (int side : {16, 96}) {
                const QImage image
                    = artwork::icon(relative).pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
                // More than an eighth of the area must be drawn; at 16 x 16 that means more than
                // 32 of the 256 pixels, so a blank or nearly blank picture fails.
                EXPECT_GT(drawnPixels(image), image.width() * image.height() / 8)
                    << relative.toStdString() << " at " << side;
            }
            ++checked;
        }
    }
    // The count must reach at least the button icons, the 16 faces and the two art files, so a
    // wrong folder that lists nothing cannot pass without checking anything.
    EXPECT_GE(checked, std::size(kButtonPictures) + 16 + 2);
}

TEST_F(ArtworkTest, EveryButtonHasItsPicture)
{
    for (const char* name : kButtonPictures)
        EXPECT_TRUE(artwork::isValid(QStringLiteral("icons/%1.svg").arg(QLatin1String(name)))) << name;
    EXPECT_TRUE(artwork::isValid(QStringLiteral("art/title-strip.svg")));
    EXPECT_TRUE(artwork::isValid(QStringLiteral("art/logo.svg")));
    // The faces are numbered Pic1 through Pic16.
    for (int frame = 1; frame <= 16; ++frame)
        EXPECT_TRUE(artwork::isValid(QStringLiteral("faces/Pic%1.svg").arg(frame))) << frame;
}

TEST_F(ArtworkTest, OnePathGivesOneIconAndAMissingFileGivesANullOne)
{
    const QIcon first = artwork::icon(QStringLiteral("icons/undo.svg"));
    EXPECT_FALSE(first.isNull());
    // An equal cacheKey means the second call for the same path returned the icon made by the
    // first.
    EXPECT_EQ(artwork::icon(QStringLiteral("icons/undo.svg")).cacheKey(), first.cacheKey());
    // A missing file gives a null icon and is also reported as not valid.
    EXPECT_TRUE(artwork::icon(QStringLiteral("icons/no-such-picture.svg")).isNull());
    EXPECT_FALSE(artwork::isValid(QStringLiteral("icons/no-such-picture.svg")));
}

// Icons are read when first drawn; a picture file that turns out unreadable then draws
// nothing, at any size, rather than failing.
TEST_F(ArtworkTest, AnUnreadablePictureDrawsNothing)
{
    // The markup ends inside an unclosed rect element, so it cannot be parsed.
    const QString path = writeFile(QStringLiteral("broken.svg"), "<svg xmlns='http://www.w3.org/2000/svg'><rect");
    // Built on SvgIconEngine directly, so the file is first read when a pixmap is asked for.
    const QIcon broken(new SvgIconEngine(path));
    // Both a square size and a non-square one must come out fully transparent.
    for (const QSize size : {QSize(16, 16), QSize(48, 32)}) {
        const QImage drawn = broken.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                ASSERT_EQ(qAlpha(drawn.pixel(x, y)), 0) << x << "," << y;
    }
    // Painting onto white: the centre pixel staying white shows paint() drew nothing there either.
    QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    broken.paint(&painter, canvas.rect());
    painter.end();
    EXPECT_EQ(canvas.pixel(20, 20), qRgb(255, 255, 255));
}

TEST_F(ArtworkTest, PicturesStaySharpAndDisabledOnesTurnGrey)
{
    const QIcon exit = artwork::icon(QStringLiteral("icons/exit.svg"));
    // Drawn at the size asked for, not scaled up from a small bitmap.
    EXPECT_EQ(exit.pixmap(256, 256).size(), QSize(256, 256));

    // In the disabled pixmap, each pixel's red, green and blue must lie within 2 of one another,
    // which allows for rounding in the grey.
    const QImage grey = exit.pixmap(QSize(48, 48), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(grey.constScanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            ASSERT_LE(std::abs(qRed(line[x]) - qBlue(line[x])), 2) << x << "," << y;
            ASSERT_LE(std::abs(qRed(line[x]) - qGreen(line[x])), 2) << x << "," << y;
        }
    }
}

} // namespace
