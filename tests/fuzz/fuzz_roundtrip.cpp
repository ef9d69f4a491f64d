// What opens (the file road, by content) is saved in each of the six types the program
// writes and opened again through the picture gate as that type: it must open, at the same
// size, every pixel the same in the lossless types (BMP, PNG, TIFF, TGA).
#include "FuzzSupport.h"
#include "platform/AppError.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/PictureGate.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace {

using imageFiles::FileType;

constexpr FileType kTypes[] = {FileType::Bmp, FileType::Jpeg, FileType::Gif, FileType::Png, FileType::Tiff, FileType::Tga};

bool lossless(FileType type) { return type != FileType::Jpeg && type != FileType::Gif; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    HeardSize heard;
    QImage opened;
    try {
        // Six saves an input: a smaller picture keeps the search moving.
        opened = pictureGate::admit(bytes, std::nullopt, fuzzHooks(&heard, 250'000));
    } catch (const AppError&) {
        return 0;
    } catch (const std::runtime_error&) {
        return 0;
    }
    requireAdmitted(opened, heard);
    for (const FileType type : kTypes) {
        QImage again;
        try {
            again = pictureGate::admit(imageFiles::encode(opened, type), type);
        } catch (const AppError&) {
            __builtin_trap(); // what the program saved, it opens again
        }
        if (again.size() != opened.size() || again.format() != QImage::Format_RGB32)
            __builtin_trap();
        if (lossless(type) && again != opened)
            __builtin_trap();
    }
    return 0;
}
