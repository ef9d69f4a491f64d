#include "platform/AppError.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/files/readers/JpegReader.h"

#include "JpegTestFiles.h"
#include "platform/image/TestPictures.h"
#include "support/LumenoTest.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>

namespace {

using jpegTestFiles::Colours;
using jpegTestFiles::Options;

// What Qt's own reader (the one the program used before) makes of the same bytes.
QImage qtDecode(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(true);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

struct Case {
    const char* name;
    int width, height;
    Options options;
};

// Every file of the table decodes byte for byte as Qt's reader decodes it: the same
// library with the same settings does the decoding, so nothing may differ.
TEST(JpegReaderTest, DecodesEveryKindExactlyAsQtsReader)
{
    std::vector<Case> cases = {
        {"baseline", 160, 120, {}},
        {"progressive", 160, 120, {Colours::Rgb, true}},
        {"greyscale", 97, 61, {Colours::Grey}},
        {"greyscale progressive", 97, 61, {Colours::Grey, true}},
        {"adobe cmyk", 64, 48, {Colours::CmykAdobe}},
        {"1 x 1", 1, 1, {}},
        {"7 x 3", 7, 3, {}},
        {"6001 x 1", 6001, 1, {}},
        {"1 x 300", 1, 300, {Colours::Rgb, true}},
        {"low quality", 50, 50, {Colours::Rgb, false, 0, true, 5}},
    };
    for (int tag = 1; tag <= 8; ++tag) {
        cases.push_back({"orientation (big-endian)", 13, 7, {Colours::Rgb, false, tag, true}});
        cases.push_back({"orientation (little-endian)", 12, 9, {Colours::Rgb, tag % 2 == 0, tag, false}});
    }
    for (const Case& c : cases) {
        const QImage picture = testPictures::photoLike(c.width, c.height);
        const QByteArray bytes = jpegTestFiles::encode(picture, c.options);
        const QImage ours = jpegReader::read(bytes);
        const QImage theirs = qtDecode(bytes);
        ASSERT_FALSE(theirs.isNull()) << c.name;
        EXPECT_EQ(ours.format(), QImage::Format_RGB32) << c.name;
        EXPECT_EQ(ours.size(), theirs.size()) << c.name << " tag " << c.options.orientation;
        EXPECT_EQ(ours, theirs) << c.name << " tag " << c.options.orientation;
        // The unused byte is opaque, as Format_RGB32 wants.
        EXPECT_EQ(qAlpha(ours.pixel(0, 0)), 255) << c.name;
    }
}

TEST(JpegReaderTest, PlainCmykWithoutAdobesMarkIsNotInverted)
{
    // Qt's reader takes every CMYK file for Adobe's inverted kind and shows a plain one as
    // a negative; the colours must come out as the picture was.
    const QImage picture = testPictures::photoLike(64, 48);
    const QImage plain = jpegReader::read(jpegTestFiles::encode(picture, {Colours::CmykPlain}));
    const QImage adobe = jpegReader::read(jpegTestFiles::encode(picture, {Colours::CmykAdobe}));
    EXPECT_LT(testPictures::meanChannelDifference(plain, picture), 4.0);
    EXPECT_LT(testPictures::meanChannelDifference(adobe, picture), 4.0);
}

TEST(JpegReaderTest, OrientationTurnsTheSize)
{
    const QImage picture = testPictures::photoLike(40, 20);
    for (int tag = 1; tag <= 8; ++tag) {
        const QImage read = jpegReader::read(jpegTestFiles::encode(picture, {Colours::Rgb, false, tag}));
        EXPECT_EQ(read.size(), tag >= 5 ? QSize(20, 40) : QSize(40, 20)) << tag;
    }
}

class JpegLoadTest : public LumenoTest {};

TEST_F(JpegLoadTest, LargePictureReportsRisingProgressEndingWithOneHundred)
{
    const QByteArray bytes = jpegTestFiles::encode(testPictures::photoLike(2000, 1000), {Colours::Rgb, true});
    const QString path = writeFile(QDir(tempRoot()).filePath(QStringLiteral("big.jpg")), bytes);
    ImageDocument document;
    QList<int> seen;
    QObject::connect(&document, &ImageDocument::Progress, [&](int percent) { seen.append(percent); });
    document.LoadFile(path);
    ASSERT_GE(seen.size(), 3);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.count(100), 1);
    EXPECT_EQ(seen.last(), 100);

    seen.clear();
    const QString small = writeFile(QDir(tempRoot()).filePath(QStringLiteral("small.jpg")),
                                    jpegTestFiles::encode(testPictures::photoLike(200, 100)));
    document.LoadFile(small);
    EXPECT_TRUE(seen.isEmpty()) << "a small picture is done before a bar could move";
}

TEST_F(JpegLoadTest, CutOffLargePictureEndsItsProgressWithOneHundred)
{
    const QByteArray bytes = jpegTestFiles::encode(testPictures::photoLike(2000, 1000));
    QByteArray damaged = bytes;
    // The end marker stays, so only the decoder can tell that the data stops early.
    damaged.remove(bytes.size() / 2, bytes.size() / 2 - 2);
    const QString path = writeFile(QDir(tempRoot()).filePath(QStringLiteral("cut.jpg")), damaged);
    ImageDocument document;
    QList<int> seen;
    QObject::connect(&document, &ImageDocument::Progress, [&](int percent) { seen.append(percent); });
    EXPECT_THROW(document.LoadFile(path), AppError);
    EXPECT_TRUE(document.isEmpty());
    EXPECT_EQ(seen.count(100), 1);
}

} // namespace
