/*
 * Encodes a picture as a one-image GIF in memory: the exact colours when paletteQuantiser lists
 * them, otherwise a built palette with dithering, then one palette index per pixel handed to
 * giflib row by row. giflib writes through appendBytes into the QByteArray it holds as user data,
 * and every giflib failure becomes an AppError through fail. The calls follow giflib's order:
 * screen description, image description, lines, close. Progress goes to 10, then 40, then up to 99
 * across the lines.
 */
#include "platform/image/files/GifWriter.h"

#include "platform/AppError.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/image/files/ColourTable.h"
#include "platform/image/files/PaletteDither.h"
#include "platform/image/files/PaletteQuantiser.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace gifWriter {
namespace {

int appendBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    // No exception may cross giflib's C frames: a failed append is a short write, which
    // giflib reports as a write error.
    try {
        // UserData is the QByteArray handed to EGifOpen in encode.
        auto* out = static_cast<QByteArray*>(gif->UserData);
        out->append(reinterpret_cast<const char*>(bytes), length);
        return length;
    } catch (...) {
        return 0;
    }
}

// Turns a giflib error code into an AppError with giflib's text; a null text reads as unknown
// error.
[[noreturn]] void fail(int giflibError)
{
    const char* reason = GifErrorString(giflibError);
    throw AppError(
        ErrorNumber::FileWriteFailed,
        QStringLiteral("cannot encode the picture as GIF: %1").arg(QString::fromLatin1(reason ? reason : "unknown error")));
}

// Closes a file left open when encode throws; its close error is dropped, since a failure is
// already under way.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
    }
};

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// giflib wants a colour table of 2, 4, ... 256 entries; unused ones stay black.
std::unique_ptr<ColorMapObject, MapFreer> colourMap(const std::vector<QRgb>& palette)
{
    // The smallest power of two from 2 up that holds the palette: 3 colours give 4, 256 give 256.
    int entries = 2;
    while (entries < static_cast<int>(palette.size()))
        entries *= 2;
    std::vector<GifColorType> colours(static_cast<size_t>(entries), GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{static_cast<GifByteType>(qRed(palette[i])), static_cast<GifByteType>(qGreen(palette[i])),
                                  static_cast<GifByteType>(qBlue(palette[i]))};
    return std::unique_ptr<ColorMapObject, MapFreer>(GifMakeMapObject(entries, colours.data()));
}

} // namespace

QByteArray encode(const QImage& picture, const std::function<void(int)>& progress)
{
    const int width = picture.width();
    const int height = picture.height();
    imageLimits::requireSavable(picture, "GIF", kMaxSide);

    // A picture of few colours keeps them exactly; a photo gets its own palette, and only
    // then does dithering carry the difference on.
    std::vector<QRgb> exact = paletteQuantiser::distinctColours(picture, 256);
    const bool needsDither = exact.empty();
    const std::vector<QRgb> palette = needsDither ? paletteQuantiser::buildPalette(picture) : exact;
    if (progress)
        progress(10);
    auto map = colourMap(palette);
    if (!map)
        fail(E_GIF_ERR_NOT_ENOUGH_MEM);

    QByteArray out;
    out.reserve(static_cast<qsizetype>(width) * height / 2);
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, appendBytes, &error));
    if (!gif)
        fail(error);
    if (EGifPutScreenDesc(gif.get(), width, height, 8, 0, map.get()) == GIF_ERROR)
        fail(gif->Error);
    if (EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
        fail(gif->Error);

    // Dithering runs on all cores into one index per pixel; giflib's compression then
    // takes the rows in order.
    std::vector<uint8_t> indexes;
    if (needsDither) {
        // The ditherer's 0 to 100 is squeezed into 10 to 40: 50 gives 25.
        indexes = paletteDither::mapPicture(picture, palette, [&](int percent) {
            if (progress)
                progress(10 + percent * 30 / 100);
        });
    } else {
        ColourSet exactIndexes(256);
        for (QRgb colour : exact)
            exactIndexes.insert(colour);
        indexes.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            uint8_t* out = indexes.data() + static_cast<size_t>(y) * width;
            for (int x = 0; x < width; ++x)
                out[x] = static_cast<uint8_t>(exactIndexes.indexOf(row[x] | 0xFF000000u));
        }
    }
    if (progress)
        progress(40);

    // About twenty reports: height 1000 reports after row 49 as 40 + 59 * 50 / 1000 = 42, and
    // after the last row as 99.
    const int progressEvery = std::max(1, height / 20);
    for (int y = 0; y < height; ++y) {
        if (EGifPutLine(gif.get(), indexes.data() + static_cast<size_t>(y) * width, width) == GIF_ERROR)
            fail(gif->Error);
        if (progress && y % progressEvery == progressEvery - 1)
            progress(40 + static_cast<int>(59LL * (y + 1) / height));
    }
    // Released first so the deleter does not close the file a second time; the close ends the
    // file, and its failure still counts.
    const int closed = EGifCloseFile(gif.release(), &error);
    if (closed == GIF_ERROR)
        fail(error);
    return out;
}

} // namespace gifWriter
