#include "platform/image/files/readers/DataCoverage.h"

#include "platform/image/files/readers/CheckedSize.h"
#include "platform/image/files/readers/TiffFirstDirectory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace dataCoverage {
namespace {

// Deflate spends at least two bits on a 258-byte match.
constexpr std::int64_t kDeflateMostSqueeze = 1032;
// An LZW code of 12 bits stands for at most 4096 bytes.
constexpr std::int64_t kLzwMostSqueeze = 4096 * 8 / 12 + 1;
// A PackBits run: two bytes for 128.
constexpr std::int64_t kPackBitsMostSqueeze = 64;
// Huffman-coded JPEG spends at least a bit on each 8 x 8 block of a plane: 64 samples of up
// to two bytes, in up to four planes, a bit.
constexpr std::int64_t kJpegMostSqueeze = 64 * 2 * 4 * 8;
// LZMA's longest match, 273 bytes, on probabilities worn down to their least cost: about
// 7000 to 1 in practice; zstd's longest run, a block of 128 KiB for 4 bytes: 32768 to 1.
constexpr std::int64_t kLzmaMostSqueeze = std::int64_t(1) << 15;
constexpr std::int64_t kZstdMostSqueeze = std::int64_t(1) << 16;

// The TIFF compressions read here, by their numbers in the Compression tag.
enum TiffCompression : std::int64_t {
    kNone = 1,
    kFaxRunLength = 2,
    kFaxGroup3 = 3,
    kFaxGroup4 = 4,
    kLzw = 5,
    kOldJpeg = 6,
    kJpeg = 7,
    kDeflate = 8,
    kFaxRunLengthWords = 32771,
    kPackBits = 32773,
    kOldDeflate = 32946,
    kLzma = 34925,
    kZstd = 50000,
};

std::uint32_t bigEndian32(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Whether `stored` bytes squeezed at most `mostSqueeze` to 1 can give `needed` bytes.
bool canGive(std::int64_t stored, std::int64_t mostSqueeze, std::optional<std::int64_t> needed)
{
    if (!needed)
        return false;
    return stored >= (*needed + mostSqueeze - 1) / mostSqueeze;
}

} // namespace

bool pngCanHoldPicture(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::int64_t size = bytes.size();
    constexpr std::int64_t kSignature = 8;
    if (size < kSignature + 8 + 13 || std::memcmp(data + kSignature + 4, "IHDR", 4) != 0)
        return false;
    const unsigned char* header = data + kSignature + 8;
    const std::int64_t width = bigEndian32(header);
    const std::int64_t height = bigEndian32(header + 4);
    const int depth = header[8];
    const int colourType = header[9];
    const bool interlaced = header[12] != 0;
    int channels = 0;
    switch (colourType) {
    case 0:
        channels = 1;
        break;
    case 2:
        channels = 3;
        break;
    case 3:
        channels = 1;
        break;
    case 4:
        channels = 2;
        break;
    case 6:
        channels = 4;
        break;
    default:
        return false;
    }
    const std::int64_t bitsPerPixel = std::int64_t(channels) * depth;

    std::int64_t stored = 0;
    for (std::int64_t pos = kSignature; pos + 8 <= size;) {
        const std::int64_t length = bigEndian32(data + pos);
        const unsigned char* type = data + pos + 4;
        pos += 8;
        if (std::memcmp(type, "IDAT", 4) == 0)
            stored += std::min(length, size - pos);
        else if (std::memcmp(type, "IEND", 4) == 0)
            break;
        pos += length + 4; // the data and its check sum
    }

    // Each row starts with its filter byte; an interlaced picture's seven passes hold at
    // least its pixels' bits.
    std::optional<std::int64_t> needed;
    if (interlaced) {
        const std::optional<std::int64_t> pixels = checkedSize::multiply(width, height);
        const std::optional<std::int64_t> bits = pixels ? checkedSize::multiply(*pixels, bitsPerPixel) : std::nullopt;
        if (bits)
            needed = *bits / 8;
    } else {
        const std::optional<std::int64_t> row = checkedSize::rowBytes(width, bitsPerPixel, 1);
        if (row)
            needed = checkedSize::multiply(*row + 1, height);
    }
    return canGive(stored, kDeflateMostSqueeze, needed);
}

namespace {

using TiffEntry = TiffFirstDirectory::Entry;

// What the first directory of a TIFF says of its picture and where its data lies.
struct TiffPicture {
    std::int64_t width = 0, height = 0, samples = 1, bitsPerSample = 1, compression = kNone;
    TiffEntry byteCounts;
};

std::optional<TiffPicture> firstPicture(const TiffFirstDirectory& directory)
{
    if (!directory.present())
        return std::nullopt;
    TiffPicture picture;
    const auto take = [&](const TiffEntry& entry) {
        const std::int64_t first = directory.value(entry, 0).value_or(0);
        switch (entry.tag) {
        case 256:
            picture.width = first;
            break;
        case 257:
            picture.height = first;
            break;
        case 258:
            picture.bitsPerSample = first;
            break;
        case 259:
            picture.compression = first;
            break;
        case 277:
            picture.samples = first;
            break;
        case 279: // strip byte counts
        case 325: // tile byte counts
            picture.byteCounts = entry;
            break;
        default:
            break;
        }
    };
    if (!directory.forEachEntry(take)) {
        // Cut off inside its last field, the directory still tells every tag.
        const std::optional<TiffEntry> last = directory.lastEntryCutInField();
        if (!last)
            return std::nullopt;
        take(*last);
    }
    return picture;
}

bool isFax(std::int64_t compression)
{
    return compression == kFaxRunLength || compression == kFaxGroup3 || compression == kFaxGroup4
        || compression == kFaxRunLengthWords;
}

// How far the compression squeezes the picture's bytes at most; nothing for one the program
// does not read.
std::optional<std::int64_t> mostSqueeze(std::int64_t compression)
{
    switch (compression) {
    case kNone:
        return 1;
    case kLzw:
        return kLzwMostSqueeze;
    case kDeflate:
    case kOldDeflate:
        return kDeflateMostSqueeze;
    case kPackBits:
        return kPackBitsMostSqueeze;
    case kOldJpeg:
    case kJpeg:
        return kJpegMostSqueeze;
    case kLzma:
        return kLzmaMostSqueeze;
    case kZstd:
        return kZstdMostSqueeze;
    default:
        return std::nullopt;
    }
}

} // namespace

bool tiffCompressionIsRead(const QByteArray& bytes)
{
    const std::optional<TiffPicture> picture = firstPicture(TiffFirstDirectory(bytes));
    return !picture || isFax(picture->compression) || mostSqueeze(picture->compression);
}

bool tiffCanHoldPicture(const QByteArray& bytes)
{
    const TiffFirstDirectory directory(bytes);
    const std::optional<TiffPicture> picture = firstPicture(directory);
    if (!picture)
        return false;
    const TiffEntry& byteCounts = picture->byteCounts;
    if (byteCounts.count == 0)
        return true; // the reader works the counts out itself, from the file's size

    // Counts beyond the file's end hold no more than the file does.
    std::int64_t stored = 0;
    for (std::int64_t i = 0; i < byteCounts.count && stored < directory.size(); ++i) {
        const std::optional<std::uint32_t> count = directory.value(byteCounts, i);
        if (!count)
            break;
        stored += std::min<std::int64_t>(*count, directory.size());
    }
    stored = std::min(stored, directory.size());
    // A fax coder spends at least a bit on every row, however wide and plain.
    if (isFax(picture->compression))
        return stored * 8 >= picture->height;
    const std::optional<std::int64_t> squeeze = mostSqueeze(picture->compression);
    if (!squeeze)
        return false;
    const std::optional<std::int64_t> pixels = checkedSize::multiply(picture->width, picture->height);
    const std::optional<std::int64_t> samplesInAll
        = pixels ? checkedSize::multiply(*pixels, picture->samples) : std::nullopt;
    const std::optional<std::int64_t> bits
        = samplesInAll ? checkedSize::multiply(*samplesInAll, picture->bitsPerSample) : std::nullopt;
    return canGive(stored, *squeeze, bits ? std::optional<std::int64_t>(*bits / 8) : std::nullopt);
}

} // namespace dataCoverage
