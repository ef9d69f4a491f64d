/*
 * Exercises loading and saving pictures through ImageDocument and the lower-level imageFiles
 * functions. It covers pixel-exact round trips for lossless formats, bounded error for JPEG and
 * GIF, the TGA byte layout, flattening transparency onto white, choosing the reader by content,
 * refusing damaged, cut-off, oversized and non-picture files, stopping a read from its progress
 * callback, failed saves under a simulated size limit, and replacing out-of-range resolutions.
 * Fixture helpers write every file under tempRoot(). expectRefused checks that a refused load
 * throws AppError with a one-sentence message naming only the file, and leaves the document's
 * picture, revision and selection untouched. crc32 and runLengthBmp build hand-made file bytes for
 * the oversized PNG and run-length BMP cases.
 */
#include "platform/AppError.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/memory/ImageLimits.h"

#include "support/DiskFullSimulation.h"
#include "support/HostileFiles.h"
#include "support/LumenoTest.h"
#include "platform/image/TestPictures.h"

#include <QBuffer>
#include <QtEndian>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <exception>

#include <sys/stat.h>

namespace {

using testPictures::photoLike;

// The PNG chunk checksum (CRC-32 as in zlib).
quint32 crc32(const QByteArray& bytes)
{
    // Reflected CRC-32: the register starts as all ones, each byte is folded in low bit first, and
    // the result is inverted at the end.
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

class ImageFilesTest : public LumenoTest {
protected:
    // Every test file lives under the per-test temporary root, which the leftover-file count in
    // FailedSaveLeavesTheOldFileIntact depends on.
    QString pathFor(const QString& name) const { return QDir(tempRoot()).filePath(name); }

    // Saves `picture` through a document and loads it back through another.
    QImage roundTrip(const QImage& picture, const QString& name)
    {
        ImageDocument writer;
        writer.setPicture(picture);
        writer.SaveFile(pathFor(name));
        // A fresh document reads the file back, so nothing kept from the save can hide a fault in
        // loading.
        ImageDocument reader;
        reader.LoadFile(pathFor(name));
        return reader.Picture();
    }

    // A file of each readable format holding `picture`, written by Qt or by us.
    QByteArray fileBytes(const QImage& picture, const char* format)
    {
        // The format is given as the file suffix, so SaveFile picks the writer from it; repeated
        // calls with one format overwrite the same file.
        const QString path = pathFor(QStringLiteral("source.") + QLatin1String(format));
        ImageDocument document;
        document.setPicture(picture);
        document.SaveFile(path);
        return readBytes(path);
    }

    // Loading `bytes` must throw AppError and leave a loaded document exactly as it was.
    void expectRefused(const QByteArray& bytes, const QString& name)
    {
        const QString path = writeFile(pathFor(name), bytes);
        ImageDocument document;
        // Known picture, selection and revision are set first so that a refused load can be shown
        // to change none of them.
        const QImage before = testPictures::flatColours(30, 20);
        document.setPicture(before);
        document.SetSelection(1, 2, 3, 4);
        const quint64 revision = document.revision();
        try {
            document.LoadFile(path);
            // Reached only when LoadFile returned normally.
            ADD_FAILURE() << qPrintable(name) << " was loaded";
        } catch (const AppError& error) {
            // A short sentence naming the file by its name only.
            const QString expectedStart
                = QStringLiteral("This picture cannot be opened: ") + QFileInfo(path).fileName() + QLatin1Char(' ');
            EXPECT_TRUE(error.description().startsWith(expectedStart)) << qPrintable(error.description());
            EXPECT_TRUE(error.description().endsWith(QLatin1Char('.'))) << qPrintable(error.description());
            // The message must not reveal the folder, only the bare file name.
            EXPECT_FALSE(error.description().contains(QFileInfo(path).absolutePath())) << qPrintable(error.description());
        }
        // These checks run whether or not the load threw; any exception other than AppError
        // escapes and fails the test.
        EXPECT_EQ(document.Picture(), before) << qPrintable(name);
        EXPECT_EQ(document.revision(), revision);
        int l, t, w, h;
        document.GetSelection(l, t, w, h);
        EXPECT_EQ((QList<int>{l, t, w, h}), (QList<int>{1, 2, 3, 4}));
    }
};

TEST_F(ImageFilesTest, LosslessFormatsKeepEveryPixel)
{
    const QImage picture = photoLike(97, 61); // odd sizes catch row padding faults
    // Upper- and mixed-case suffixes are included, so format choice by extension must ignore case.
    for (const char* name : {"a.bmp", "b.png", "c.tif", "d.tiff", "e.tga", "F.PNG", "G.Bmp", "h.TGA"}) {
        const QImage loaded = roundTrip(picture, QLatin1String(name));
        // Every lossless format must come back as RGB32, whatever the file stored.
        ASSERT_EQ(loaded.format(), QImage::Format_RGB32) << name;
        EXPECT_EQ(loaded, picture) << name;
    }
}

TEST_F(ImageFilesTest, JpegStaysCloseToThePicture)
{
    const QImage picture = photoLike(160, 120);
    for (const char* name : {"a.jpg", "b.jpeg", "c.JPG"}) {
        const QImage loaded = roundTrip(picture, QLatin1String(name));
        ASSERT_EQ(loaded.size(), picture.size()) << name;
        // A mean error below 3 levels per channel allows for JPEG's loss but catches colour or
        // layout faults.
        EXPECT_LT(testPictures::meanChannelDifference(loaded, picture), 3.0) << name;
    }
    // FF D8 is the JPEG start-of-image marker, so the file really is a JPEG and not another format
    // under a .jpg name.
    EXPECT_TRUE(readBytes(pathFor(QStringLiteral("a.jpg"))).startsWith("\xFF\xD8"));
}

TEST_F(ImageFilesTest, GifOfAPhotoHasNoBandsOnTheSky)
{
    // The sky spans about 150 levels of blue over 180 rows. Qt's own 256-colour
    // conversion is off by 13 levels on average and by 24 over whole 8 x 8 blocks (bands);
    // a fitted palette with dithering may only add fine grain.
    const QImage picture = photoLike(320, 300);
    const QImage loaded = roundTrip(picture, QStringLiteral("sky.gif"));
    ASSERT_EQ(loaded.size(), picture.size());
    EXPECT_LT(testPictures::meanChannelDifference(loaded, picture), 2.0);
    // The block check catches banding that a low overall mean could hide.
    EXPECT_LT(testPictures::maxBlockMeanDifference(loaded, picture, 8), 3.0);
    EXPECT_TRUE(readBytes(pathFor(QStringLiteral("sky.gif"))).startsWith("GIF8"));
}

TEST_F(ImageFilesTest, GifOfFewColoursIsExact)
{
    const QImage picture = testPictures::flatColours(41, 23);
    EXPECT_EQ(roundTrip(picture, QStringLiteral("flat.gif")), picture);
}

TEST_F(ImageFilesTest, GifIsCreatedWithTheUsualFileMode)
{
    // With umask 022 an ordinary file created as 0666 ends up 0644; the old mask is restored at
    // once so later tests are unaffected.
    const mode_t previous = umask(022);
    ImageDocument document;
    document.setPicture(photoLike(20, 20));
    document.SaveFile(pathFor(QStringLiteral("mode.gif")));
    umask(previous);
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(pathFor(QStringLiteral("mode.gif"))).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(ImageFilesTest, TgaIsUncompressed24BitWithFooterAndQtReadsIt)
{
    const QImage picture = photoLike(33, 17);
    const QString path = pathFor(QStringLiteral("out.tga"));
    ImageDocument document;
    document.setPicture(picture);
    document.SaveFile(path);

    const QByteArray bytes = readBytes(path);
    // 18-byte header + 33 × 17 pixels × 3 bytes (1683) + 26-byte footer = 1727 bytes; an odd width
    // shows no row padding is added.
    ASSERT_EQ(bytes.size(), 18 + 33 * 17 * 3 + 26);
    EXPECT_EQ(bytes[2], 2);   // uncompressed true colour
    EXPECT_EQ(bytes[16], 24); // bits a pixel
    // The 18 bytes include the closing NUL of the footer signature.
    EXPECT_TRUE(bytes.endsWith(QByteArray("TRUEVISION-XFILE.\0", 18)));

    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "tga");
    // Qt's TGA reader may return another pixel format, so it is converted before comparing.
    const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(read, picture);
}

TEST_F(ImageFilesTest, TransparencyIsLaidOverWhite)
{
    // Opaque pixels alternate with fully transparent black ones.
    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 0, 0, 255));
    picture.setPixel(1, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(2, 0, qRgba(0, 0, 255, 255));
    picture.setPixel(3, 0, qRgba(0, 0, 0, 0));
    const QString path = pathFor(QStringLiteral("alpha.png"));
    ASSERT_TRUE(picture.save(path));
    ImageDocument document;
    document.LoadFile(path);
    EXPECT_EQ(document.GetPixel(0, 0), rgbColour(255, 0, 0));
    // The transparent black pixel reads as white, so alpha is blended over white rather than
    // dropped.
    EXPECT_EQ(document.GetPixel(1, 0), rgbColour(255, 255, 255));
    EXPECT_EQ(document.Picture().format(), QImage::Format_RGB32);
}

TEST_F(ImageFilesTest, ReadsByContentNotByName)
{
    const QByteArray png = fileBytes(photoLike(10, 8), "png");
    // PNG bytes under a .jpg name; a width of 10 proves the PNG reader decoded them.
    const QString path = writeFile(pathFor(QStringLiteral("really-a-png.jpg")), png);
    ImageDocument document;
    document.LoadFile(path);
    EXPECT_EQ(document.ImageWidth(), 10);
}

TEST_F(ImageFilesTest, DamagedOrCutOffFilesAreRefusedAndChangeNothing)
{
    const QImage picture = photoLike(64, 48);
    for (const char* format : {"bmp", "jpg", "gif", "png", "tif"}) {
        const QByteArray bytes = fileBytes(picture, format);
        const QString suffix = QLatin1String(format);

        QByteArray badHeader = bytes;
        // Overwriting the first 12 bytes destroys each format's signature.
        for (int i = 0; i < 12; ++i)
            badHeader[i] = 'Z';
        expectRefused(badHeader, QStringLiteral("header.") + suffix);

        // Halfway and 90% cuts test loss early and late in the pixel data.
        expectRefused(bytes.left(bytes.size() / 2), QStringLiteral("half.") + suffix);
        expectRefused(bytes.left(bytes.size() * 9 / 10), QStringLiteral("most.") + suffix);
    }
}

TEST_F(ImageFilesTest, ProgressiveJpegLoadsWholeAndIsRefusedCutOff)
{
    // Several scans, each with its own tables between them, as web photos often are.
    QByteArray bytes;
    // Encoded into memory so the progressive bytes can be cut at chosen points before writing.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(photoLike(120, 90)));
    ImageDocument document;
    document.LoadFile(writeFile(pathFor(QStringLiteral("progressive.jpg")), bytes));
    EXPECT_EQ(document.ImageWidth(), 120);
    // The last cut drops only the final two bytes, where the JPEG end marker sits.
    for (int keep : {bytes.size() / 3, bytes.size() * 2 / 3, bytes.size() - 2})
        expectRefused(bytes.left(keep), QStringLiteral("progressive-%1.jpg").arg(keep));
}

TEST_F(ImageFilesTest, JpegWithBytesAfterTheEndMarkerStillLoads)
{
    // Bytes after the end marker must be ignored, not treated as damage.
    const QByteArray bytes = fileBytes(photoLike(20, 10), "jpg") + QByteArray("camera trailer data");
    ImageDocument document;
    document.LoadFile(writeFile(pathFor(QStringLiteral("trailer.jpg")), bytes));
    EXPECT_EQ(document.ImageWidth(), 20);
}

// A read no longer wanted is stopped by its progress report throwing (work off the
// window's thread does so when its owner goes): what the report threw comes out of every
// reader, and nothing of it is left behind (the leak check at the end of the process).
TEST_F(ImageFilesTest, AProgressReportThatThrowsStopsTheReadWithWhatItThrew)
{
    struct Stopped {};
    const QImage picture = photoLike(2000, 1000); // large enough to report its progress
    for (const char* format : {"jpg", "tga", "png"}) {
        SCOPED_TRACE(format);
        const QString path
            = writeFile(pathFor(QStringLiteral("stopped.") + QLatin1String(format)), fileBytes(picture, format));
        int reports = 0;
        // The reader is called directly, so what the callback throws reaches the test unchanged
        // instead of being turned into an AppError.
        EXPECT_THROW(imageFiles::read(path,
                                      [&](int) {
                                          // Only the first report throws; any later report would
                                          // raise the count that the next check expects to stay at
                                          // 1.
                                          if (++reports == 1)
                                              throw Stopped();
                                      }),
                     Stopped);
        EXPECT_EQ(reports, 1) << "nothing reported after the stop";
        // Outside any handler current_exception is null, so a non-null value would mean a reader
        // still holds the thrown object.
        EXPECT_EQ(std::current_exception(), nullptr) << "the reader finished handling what was thrown";
    }
}

TEST_F(ImageFilesTest, MissingEmptyAndNonPictureFilesAreRefused)
{
    ImageDocument document;
    try {
        // A missing file gets its own error number, FileNotFound, rather than the generic refusal
        // message.
        document.LoadFile(pathFor(QStringLiteral("nothing-here.jpg")));
        ADD_FAILURE() << "a missing file was loaded";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
        EXPECT_TRUE(error.description().contains(QStringLiteral("does not exist")));
    }
    expectRefused(QByteArray(), QStringLiteral("empty.png"));
    expectRefused("just some text, no picture at all", QStringLiteral("text.jpg"));
    expectRefused("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>", QStringLiteral("drawing.svg"));
    // Loading a folder must also fail with AppError.
    EXPECT_THROW(document.LoadFile(tempRoot()), AppError); // a folder
}

TEST_F(ImageFilesTest, PictureTooLargeForMemoryIsAClearError)
{
    // A real PNG whose header is made to promise 20000 x 20000 pixels (1.6 GB decoded).
    QByteArray png = fileBytes(testPictures::filled(1, 1, qRgb(1, 2, 3)), "png");
    // In a PNG the 8-byte signature and 4-byte length put the IHDR chunk type at offset 12, the
    // width at 16 and the height at 20, both big-endian.
    ASSERT_EQ(png.mid(12, 4), QByteArray("IHDR"));
    for (int at : {16, 20}) {
        // 20000 is written big-endian as 0, 0, 0x4E, 0x20.
        png[at] = 0;
        png[at + 1] = 0;
        png[at + 2] = static_cast<char>(20000 >> 8);
        png[at + 3] = static_cast<char>(20000 & 0xFF);
    }
    // The chunk CRC covers the type plus the 13 header bytes (17 bytes from offset 12) and is
    // stored big-endian at offset 29; without it the reader would refuse for a checksum fault
    // instead of size.
    const quint32 crc = crc32(png.mid(12, 17));
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    expectRefused(png, QStringLiteral("huge.png"));
    try {
        ImageDocument document;
        document.LoadFile(writeFile(pathFor(QStringLiteral("huge2.png")), png));
    } catch (const AppError& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("too large"))) << qPrintable(error.description());
    }
    // 10000 × 10000 (100 megapixels) must fit while 20000 × 20000 must not, which bounds the limit
    // from both sides.
    EXPECT_TRUE(imageLimits::fits(10000, 10000)) << "100-megapixel photos must open";
    EXPECT_FALSE(imageLimits::fits(20000, 20000));
    // The limit is in megabytes, so at least 1 GB must be allowed for decoding.
    EXPECT_GE(QImageReader::allocationLimit(), 1024) << "set at program start";
}

TEST_F(ImageFilesTest, UnknownExtensionIsAnErrorAndWritesNothing)
{
    ImageDocument document;
    document.setPicture(photoLike(8, 8));
    // An unknown suffix, none at all, .jpg that is not the last suffix, and a format that is not
    // offered.
    for (const char* name : {"photo.xyz", "photo", "photo.jpg.txt", "photo.webp"}) {
        try {
            document.SaveFile(pathFor(QLatin1String(name)));
            ADD_FAILURE() << name << " was written";
        } catch (const AppError& error) {
            // The message lists the accepted suffixes, .jpg among them.
            EXPECT_TRUE(error.description().contains(QStringLiteral(".jpg"))) << qPrintable(error.description());
        }
        // A refused save must not even create an empty file.
        EXPECT_FALSE(QFile::exists(pathFor(QLatin1String(name)))) << name;
    }
}

TEST_F(ImageFilesTest, FailedSaveLeavesTheOldFileIntact)
{
    const QString path = pathFor(QStringLiteral("keep.png"));
    ImageDocument document;
    document.setPicture(testPictures::flatColours(8, 8));
    document.SaveFile(path);
    const QByteArray old = readBytes(path);

    document.setPicture(photoLike(200, 150));
    for (const char* name : {"keep.png", "keep.gif", "keep.tga", "keep.jpg"}) {
        const QString target = pathFor(QLatin1String(name));
        // Each target first gets a copy of the small file, so there is always an old file for the
        // failed save to keep.
        if (!QFile::exists(target))
            QFile::copy(path, target);
        const QByteArray before = readBytes(target);
        {
            // The simulated limit is only 10 bytes above the small file's size, so the 200 × 150
            // photo cannot be written; it ends with this scope, before the file is read back.
            DiskFullSimulation full(static_cast<rlim_t>(old.size()) + 10);
            try {
                document.SaveFile(target);
                ADD_FAILURE() << name << " was written on a full disk";
            } catch (const AppError& error) {
                EXPECT_TRUE(error.description().startsWith(
                    QStringLiteral("This picture cannot be saved: %1 could not be written "
                                   "(the disk may be full, or the folder may not take new files).")
                        .arg(QLatin1String(name))))
                    << error.description().toStdString();
            }
        }
        // The old bytes survive, so the writer must not replace the target until the new file is
        // complete.
        EXPECT_EQ(readBytes(target), before) << name;
    }
    const QStringList left = QDir(tempRoot()).entryList(QDir::Files);
    // Only the four keep.* files may remain; any temporary from a failed save would raise the
    // count.
    EXPECT_EQ(left.size(), 4) << qPrintable(left.join(QLatin1Char(' '))) << ": no temporary files stay";

    EXPECT_THROW(document.SaveFile(pathFor(QStringLiteral("no-such-folder/a.png"))), AppError);
}

TEST_F(ImageFilesTest, SavingAnEmptySurfaceIsAnError)
{
    ImageDocument document;
    // A new document has no picture, so there is nothing to save.
    EXPECT_THROW(document.SaveFile(pathFor(QStringLiteral("empty.png"))), AppError);
    EXPECT_FALSE(QFile::exists(pathFor(QStringLiteral("empty.png"))));
}

} // namespace

namespace {

// A run-length coded BMP (8 or 4 bits a pixel) of four colours: file row r (counted from
// the bottom) is all colour r % 4, in runs of at most 255 pixels, each row ended, and the
// picture ended.
QByteArray runLengthBmp(int width, int height, bool fourBits)
{
    // The pixel data uses encoded runs only: a count byte followed by a colour byte.
    QByteArray data;
    for (int row = 0; row < height; ++row) {
        const int index = row % 4;
        // A 300-pixel row becomes runs of 255 and 45.
        for (int left = width; left > 0; left -= 255) {
            data.append(char(std::min(left, 255)));
            // In 4-bit mode both nibbles hold the same index, so every pixel of the run has that
            // colour.
            data.append(char(fourBits ? (index << 4 | index) : index));
        }
        // 0, 0 ends a row; 0, 1 below ends the picture.
        data.append("\0\0", 2);
    }
    data.append("\0\1", 2);
    // Compression 1 marks 8-bit run-length data and 2 marks 4-bit, as the BMP format defines them.
    QByteArray out = hostileFiles::bmpHeader(width, height, fourBits ? 4 : 8, fourBits ? 2 : 1, 0);
    // Offset 46 is the info header's colours-used field (14 + 32).
    out[46] = 4; // colours used
    const QRgb palette[4] = {qRgb(10, 20, 30), qRgb(200, 40, 40), qRgb(40, 200, 40), qRgb(40, 40, 200)};
    // Cut back to the 14-byte file header plus the 40-byte info header, so the palette follows
    // directly.
    out.resize(14 + 40);
    // BMP palette entries are stored as blue, green, red and a zero byte.
    for (QRgb colour : palette) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append('\0');
    }
    // The pixel-data offset goes after the palette: 54 + 4 × 4 = 70.
    hostileFiles::put32(out, 10, quint32(out.size()));
    out.append(data);
    // The file size at offset 2 is set last, once the pixel data is appended.
    hostileFiles::put32(out, 2, quint32(out.size()));
    return out;
}

} // namespace

TEST_F(ImageFilesTest, ResolutionsOutsideASaneRangeAreReplacedWhenRead)
{
    // The default resolution of a new QImage is what out-of-range values are expected to become.
    const int fallback = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
    const struct {
        qint32 x, y;
        int readX, readY;
    } cases[] = {
        {-2835, -2835, fallback, fallback},
        {-2835, 2835, fallback, 2835},
        {2147483647, 3780, fallback, 3780},
        {5000, 2835, 5000, 2835}, // sane: kept as the file gives it
    };
    const QByteArray original = fileBytes(testPictures::flatColours(8, 6), "bmp");
    for (const auto& c : cases) {
        // XPelsPerMeter and YPelsPerMeter of the BMP's info header.
        QByteArray bytes = original;
        // Offsets 38 and 42 are 14 + 24 and 14 + 28 in the info header; each axis is checked and
        // replaced on its own, as the mixed cases show.
        qToLittleEndian(c.x, bytes.data() + 38);
        qToLittleEndian(c.y, bytes.data() + 42);
        // Each case overwrites the same file name, so no earlier case's bytes remain.
        const QImage picture = imageFiles::read(writeFile(pathFor(QStringLiteral("odd.bmp")), bytes));
        EXPECT_EQ(picture.dotsPerMeterX(), c.readX) << c.x;
        EXPECT_EQ(picture.dotsPerMeterY(), c.readY) << c.y;
        // TIFF refuses a resolution it cannot store.
        const QString tiff = pathFor(QStringLiteral("odd.tif"));
        // The resolution just read is written to TIFF, so a value kept from the file must still be
        // storable there.
        EXPECT_NO_THROW(imageFiles::write(picture, tiff)) << c.x;
        EXPECT_EQ(imageFiles::read(tiff).size(), QSize(8, 6)) << c.x;
    }
}

TEST_F(ImageFilesTest, RunLengthBmpLoadsWholeAndIsRefusedCutOff)
{
    // Qt's reader shows a cut-off run-length file as a part picture over colour 0.
    for (bool fourBits : {false, true}) {
        // 300 pixels a row needs two runs, covering the split at 255.
        const QByteArray bytes = runLengthBmp(300, 40, fourBits);
        const QString suffix = fourBits ? QStringLiteral("4.bmp") : QStringLiteral("8.bmp");
        ImageDocument document;
        document.LoadFile(writeFile(pathFor(QStringLiteral("whole") + suffix), bytes));
        ASSERT_EQ(document.Picture().size(), QSize(300, 40));
        // BMP rows are stored bottom-up: the top row is file row 39, colour 39 % 4 = 3, which is
        // (40, 40, 200).
        EXPECT_EQ(document.GetPixel(299, 0), rgbColour(40, 40, 200)) << "top row: file row 39";
        // The bottom row is file row 0, colour 0, which is (10, 20, 30).
        EXPECT_EQ(document.GetPixel(0, 39), rgbColour(10, 20, 30)) << "bottom row: file row 0";

        expectRefused(bytes.left(bytes.size() / 2), QStringLiteral("half") + suffix);
        // Cut just before the end mark: the last row's runs are there but not its end.
        expectRefused(bytes.left(bytes.size() - 6), QStringLiteral("most") + suffix);
    }
}
