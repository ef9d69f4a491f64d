/*
 * Turns a Format_RGB32 picture into 24-bit file rows, bottom row first, with bands of rows spread
 * over the cores by rowBands::run.
 */
#include "platform/image/files/BgrRows.h"

#include "platform/image/pixels/RowBands.h"

namespace bgrRows {

void writeBottomUp(const QImage& picture, char* pixels, qsizetype rowStride)
{
    const int width = picture.width();
    const int height = picture.height();
    rowBands::run(height, width, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            // Row y lands at row height - 1 - y: with height 4, row 0 starts 3 * rowStride bytes
            // in.
            auto* target = reinterpret_cast<unsigned char*>(pixels + rowStride * (height - 1 - y));
            for (int x = 0; x < width; ++x) {
                target[3 * x] = static_cast<unsigned char>(qBlue(source[x]));
                target[3 * x + 1] = static_cast<unsigned char>(qGreen(source[x]));
                target[3 * x + 2] = static_cast<unsigned char>(qRed(source[x]));
            }
        }
    });
}

} // namespace bgrRows
