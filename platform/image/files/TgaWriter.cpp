#include "platform/image/files/TgaWriter.h"

#include "platform/AppError.h"
#include "platform/image/files/BgrRows.h"
#include "platform/image/memory/ImageLimits.h"

#include <cstring>

namespace tgaWriter {
namespace {

constexpr int kHeaderSize = 18;
constexpr char kFooterSignature[] = "TRUEVISION-XFILE."; // followed by its zero byte
constexpr int kFooterSize = 8 + sizeof(kFooterSignature);

void putLittleEndian16(char* at, int value)
{
    at[0] = static_cast<char>(value & 0xFF);
    at[1] = static_cast<char>((value >> 8) & 0xFF);
}

} // namespace

QByteArray encode(const QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    imageLimits::requireSavable(picture, "TGA", kMaxSide);

    const qsizetype rowBytes = static_cast<qsizetype>(width) * 3;
    QByteArray out(kHeaderSize + rowBytes * height + kFooterSize, '\0');
    char* header = out.data();
    header[2] = 2; // uncompressed true colour, no colour map, no image id
    putLittleEndian16(header + 12, width);
    putLittleEndian16(header + 14, height);
    header[16] = 24; // bits a pixel
    header[17] = 0;  // no alpha bits; origin at the bottom left

    bgrRows::writeBottomUp(picture, out.data() + kHeaderSize, rowBytes);

    // The footer: no extension area, no developer area, then the signature.
    char* footer = out.data() + out.size() - kFooterSize;
    std::memcpy(footer + 8, kFooterSignature, sizeof(kFooterSignature));
    return out;
}

} // namespace tgaWriter
