#include "platform/image/files/readers/PngText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pngText {
namespace {

constexpr std::int64_t kSignature = 8;
constexpr std::int64_t kLengthAndType = 8;
constexpr std::int64_t kCheckSum = 4;

bool isCompressedText(const char* type) { return std::memcmp(type, "zTXt", 4) == 0 || std::memcmp(type, "iTXt", 4) == 0; }

} // namespace

QByteArray withoutCompressedText(const QByteArray& bytes)
{
    const char* const data = bytes.constData();
    const std::int64_t size = bytes.size();
    QByteArray kept;
    std::int64_t copiedTo = 0; // the bytes before this are in `kept`, or need not be
    bool dropped = false;
    std::int64_t pos = kSignature;
    while (pos + kLengthAndType <= size) {
        const auto* lengthBytes = reinterpret_cast<const unsigned char*>(data + pos);
        const std::int64_t length = std::int64_t(lengthBytes[0]) << 24 | std::int64_t(lengthBytes[1]) << 16
            | std::int64_t(lengthBytes[2]) << 8 | lengthBytes[3];
        const char* type = data + pos + 4;
        const std::int64_t next = pos + kLengthAndType + length + kCheckSum;
        if (isCompressedText(type)) {
            if (!dropped)
                kept.reserve(size);
            dropped = true;
            kept.append(data + copiedTo, pos - copiedTo);
            copiedTo = std::min(next, size);
        }
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        pos = next;
    }
    if (!dropped)
        return bytes;
    kept.append(data + copiedTo, size - copiedTo);
    return kept;
}

} // namespace pngText
