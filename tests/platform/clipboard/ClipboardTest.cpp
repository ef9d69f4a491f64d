#include "platform/AppError.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/image/files/ImageFiles.h"

#include <gtest/gtest.h>

#include <QMimeData>

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { clipboard::useStoreForTests(true); }
    void TearDown() override { clipboard::useStoreForTests(false); }

    static QImage sample()
    {
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(qRgb(10, 200, 30));
        return picture;
    }
};

TEST_F(ClipboardTest, FormatSumFromTheOfferedTypes)
{
    const QByteArray png = imageFiles::encode(sample(), imageFiles::FileType::Png);
    const struct {
        QStringList types;
        int sum;
    } cases[] = {
        {{}, 0},
        {{"text/plain"}, 1},
        {{"text/plain;charset=utf-8"}, 1},
        {{"text/html"}, 0},
        {{"image/png"}, 2},
        {{"image/bmp"}, 6},
        {{"image/png", "image/bmp"}, 6},
        {{"image/png", "text/plain"}, 3},
        {{"image/bmp", "text/plain"}, 7},
        {{"text/rtf"}, 8},
        {{"text/richtext", "text/plain"}, 9},
        {{"image/bmp", "image/png", "text/plain", "text/rtf"}, 15},
    };
    for (const auto& c : cases) {
        auto* data = new QMimeData;
        for (const QString& type : c.types)
            data->setData(type, type.startsWith("image/") ? png : QByteArray("words"));
        clipboard::setMimeData(data);
        EXPECT_EQ(clipboard::formatSum(), c.sum) << c.types.join(',').toStdString();
    }
    clipboard::clear();
    EXPECT_EQ(clipboard::formatSum(), 0);
    EXPECT_EQ(clipboard::formatSumOf(nullptr), 0);
}

TEST_F(ClipboardTest, PictureInAndOut)
{
    clipboard::setMimeData([] {
        auto* data = new QMimeData;
        data->setText(QStringLiteral("words"));
        return data;
    }());
    clipboard::setImage(sample());
    // Only the ready BMP: Qt's own picture type would have Qt encode it again, on request,
    // in every type it knows.
    EXPECT_EQ(clipboard::mimeData()->formats(), QStringList{"image/bmp"}) << "the picture replaces the text";
    EXPECT_EQ(clipboard::image().picture().convertToFormat(QImage::Format_RGB32), sample());
    // Rows of 7 pixels end in padding.
    const QImage odd = sample().copy(0, 0, 5, 3).scaled(7, 3);
    clipboard::setImage(odd);
    EXPECT_EQ(clipboard::image().picture().convertToFormat(QImage::Format_RGB32), odd);

    // Offered only as encoded bytes, as other programs do.
    auto* bmpOnly = new QMimeData;
    bmpOnly->setData(QStringLiteral("image/bmp"), imageFiles::encode(sample(), imageFiles::FileType::Bmp));
    clipboard::setMimeData(bmpOnly);
    EXPECT_EQ(clipboard::image().picture().convertToFormat(QImage::Format_RGB32), sample());

    // Bytes that are no picture of the type they claim are refused, and say so.
    auto* broken = new QMimeData;
    broken->setData(QStringLiteral("image/bmp"), QByteArray("not a picture"));
    clipboard::setMimeData(broken);
    EXPECT_THROW(clipboard::image(), AppError);

    // An icon-sized stand-in is never taken for the picture.
    auto* iconsOnly = new QMimeData;
    for (const char* type : {"image/x-icon", "image/vnd.microsoft.icon", "image/x-icns"})
        iconsOnly->setData(QLatin1String(type), imageFiles::encode(sample(), imageFiles::FileType::Png));
    clipboard::setMimeData(iconsOnly);
    EXPECT_TRUE(clipboard::image().isNull());
}

} // namespace
