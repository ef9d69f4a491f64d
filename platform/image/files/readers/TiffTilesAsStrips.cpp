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

// Value `index` of a SHORT or LONG entry, wherever it lies.
std::optional<std::uint32_t> valueOf(const TiffFirstDirectory& directory, const Entry& entry, std::int64_t index)
{
    const int width = entry.type == kShort ? 2 : entry.type == kLong ? 4 : 0;
    if (width == 0 || index >= entry.count)
        return std::nullopt;
    std::int64_t at = entry.field;
    if (std::int64_t(entry.count) * width > 4) {
        const std::optional<std::uint32_t> elsewhere = directory.number(entry.field, 4);
        if (!elsewhere)
            return std::nullopt;
        at = *elsewhere;
    }
    return directory.number(at + index * width, width);
}

// Appends a number of `width` bytes in the file's byte order.
void append(QByteArray& out, std::uint32_t value, int width, bool little)
{
    for (int i = 0; i < width; ++i)
        out.append(char(value >> (8 * (little ? i : width - 1 - i)) & 0xFF));
}

} // namespace

QByteArray readable(const QByteArray& bytes)
{
    const TiffFirstDirectory directory(bytes);
    std::vector<Entry> entries;
    if (!directory.present() || !directory.forEachEntry([&](const Entry& entry) { entries.push_back(entry); }))
        return bytes;
    auto first = [&](std::uint32_t tag, std::uint32_t otherwise) -> std::int64_t {
        for (const Entry& entry : entries)
            if (entry.tag == tag)
                return valueOf(directory, entry, 0).value_or(0);
        return otherwise;
    };
    const Entry* offsets = nullptr;
    for (const Entry& entry : entries)
        if (entry.tag == kTileOffsets)
            offsets = &entry;
    const std::int64_t width = first(kWidth, 0), height = first(kHeight, 0);
    const std::int64_t tileWidth = first(kTileWidth, 0), tileLength = first(kTileLength, 0);
    const std::int64_t bits = first(kBitsPerSample, 1), samples = first(kSamplesPerPixel, 1);
    const bool planar = first(kPlanarConfig, 1) == 2;
    if (!offsets || first(kCompression, 1) != 1 || first(kPhotometric, 0) == kYCbCr || width <= 0 || height <= 0
        || tileWidth <= 0 || tileLength <= 0 || tileWidth % 16 != 0 || tileLength % 16 != 0 || bits <= 0 || bits > 64
        || samples <= 0 || samples > 16)
        return bytes;

    // A tile's rows are whole bytes (its width is a multiple of 16), so each lies at a
    // whole byte of the picture's row; a row's last tile runs past the picture's edge.
    const std::int64_t planes = planar ? samples : 1;
    const std::int64_t pixelBits = (planar ? 1 : samples) * bits;
    const std::int64_t tileRowBytes = tileWidth * pixelBits / 8;
    const std::int64_t tileBytes = tileRowBytes * tileLength;
    const std::optional<std::int64_t> rowBytes = checkedSize::rowBytes(width, pixelBits, 1);
    const std::int64_t across = (width + tileWidth - 1) / tileWidth, down = (height + tileLength - 1) / tileLength;
    const std::optional<std::int64_t> planeBytes = rowBytes ? checkedSize::multiply(*rowBytes, height) : std::nullopt;
    const std::optional<std::int64_t> dataBytes = planeBytes ? checkedSize::multiply(*planeBytes, planes) : std::nullopt;
    // Never more than the tiles themselves, which lie inside the bytes (checked below).
    if (!dataBytes || *dataBytes > bytes.size() || across * down * planes > offsets->count)
        return bytes;
    // Every offset in a classic TIFF is a 32-bit number.
    const std::int64_t strips = planes * down;
    if (bytes.size() + *dataBytes + 8 * strips + 12 * (std::int64_t(entries.size()) + 3) + 16 > 0xFFFFFFFFLL)
        return bytes;

    const bool little = bytes.startsWith("II");
    QByteArray out = bytes;
    if (out.size() % 2)
        out.append('\0');
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    std::vector<std::uint32_t> stripOffsets, stripCounts;
    for (std::int64_t plane = 0; plane < planes; ++plane)
        for (std::int64_t tileRow = 0; tileRow < down; ++tileRow) {
            stripOffsets.push_back(std::uint32_t(out.size()));
            const std::int64_t rows = std::min(tileLength, height - tileRow * tileLength);
            std::vector<std::int64_t> tileStarts;
            for (std::int64_t column = 0; column < across; ++column) {
                const std::optional<std::uint32_t> start
                    = valueOf(directory, *offsets, (plane * down + tileRow) * across + column);
                if (!start || std::int64_t(*start) + tileBytes > bytes.size())
                    return bytes;
                tileStarts.push_back(*start);
            }
            for (std::int64_t row = 0; row < rows; ++row)
                for (std::int64_t column = 0; column < across; ++column) {
                    const std::int64_t taken = std::min(tileRowBytes, *rowBytes - column * tileRowBytes);
                    out.append(reinterpret_cast<const char*>(data + tileStarts[column] + row * tileRowBytes),
                               qsizetype(taken));
                }
            stripCounts.push_back(std::uint32_t(out.size() - stripOffsets.back()));
            if (out.size() % 2)
                out.append('\0');
        }

    // The strips' offsets and counts, where they do not fit inside their entries.
    const bool inline_ = stripOffsets.size() == 1;
    std::uint32_t offsetsAt = 0, countsAt = 0;
    if (!inline_) {
        offsetsAt = std::uint32_t(out.size());
        for (std::uint32_t value : stripOffsets)
            append(out, value, 4, little);
        countsAt = std::uint32_t(out.size());
        for (std::uint32_t value : stripCounts)
            append(out, value, 4, little);
    }

    // The new directory: every entry but the tiles', and the strips' in their place, in
    // the order of their tags; then the old directory's link to the next picture.
    std::vector<std::pair<std::uint32_t, QByteArray>> rewritten;
    for (const Entry& entry : entries)
        if (entry.tag < kTileWidth || entry.tag > kTileByteCounts)
            rewritten.emplace_back(entry.tag, bytes.mid(entry.field - 8, 12));
    auto entryOf = [&](std::uint32_t tag, std::uint32_t count, std::uint32_t value) {
        QByteArray field;
        append(field, tag, 2, little);
        append(field, kLong, 2, little);
        append(field, count, 4, little);
        append(field, value, 4, little);
        return field;
    };
    const auto count = std::uint32_t(strips);
    rewritten.emplace_back(kStripOffsets, entryOf(kStripOffsets, count, inline_ ? stripOffsets[0] : offsetsAt));
    rewritten.emplace_back(kRowsPerStrip, entryOf(kRowsPerStrip, 1, std::uint32_t(tileLength)));
    rewritten.emplace_back(kStripByteCounts, entryOf(kStripByteCounts, count, inline_ ? stripCounts[0] : countsAt));
    std::stable_sort(rewritten.begin(), rewritten.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::int64_t next = entries.back().field + 4;
    const QByteArray nextLink = bytes.mid(next, 4);
    if (nextLink.size() != 4)
        return bytes;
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
