#include "platform/image/files/readers/TiffTilesAsStrips.h"

#include "platform/image/files/readers/CheckedSize.h"
#include "platform/image/files/readers/TiffFirstDirectory.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace tiffTilesAsStrips {
namespace {

using Entry = TiffFirstDirectory::Entry;

constexpr std::uint32_t kWidth = 256, kHeight = 257, kBitsPerSample = 258, kCompression = 259;
constexpr std::uint32_t kPhotometric = 262, kStripOffsets = 273, kSamplesPerPixel = 277;
constexpr std::uint32_t kRowsPerStrip = 278, kStripByteCounts = 279, kPlanarConfig = 284;
constexpr std::uint32_t kTileWidth = 322, kTileLength = 323, kTileOffsets = 324, kTileByteCounts = 325;
constexpr std::uint32_t kShort = 3, kLong = 4;
constexpr std::uint32_t kYCbCr = 6; // laid out in blocks of subsampled pixels, not rows

// Value `index` of a SHORT or LONG entry, wherever it lies: the only kinds the tiles'
// fields come in that Qt's TIFF reader takes.
std::optional<std::uint32_t> valueOf(const TiffFirstDirectory& directory, const Entry& entry, std::int64_t index)
{
    if (entry.type != kShort && entry.type != kLong)
        return std::nullopt;
    return directory.value(entry, index);
}

// Appends a number of `width` bytes in the file's byte order.
void append(QByteArray& out, std::uint32_t value, int width, bool little)
{
    for (int i = 0; i < width; ++i)
        out.append(char(value >> (8 * (little ? i : width - 1 - i)) & 0xFF));
}

// How the first picture lies in uncompressed tiles, and the strips it becomes.
struct Tiles {
    std::int64_t height = 0;
    std::int64_t tileLength = 0;
    std::int64_t planes = 1;
    std::int64_t across = 0, down = 0;
    std::int64_t tileRowBytes = 0; // whole bytes: a tile's width is a multiple of 16
    std::int64_t rowBytes = 0;     // a row of the picture, in one plane
    const Entry* offsets = nullptr;
};

// The tiles, when the picture lies in uncompressed tiles that can be laid out again as
// strips no larger than the file itself.
std::optional<Tiles> tilesOf(const TiffFirstDirectory& directory, const std::vector<Entry>& entries)
{
    auto first = [&](std::uint32_t tag, std::uint32_t otherwise) -> std::int64_t {
        for (const Entry& entry : entries)
            if (entry.tag == tag)
                return valueOf(directory, entry, 0).value_or(0);
        return otherwise;
    };
    Tiles tiles;
    for (const Entry& entry : entries)
        if (entry.tag == kTileOffsets)
            tiles.offsets = &entry;
    const std::int64_t width = first(kWidth, 0), tileWidth = first(kTileWidth, 0);
    const std::int64_t bits = first(kBitsPerSample, 1), samples = first(kSamplesPerPixel, 1);
    tiles.height = first(kHeight, 0);
    tiles.tileLength = first(kTileLength, 0);
    if (!tiles.offsets || first(kCompression, 1) != 1 || first(kPhotometric, 0) == kYCbCr || width <= 0 || tiles.height <= 0
        || tileWidth <= 0 || tiles.tileLength <= 0 || tileWidth % 16 != 0 || tiles.tileLength % 16 != 0 || bits <= 0
        || bits > 64 || samples <= 0 || samples > 16)
        return std::nullopt;
    const bool planar = first(kPlanarConfig, 1) == 2;
    tiles.planes = planar ? samples : 1;
    const std::int64_t pixelBits = (planar ? 1 : samples) * bits;
    tiles.tileRowBytes = tileWidth * pixelBits / 8;
    // A 32-bit width times at most 1024 bits a pixel.
    tiles.rowBytes = *checkedSize::rowBytes(width, pixelBits, 1);
    tiles.across = (width + tileWidth - 1) / tileWidth;
    tiles.down = (tiles.height + tiles.tileLength - 1) / tiles.tileLength;
    // Never more than the tiles themselves, which lie inside the bytes (checked as they are
    // read): tiles that overlap claim no picture larger than the file.
    const std::optional<std::int64_t> planeBytes = checkedSize::multiply(tiles.rowBytes, tiles.height);
    const std::optional<std::int64_t> dataBytes
        = planeBytes ? checkedSize::multiply(*planeBytes, tiles.planes) : std::nullopt;
    const std::optional<std::int64_t> tileCount = checkedSize::multiply(tiles.across * tiles.down, tiles.planes);
    const std::optional<std::int64_t> tileBytes = checkedSize::multiply(tiles.tileRowBytes, tiles.tileLength);
    if (!dataBytes || *dataBytes > directory.size() || !tileCount || *tileCount > tiles.offsets->count || !tileBytes
        || *tileBytes > directory.size())
        return std::nullopt;
    // Every offset in a classic TIFF is a 32-bit number.
    if (directory.size() + *dataBytes + 8 * tiles.planes * tiles.down + 12 * (std::int64_t(entries.size()) + 3) + 16
        > 0xFFFFFFFFLL)
        return std::nullopt;
    return tiles;
}

// The tiles' rows appended to `out` as strips of one tile's height, plane after plane;
// where each strip begins and how long it is, or nothing when a tile lies outside the bytes.
std::optional<std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>>>
appendStrips(QByteArray& out, const QByteArray& bytes, const TiffFirstDirectory& directory, const Tiles& tiles)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::int64_t tileBytes = tiles.tileRowBytes * tiles.tileLength;
    std::vector<std::uint32_t> offsets, counts;
    for (std::int64_t plane = 0; plane < tiles.planes; ++plane)
        for (std::int64_t tileRow = 0; tileRow < tiles.down; ++tileRow) {
            std::vector<std::int64_t> tileStarts;
            for (std::int64_t column = 0; column < tiles.across; ++column) {
                const std::optional<std::uint32_t> start
                    = valueOf(directory, *tiles.offsets, (plane * tiles.down + tileRow) * tiles.across + column);
                if (!start || std::int64_t(*start) + tileBytes > bytes.size())
                    return std::nullopt;
                tileStarts.push_back(*start);
            }
            if (out.size() % 2)
                out.append('\0');
            offsets.push_back(std::uint32_t(out.size()));
            // A row's last tile runs on past the picture's edge.
            const std::int64_t rows = std::min(tiles.tileLength, tiles.height - tileRow * tiles.tileLength);
            for (std::int64_t row = 0; row < rows; ++row)
                for (std::int64_t column = 0; column < tiles.across; ++column) {
                    const std::int64_t taken = std::min(tiles.tileRowBytes, tiles.rowBytes - column * tiles.tileRowBytes);
                    out.append(reinterpret_cast<const char*>(data + tileStarts[column] + row * tiles.tileRowBytes),
                               qsizetype(taken));
                }
            counts.push_back(std::uint32_t(out.size() - offsets.back()));
        }
    return std::make_pair(offsets, counts);
}

} // namespace

QByteArray readable(const QByteArray& bytes)
{
    const TiffFirstDirectory directory(bytes);
    std::vector<Entry> entries;
    if (!directory.present() || !directory.forEachEntry([&](const Entry& entry) { entries.push_back(entry); }))
        return bytes;
    const std::optional<Tiles> tiles = tilesOf(directory, entries);
    const QByteArray nextLink = entries.empty() ? QByteArray() : bytes.mid(entries.back().field + 4, 4);
    if (!tiles || nextLink.size() != 4)
        return bytes;
    QByteArray out = bytes;
    const auto strips = appendStrips(out, bytes, directory, *tiles);
    if (!strips)
        return bytes;
    const auto& [stripOffsets, stripCounts] = *strips;

    // The strips' offsets and counts, where they do not fit inside their entries.
    const bool little = bytes.startsWith("II");
    if (out.size() % 2)
        out.append('\0');
    const bool oneStrip = stripOffsets.size() == 1;
    const auto offsetsAt = std::uint32_t(out.size());
    const auto countsAt = std::uint32_t(out.size() + 4 * stripOffsets.size());
    if (!oneStrip)
        for (const std::vector<std::uint32_t>* values : {&stripOffsets, &stripCounts})
            for (std::uint32_t value : *values)
                append(out, value, 4, little);

    // The new directory: every entry but the tiles' (and any strips' beside them), the
    // strips' in their place, in the order of their tags; then the old directory's link to
    // the next picture.
    std::vector<std::pair<std::uint32_t, QByteArray>> rewritten;
    for (const Entry& entry : entries)
        if ((entry.tag < kTileWidth || entry.tag > kTileByteCounts) && entry.tag != kStripOffsets
            && entry.tag != kRowsPerStrip && entry.tag != kStripByteCounts)
            rewritten.emplace_back(entry.tag, bytes.mid(entry.field - 8, 12));
    auto entryOf = [&](std::uint32_t tag, std::uint32_t count, std::uint32_t value) {
        QByteArray field;
        append(field, tag, 2, little);
        append(field, kLong, 2, little);
        append(field, count, 4, little);
        append(field, value, 4, little);
        return std::make_pair(tag, field);
    };
    const auto count = std::uint32_t(stripOffsets.size());
    rewritten.push_back(entryOf(kStripOffsets, count, oneStrip ? stripOffsets[0] : offsetsAt));
    rewritten.push_back(entryOf(kRowsPerStrip, 1, std::uint32_t(tiles->tileLength)));
    rewritten.push_back(entryOf(kStripByteCounts, count, oneStrip ? stripCounts[0] : countsAt));
    std::stable_sort(rewritten.begin(), rewritten.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto directoryAt = std::uint32_t(out.size());
    append(out, std::uint32_t(rewritten.size()), 2, little);
    for (const auto& [tag, field] : rewritten)
        out.append(field);
    out.append(nextLink);
    QByteArray header;
    append(header, directoryAt, 4, little);
    out.replace(4, 4, header);
    return out;
}

} // namespace tiffTilesAsStrips
