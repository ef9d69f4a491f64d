#include "platform/devices/PictureDrawing.h"

#include "platform/AppError.h"
#include "platform/image/pixels/RowBands.h"

#include <QPainter>
#include <QThread>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr int kBandRows = 256;

// Bilinear sampling alone skips source pixels when shrinking more than twice; halving the
// picture first (averaging) until it is less than twice the target keeps every pixel's
// share. The halves are smaller than the picture, so this costs at most a third of it.
QImage reducedForTarget(const QImage& picture, const QSize& target)
{
    QImage source = picture;
    while (source.width() >= 2 * target.width() && source.height() >= 2 * target.height() && source.width() > 1
           && source.height() > 1)
        source = source.scaled(source.width() / 2, source.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return source;
}

} // namespace

QImage scaledBand(const QImage& picture, const QSize& targetSize, int firstRow, int rows)
{
    QImage band(targetSize.width(), rows, QImage::Format_RGB32);
    if (band.isNull())
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("Out of memory"));
    band.fill(Qt::white);
    QPainter painter(&band);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Every band samples the one whole-picture mapping, so neighbouring bands meet without
    // a seam.
    painter.translate(0, -firstRow);
    painter.drawImage(QRectF(0, 0, targetSize.width(), targetSize.height()), picture);
    return band;
}

void DrawToDC(QPainter& dc, const QImage& picture, const QRect& target, const std::function<void(double percent)>& progress)
{
    if (picture.isNull())
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("Invalid picture"));
    if (target.width() <= 0 || target.height() <= 0)
        return;
    const QImage source = reducedForTarget(picture, target.size());
    const int bandCount = (target.height() + kBandRows - 1) / kBandRows;
    const int batch = std::max(1, QThread::idealThreadCount());

    // A batch of bands at a time, one a core: each band is handed to the device as soon as
    // it and those above it are made, and let go.
    std::vector<QImage> bands;
    for (int first = 0; first < bandCount; first += batch) {
        const int count = std::min(batch, bandCount - first);
        bands.assign(std::size_t(count), QImage());
        std::vector<int> edges(std::size_t(count) + 1);
        std::iota(edges.begin(), edges.end(), 0);
        int drawn = 0;
        rowBands::runBands(
            edges,
            [&](int band, int) {
                const int firstRow = (first + band) * kBandRows;
                bands[std::size_t(band)]
                    = scaledBand(source, target.size(), firstRow, std::min(kBandRows, target.height() - firstRow));
            },
            [&](int ended) {
                for (; drawn < ended; ++drawn) {
                    dc.drawImage(target.x(), target.y() + (first + drawn) * kBandRows, bands[std::size_t(drawn)]);
                    bands[std::size_t(drawn)] = QImage();
                }
            });
        if (progress)
            progress(100.0 * (first + count) / bandCount);
    }
}
