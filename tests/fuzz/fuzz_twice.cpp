// The same bytes read twice through the picture gate, with the memory freed between the
// reads filled with a pattern (as the pixels of an earlier photo would fill it): the two
// pictures must be the same. A reader that leaves pixels unwritten and takes its memory
// uncleared shows what the memory held, and the second read differs from the first. The
// first byte picks the type the bytes claim, as a paste does; the rest are the picture.
#include "FuzzSupport.h"
#include "platform/AppError.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/PictureGate.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

// Freed memory is handed out again at once, and new memory is not filled by the
// sanitizer: what a reader leaves unwritten is what the memory held before.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0:max_malloc_fill_size=0"; }

namespace {

using imageFiles::FileType;

constexpr FileType kTypes[] = {FileType::Bmp, FileType::Jpeg, FileType::Gif, FileType::Png, FileType::Tiff, FileType::Tga};

struct Reading {
    std::optional<QImage> picture;
    QString refusal;
};

Reading readOnce(const QByteArray& bytes, FileType claimed)
{
    Reading reading;
    HeardSize heard;
    try {
        reading.picture = pictureGate::admit(bytes, claimed, fuzzHooks(&heard, 1'000'000)).picture();
        requireAdmitted(*reading.picture, heard);
    } catch (const AppError& error) {
        reading.refusal = error.description();
    } catch (const std::runtime_error&) {
        reading.refusal = QStringLiteral("larger than the fuzz targets decode");
    }
    return reading;
}

// Blocks of every size near those a picture of `pixels` takes in the formats Qt's readers
// decode to (1 to 8 bytes a pixel, rows padded), filled with `pattern` and freed; at most
// 16 MB in all.
void poisonFreedMemory(qint64 pixels, unsigned char pattern)
{
    std::vector<void*> blocks;
    std::size_t total = 0;
    for (qint64 perPixel : {8, 4, 3, 2, 1})
        for (qint64 extra = 0; extra <= 4096; extra += 16) {
            const auto bytes = std::size_t(pixels * perPixel + extra);
            if (total + bytes > (std::size_t(16) << 20))
                break;
            void* block = std::malloc(bytes);
            if (!block)
                continue;
            std::memset(block, pattern, bytes);
            blocks.push_back(block);
            total += bytes;
        }
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        std::free(*block);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const FileType claimed = kTypes[data[0] % std::size(kTypes)];
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    poisonFreedMemory(qint64(size) * 16, 0x00);
    const Reading first = readOnce(bytes, claimed);
    const qint64 pixels = first.picture ? qint64(first.picture->width()) * first.picture->height() : qint64(size) * 64;
    poisonFreedMemory(pixels, 0xA5);
    const Reading second = readOnce(bytes, claimed);
    if (first.picture.has_value() != second.picture.has_value() || first.refusal != second.refusal)
        __builtin_trap(); // refused once, let in the other time
    if (first.picture && *first.picture != *second.picture)
        __builtin_trap(); // the same bytes, two pictures: pixels nobody wrote
    return 0;
}
