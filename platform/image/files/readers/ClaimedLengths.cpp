#include "platform/image/files/readers/ClaimedLengths.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace claimedLengths {

bool pngChunksFit(const QByteArray& bytes)
{
    constexpr std::int64_t kSignature = 8;
    constexpr std::int64_t kLengthAndType = 8;
    constexpr std::int64_t kCheckSum = 4;
    constexpr std::int64_t kLongestChunk = 0x7FFFFFFF;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::int64_t size = bytes.size();
    std::int64_t pos = kSignature;
    while (pos + kLengthAndType <= size) {
        const std::int64_t length = std::int64_t(data[pos]) << 24 | std::int64_t(data[pos + 1]) << 16
            | std::int64_t(data[pos + 2]) << 8 | data[pos + 3];
        if (length > kLongestChunk)
            return false;
        const bool end = std::memcmp(data + pos + 4, "IEND", 4) == 0;
        pos += kLengthAndType + length + kCheckSum;
        if (pos > size)
            return false;
        if (end)
            return true;
    }
    // Ends without an end chunk, perhaps inside a chunk's length: nothing more is claimed,
    // and the reader finds the file cut off by itself.
    return true;
}

bool tiffSamplesFit(const QByteArray& bytes)
{
    // Colour and alpha, or CMYK and alpha, with room for a few extra samples; floating
    // point at most 64 bits a sample.
    constexpr unsigned kMostSamples = 8;
    constexpr unsigned kMostBits = 64;
    constexpr int kSamplesPerPixel = 277;
    constexpr int kBitsPerSample = 258;
    constexpr int kShort = 3;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::int64_t size = bytes.size();
    if (size < 8 || (std::memcmp(data, "II", 2) != 0 && std::memcmp(data, "MM", 2) != 0))
        return true; // not a TIFF header: the reader says so itself
    const bool little = data[0] == 'I';
    const auto number = [&](std::int64_t at, int width) {
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= std::uint32_t(data[at + (little ? i : width - 1 - i)]) << (8 * i);
        return value;
    };
    const std::int64_t directory = number(4, 4);
    if (directory + 2 > size)
        return true; // cut off: the reader finds it so
    const std::int64_t entries = number(directory, 2);
    for (std::int64_t i = 0; i < entries; ++i) {
        const std::int64_t at = directory + 2 + i * 12;
        if (at + 12 > size)
            break;
        const std::uint32_t tag = number(at, 2);
        if ((tag != kSamplesPerPixel && tag != kBitsPerSample) || number(at + 2, 2) != kShort)
            continue;
        // One value or two sit in the entry itself; more lie elsewhere, the first the same.
        const std::uint32_t count = number(at + 4, 4);
        std::int64_t first = at + 8;
        if (count > 2) {
            first = number(at + 8, 4);
            if (first + 2 > size)
                continue;
        }
        const std::uint32_t value = number(first, 2);
        if ((tag == kSamplesPerPixel && value > kMostSamples) || (tag == kBitsPerSample && value > kMostBits))
            return false;
    }
    return true;
}

bool tiffPictureValuesFit(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::int64_t size = bytes.size();
    if (size < 8 || (std::memcmp(data, "II", 2) != 0 && std::memcmp(data, "MM", 2) != 0))
        return true; // not a TIFF header: the reader says so itself
    const bool little = data[0] == 'I';
    const auto number = [&](std::int64_t at, int width) {
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= std::uint32_t(data[at + (little ? i : width - 1 - i)]) << (8 * i);
        return value;
    };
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
    const std::int64_t directory = number(4, 4);
    if (directory + 2 > size)
        return true; // cut off: the reader finds it so
    const std::int64_t entries = number(directory, 2);
    for (std::int64_t i = 0; i < entries; ++i) {
        const std::int64_t at = directory + 2 + i * 12;
        if (at + 12 > size)
            return false;
        const std::uint32_t tag = number(at, 2);
        if (std::find(std::begin(kPictureTags), std::end(kPictureTags), tag) == std::end(kPictureTags))
            continue;
        const std::int64_t length = std::int64_t(number(at + 4, 4)) * typeBytes(number(at + 2, 2));
        if (length > 4 && std::int64_t(number(at + 8, 4)) + length > size)
            return false;
    }
    return true;
}

} // namespace claimedLengths
