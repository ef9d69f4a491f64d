/*
 * Tests that every image variant the program accepts reads the same on two paths:
 * `imageFiles::read` on a file, and `pictureGate::admit` on the same bytes with their stated type.
 * ImageMagick writes each variant in `kVariants` from one generated picture, and its own raw RGB
 * decoding of that file is the reference the program's pixels must match within the variant's
 * tolerance. `HandMade` variants come instead from `handMadeFiles`, which supply both the bytes
 * and the expected picture. Each good file is then cut to a percentage of its length, and both
 * paths must throw `AppError` for the cut copy. The ImageMagick suite skips itself when no
 * ImageMagick executable is found on PATH.
 */
#include "platform/AppError.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/PictureGate.h"

#include "HandMadeFiles.h"
#include "support/LumenoTest.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cstdlib>

// Good files of every variant each format allows, made by ImageMagick, open on the file
// road and the paste road as the pixels ImageMagick's own decoder reads from them; the same
// files damaged (cut short) stay refused on both.
namespace {

using imageFiles::FileType;

// One row of `kVariants`, filled by position: name, type, making, then optionally tolerance, cutAt
// and alpha, so a row that sets alpha must also restate tolerance and cutAt.
struct Variant {
    const char* name;
    FileType type;
    // ImageMagick's arguments between the source picture and the file it writes; the
    // file's name ends them ("BMP3:out.bmp").
    const char* making;
    // How far the colours may stray from ImageMagick's decoding: lossy formats decoded
    // with other rounding, CMYK turned to RGB by another formula.
    int tolerance = 2;
    // Where the damaged copy is cut, in percent of the file: inside the first picture.
    int cutAt = 50;
    // A picture with transparency to start from.
    bool alpha = false;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing parameter as
// its name instead of as raw bytes.
void PrintTo(const Variant& variant, std::ostream* out) { *out << variant.name; }

// Returns the full path of the first candidate found, or an empty string when none is installed,
// which the test turns into a skip.
QString imageMagick()
{
    // Debian's own name for it first: a stand-in called convert may come earlier in PATH.
    for (const char* name : {"convert-im6.q16", "convert-im7.q16", "magick"}) {
        // `findExecutable` searches the directories in PATH and returns an empty string on a miss.
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// ImageMagick run on `arguments`; its standard output, or a test failure.
QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits at most 120000 ms (two minutes). A process that fails to start, times out or exits
    // non-zero is recorded as a failure, but the test goes on, so later checks see the empty
    // result.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        ADD_FAILURE() << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    // Standard error is dropped on success; only standard output, such as the raw RGB stream, is
    // returned.
    return process.readAllStandardOutput();
}

// The source: colours that differ in every channel from pixel to pixel, a smooth part and
// sharp edges, and (when asked) transparency from clear to solid.
QImage source(bool alpha)
{
    // At 37 by 23 the picture does not divide into 16-by-16 tiles: 37 = 2×16 + 5, so the TIFF tile
    // variants end in partly filled tiles at the right and bottom.
    QImage picture(37, 23, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Alpha ramps across the width: 0 at x = 0 and 36×255/36 = 255 at x = 36; the divisor
            // is never zero because the width is fixed at 37.
            const int a = alpha ? (x * 255 / (picture.width() - 1)) : 255;
            // A 6-by-6 checkerboard: for x = 7, y = 2 the sum is 1 + 0, which is odd, so that
            // pixel takes the gradient rather than the block colour.
            const bool block = ((x / 6) + (y / 6)) % 2 == 0;
            // Block pixels are a fixed red and blue. Elsewhere red climbs by 6 per column (up to
            // 216) and blue falls by 5 (down to 75). Green rises by 11 per row, reaching 242 at y
            // = 22, so the modulo never wraps here.
            picture.setPixel(x, y, qRgba(block ? 230 : x * 6, (y * 11) % 256, block ? 40 : 255 - x * 5, a));
        }
    return picture;
}

// The two roads a picture's bytes take in, held to the same pixels.
class ConformanceRoads : public LumenoTest {
protected:
    // The file at `path` (holding `bytes`) opened, and `bytes` pasted as `type`: each the
    // picture `expected` is, every channel within `tolerance`.
    void expectEveryRoadReads(const QString& path, const QByteArray& bytes, FileType type, const QImage& expected,
                              int tolerance)
    {
        // Both readers are lambdas capturing the arguments by reference, so they run in turn on
        // the same path and bytes.
        const struct {
            const char* road;
            std::function<QImage()> read;
        } roads[] = {
            {"file", [&] { return imageFiles::read(path).picture(); }},
            {"paste", [&] { return pictureGate::admit(bytes, type).picture(); }},
        };
        for (const auto& road : roads) {
            // Labels any failure below with the road's name, so a mismatch says which reader
            // produced it.
            SCOPED_TRACE(road.road);
            QImage picture;
            try {
                picture = road.read();
            } catch (const AppError& error) {
                ADD_FAILURE() << "refused: " << error.description().toStdString();
                continue;
            }
            // An ASSERT in a void helper returns from the helper, so a wrong size on the file road
            // also skips the paste road.
            ASSERT_EQ(picture.size(), expected.size());
            // Both roads must deliver an opaque 32-bit picture. For alpha variants the reference
            // has transparency laid over white, so the read pixels pass only if they match that
            // blend.
            ASSERT_EQ(picture.format(), QImage::Format_RGB32);
            int worst = 0;
            QPoint at;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb ours = picture.pixel(x, y);
                    const QRgb theirs = expected.pixel(x, y);
                    // Alpha is not compared; the difference is the largest of the three colour
                    // channels, e.g. off by 3 in red and 7 in blue counts as 7.
                    const int difference
                        = std::max({std::abs(qRed(ours) - qRed(theirs)), std::abs(qGreen(ours) - qGreen(theirs)),
                                    std::abs(qBlue(ours) - qBlue(theirs))});
                    // The strict comparison keeps the first pixel reaching the worst difference,
                    // and that position is reported with the failure.
                    if (difference > worst) {
                        worst = difference;
                        at = QPoint(x, y);
                    }
                }
            EXPECT_LE(worst, tolerance) << "at " << at.x() << ", " << at.y();
        }
    }

    // The same bytes cut short at `cutAt` percent: refused on both roads.
    void expectCutRefused(const QByteArray& bytes, FileType type, const QString& suffix, int cutAt)
    {
        // Integer percent of the length, e.g. 2553 bytes cut at 50 keeps the first 1276.
        const QByteArray cut = bytes.left(bytes.size() * cutAt / 100);
        // The cut copy keeps the good file's suffix, so the file road sees the same extension as
        // for the good file.
        const QString cutPath = writeFile(QStringLiteral("cut.") + suffix, cut);
        // An exception of any other type, or none at all, fails these checks.
        EXPECT_THROW(imageFiles::read(cutPath), AppError) << "file road";
        EXPECT_THROW(pictureGate::admit(cut, type), AppError) << "paste road";
    }
};

// Joins the shared road checks to one `Variant` per test instance.
class ConformanceTest : public ConformanceRoads, public testing::WithParamInterface<Variant> {};

TEST_P(ConformanceTest, AGoodFileOpensOnEveryRoadAsItsPixelsAreAndADamagedOneIsRefused)
{
    const Variant& variant = GetParam();
    const QString magick = imageMagick();
    if (magick.isEmpty())
        GTEST_SKIP() << "ImageMagick is not installed (scripts/packages.txt lists it)";
    // The source is saved as PNG and given to ImageMagick as its input file.
    const QString from = tempRoot() + QStringLiteral("/source.png");
    ASSERT_TRUE(source(variant.alpha).save(from, "PNG"));
    // Arguments are split on single spaces with empties dropped, so no argument may itself contain
    // a space; the parentheses in the GIF row stand as separate words.
    QStringList making = QString::fromLatin1(variant.making).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The last word names the output, e.g. "BMP3:one.bmp".
    const QString target = making.takeLast();
    // The part after the last colon, "one.bmp", placed in the temporary directory.
    const QString written = tempRoot() + QLatin1Char('/') + target.section(QLatin1Char(':'), -1);
    // The format prefix, "BMP3:", is kept so ImageMagick writes that exact subtype; a target
    // without a colon gets none.
    const QString prefix
        = target.contains(QLatin1Char(':')) ? target.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') : QString();
    // The result is not checked here; a failed run leaves no file, and the open check below stops
    // the test.
    run(magick, QStringList{from} + making + QStringList{prefix + written});
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << written.toStdString();
    // The file is read once: the same bytes feed the paste road and the cut copy.
    const QByteArray bytes = file.readAll();
    file.close();

    // The independent decoder: ImageMagick's reading of the same file, upright, its first
    // picture, transparency laid over white, 8 bits a channel. (Its TGA reader keeps the
    // rows in the file's order and names the file's origin as the picture's orientation,
    // so turning it upright is what lays a TGA out by its origin.)
    const QStringList upright{written + QStringLiteral("[0]"), QStringLiteral("-auto-orient")};
    // "[0]" selects the first frame, and "rgb:-" writes raw interleaved 8-bit RGB with no header
    // to standard output.
    const QByteArray rgb
        = run(magick,
              upright
                  + QStringList{QStringLiteral("-background"), QStringLiteral("white"), QStringLiteral("-alpha"),
                                QStringLiteral("remove"), QStringLiteral("-alpha"), QStringLiteral("off"),
                                QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("rgb:-")});
    // Size is asked after the same auto-orient, so a JPEG marked RightTop reports "23 37" rather
    // than "37 23".
    const QByteArray geometry
        = run(magick, upright + QStringList{QStringLiteral("-format"), QStringLiteral("%w %h"), QStringLiteral("info:")});
    const QList<QByteArray> sides = geometry.split(' ');
    ASSERT_EQ(sides.size(), 2) << geometry.toStdString();
    const QSize expectedSize(sides[0].toInt(), sides[1].toInt());
    // Raw RGB carries exactly three bytes a pixel, e.g. 37 × 23 × 3 = 2553; anything else means
    // the two ImageMagick runs disagree.
    ASSERT_EQ(rgb.size(), qsizetype(expectedSize.width()) * expectedSize.height() * 3);
    // The QImage only wraps rgb's buffer with a row stride of width × 3 and no padding. The
    // conversion makes a copy that owns its own pixels.
    const QImage expected = QImage(reinterpret_cast<const uchar*>(rgb.constData()), expectedSize.width(),
                                   expectedSize.height(), expectedSize.width() * 3, QImage::Format_RGB888)
                                .convertToFormat(QImage::Format_RGB32);

    expectEveryRoadReads(written, bytes, variant.type, expected, variant.tolerance);
    // The extension of the written file, e.g. "tif" or "jpg", is reused for the cut copy.
    expectCutRefused(bytes, variant.type, written.section(QLatin1Char('.'), -1), variant.cutAt);
}

// A tolerance of 9 covers 5- and 6-bit channels, 12 to 16 covers lossy JPEG data, and the GIF
// frames row cuts at 20 percent.
const Variant kVariants[] = {
    // BMP
    {"BmpOneBit", FileType::Bmp, "-monochrome BMP3:one.bmp"},
    {"BmpFourBits", FileType::Bmp, "-colors 16 -type Palette BMP3:four.bmp"},
    {"BmpEightBits", FileType::Bmp, "-colors 200 -type Palette BMP3:eight.bmp"},
    {"BmpSixteenBitFields", FileType::Bmp, "-define bmp:subtype=RGB565 BMP:sixteen.bmp", 9},
    {"BmpSixteenBitsFiveFiveFive", FileType::Bmp, "-define bmp:subtype=RGB555 BMP:sixteen555.bmp", 9},
    {"Bmp24", FileType::Bmp, "-type TrueColor BMP3:rgb.bmp"},
    {"Bmp32WithAlphaV5", FileType::Bmp, "-type TrueColorAlpha BMP:rgba.bmp", 2, 50, true},
    {"BmpV4", FileType::Bmp, "-type TrueColor -define bmp:format=bmp4 BMP:v4.bmp"},
    {"BmpOs2", FileType::Bmp, "-type TrueColor BMP2:os2.bmp"},
    {"BmpRunLengthEight", FileType::Bmp, "-colors 200 -type Palette -compress RLE BMP3:rle8.bmp"},
    // PNG
    {"PngGreyOneBit", FileType::Png, "-monochrome PNG:grey1.png"},
    {"PngGreyTwoBits", FileType::Png,
     "-colorspace Gray -depth 2 -define png:bit-depth=2 -define png:color-type=0 PNG:grey2.png"},
    {"PngGreyFourBits", FileType::Png,
     "-colorspace Gray -depth 4 -define png:bit-depth=4 -define png:color-type=0 PNG:grey4.png"},
    {"PngGreyEightBits", FileType::Png, "-colorspace Gray -define png:color-type=0 PNG:grey8.png"},
    {"PngGreySixteenBits", FileType::Png, "-colorspace Gray -depth 16 -define png:color-type=0 PNG:grey16.png"},
    {"PngGreyAlpha", FileType::Png, "-colorspace Gray -define png:color-type=4 PNG:greyalpha.png", 2, 50, true},
    {"PngGreyAlphaSixteenBits", FileType::Png, "-colorspace Gray -depth 16 -define png:color-type=4 PNG:greyalpha16.png", 2,
     50, true},
    {"PngPaletteOneBit", FileType::Png, "-monochrome -define png:color-type=3 PNG:palette1.png"},
    {"PngPaletteTwoBits", FileType::Png, "-colors 2 -define png:color-type=3 PNG:palette2.png"},
    {"PngPaletteFourBits", FileType::Png, "-colors 16 -define png:bit-depth=4 -define png:color-type=3 PNG:palette4.png"},
    {"PngPalette", FileType::Png, "PNG8:palette.png"},
    {"PngPaletteWithTransparency", FileType::Png, "PNG8:palettetrns.png", 2, 50, true},
    {"PngRgb", FileType::Png, "PNG24:rgb.png"},
    {"PngRgba", FileType::Png, "PNG32:rgba.png", 2, 50, true},
    {"PngRgbSixteenBits", FileType::Png, "PNG48:rgb16.png"},
    {"PngRgbaSixteenBits", FileType::Png, "PNG64:rgba16.png", 2, 50, true},
    {"PngInterlaced", FileType::Png, "-interlace PNG PNG24:interlaced.png"},
    // TIFF
    {"TiffStrips", FileType::Tiff, "-compress None -define tiff:rows-per-strip=4 TIFF:strips.tif"},
    {"TiffTiles", FileType::Tiff, "-compress LZW -define tiff:tile-geometry=16x16 TIFF:tiles.tif"},
    {"TiffTilesUncompressed", FileType::Tiff, "-compress None -define tiff:tile-geometry=16x16 TIFF:rawtiles.tif"},
    {"TiffTilesUncompressedPlanar", FileType::Tiff,
     "-compress None -interlace Plane -define tiff:tile-geometry=16x16 TIFF:rawplanartiles.tif"},
    {"TiffTilesUncompressedTallAndWide", FileType::Tiff,
     "-compress None -define tiff:tile-geometry=48x32 TIFF:rawwidetiles.tif"},
    {"TiffTilesUncompressedGrey", FileType::Tiff,
     "-colorspace Gray -compress None -define tiff:tile-geometry=16x16 TIFF:rawgreytiles.tif"},
    {"TiffTilesUncompressedPalette", FileType::Tiff,
     "-type Palette -compress None -define tiff:tile-geometry=16x16 TIFF:rawpalettetiles.tif"},
    {"TiffTilesUncompressedSixteenBits", FileType::Tiff,
     "-depth 16 -compress None -define tiff:tile-geometry=16x16 TIFF:raw16tiles.tif"},
    {"TiffTilesUncompressedOneBit", FileType::Tiff,
     "-type Bilevel -depth 1 -compress None -define tiff:tile-geometry=16x16 TIFF:rawbileveltiles.tif"},
    {"TiffTilesWithAlpha", FileType::Tiff,
     "-type TrueColorAlpha -compress None -define tiff:tile-geometry=16x16 TIFF:alphatiles.tif", 2, 50, true},
    {"TiffPlanar", FileType::Tiff, "-compress None -interlace Plane TIFF:planar.tif"},
    {"TiffPlanarDeflate", FileType::Tiff, "-compress Zip -interlace Plane TIFF:planardeflate.tif"},
    {"TiffLzw", FileType::Tiff, "-compress LZW TIFF:lzw.tif"},
    {"TiffDeflate", FileType::Tiff, "-compress Zip TIFF:deflate.tif"},
    {"TiffPackBits", FileType::Tiff, "-compress RLE TIFF:packbits.tif"},
    {"TiffGroupFour", FileType::Tiff, "-monochrome -compress Group4 TIFF:group4.tif"},
    {"TiffLzma", FileType::Tiff, "-compress LZMA TIFF:lzma.tif"},
    {"TiffZstd", FileType::Tiff, "-compress Zstd TIFF:zstd.tif"},
    {"TiffJpeg", FileType::Tiff, "-compress JPEG -quality 95 TIFF:jpeg.tif", 12},
    {"TiffSixteenBits", FileType::Tiff, "-depth 16 -compress LZW TIFF:rgb16.tif"},
    {"TiffGrey", FileType::Tiff, "-colorspace Gray -compress LZW TIFF:grey.tif"},
    {"TiffGreySixteenBits", FileType::Tiff, "-colorspace Gray -depth 16 -compress LZW TIFF:grey16.tif"},
    {"TiffBigEndian", FileType::Tiff, "-define tiff:endian=msb -compress LZW TIFF:bigendian.tif"},
    {"TiffPalette", FileType::Tiff, "-type Palette -compress LZW TIFF:palette.tif"},
    {"TiffRgba", FileType::Tiff, "-type TrueColorAlpha -compress LZW TIFF:rgba.tif", 2, 50, true},
    {"TiffCmyk", FileType::Tiff, "-colorspace CMYK -compress LZW TIFF:cmyk.tif", 2},
    // GIF
    {"Gif", FileType::Gif, "GIF:plain.gif"},
    {"GifInterlaced", FileType::Gif, "-interlace GIF GIF:interlaced.gif"},
    {"GifTransparency", FileType::Gif, "GIF:transparent.gif", 2, 50, true},
    {"GifFramesWithLocalPalettes", FileType::Gif, "( +clone -negate ) ( +clone -flop ) -set delay 20 -loop 0 GIF:frames.gif",
     2, 20},
    // JPEG
    {"JpegBaseline", FileType::Jpeg, "-quality 92 JPEG:baseline.jpg", 12},
    {"JpegProgressive", FileType::Jpeg, "-quality 92 -interlace JPEG JPEG:progressive.jpg", 12},
    {"JpegGrey", FileType::Jpeg, "-colorspace Gray -quality 92 JPEG:grey.jpg", 12},
    {"JpegCmyk", FileType::Jpeg, "-colorspace CMYK -quality 92 JPEG:cmyk.jpg", 16},
    {"JpegRestartMarkers", FileType::Jpeg, "-quality 92 -define jpeg:restart-interval=1 JPEG:restart.jpg", 12},
    {"JpegTurnedRight", FileType::Jpeg, "-quality 92 -orient RightTop JPEG:right.jpg", 12},
    {"JpegUpsideDown", FileType::Jpeg, "-quality 92 -orient BottomRight JPEG:down.jpg", 12},
    {"JpegTurnedLeft", FileType::Jpeg, "-quality 92 -orient LeftBottom JPEG:left.jpg", 12},
    {"JpegMirrored", FileType::Jpeg, "-quality 92 -orient TopRight JPEG:mirrored.jpg", 12},
    {"JpegMirroredUpsideDown", FileType::Jpeg, "-quality 92 -orient BottomLeft JPEG:mirroreddown.jpg", 12},
    {"JpegTransposed", FileType::Jpeg, "-quality 92 -orient LeftTop JPEG:transposed.jpg", 12},
    {"JpegTransversed", FileType::Jpeg, "-quality 92 -orient RightBottom JPEG:transversed.jpg", 12},
    // TGA
    {"Tga24", FileType::Tga, "-type TrueColor TGA:rgb.tga"},
    {"Tga32", FileType::Tga, "-type TrueColorAlpha TGA:rgba.tga", 2, 50, true},
    {"Tga24RunLength", FileType::Tga, "-type TrueColor -compress RLE TGA:rle.tga"},
    {"Tga32RunLength", FileType::Tga, "-type TrueColorAlpha -compress RLE TGA:rlea.tga", 2, 50, true},
    {"TgaGrey", FileType::Tga, "-type Grayscale TGA:grey.tga"},
    {"TgaGreyRunLength", FileType::Tga, "-type Grayscale -compress RLE TGA:greyrle.tga"},
    {"TgaColourMapped", FileType::Tga, "-type Palette TGA:mapped.tga"},
    {"TgaColourMappedRunLength", FileType::Tga, "-type Palette -compress RLE TGA:mappedrle.tga"},
    {"TgaColourMappedSixteenBitEntries", FileType::Tga, "-type Palette -depth 5 TGA:mapped16.tga"},
    {"TgaSixteenBits", FileType::Tga, "-type TrueColor -depth 5 TGA:rgb16.tga"},
    {"TgaSixteenBitsRunLength", FileType::Tga, "-type TrueColor -depth 5 -compress RLE TGA:rgb16rle.tga"},
    {"TgaSixteenBitsWithAttributeBit", FileType::Tga, "-type TrueColorAlpha -depth 5 TGA:rgba16.tga", 2, 50, true},
    {"TgaTopLeft", FileType::Tga, "-type TrueColor -orient TopLeft TGA:topleft.tga"},
    {"TgaTopRight", FileType::Tga, "-type TrueColor -orient TopRight TGA:topright.tga"},
    {"TgaBottomRight", FileType::Tga, "-type TrueColor -orient BottomRight TGA:bottomright.tga"},
    {"TgaColourMappedTopRightRunLength", FileType::Tga, "-type Palette -orient TopRight -compress RLE TGA:toprightrle.tga"},
};

// Each test is named after its variant, so names must be unique and made only of letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(EveryVariant, ConformanceTest, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<Variant>& info) { return std::string(info.param.name); });

// Variants ImageMagick does not write, made byte by byte with their pixels stated.
struct HandMade {
    const char* name;
    FileType type;
    // Builds the file's bytes together with the picture they must decode to.
    handMadeFiles::File (*make)();
    // Where the damaged copy is cut, in percent of the file: inside the pixel data.
    int cutAt = 80;
};

void PrintTo(const HandMade& variant, std::ostream* out) { *out << variant.name; }

// The same road checks, driven by hand-made files rather than ImageMagick output.
class HandMadeConformanceTest : public ConformanceRoads, public testing::WithParamInterface<HandMade> {};

TEST_P(HandMadeConformanceTest, AGoodFileOpensOnEveryRoadAsItsPixelsAreAndADamagedOneIsRefused)
{
    const HandMade& variant = GetParam();
    // Made afresh for each test instance; nothing here depends on ImageMagick, so this suite never
    // skips.
    const handMadeFiles::File file = variant.make();
    // Every `kHandMade` row is TGA or BMP; any other type would still be named ".bmp".
    const QString suffix = variant.type == FileType::Tga ? QStringLiteral("tga") : QStringLiteral("bmp");
    const QString path = writeFile(QStringLiteral("good.") + suffix, file.bytes);
    // 5-bit levels widened to 8 may round either way.
    expectEveryRoadReads(path, file.bytes, variant.type, file.expected, 1);
    // Cut at 80 percent by default, and at 90 for the four-bit run-length BMP.
    expectCutRefused(file.bytes, variant.type, suffix, variant.cutAt);
}

// Rows omit cutAt except where the pixel data sits later in the file.
const HandMade kHandMade[] = {
    {"TgaColourMappedFifteenBitEntries", FileType::Tga, handMadeFiles::tgaMappedFifteenBitEntries},
    {"TgaColourMappedThirtyTwoBitEntriesRunLength", FileType::Tga, handMadeFiles::tgaMappedThirtyTwoBitEntriesRunLength},
    {"TgaFifteenBitsRunLengthFromTheRight", FileType::Tga, handMadeFiles::tgaFifteenBitsRunLength},
    {"TgaGreyWithAlpha", FileType::Tga, handMadeFiles::tgaGreyWithAlpha},
    {"BmpRunLengthFour", FileType::Bmp, handMadeFiles::bmpRunLengthFour, 90},
    {"BmpTopDownThirtyTwoBits", FileType::Bmp, handMadeFiles::bmpTopDownThirtyTwoBits},
};

// Named by variant like the ImageMagick suite; both suites share the `EveryVariant` prefix but
// differ by fixture name.
INSTANTIATE_TEST_SUITE_P(EveryVariant, HandMadeConformanceTest, testing::ValuesIn(kHandMade),
                         [](const testing::TestParamInfo<HandMade>& info) { return std::string(info.param.name); });

} // namespace
