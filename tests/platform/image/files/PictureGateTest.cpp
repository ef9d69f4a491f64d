#include "platform/AppError.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/files/AdmittedPicture.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/PictureGate.h"
#include "platform/image/files/TgaWriter.h"
#include "platform/image/memory/PictureMemory.h"

#include "JpegTestFiles.h"
#include "platform/image/TestPictures.h"
#include "support/HugePictureFiles.h"
#include "support/ClipboardStoreTest.h"
#include "support/PictureRoads.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <string>
#include <vector>

namespace {

using pictureRoads::Road;

// Every road a picture takes into a document, held to the same checks: a file opened,
// another program's picture pasted.
class PictureGateTest : public ClipboardStoreTest {
protected:
    struct Arrival {
        QImage picture;           // null when refused
        QString refusal;          // the refusal's sentence
        std::vector<int> reports; // progress, as the document reports it
    };

    // Brings `bytes` into a document holding a small photo: the file `name` opened, or the
    // bytes pasted as another program's offer of them as `mimeType`.
    Arrival bringIn(Road road, const QString& name, const QByteArray& bytes, const QString& mimeType)
    {
        ImageDocument document;
        const QImage before = testPictures::flatColours(30, 20);
        document.setPicture(before);
        Arrival arrival;
        QObject::connect(&document, &ImageDocument::Progress, [&](int percent) { arrival.reports.push_back(percent); });
        try {
            if (road == Road::Open) {
                document.LoadFile(writeFile(QDir(tempRoot()).filePath(name), bytes));
            } else {
                pictureRoads::offer(mimeType, bytes);
                document.PasteFromClipboard();
            }
            arrival.picture = document.Picture();
        } catch (const AppError& error) {
            arrival.refusal = error.description();
            EXPECT_EQ(document.Picture(), before) << "the photo stays";
        }
        return arrival;
    }
};

QByteArray written(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(picture) ? bytes : QByteArray();
}

// Pictures of the kinds Qt reads but the program does not open (icons, web and X11
// pictures, vector drawings, Qt's own TGA reading), and pictures of the program's own
// types under another type's name, come in by no road: the program's reader for the type
// a picture claims reads it, or nothing does.
// Only the gate makes an admitted picture: a picture from outside cannot be made one on
// the way to a document, and a document takes a new photo only as one.
static_assert(!std::is_constructible_v<AdmittedPicture, QImage>);
static_assert(!std::is_convertible_v<QImage, AdmittedPicture>);
static_assert(!std::is_invocable_v<decltype(&ImageDocument::setNewPhoto), ImageDocument&, QImage>);

// The gate's size probe hears the size as the reader for the content does, after the same
// checks, and never asks another reader to guess.
TEST_F(PictureGateTest, TheSizeProbeHearsTheContentsOwnReaderOnly)
{
    const QImage photo = testPictures::filled(64, 48, qRgb(10, 200, 30));
    const QByteArray jpeg = jpegTestFiles::encode(photo, {.orientation = 6});
    const QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\"/>");
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<QSize> size;
    } cases[] = {
        {"a JPEG turned by its tag", jpeg, QSize(48, 64)},
        {"a PNG", imageFiles::encode(photo, imageFiles::FileType::Png), QSize(64, 48)},
        {"a TGA", imageFiles::encode(photo, imageFiles::FileType::Tga), QSize(64, 48)},
        {"an SVG named .jpg", svg, std::nullopt},
        {"a JPEG cut off", jpeg.left(jpeg.size() / 2), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pictureGate::sizeOfFile(writeFile(QStringLiteral("probe.jpg"), c.bytes)), c.size);
    }
    EXPECT_EQ(pictureGate::sizeOfFile(tempRoot() + QStringLiteral("/missing.jpg")), std::nullopt);
}

// Freed memory filled with a pattern, as the memory of an earlier photo would hold it:
// small pictures take their memory from the heap.
void poisonFreedMemory(qsizetype bytes, uchar pattern)
{
    std::vector<void*> blocks;
    for (int i = 0; i < 32; ++i) {
        void* block = std::malloc(std::size_t(bytes));
        std::memset(block, pattern, std::size_t(bytes));
        blocks.push_back(block);
    }
    for (void* block : blocks)
        std::free(block);
}

// A TIFF whose samples fill only part of each row (16 bits a sample, no SamplesPerPixel
// tag): Qt's reader reports success having written a third of each row. What it left
// shows colour 0, never what the memory held before: the same bytes give the same
// picture whatever was freed before them.
TEST_F(PictureGateTest, PixelsAReaderLeavesUnwrittenAreNeverLeftoverMemory)
{
    const QByteArray tiff = QByteArray::fromHex(
        "49492a00ee000000803fdfe00824160d0784426150b864361d0f8844625138a455bcf48208417158e4763d1f9048645085e3"
        "a608430b48e552b964b65d0b4db7a086410cbe6d379c4e61a7a69c110a2c9d5068543951619104538de894ba65361c375ec1"
        "19042a7556ad4d0b2ca08e926d5ebd5f9c3d14d0405966c167b448da69b820b0c969b85c628b2484109a6fb95e6f50b48216"
        "086f3d5ef0583c0412fb83c45e6ef04ba6271d69b7412d78fca57ecb04b16573555ae412b39bd052ea704a86874d41a4c128"
        "da7d64de7f04599489ad265bed9cb3dc48e510492ee77d1f8d4122fbfe247e05c5e444602000100000010300010000002000"
        "00000101030001000000180000000201030003000000b4010000030103000100000005000000060103000100000002000000"
        "0a01030001000000010000001101040001000000080000001201030001000000010000001504030001000000030000001601"
        "030001000000180000001701040001000000e50000001c010300010000000100000029010300020000000001030001000000"
        "020000003e01050002000000ea0100003f01050006000000ba010000000000001000100010008500002000");
    QImage first;
    for (const uchar pattern : {uchar(0xBE), uchar(0x5A)}) {
        SCOPED_TRACE(int(pattern));
        poisonFreedMemory(32 * 24 * 8, pattern);
        const QImage picture = pictureGate::admit(tiff, imageFiles::FileType::Tiff).picture();
        ASSERT_EQ(picture.size(), QSize(32, 24));
        int leftovers = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                leftovers += picture.pixel(x, y) == qRgb(pattern, pattern, pattern);
        EXPECT_EQ(leftovers, 0);
        if (first.isNull())
            first = picture;
        else
            EXPECT_EQ(picture, first) << "the same bytes read twice";
    }
}

// A BMP may store its rows top first (a negative height): it opens as the same picture
// as the one stored bottom first.
TEST_F(PictureGateTest, ABmpStoredTopRowFirstOpens)
{
    const int width = 127, height = 64, stride = 128;
    auto bmp = [&](bool topDown) {
        QByteArray bytes;
        auto put32 = [&](quint32 v) {
            for (int i = 0; i < 4; ++i)
                bytes.append(char((v >> (8 * i)) & 0xFF));
        };
        auto put16 = [&](quint16 v) {
            bytes.append(char(v & 0xFF));
            bytes.append(char(v >> 8));
        };
        const quint32 offset = 14 + 40 + 256 * 4;
        bytes.append("BM");
        put32(offset + stride * height);
        put32(0);
        put32(offset);
        put32(40);
        put32(quint32(width));
        put32(quint32(topDown ? -height : height));
        put16(1);
        put16(8);
        put32(0);
        put32(stride * height);
        put32(2835);
        put32(2835);
        put32(256);
        put32(0);
        for (int i = 0; i < 256; ++i)
            put32(quint32(qRgb(i, 255 - i, (i * 3) & 0xFF)) & 0xFFFFFF);
        for (int stored = 0; stored < height; ++stored) {
            const int y = topDown ? stored : height - 1 - stored; // the row from the top
            for (int x = 0; x < stride; ++x)
                bytes.append(char((x + 2 * y) & 0xFF));
        }
        return bytes;
    };
    const QImage bottomUp = pictureGate::admit(bmp(false), std::nullopt).picture();
    ASSERT_EQ(bottomUp.size(), QSize(width, height));
    EXPECT_EQ(bottomUp.pixel(5, 0), qRgb(5, 250, 15));
    const QImage topDown = pictureGate::admit(bmp(true), std::nullopt).picture();
    EXPECT_EQ(topDown, bottomUp);
}

TEST_F(PictureGateTest, OnlyTheReaderOfTheClaimedTypeReadsAPicture)
{
    const QImage picture = testPictures::flatColours(24, 16);
    struct Case {
        std::string what;
        QByteArray bytes;
    };
    std::vector<Case> cases;
    for (const char* format : {"ico", "cur", "icns", "webp", "xpm", "xbm", "ppm", "pgm", "pbm", "wbmp"}) {
        const QByteArray bytes = written(picture, format);
        if (!bytes.isEmpty()) // as far as this Qt writes them
            cases.push_back({format, bytes});
    }
    cases.push_back({"svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='16'>"
                     "<rect width='24' height='16' fill='red'/></svg>"});
    cases.push_back({"tga", tgaWriter::encode(picture)});
    ASSERT_GE(cases.size(), 8u);
    for (const Case& c : cases) {
        for (const char* claimed : {"image/png", "image/bmp", "image/gif"}) {
            const Arrival pasted = bringIn(Road::Paste, {}, c.bytes, QLatin1String(claimed));
            EXPECT_TRUE(pasted.picture.isNull()) << c.what << " as " << claimed;
            EXPECT_TRUE(pasted.refusal.startsWith(pictureRoads::refusalStart(Road::Paste)))
                << c.what << ": " << qPrintable(pasted.refusal);
        }
    }
    // The program's own types under another type's name.
    const QByteArray png = imageFiles::encode(picture, imageFiles::FileType::Png);
    const QByteArray bmp = imageFiles::encode(picture, imageFiles::FileType::Bmp);
    for (const auto& [bytes, claimed] :
         {std::pair{png, "image/bmp"}, std::pair{bmp, "image/png"}, std::pair{png, "image/jpeg"}}) {
        const Arrival pasted = bringIn(Road::Paste, {}, bytes, QLatin1String(claimed));
        EXPECT_TRUE(pasted.refusal.contains(QLatin1String("claims"))) << claimed << ": " << qPrintable(pasted.refusal);
    }
    // A file is read by its content: the icon is refused whatever its name, the PNG opens.
    EXPECT_TRUE(bringIn(Road::Open, QStringLiteral("icon.png"), cases.front().bytes, {}).picture.isNull());
    EXPECT_EQ(bringIn(Road::Open, QStringLiteral("really-a-png.bmp"), png, {}).picture, picture);
}

// A photo tagged by its camera as turned comes in upright on every road.
TEST_F(PictureGateTest, APhotoTurnedByItsCameraComesInUprightOnEveryRoad)
{
    const QImage upright = testPictures::photoLike(48, 32);
    for (const int tag : {3, 6, 8}) {
        // The camera's pixels: the upright picture turned back the way the tag undoes.
        const QTransform back = tag == 3 ? QTransform().rotate(180) : QTransform().rotate(tag == 6 ? -90 : 90);
        jpegTestFiles::Options options;
        options.orientation = tag;
        options.quality = 100;
        const QByteArray file = jpegTestFiles::encode(upright.transformed(back), options);
        for (const Road road : {Road::Open, Road::Paste}) {
            const Arrival arrival = bringIn(road, QStringLiteral("turned.jpg"), file, QStringLiteral("image/jpeg"));
            ASSERT_EQ(arrival.picture.size(), upright.size()) << tag << " " << pictureRoads::nameOf(road);
            EXPECT_LT(testPictures::meanChannelDifference(arrival.picture, upright), 3.0)
                << tag << " " << pictureRoads::nameOf(road);
        }
    }
}

// Each camera tag turns the photo as its reference turned by Qt, in the memory of the one
// picture: the rows go where they belong upright as they are decoded.
TEST_F(PictureGateTest, APhotoTurnsUprightInItsOwnPicturesMemory)
{
    const QImage camera = testPictures::photoLike(48, 32);
    const QImage reference = pictureGate::admit(jpegTestFiles::encode(camera, {}), imageFiles::FileType::Jpeg).picture();
    const QImage quarter = reference.transformed(QTransform().rotate(90));
    const QImage expected[] = {
        reference.mirrored(true, false),
        reference.mirrored(true, true),
        reference.mirrored(false, true),
        quarter.mirrored(true, false),
        quarter,
        quarter.mirrored(false, true),
        reference.transformed(QTransform().rotate(270)),
    };
    for (int tag = 2; tag <= 8; ++tag) {
        SCOPED_TRACE(tag);
        jpegTestFiles::Options options;
        options.orientation = tag;
        const QByteArray file = jpegTestFiles::encode(camera, options);
        const std::uint64_t before = pictureMemory::statistics().bytes;
        const QImage picture = pictureGate::admit(file, imageFiles::FileType::Jpeg).picture();
        EXPECT_EQ(pictureMemory::statistics().bytes - before, std::uint64_t(picture.sizeInBytes()));
        EXPECT_EQ(picture, expected[tag - 2]);
    }
}

// A TIFF of a compression the program does not read is refused in plain words, on both
// roads, rather than read at any ratio.
TEST_F(PictureGateTest, ATiffOfACompressionNotReadIsRefusedPlainly)
{
    const QByteArray webp = hugePictureFiles::tiffWithTinyStrip(8, 8, {50001});
    for (const Road road : {Road::Open, Road::Paste}) {
        const Arrival arrival = bringIn(road, QStringLiteral("webp.tif"), webp, QStringLiteral("image/tiff"));
        EXPECT_TRUE(arrival.refusal.startsWith(pictureRoads::refusalStart(road))) << qPrintable(arrival.refusal);
        EXPECT_TRUE(arrival.refusal.contains(QLatin1String("is a kind of TIFF file this program cannot read")))
            << qPrintable(arrival.refusal);
    }
}

// A GIF whose logical screen has a side of 0: Qt's reader tells the frame's size, and makes
// a picture as wide as the screen and as high as the frame reaches. The size heard is the
// picture's on every road: a large one reports its progress, one beyond the program's limit
// is refused as too large before any memory is taken.
TEST_F(PictureGateTest, AGifScreenWithASideOf0IsHeardAtTheSizeItComesOutAt)
{
    const QByteArray large = hugePictureFiles::gifScreenWithNoHeight(2000, 1500); // above the progress size
    const QByteArray beyond = hugePictureFiles::gifScreenWithNoHeight(65535, 65535);
    for (const Road road : {Road::Open, Road::Paste}) {
        const Arrival arrival = bringIn(road, QStringLiteral("no-height.gif"), large, QStringLiteral("image/gif"));
        ASSERT_EQ(arrival.picture.size(), QSize(2000, 1500)) << pictureRoads::nameOf(road);
        EXPECT_GE(arrival.reports.size(), 2u) << pictureRoads::nameOf(road);
        EXPECT_TRUE(std::is_sorted(arrival.reports.begin(), arrival.reports.end())) << pictureRoads::nameOf(road);
        EXPECT_EQ(arrival.reports.back(), 100) << pictureRoads::nameOf(road);

        const Arrival refused = bringIn(road, QStringLiteral("beyond.gif"), beyond, QStringLiteral("image/gif"));
        EXPECT_TRUE(refused.refusal.contains(QLatin1String("too large (65535 x 65535 pixels)")))
            << pictureRoads::nameOf(road) << ": " << qPrintable(refused.refusal);
    }
}

} // namespace
