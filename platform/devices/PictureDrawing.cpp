#include "platform/devices/PictureDrawing.h"

#include "platform/AppError.h"

#include <QPainter>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>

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

    QList<int> firstRows;
    for (int band = 0; band < bandCount; band += batch) {
        firstRows.clear();
        for (int i = band; i < std::min(bandCount, band + batch); ++i)
            firstRows << i * kBandRows;
        const QList<QImage> bands = QtConcurrent::blockingMapped(firstRows, [&](int firstRow) {
            try {
                return scaledBand(source, target.size(), firstRow, std::min(kBandRows, target.height() - firstRow));
            } catch (const AppError&) {
                return QImage(); // reported below, on the calling thread
            }
        });
        for (const QImage& band : bands) {
            if (band.isNull())
                throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("Out of memory"));
        }
        for (qsizetype i = 0; i < bands.size(); ++i)
            dc.drawImage(target.x(), target.y() + firstRows[i], bands[i]);
        if (progress)
            progress(100.0 * std::min(bandCount, band + batch) / bandCount);
    }
}
