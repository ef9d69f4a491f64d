#include "platform/AppError.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/files/AdmittedPicture.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/PictureGate.h"
#include "platform/image/files/TgaWriter.h"

#include "JpegTestFiles.h"
#include "platform/image/TestPictures.h"
#include "support/HugePictureFiles.h"
#include "support/ClipboardStoreTest.h"
#include "support/PictureRoads.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>

#include <algorithm>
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
