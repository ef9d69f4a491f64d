/*
 * Fixes red-eye in a disc row by row. For each row of the disc's span, clipped to the picture,
 * halfWidth gives the exact horizontal reach. The span is clipped to the picture's width, and each
 * pixel's red becomes the larger of green and blue, with alpha kept.
 */
#include "platform/image/pixels/RedEyeBrush.h"

#include <algorithm>
#include <cmath>

namespace redEyeBrush {
namespace {

// The largest dx with dx² + dy² <= radius², in whole numbers: the square root alone may
// land one off on exact squares.
int halfWidth(int radius, int dy)
{
    // Take radius 10 and dy 6: limit is 100 − 36 = 64 and half is 8. The two loops set half to 8
    // if the root comes out just under or over.
    const long long limit = static_cast<long long>(radius) * radius - static_cast<long long>(dy) * dy;
    auto half = static_cast<long long>(std::sqrt(static_cast<double>(limit)));
    while (half * half > limit)
        --half;
    while ((half + 1) * (half + 1) <= limit)
        ++half;
    return static_cast<int>(half);
}

} // namespace

int fixDisc(QImage& picture, int x, int y, int radius)
{
    if (picture.isNull() || radius < 0)
        return 0;
    const int top = std::max(0, y - radius);
    const int bottom = std::min(picture.height() - 1, y + radius);
    int fixed = 0;
    for (int row = top; row <= bottom; ++row) {
        const int half = halfWidth(radius, row - y);
        const int from = std::max(0, x - half);
        const int to = std::min(picture.width() - 1, x + half);
        // A row can be left with no columns when the disc lies wholly to one side of the picture.
        if (from > to)
            continue;
        auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(row));
        for (int column = from; column <= to; ++column) {
            const QRgb colour = pixels[column];
            pixels[column] = qRgba(Max2(qGreen(colour), qBlue(colour)), qGreen(colour), qBlue(colour), qAlpha(colour));
        }
        // The count takes only the pixels inside the picture, since the span was clipped.
        fixed += to - from + 1;
    }
    return fixed;
}

} // namespace redEyeBrush
