#include "platform/image/files/readers/TgaReader.h"

#include "platform/AppError.h"
#include "platform/image/files/readers/TgaColours.h"
#include "platform/image/files/readers/TgaHeader.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/pixels/RowBands.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tgaReader {
namespace {

using tgaHeader::Header;

// Pixels decoded between two progress reports of a run-length file.
constexpr std::int64_t kProgressStep = std::int64_t(1) << 20;

[[noreturn]] void damaged() { throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or incomplete")); }

[[noreturn]] void unsupported()
{
    throw AppError(ErrorNumber::InvalidPicture,
                   QStringLiteral("is a kind of TGA file this program cannot read (only colour-mapped, grey and "
                                  "15- to 32-bit colour pictures)"));
}

} // namespace

bool looksLikeTga(const QByteArray& bytes)
{
    if (tgaHeader::hasFooter(bytes))
        return true;
    const std::optional<Header> h = tgaHeader::parse(bytes);
    // Without a signature, only a header of a kind the reader takes, of a picture that has
    // pixels where the data could begin.
    return h && tgaHeader::supported(*h) && h->width > 0 && h->height > 0 && h->pixelStart < h->pixelLimit;
}

QImage read(const QByteArray& bytes, const ReadHooks& hooks)
{
    const std::optional<Header> parsed = tgaHeader::parse(bytes);
    if (!parsed)
        damaged();
    const Header& h = *parsed;
    if (!tgaHeader::supported(h))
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
    if (!h.runLength ? available < pixels * bpp : available < (pixels + 127) / 128 * (1 + bpp))
        damaged();

    const tgaColours::Colours colourOf(h, bytes);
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

    if (!h.runLength) {
        const std::int64_t rowBytes = std::int64_t(h.width) * bpp;
        rowBands::run(
            h.height, h.width,
            [&](int first, int end) {
                for (int fileRow = first; fileRow < end; ++fileRow) {
                    const unsigned char* from = data + fileRow * rowBytes;
                    QRgb* to = targetRow(fileRow);
                    QRgb held = ~QRgb(0);
                    for (int x = 0; x < h.width; ++x, from += bpp)
                        held &= to[column(x)] = colourOf(from);
                    if (!tgaColours::Colours::allHeld(held))
                        damaged();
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
        const QRgb runValue = colourOf(data + pos);
        QRgb held = runValue;
        for (std::int64_t i = 0; i < count; ++i, ++done) {
            const std::int64_t fileRow = done / h.width;
            const std::int64_t x = done % h.width;
            held &= targetRow(fileRow)[column(x)] = run ? runValue : colourOf(data + pos + i * bpp);
        }
        if (!tgaColours::Colours::allHeld(held))
            damaged();
        pos += needed;
        if (done >= nextReport && hooks.progress) {
            hooks.progress(static_cast<int>(std::min<std::int64_t>(99, done * 100 / pixels)));
            nextReport = done + kProgressStep;
        }
    }
    return picture;
}

} // namespace tgaReader
