/*
 * Copies a PNG with its zTXt and iTXt chunks cut out, walking chunks by their claimed lengths and
 * appending each stretch between cut chunks; with none to cut, the bytes come back as they are.
 */
#include "platform/image/files/readers/PngText.h"

#include "platform/image/files/readers/PngChunks.h"

#include <algorithm>
#include <cstdint>

namespace pngText {

QByteArray withoutCompressedText(const QByteArray& bytes)
{
    const char* const data = bytes.constData();
    const std::int64_t size = bytes.size();
    QByteArray kept;
    std::int64_t copiedTo = 0; // the bytes before this are in `kept`, or need not be
    bool dropped = false;
    pngChunks::walk(bytes, [&](const pngChunks::Chunk& chunk) {
        if (chunk.is("zTXt") || chunk.is("iTXt")) {
            // Reserved only at the first cut, so a file with nothing to cut takes no second
            // buffer.
            if (!dropped)
                kept.reserve(size);
            dropped = true;
            kept.append(data + copiedTo, chunk.start - copiedTo);
            // Clamped: a cut chunk claiming to run past the bytes cuts to their end, leaving
            // nothing for the final append.
            copiedTo = std::min(chunk.next, size);
        }
        return true;
    });
    if (!dropped)
        return bytes;
    kept.append(data + copiedTo, size - copiedTo);
    return kept;
}

} // namespace pngText
