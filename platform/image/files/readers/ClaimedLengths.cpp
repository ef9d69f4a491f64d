#include "platform/image/files/readers/ClaimedLengths.h"

#include "platform/image/files/readers/PngChunks.h"
#include "platform/image/files/readers/TiffFirstDirectory.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

namespace claimedLengths {

bool pngChunksFit(const QByteArray& bytes)
{
    constexpr std::int64_t kLongestChunk = 0x7FFFFFFF;
    // A walk that ends without an end chunk, perhaps inside a chunk's length, claims
    // nothing more: the reader finds the file cut off by itself.
    return pngChunks::walk(bytes, [&bytes](const pngChunks::Chunk& chunk) {
        return chunk.length <= kLongestChunk && chunk.next <= bytes.size();
    });
}

bool tiffSamplesFit(const QByteArray& bytes)
{
    // Colour and alpha, or CMYK and alpha, with room for a few extra samples; floating
    // point at most 64 bits a sample.
    constexpr unsigned kMostSamples = 8;
    constexpr unsigned kMostBits = 64;
    constexpr std::uint32_t kSamplesPerPixel = 277;
    constexpr std::uint32_t kBitsPerSample = 258;
    constexpr std::uint32_t kShort = 3;
    const TiffFirstDirectory directory(bytes);
    bool fit = true;
    // A directory cut off is the reader's to find.
    directory.forEachEntry([&](const TiffFirstDirectory::Entry& entry) {
        if ((entry.tag != kSamplesPerPixel && entry.tag != kBitsPerSample) || entry.type != kShort)
            return;
        // One value or two sit in the entry itself; more lie elsewhere, the first the same.
        std::int64_t first = entry.field;
        if (entry.count > 2)
            first = *directory.number(entry.field, 4);
        const std::optional<std::uint32_t> value = directory.number(first, 2);
        if (value && *value > (entry.tag == kSamplesPerPixel ? kMostSamples : kMostBits))
            fit = false;
    });
    return fit;
}

bool tiffPictureValuesFit(const QByteArray& bytes)
{
    // The bytes one value of each type takes; 0 for types no picture value has.
    const auto typeBytes = [](std::uint32_t type) -> std::int64_t {
        switch (type) {
        case 1:
        case 2:
        case 6:
        case 7:
            return 1; // bytes, text, undefined
        case 3:
        case 8:
            return 2; // shorts
        case 4:
        case 9:
        case 11:
        case 13:
            return 4;
        case 5:
        case 10:
        case 12:
            return 8; // fractions, doubles
        default:
            return 0;
        }
    };
    constexpr std::uint32_t kPictureTags[] = {258, 273, 279, 320, 324, 325, 338, 339, 347};
    const TiffFirstDirectory directory(bytes);
    bool fit = true;
    const bool whole = directory.forEachEntry([&](const TiffFirstDirectory::Entry& entry) {
        if (std::find(std::begin(kPictureTags), std::end(kPictureTags), entry.tag) == std::end(kPictureTags))
            return;
        const std::int64_t length = std::int64_t(entry.count) * typeBytes(entry.type);
        if (length > 4 && std::int64_t(*directory.number(entry.field, 4)) + length > directory.size())
            fit = false;
    });
    return fit && whole;
}

} // namespace claimedLengths
