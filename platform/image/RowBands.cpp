#include "platform/image/RowBands.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <vector>

namespace rowBands {
namespace {
// Below this many pixels handing work to other threads costs more than it saves.
constexpr long long kPixelsWorthSplitting = 256 * 1024;
// Several bands per core even out bands that take longer than others.
constexpr int kBandsPerCore = 4;

struct Band {
    int first;
    int end;
};
} // namespace

void run(int rows, int columns, const std::function<void(int, int)>& work,
         const std::function<void(int)>& progress)
{
    if (rows <= 0 || columns <= 0)
        return;
    const int cores = std::max(1, QThread::idealThreadCount());
    if (static_cast<long long>(rows) * columns < kPixelsWorthSplitting || cores == 1) {
        work(0, rows);
        return;
    }
    const int bandCount = std::min(rows, cores * kBandsPerCore);
    std::vector<Band> bands;
    bands.reserve(bandCount);
    for (int i = 0; i < bandCount; ++i)
        bands.push_back({static_cast<int>(static_cast<long long>(rows) * i / bandCount),
                         static_cast<int>(static_cast<long long>(rows) * (i + 1) / bandCount)});

    // One round per core's worth of bands, so progress moves while the work goes on.
    for (int start = 0; start < bandCount; start += cores) {
        const int stop = std::min(bandCount, start + cores);
        QtConcurrent::blockingMap(bands.begin() + start, bands.begin() + stop,
                                  [&work](const Band& band) { work(band.first, band.end); });
        if (progress && stop < bandCount)
            progress(static_cast<int>(100LL * stop / bandCount));
    }
}

} // namespace rowBands
