#include "platform/image/pixels/ColourFocus.h"

#include "platform/AppError.h"
#include "platform/image/pixels/GreyLevel.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/pixels/RowBands.h"

#include <array>
#include <cstddef>

namespace colourFocus {
namespace {

// Per channel value: whether it lies within the strength of the picked colour's, and its
// share of the grey (the grey conversion's weights, the rounding in blue's).
struct Tables {
    std::array<quint8, 256> nearRed, nearGreen, nearBlue;
    std::array<quint32, 256> greyRed, greyGreen, greyBlue;
};

// `out` restricted: no write to the row can change the tables, so they stay in cache lines
// the loop need not load again.
void focusRow(const QRgb* __restrict in, QRgb* __restrict out, int width, const Tables& t)
{
    for (int x = 0; x < width; ++x) {
        const QRgb colour = in[x];
        const auto r = static_cast<std::size_t>(qRed(colour));
        const auto g = static_cast<std::size_t>(qGreen(colour));
        const auto b = static_cast<std::size_t>(qBlue(colour));
        const quint32 grey = (t.greyRed[r] + t.greyGreen[g] + t.greyBlue[b]) / greyWeights::kSum;
        out[x] = (t.nearRed[r] & t.nearGreen[g] & t.nearBlue[b]) ? colour : qRgb(grey, grey, grey);
    }
}

} // namespace

QImage focused(const QImage& colours, ColourValue picked, int tolerance, const std::function<void(int)>& progress)
{
    if (colours.isNull() || colours.format() != QImage::Format_RGB32)
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("there is no picture to bring into focus"));
    QImage result = pictureMemory::allocate(colours.size(), QImage::Format_RGB32);
    if (result.isNull())
        throw AppError(ErrorNumber::OutOfMemory,
                       QStringLiteral("there is not enough memory for a picture of %1 x %2 pixels")
                           .arg(colours.width())
                           .arg(colours.height()));
    const QRgb target = colourToQRgb(picked);
    Tables t{};
    for (int value = 0; value < 256; ++value) {
        const auto i = static_cast<std::size_t>(value);
        t.nearRed[i] = similar(value, 0, 0, qRed(target), 0, 0, tolerance) ? 1 : 0;
        t.nearGreen[i] = similar(0, value, 0, 0, qGreen(target), 0, tolerance) ? 1 : 0;
        t.nearBlue[i] = similar(0, 0, value, 0, 0, qBlue(target), tolerance) ? 1 : 0;
        t.greyRed[i] = static_cast<quint32>(value * greyWeights::kRed);
        t.greyGreen[i] = static_cast<quint32>(value * greyWeights::kGreen);
        t.greyBlue[i] = static_cast<quint32>(value * greyWeights::kBlue + greyWeights::kSum / 2);
    }
    const int width = colours.width();
    // Row addresses taken once: scanLine() on the workers would count detaches.
    uchar* const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    rowBands::run(
        colours.height(), width,
        [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                const auto* in = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
                auto* out = reinterpret_cast<QRgb*>(bits + y * stride);
                focusRow(in, out, width, t);
            }
        },
        progress);
    return result;
}

} // namespace colourFocus
