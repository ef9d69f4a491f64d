#include "platform/image/files/PngWriter.h"

#include "platform/AppError.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/image/files/Resolution.h"
#include "platform/image/pixels/RowBands.h"

#include <QtEndian>

#include <zlib.h>

#include <cstring>
#include <limits>
#include <vector>

namespace pngWriter {
namespace {

// Rows compressed together. Each band starts its compression afresh, which costs a little
// size at its first rows; 128 rows of a 6000-pixel photo are 2 MB of pixels, enough to
// make that share small and few enough rows to keep every core busy.
constexpr int kBandRows = 128;
constexpr int kFastest = 1;
constexpr int kFilterSub = 1;

// Each band's compressed rows become an IDAT chunk of their own: readers join the chunks
// into one stream.
struct Band {
    QByteArray chunk; // a whole IDAT chunk: length, type, compressed rows, CRC
    uLong adler = 1;  // of the band's filtered rows
    uLong rawBytes = 0;
    bool failed = false;
};

void put32(uchar* at, quint32 value) { qToBigEndian(value, at); }

// Appends a chunk whose data the caller writes into the returned space.
uchar* startChunk(QByteArray& out, const char type[4], quint32 length)
{
    const qsizetype at = out.size();
    out.resize(at + 12 + length);
    auto* chunk = reinterpret_cast<uchar*>(out.data()) + at;
    put32(chunk, length);
    std::memcpy(chunk + 4, type, 4);
    return chunk + 8;
}

void endChunk(QByteArray& out, quint32 length)
{
    auto* chunk = reinterpret_cast<uchar*>(out.data()) + out.size() - 12 - length;
    put32(chunk + 8 + length, static_cast<quint32>(crc32(0, chunk + 4, 4 + length)));
}

// The rows [first, end) as filtered PNG rows, compressed into one IDAT chunk whose stream
// ends on a byte boundary (the last band ends the stream).
void compressBand(const QImage& picture, int first, int end, bool last, Band& band)
{
    const int width = picture.width();
    const qsizetype rowBytes = 1 + qsizetype(width) * 3;
    std::vector<uchar> rows(static_cast<std::size_t>(rowBytes * (end - first)));
    for (int y = first; y < end; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        uchar* row = rows.data() + rowBytes * (y - first);
        row[0] = kFilterSub;
        uchar* out = row + 1;
        // Sub: each byte less the same colour of the pixel to its left. It needs nothing
        // of the row above, so every band stands alone, and photos shrink well with it.
        uchar left[3] = {0, 0, 0};
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = source[x];
            const uchar r = static_cast<uchar>(qRed(pixel));
            const uchar g = static_cast<uchar>(qGreen(pixel));
            const uchar b = static_cast<uchar>(qBlue(pixel));
            out[3 * x] = static_cast<uchar>(r - left[0]);
            out[3 * x + 1] = static_cast<uchar>(g - left[1]);
            out[3 * x + 2] = static_cast<uchar>(b - left[2]);
            left[0] = r;
            left[1] = g;
            left[2] = b;
        }
    }
    band.rawBytes = static_cast<uLong>(rows.size());
    band.adler = adler32(1, rows.data(), static_cast<uInt>(rows.size()));

    z_stream stream{};
    // Raw deflate: the zlib header and check value are written once around all bands.
    if (deflateInit2(&stream, kFastest, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        band.failed = true;
        return;
    }
    const uLong bound = deflateBound(&stream, band.rawBytes) + 16;
    band.chunk.resize(12 + static_cast<qsizetype>(bound));
    stream.next_in = rows.data();
    stream.avail_in = static_cast<uInt>(rows.size());
    stream.next_out = reinterpret_cast<Bytef*>(band.chunk.data()) + 8;
    stream.avail_out = static_cast<uInt>(bound);
    const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool whole = last ? result == Z_STREAM_END : (result == Z_OK && stream.avail_in == 0);
    const quint32 length = static_cast<quint32>(stream.total_out);
    deflateEnd(&stream);
    if (!whole) {
        band.failed = true;
        return;
    }
    band.chunk.resize(12 + length);
    auto* chunk = reinterpret_cast<uchar*>(band.chunk.data());
    put32(chunk, length);
    std::memcpy(chunk + 4, "IDAT", 4);
    put32(chunk + 8 + length, static_cast<quint32>(crc32(0, chunk + 4, 4 + length)));
}

} // namespace

QByteArray encode(const QImage& source, const std::stop_token& stop)
{
    imageLimits::requireSavable(source, "PNG", std::numeric_limits<int>::max());
    const QImage picture = imageFiles::toWorkingFormat(source);
    const int width = picture.width();
    const int height = picture.height();
    if (qsizetype(width) * 3 + 1 > qsizetype(UINT_MAX) / kBandRows)
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("the picture is too wide for a PNG"));

    std::vector<Band> bands(static_cast<std::size_t>((height + kBandRows - 1) / kBandRows));
    try {
        rowBands::runFixed(height, width, kBandRows, [&](int first, int end) {
            Band& band = bands[static_cast<std::size_t>(first / kBandRows)];
            if (stop.stop_requested()) {
                band.failed = true;
                return;
            }
            try {
                compressBand(picture, first, end, end == height, band);
            } catch (const std::bad_alloc&) {
                band.failed = true;
            }
        });
    } catch (const std::bad_alloc&) {
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("there is not enough memory to encode the picture"));
    }
    if (stop.stop_requested())
        return {};
    qsizetype total = 8 + 25 + 21 + 12 + 2 + 16 + 12;
    for (const Band& band : bands) {
        if (band.failed)
            throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("there is not enough memory to encode the picture"));
        total += band.chunk.size();
    }

    QByteArray out;
    out.reserve(total);
    out.append("\x89PNG\r\n\x1a\n", 8);
    uchar* header = startChunk(out, "IHDR", 13);
    put32(header, static_cast<quint32>(width));
    put32(header + 4, static_cast<quint32>(height));
    header[8] = 8;  // bits a sample
    header[9] = 2;  // red, green, blue
    header[10] = 0; // deflate
    header[11] = 0; // the five row filters
    header[12] = 0; // not interlaced
    endChunk(out, 13);
    if (resolution::isSane(picture.dotsPerMeterX()) && resolution::isSane(picture.dotsPerMeterY())) {
        uchar* physical = startChunk(out, "pHYs", 9);
        put32(physical, static_cast<quint32>(picture.dotsPerMeterX()));
        put32(physical + 4, static_cast<quint32>(picture.dotsPerMeterY()));
        physical[8] = 1; // a metre
        endChunk(out, 9);
    }
    // The zlib header (fastest level) goes in a chunk of its own, the bands' streams follow
    // as they are, and the check value of all rows closes the stream.
    uchar* zlibHeader = startChunk(out, "IDAT", 2);
    zlibHeader[0] = 0x78;
    zlibHeader[1] = 0x01;
    endChunk(out, 2);
    uLong adler = 1;
    for (const Band& band : bands) {
        out.append(band.chunk);
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawBytes));
    }
    put32(startChunk(out, "IDAT", 4), static_cast<quint32>(adler));
    endChunk(out, 4);
    startChunk(out, "IEND", 0);
    endChunk(out, 0);
    return out;
}

} // namespace pngWriter
