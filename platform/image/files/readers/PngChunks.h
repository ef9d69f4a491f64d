#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstring>

// The walk over a PNG's chunks by their own lengths, for the checks and cuts made before
// libpng reads a file.
namespace pngChunks {

struct Chunk {
    std::int64_t start = 0;  // where its length field begins
    std::int64_t length = 0; // what its length field claims for its data
    const char* type = nullptr;
    std::int64_t next = 0; // where the chunk after it would begin (may lie past the bytes)

    bool is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
};

// Hands each chunk whose length and type lie inside the bytes to `visit`, from the one
// after the signature on, until `visit` answers false, the end chunk has been handed or the
// bytes end. Returns false when `visit` stopped the walk.
template <class Visit> bool walk(const QByteArray& bytes, Visit&& visit)
{
    constexpr std::int64_t kSignature = 8;
    constexpr std::int64_t kLengthAndType = 8;
    constexpr std::int64_t kCheckSum = 4;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::int64_t size = bytes.size();
    std::int64_t pos = kSignature;
    while (pos + kLengthAndType <= size) {
        Chunk chunk;
        chunk.start = pos;
        chunk.length = std::int64_t(data[pos]) << 24 | std::int64_t(data[pos + 1]) << 16 | std::int64_t(data[pos + 2]) << 8
            | data[pos + 3];
        chunk.type = bytes.constData() + pos + 4;
        chunk.next = pos + kLengthAndType + chunk.length + kCheckSum;
        if (!visit(chunk))
            return false;
        if (chunk.is("IEND"))
            return true;
        pos = chunk.next;
    }
    return true;
}

} // namespace pngChunks
