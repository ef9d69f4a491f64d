#include "platform/image/files/ClaimedLengths.h"

#include <cstdint>
#include <cstring>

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

} // namespace claimedLengths
