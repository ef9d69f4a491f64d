#include "platform/AppError.h"
#include "platform/image/files/readers/FileCompleteness.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/memory/PictureMemory.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/image/TestPictures.h"
#include "platform/image/files/JpegTestFiles.h"
#include "support/HostileFiles.h"
#include "support/ClipboardStoreTest.h"
#include "support/PictureRoads.h"

#include <QDir>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's runtime calls these on every malloc (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#define LUMENO_WATCHES_MALLOC 1
#endif

namespace {

using pictureRoads::Road;

// The largest single allocation while watching. Under AddressSanitizer every malloc is
// seen; picture memory is counted by its allocator in every build.
struct AllocationWatch {
    static inline std::atomic<bool> watching{false};
    static inline std::atomic<std::size_t> largest{0};

    AllocationWatch()
    {
#ifdef LUMENO_WATCHES_MALLOC
        static const bool installed = [] {
            __sanitizer_install_malloc_and_free_hooks(
                [](const volatile void*, std::size_t size) {
                    if (!watching.load(std::memory_order_relaxed))
                        return;
                    std::size_t seen = largest.load(std::memory_order_relaxed);
                    while (size > seen && !largest.compare_exchange_weak(seen, size)) {}
                },
                [](const volatile void*) {});
            return true;
        }();
        (void)installed;
#endif
        largest = 0;
        pictureBytes = pictureMemory::statistics().bytes;
        watching = true;
    }
    ~AllocationWatch() { watching = false; }

    std::uint64_t pictureBytesTaken() const { return pictureMemory::statistics().bytes - pictureBytes; }

    std::uint64_t pictureBytes = 0;
};

class HostileFilesTest : public ClipboardStoreTest {
protected:
    // Brings `bytes` into `document` by `road`: the file `name`, or another program's
    // offer of them as `mimeType`.
    void bringIn(ImageDocument& document, Road road, const QString& name, const QByteArray& bytes, const QString& mimeType)
    {
        if (road == Road::Open) {
            document.LoadFile(writeFile(QDir(tempRoot()).filePath(name), bytes));
        } else {
            pictureRoads::offer(mimeType, bytes);
            document.PasteFromClipboard();
        }
    }
};

// Every hostile file is refused on both roads, opened as a file and pasted from another
// program (offered as the type it is, and a PNG also as a BMP), before any memory beyond
// the file's own size is taken; the photo stays, and the refusal says which road failed.
TEST_F(HostileFilesTest, RefusedOnEveryRoadWithoutTakingMemoryBeyondTheFilesSize)
{
    struct Case {
        hostileFiles::File file;
        QString mimeType;
    };
    std::vector<Case> cases;
    for (const hostileFiles::File& file : hostileFiles::table())
        cases.push_back({file, pictureRoads::mimeTypeFor(file.name)});
    cases.push_back(
        {{QStringLiteral("iTXt-claims-2GB.png"), hostileFiles::pngChunkClaiming2Gb("iTXt")}, QStringLiteral("image/bmp")});
    const QImage before = testPictures::flatColours(30, 20);
    for (const Case& c : cases) {
        for (const Road road : {Road::Open, Road::Paste}) {
            const std::string what
                = c.file.name.toStdString() + " " + pictureRoads::nameOf(road) + " " + c.mimeType.toStdString();
            ImageDocument document;
            document.setPicture(before);
            std::size_t largest = 0;
            std::uint64_t pictureBytes = 0;
            {
                AllocationWatch watch;
                try {
                    bringIn(document, road, c.file.name, c.file.bytes, c.mimeType);
                    ADD_FAILURE() << what << " came in";
                } catch (const AppError& error) {
                    EXPECT_TRUE(error.description().startsWith(pictureRoads::refusalStart(road)))
                        << what << ": " << qPrintable(error.description());
                }
                largest = AllocationWatch::largest;
                pictureBytes = watch.pictureBytesTaken();
            }
            EXPECT_EQ(document.Picture(), before) << what;
            // The file itself is read whole; the decoders' own tables come to a few tens of
            // kilobytes. A file whose damage shows only while decoding has a small picture.
            const std::size_t allowed = std::max<std::size_t>(std::size_t(c.file.bytes.size()), 256 * 1024);
            EXPECT_LE(largest, allowed) << what;
            EXPECT_LE(pictureBytes, allowed) << what;
        }
    }
}

// What a decoder really takes counts against the limit, before any memory is taken: Qt's
// 16-bit and floating-point formats (8 and 16 bytes a pixel, and the working copy beside
// them), a progressive JPEG's coefficients beside its picture. At 4 bytes a pixel each size
// is within the limit.
TEST_F(HostileFilesTest, ReadsTakingMoreThanTheLimitAreRefusedBeforeTakingAny)
{
    const struct {
        QString name;
        QByteArray bytes;
        QString size;
    } cases[] = {
        {QStringLiteral("grey16-transparent.png"),
         hugePictureFiles::pngWithTinyData(16383, 16384, 16, 0, QByteArray(2, '\0')), QStringLiteral("16383 x 16384")},
        {QStringLiteral("rgb16.png"), hugePictureFiles::pngWithTinyData(12000, 12000, 16, 2),
         QStringLiteral("12000 x 12000")},
        {QStringLiteral("float.tif"), hugePictureFiles::tiffWithTinyStrip(10000, 10000, {8, 3, 32, 3}),
         QStringLiteral("10000 x 10000")},
        {QStringLiteral("progressive.jpg"), hugePictureFiles::arithmeticJpegOfManyScans(14000, 1),
         QStringLiteral("14000 x 14000")},
        // The picture alone is 64 KiB within the limit; the band its rows turn in is not.
        {QStringLiteral("turned.jpg"), jpegTestFiles::withOrientation(hugePictureFiles::arithmeticFlatJpeg(16384, 16383), 6),
         QStringLiteral("16383 x 16384")},
    };
    for (const auto& c : cases) {
        for (const Road road : {Road::Open, Road::Paste}) {
            const std::string what = c.name.toStdString() + " " + pictureRoads::nameOf(road);
            ImageDocument document;
            AllocationWatch watch;
            try {
                bringIn(document, road, c.name, c.bytes, pictureRoads::mimeTypeFor(c.name));
                ADD_FAILURE() << what << " came in";
            } catch (const AppError& error) {
                EXPECT_TRUE(error.description().contains(QStringLiteral("is too large (%1 pixels)").arg(c.size)))
                    << what << ": " << qPrintable(error.description());
            }
            EXPECT_LE(AllocationWatch::largest, std::size_t(256 * 1024)) << what;
            EXPECT_EQ(watch.pictureBytesTaken(), 0u) << what;
        }
    }
}

// A JPEG's scans may walk its blocks only about as often as a sound file's do: 500 scans of
// two bytes each, every one walking all the blocks of a 2048 x 2048 picture, are refused on
// both roads before they are walked; the same picture in six scans opens.
TEST_F(HostileFilesTest, AJpegWhoseScansWalkItsBlocksTooOftenIsRefused)
{
    for (const Road road : {Road::Open, Road::Paste}) {
        ImageDocument document;
        bringIn(document, road, QStringLiteral("six-scans.jpg"), hugePictureFiles::arithmeticJpegOfManyScans(2048, 6),
                QStringLiteral("image/jpeg"));
        EXPECT_EQ(document.Picture().size(), QSize(2048, 2048)) << pictureRoads::nameOf(road);
        try {
            bringIn(document, road, QStringLiteral("many-scans.jpg"), hugePictureFiles::arithmeticJpegOfManyScans(2048, 500),
                    QStringLiteral("image/jpeg"));
            ADD_FAILURE() << pictureRoads::nameOf(road) << ": came in";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.description().startsWith(pictureRoads::refusalStart(road)));
            EXPECT_TRUE(error.description().contains(QLatin1String("is damaged or too complex")))
                << qPrintable(error.description());
        }
    }
}

// A PNG's compressed text, which the program never shows, is never inflated: a picture of
// one pixel under megabytes of text opens on both roads without the memory to inflate it.
TEST_F(HostileFilesTest, APngsCompressedTextIsNeverInflated)
{
    const QByteArray png = hugePictureFiles::pngWithCompressedText(4, 4'000'000);
    for (const Road road : {Road::Open, Road::Paste}) {
        ImageDocument document;
        AllocationWatch watch;
        bringIn(document, road, QStringLiteral("text.png"), png, QStringLiteral("image/png"));
        const QImage picture = document.Picture();
        EXPECT_EQ(picture.size(), QSize(1, 1)) << pictureRoads::nameOf(road);
        EXPECT_TRUE(picture.textKeys().isEmpty()) << pictureRoads::nameOf(road);
        EXPECT_LE(AllocationWatch::largest, std::size_t(256 * 1024)) << pictureRoads::nameOf(road);
    }
}

// Sound files of large plain pictures, squeezed into a few hundred bytes: each opens whole,
// reporting its progress, with the picture it describes.
TEST_F(HostileFilesTest, TinyFilesOfLargePlainPicturesOpenWithProgress)
{
    constexpr int kSide = 2400; // above the size that reports progress
    const struct {
        const char* name;
        QByteArray bytes;
        QRgb background;
        QRgb corner; // the top-left pixel for the GIF, the bottom-left one for the BMP
    } cases[] = {
        {"screen.gif", hugePictureFiles::gifScreenAroundTinyFrame(kSide, kSide), qRgb(0x20, 0x60, 0xA0),
         qRgb(255, 255, 255)},
        {"jumps.bmp", hugePictureFiles::rle8BmpJumpingToLastRow(kSide, kSide), qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {"plain.jpg", hugePictureFiles::arithmeticFlatJpeg(kSide, kSide), qRgb(70, 130, 190), qRgb(70, 130, 190)},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(QDir(tempRoot()).filePath(QLatin1String(c.name)), c.bytes);
        std::vector<int> reports;
        const QImage picture = imageFiles::read(path, [&](int percent) { reports.push_back(percent); });
        ASSERT_EQ(picture.size(), QSize(kSide, kSide)) << c.name;
        EXPECT_FALSE(reports.empty()) << c.name;
        EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end())) << c.name;
        const QPoint corner = QLatin1String(c.name).endsWith(QLatin1String(".bmp")) ? QPoint(0, kSide - 1) : QPoint(0, 0);
        auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2
                && std::abs(qBlue(a) - qBlue(b)) <= 2;
        };
        EXPECT_TRUE(near(picture.pixel(corner), c.corner)) << c.name << " " << std::hex << picture.pixel(corner);
        for (const QPoint at : {QPoint(kSide / 2, kSide / 3), QPoint(kSide - 1, kSide - 1), QPoint(1, 1)})
            EXPECT_TRUE(near(picture.pixel(at), c.background)) << c.name << " " << std::hex << picture.pixel(at);
    }
}

// Arithmetic-coded data may end before the picture does; a busy photo whose data is all
// there opens, the same photo cut short (which the decoder would fill with garbage) is
// refused.
TEST_F(HostileFilesTest, ArithmeticCodedPhotoOpensWholeAndIsRefusedCutShort)
{
    const QString whole
        = writeFile(QDir(tempRoot()).filePath(QStringLiteral("whole.jpg")), hugePictureFiles::arithmeticBusyJpeg());
    EXPECT_EQ(imageFiles::read(whole).size(), QSize(240, 160));
    const QString cut
        = writeFile(QDir(tempRoot()).filePath(QStringLiteral("cut.jpg")), hugePictureFiles::arithmeticJpegCutShort());
    try {
        imageFiles::read(cut);
        ADD_FAILURE() << "a file cut short opened";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.description().contains(QLatin1String("damaged or incomplete"))) << qPrintable(error.description());
    }
}

// A GIF frame covering a corner of its screen reads as Qt's reader paints the whole file:
// the background colour around it, and its transparent pixels (or a transparent
// background) as Qt shows them.
TEST_F(HostileFilesTest, AFrameInACornerOfItsScreenReadsAsQtPaintsIt)
{
    constexpr qsizetype kDescriptor = 19; // after the header and a two-colour table
    const QByteArray plain = hugePictureFiles::gifScreenAroundTinyFrame(40, 30);
    auto movedTo = [](QByteArray gif, int left, int top) {
        hostileFiles::put16(gif, kDescriptor + 1, left);
        hostileFiles::put16(gif, kDescriptor + 3, top);
        return gif;
    };
    auto transparent = [](QByteArray gif, int index) {
        return gif.insert(kDescriptor, QByteArray("\x21\xF9\x04\x01\x00\x00", 6) + char(index) + '\0');
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"corner.gif", plain},
        {"middle.gif", movedTo(plain, 17, 11)},
        {"bottom-right.gif", movedTo(plain, 39, 29)},
        {"frame-transparent.gif", transparent(movedTo(plain, 5, 5), 1)},
        {"background-transparent.gif", transparent(plain, 0)},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(QDir(tempRoot()).filePath(QLatin1String(c.name)), c.bytes);
        QImage whole;
        ASSERT_TRUE(QImageReader(path).read(&whole)) << c.name;
        EXPECT_EQ(imageFiles::read(path), imageFiles::toWorkingFormat(whole)) << c.name;
    }
}

// A run-length BMP's jumps leave pixels unpainted: on every road they show colour 0, never
// what the memory held before (a freed picture of the same size, kept for reuse, and a
// freed block of ordinary memory of the same size).
TEST_F(HostileFilesTest, PixelsSkippedByJumpsShowColourZeroOnEveryRoad)
{
    for (const QSize size : {QSize(200, 120), QSize(3000, 3000)}) { // a kept buffer from 3000 x 3000 on
        for (const Road road : {Road::Open, Road::Paste}) {
            const std::string what = std::to_string(size.width()) + " " + pictureRoads::nameOf(road);
            {
                QImage kept = pictureMemory::allocate(size, QImage::Format_Indexed8);
                ASSERT_FALSE(kept.isNull());
                kept.fill(0x5A);
                QImage plain(size, QImage::Format_Indexed8);
                plain.fill(0x5A);
            }
            ImageDocument document;
            bringIn(document, road, QStringLiteral("jumps.bmp"),
                    hugePictureFiles::rle8BmpJumpingToLastRow(size.width(), size.height()), QStringLiteral("image/bmp"));
            const QImage picture = document.Picture();
            ASSERT_EQ(picture.size(), size) << what;
            for (int y = 0; y < size.height() - 1; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
                ASSERT_EQ(std::count(row, row + size.width(), qRgb(255, 255, 255)), size.width()) << what << " row " << y;
            }
        }
    }
}

TEST_F(HostileFilesTest, CompletenessChecksSurviveAnyHeaderNumbers)
{
    // Every header number at its extremes: nothing overflows (the sanitizer build stops at
    // undefined behaviour) and nothing is called complete without the bytes behind it.
    for (qint32 width : {0, 1, 99999999, 2147483647, -2147483647 - 1})
        for (qint32 height : {0, 1, 99999999, 2147483647, -2147483647 - 1})
            for (int bits : {1, 24, 32, 65535})
                for (int compression : {0, 1, 2, 3}) {
                    QByteArray bmp = hostileFiles::bmpHeader(width, height, bits, compression, 0);
                    bmp.append(QByteArray(16, '\x01'));
                    const __int128 w = width < 0 ? -__int128(width) : width;
                    const __int128 h = height < 0 ? -__int128(height) : height;
                    const __int128 needed = (w * bits + 31) / 32 * 4 * h;
                    const bool expected = compression == 0 || compression == 3 ? needed <= 16 : h == 0;
                    EXPECT_EQ(fileCompleteness::bmpIsComplete(bmp), expected)
                        << width << " x " << height << " " << bits << " " << compression;
                }
}

} // namespace
