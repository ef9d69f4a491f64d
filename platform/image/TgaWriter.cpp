#include "platform/image/TgaWriter.h"

#include "platform/AppError.h"
#include "platform/image/ImageLimits.h"
#include "platform/image/RowBands.h"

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

    char* pixels = out.data() + kHeaderSize;
    rowBands::run(height, width, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            auto* target = reinterpret_cast<unsigned char*>(pixels + rowBytes * (height - 1 - y));
            for (int x = 0; x < width; ++x) {
                target[3 * x] = static_cast<unsigned char>(qBlue(source[x]));
                target[3 * x + 1] = static_cast<unsigned char>(qGreen(source[x]));
                target[3 * x + 2] = static_cast<unsigned char>(qRed(source[x]));
            }
        }
    });

    // The footer: no extension area, no developer area, then the signature.
    char* footer = out.data() + out.size() - kFooterSize;
    std::memcpy(footer + 8, kFooterSignature, sizeof(kFooterSignature));
    return out;
}

} // namespace tgaWriter
