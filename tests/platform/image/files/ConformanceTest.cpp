#include "platform/AppError.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/PictureGate.h"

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

void PrintTo(const Variant& variant, std::ostream* out) { *out << variant.name; }

QString imageMagick()
{
    // Debian's own name for it first: a stand-in called convert may come earlier in PATH.
    for (const char* name : {"convert-im6.q16", "convert-im7.q16", "magick"}) {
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
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        ADD_FAILURE() << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// The source: colours that differ in every channel from pixel to pixel, a smooth part and
// sharp edges, and (when asked) transparency from clear to solid.
QImage source(bool alpha)
{
    QImage picture(37, 23, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int a = alpha ? (x * 255 / (picture.width() - 1)) : 255;
            const bool block = ((x / 6) + (y / 6)) % 2 == 0;
            picture.setPixel(x, y, qRgba(block ? 230 : x * 6, (y * 11) % 256, block ? 40 : 255 - x * 5, a));
        }
    return picture;
}

class ConformanceTest : public LumenoTest, public testing::WithParamInterface<Variant> {};

TEST_P(ConformanceTest, AGoodFileOpensOnEveryRoadAsItsPixelsAreAndADamagedOneIsRefused)
{
    const Variant& variant = GetParam();
    const QString magick = imageMagick();
    if (magick.isEmpty())
        GTEST_SKIP() << "ImageMagick is not installed (scripts/packages.txt lists it)";
    const QString from = tempRoot() + QStringLiteral("/source.png");
    ASSERT_TRUE(source(variant.alpha).save(from, "PNG"));
    QStringList making = QString::fromLatin1(variant.making).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString target = making.takeLast();
    const QString written = tempRoot() + QLatin1Char('/') + target.section(QLatin1Char(':'), -1);
    const QString prefix
        = target.contains(QLatin1Char(':')) ? target.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') : QString();
    run(magick, QStringList{from} + making + QStringList{prefix + written});
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << written.toStdString();
    const QByteArray bytes = file.readAll();
    file.close();

    // The independent decoder: ImageMagick's reading of the same file, upright, its first
    // picture, transparency laid over white, 8 bits a channel.
    const QByteArray rgb
        = run(magick,
              {written + QStringLiteral("[0]"), QStringLiteral("-auto-orient"), QStringLiteral("-background"),
               QStringLiteral("white"), QStringLiteral("-alpha"), QStringLiteral("remove"), QStringLiteral("-alpha"),
               QStringLiteral("off"), QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("rgb:-")});
    const QByteArray geometry = run(magick,
                                    {written + QStringLiteral("[0]"), QStringLiteral("-auto-orient"),
                                     QStringLiteral("-format"), QStringLiteral("%w %h"), QStringLiteral("info:")});
    const QList<QByteArray> sides = geometry.split(' ');
    ASSERT_EQ(sides.size(), 2) << geometry.toStdString();
    const QSize expectedSize(sides[0].toInt(), sides[1].toInt());
    ASSERT_EQ(rgb.size(), qsizetype(expectedSize.width()) * expectedSize.height() * 3);

    const struct {
        const char* road;
        std::function<QImage()> read;
    } roads[] = {
        {"file", [&] { return imageFiles::read(written).picture(); }},
        {"paste", [&] { return pictureGate::admit(bytes, variant.type).picture(); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        QImage picture;
        try {
            picture = road.read();
        } catch (const AppError& error) {
            ADD_FAILURE() << "refused: " << error.description().toStdString();
            continue;
        }
        ASSERT_EQ(picture.size(), expectedSize);
        ASSERT_EQ(picture.format(), QImage::Format_RGB32);
        int worst = 0;
        QPoint at;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb ours = picture.pixel(x, y);
                const auto* theirs
                    = reinterpret_cast<const uchar*>(rgb.constData()) + (qsizetype(y) * picture.width() + x) * 3;
                const int difference = std::max({std::abs(qRed(ours) - theirs[0]), std::abs(qGreen(ours) - theirs[1]),
                                                 std::abs(qBlue(ours) - theirs[2])});
                if (difference > worst) {
                    worst = difference;
                    at = QPoint(x, y);
                }
            }
        EXPECT_LE(worst, variant.tolerance) << "at " << at.x() << ", " << at.y();
    }

    // The same file cut short: refused on both roads.
    const QByteArray cut = bytes.left(bytes.size() * variant.cutAt / 100);
    const QString cutPath = writeFile(QStringLiteral("cut.") + written.section(QLatin1Char('.'), -1), cut);
    EXPECT_THROW(imageFiles::read(cutPath), AppError) << "file road";
    EXPECT_THROW(pictureGate::admit(cut, variant.type), AppError) << "paste road";
}

const Variant kVariants[] = {
    // BMP
    {"BmpOneBit", FileType::Bmp, "-monochrome BMP3:one.bmp"},
    {"BmpFourBits", FileType::Bmp, "-colors 16 -type Palette BMP3:four.bmp"},
    {"BmpEightBits", FileType::Bmp, "-colors 200 -type Palette BMP3:eight.bmp"},
    {"BmpSixteenBitFields", FileType::Bmp, "-define bmp:subtype=RGB565 BMP:sixteen.bmp", 9},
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
    {"TiffPlanar", FileType::Tiff, "-compress None -interlace Plane TIFF:planar.tif"},
    {"TiffLzw", FileType::Tiff, "-compress LZW TIFF:lzw.tif"},
    {"TiffDeflate", FileType::Tiff, "-compress Zip TIFF:deflate.tif"},
    {"TiffPackBits", FileType::Tiff, "-compress RLE TIFF:packbits.tif"},
    {"TiffGroupFour", FileType::Tiff, "-monochrome -compress Group4 TIFF:group4.tif"},
    {"TiffLzma", FileType::Tiff, "-compress LZMA TIFF:lzma.tif"},
    {"TiffZstd", FileType::Tiff, "-compress Zstd TIFF:zstd.tif"},
    {"TiffJpeg", FileType::Tiff, "-compress JPEG -quality 95 TIFF:jpeg.tif", 12},
    {"TiffSixteenBits", FileType::Tiff, "-depth 16 -compress LZW TIFF:rgb16.tif"},
    {"TiffGrey", FileType::Tiff, "-colorspace Gray -compress LZW TIFF:grey.tif"},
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
};

INSTANTIATE_TEST_SUITE_P(EveryVariant, ConformanceTest, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<Variant>& info) { return std::string(info.param.name); });

} // namespace
