#include "platform/image/files/readers/ClaimedLengths.h"
#include "platform/image/files/ImageFiles.h"

#include "platform/image/TestPictures.h"
#include "support/HostileFiles.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

QByteArray pngByQt(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(picture);
    return bytes;
}

// Sound files fit, whoever wrote them and whatever chunks they hold; a chunk claiming one
// byte more than the file has does not; a file cut anywhere is answered without reading
// past its bytes (the sanitizer build stops at any such read).
TEST(ClaimedLengthsTest, SoundPngsFitAndAChunkClaimingMoreThanTheFileDoesNot)
{
    QImage withText = testPictures::photoLike(40, 30);
    withText.setText(QStringLiteral("Comment"), QString(5000, QLatin1Char('x')));
    withText.setText(QStringLiteral("Author"), QStringLiteral("a child"));
    const QByteArray files[] = {
        pngByQt(withText),
        pngByQt(testPictures::photoLike(40, 30).convertToFormat(QImage::Format_Indexed8)),
        pngByQt(testPictures::photoLike(40, 30).convertToFormat(QImage::Format_Grayscale8)),
        pngByQt(testPictures::photoLike(40, 30).convertToFormat(QImage::Format_ARGB32)),
        imageFiles::encode(testPictures::photoLike(40, 30), imageFiles::FileType::Png),
    };
    for (const QByteArray& png : files) {
        EXPECT_TRUE(claimedLengths::pngChunksFit(png));
        EXPECT_TRUE(claimedLengths::pngChunksFit(png + QByteArray(100, '\x7F'))) << "bytes after the end chunk";
        // Each chunk in turn made to claim one byte more than there is.
        for (qsizetype at = 8; at + 8 <= png.size();) {
            const quint32 length = quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16
                | quint32(uchar(png[at + 2])) << 8 | uchar(png[at + 3]);
            QByteArray claiming = png;
            const quint32 beyond = quint32(png.size() - at - 12 + 1);
            for (int i = 0; i < 4; ++i)
                claiming[at + i] = char(beyond >> (24 - 8 * i));
            EXPECT_FALSE(claimedLengths::pngChunksFit(claiming)) << "chunk at " << at;
            at += 12 + length;
        }
        for (qsizetype length = 0; length < png.size(); ++length)
            claimedLengths::pngChunksFit(png.left(length));
    }
    for (const char* type : {"iTXt", "tEXt", "zTXt", "sPLT", "iCCP", "PLTE"})
        EXPECT_FALSE(claimedLengths::pngChunksFit(hostileFiles::pngChunkClaiming2Gb(type))) << type;
}

// Sound TIFFs of every kind of pixel Qt writes claim what a photo has; one claiming 17481
// samples a pixel does not.
TEST(ClaimedLengthsTest, SoundTiffsFitAndOneClaimingThousandsOfSamplesAPixelDoesNot)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Grayscale8,
                                        QImage::Format_Grayscale16, QImage::Format_RGBA64, QImage::Format_Mono}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "tiff").write(QImage(40, 30, QImage::Format_ARGB32).convertToFormat(format)));
        EXPECT_TRUE(claimedLengths::tiffSamplesFit(bytes)) << format;
    }
    EXPECT_FALSE(claimedLengths::tiffSamplesFit(hostileFiles::tiffClaiming17481SamplesAPixel()));
    EXPECT_TRUE(claimedLengths::tiffSamplesFit(hostileFiles::tiffClaiming17481SamplesAPixel().left(20)))
        << "cut off: left to the reader";
}

} // namespace
