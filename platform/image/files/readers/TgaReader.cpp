#include "platform/image/files/readers/TgaReader.h"

#include "platform/AppError.h"
#include "platform/image/files/readers/CheckedSize.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/pixels/RowBands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace tgaReader {
namespace {

constexpr std::int64_t kHeaderSize = 18;
constexpr std::int64_t kFooterSize = 26;
constexpr char kFooterSignature[] = "TRUEVISION-XFILE."; // and its zero byte
constexpr int kUncompressed = 2;
constexpr int kRunLength = 10;
// Pixels decoded between two progress reports of a run-length file.
constexpr std::int64_t kProgressStep = std::int64_t(1) << 20;

std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t u32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

struct Header {
    int imageType = 0;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    bool hasAlpha = false;
    bool topDown = false;
    bool rightToLeft = false;
    std::int64_t pixelStart = 0; // where the pixel data begins
    std::int64_t pixelLimit = 0; // where it must end at the latest
};

bool hasFooter(const QByteArray& bytes)
{
    return bytes.size() >= kHeaderSize + kFooterSize
        && bytes.endsWith(QByteArray(kFooterSignature, sizeof(kFooterSignature)));
}

[[noreturn]] void damaged() { throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or incomplete")); }

[[noreturn]] void unsupported()
{
    throw AppError(ErrorNumber::InvalidPicture,
                   QStringLiteral("is a kind of TGA file this program cannot read (only 24- and 32-bit "
                                  "colour pictures)"));
}

// Nothing when the bytes are no TGA header at all.
std::optional<Header> parseHeader(const QByteArray& bytes)
{
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int colourMapType = data[1];
    Header h;
    h.imageType = data[2];
    const int mapLength = u16(data + 5);
    const int mapEntryBits = data[7];
    h.width = u16(data + 12);
    h.height = u16(data + 14);
    const int bits = data[16];
    const int descriptor = data[17];
    if (colourMapType > 1
        || (h.imageType != kUncompressed && h.imageType != kRunLength && h.imageType != 1 && h.imageType != 3
            && h.imageType != 9 && h.imageType != 11))
        return std::nullopt;
    if (bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32)
        return std::nullopt;
    h.bytesPerPixel = bits / 8;
    h.hasAlpha = bits == 32 && (descriptor & 0x0F) != 0;
    h.topDown = (descriptor & 0x20) != 0;
    h.rightToLeft = (descriptor & 0x10) != 0;
    // All of these are at most 16-bit numbers: no sum below can overflow.
    const std::int64_t mapBytes = colourMapType ? std::int64_t(mapLength) * ((mapEntryBits + 7) / 8) : 0;
    h.pixelStart = kHeaderSize + data[0] + mapBytes;
    h.pixelLimit = bytes.size();
    if (hasFooter(bytes)) {
        h.pixelLimit = bytes.size() - kFooterSize;
        // The extension and developer areas, where present, follow the pixel data.
        for (std::uint32_t offset : {u32(data + bytes.size() - kFooterSize), u32(data + bytes.size() - kFooterSize + 4)})
            if (offset >= h.pixelStart && offset < h.pixelLimit)
                h.pixelLimit = offset;
    }
    return h;
}

QRgb pixelAt(const unsigned char* p, bool hasAlpha)
{
    const int b = p[0], g = p[1], r = p[2];
    if (!hasAlpha)
        return qRgb(r, g, b);
    const int a = p[3];
    // Laid over white, rounded to the nearest level.
    auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return qRgb(over(r), over(g), over(b));
}

} // namespace

bool looksLikeTga(const QByteArray& bytes)
{
    if (hasFooter(bytes))
        return true;
    const std::optional<Header> h = parseHeader(bytes);
    return h && (h->imageType == kUncompressed || h->imageType == kRunLength)
        && (h->bytesPerPixel == 3 || h->bytesPerPixel == 4) && h->width > 0 && h->height > 0
        && h->pixelStart < h->pixelLimit;
}

QImage read(const QByteArray& bytes, const ReadHooks& hooks)
{
    const std::optional<Header> parsed = parseHeader(bytes);
    if (!parsed)
        damaged();
    const Header& h = *parsed;
    if ((h.imageType != kUncompressed && h.imageType != kRunLength) || (h.bytesPerPixel != 3 && h.bytesPerPixel != 4))
        unsupported();
    if (h.width == 0 || h.height == 0 || h.pixelStart > h.pixelLimit)
        damaged();
    if (hooks.sizeKnown)
        hooks.sizeKnown(QSize(h.width, h.height));
    if (!imageLimits::fits(h.width, h.height))
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("is too large"));

    // Widths and heights are 16-bit numbers: these products fit easily.
    const std::int64_t pixels = std::int64_t(h.width) * h.height;
    const std::int64_t available = h.pixelLimit - h.pixelStart;
    const std::int64_t bpp = h.bytesPerPixel;
    // Before any memory is taken: the file must be able to hold the picture. A run packet
    // (one byte and one pixel) covers at most 128 pixels.
    if (h.imageType == kUncompressed ? available < pixels * bpp : available < (pixels + 127) / 128 * (1 + bpp))
        damaged();

    QImage picture
        = pictureMemory::allocate(QSize(h.width, h.height), QImage::Format_RGB32, pictureMemory::Pages::TouchedAsWritten);
    if (picture.isNull())
        throw AppError(ErrorNumber::OutOfMemory,
                       QStringLiteral("is too large for the memory this computer has free (%1 x %2 pixels)")
                           .arg(h.width)
                           .arg(h.height));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData()) + h.pixelStart;
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    // The picture row that the file's n-th row becomes, and the column its x-th pixel does.
    auto targetRow = [&](std::int64_t fileRow) {
        const std::int64_t y = h.topDown ? fileRow : h.height - 1 - fileRow;
        return reinterpret_cast<QRgb*>(bits + y * stride);
    };
    auto column = [&](std::int64_t x) { return h.rightToLeft ? h.width - 1 - x : x; };

    if (h.imageType == kUncompressed) {
        const std::int64_t rowBytes = std::int64_t(h.width) * bpp;
        rowBands::run(
            h.height, h.width,
            [&](int first, int end) {
                for (int fileRow = first; fileRow < end; ++fileRow) {
                    const unsigned char* from = data + fileRow * rowBytes;
                    QRgb* to = targetRow(fileRow);
                    for (int x = 0; x < h.width; ++x, from += bpp)
                        to[column(x)] = pixelAt(from, h.hasAlpha);
                }
            },
            hooks.progress);
        return picture;
    }

    // Run-length packets: a count byte (the top bit set for a run of one pixel value,
    // clear for that many literal pixels), packets free to run on into the next row.
    std::int64_t pos = 0;
    std::int64_t done = 0;
    std::int64_t nextReport = kProgressStep;
    while (done < pixels) {
        if (pos >= available)
            damaged();
        const int packet = data[pos++];
        const std::int64_t count = std::min<std::int64_t>((packet & 0x7F) + 1, pixels - done);
        const bool run = (packet & 0x80) != 0;
        const std::int64_t needed = run ? bpp : count * bpp;
        if (available - pos < needed)
            damaged();
        const QRgb runValue = run ? pixelAt(data + pos, h.hasAlpha) : 0;
        for (std::int64_t i = 0; i < count; ++i, ++done) {
            const std::int64_t fileRow = done / h.width;
            const std::int64_t x = done % h.width;
            targetRow(fileRow)[column(x)] = run ? runValue : pixelAt(data + pos + i * bpp, h.hasAlpha);
        }
        pos += run ? bpp : count * bpp;
        if (done >= nextReport && hooks.progress) {
            hooks.progress(static_cast<int>(std::min<std::int64_t>(99, done * 100 / pixels)));
            nextReport = done + kProgressStep;
        }
    }
    return picture;
}

} // namespace tgaReader
