/*
 * Finds the smallest rectangle where two 32-bit pictures differ by comparing their rows in bands
 * on rowBands::run. Each band keeps its own bounds without locking and merges them into the shared
 * bounds under the mutex once, after its last row.
 */
#include "platform/image/pixels/PictureDifference.h"

#include "platform/image/pixels/RowBands.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <climits>
#include <cstring>

namespace pictureDifference {

QRect changedArea(const QImage& before, const QImage& after)
{
    // If the sizes differ, the formats differ or pixels are not 32 bits deep, the whole picture
    // counts as changed.
    if (before.size() != after.size() || before.format() != after.format() || before.depth() != 32)
        return after.rect();
    const int width = after.width();
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(QRgb);
    QMutex mutex;
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    rowBands::run(after.height(), width, [&](int first, int end) {
        int bandLeft = INT_MAX, bandTop = INT_MAX, bandRight = -1, bandBottom = -1;
        for (int y = first; y < end; ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
            if (std::memcmp(a, b, rowBytes) == 0)
                continue;
            // memcmp has found a difference in this row, so both scans stop inside it and need no
            // bounds check.
            int x0 = 0;
            while (a[x0] == b[x0])
                ++x0;
            int x1 = width - 1;
            while (a[x1] == b[x1])
                --x1;
            bandLeft = std::min(bandLeft, x0);
            bandRight = std::max(bandRight, x1);
            bandTop = std::min(bandTop, y);
            // Rows run upward within a band, so the latest differing row is the band's bottom.
            bandBottom = y;
        }
        if (bandBottom < 0)
            return;
        const QMutexLocker lock(&mutex);
        left = std::min(left, bandLeft);
        right = std::max(right, bandRight);
        top = std::min(top, bandTop);
        bottom = std::max(bottom, bandBottom);
    });
    // No band found a differing row, so the pictures are equal and a null rectangle says so.
    if (bottom < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace pictureDifference
