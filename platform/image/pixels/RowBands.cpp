#include "platform/image/pixels/RowBands.h"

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

int cores() { return std::max(1, QThread::idealThreadCount()); }

void runBands(const std::vector<Band>& bands, bool parallel, const std::function<void(int, int)>& work,
              const std::function<void(int)>& progress)
{
    const int count = static_cast<int>(bands.size());
    if (!parallel || count == 1 || cores() == 1) {
        for (int i = 0; i < count; ++i) {
            work(bands[i].first, bands[i].end);
            if (progress && i + 1 < count)
                progress(static_cast<int>(100LL * (i + 1) / count));
        }
        return;
    }
    // One round per core's worth of bands, so progress moves while the work goes on.
    const int perRound = cores();
    for (int start = 0; start < count; start += perRound) {
        const int stop = std::min(count, start + perRound);
        QtConcurrent::blockingMap(bands.begin() + start, bands.begin() + stop,
                                  [&work](const Band& band) { work(band.first, band.end); });
        if (progress && stop < count)
            progress(static_cast<int>(100LL * stop / count));
    }
}

} // namespace

void run(int rows, int columns, const std::function<void(int, int)>& work, const std::function<void(int)>& progress)
{
    if (rows <= 0 || columns <= 0)
        return;
    if (static_cast<long long>(rows) * columns < kPixelsWorthSplitting || cores() == 1) {
        work(0, rows);
        return;
    }
    const int count = std::min(rows, cores() * kBandsPerCore);
    std::vector<Band> bands;
    bands.reserve(count);
    for (int i = 0; i < count; ++i)
        bands.push_back({static_cast<int>(static_cast<long long>(rows) * i / count),
                         static_cast<int>(static_cast<long long>(rows) * (i + 1) / count)});
    runBands(bands, true, work, progress);
}

void runFixed(int rows, int columns, int bandRows, const std::function<void(int, int)>& work,
              const std::function<void(int)>& progress)
{
    if (rows <= 0 || columns <= 0 || bandRows <= 0)
        return;
    std::vector<Band> bands;
    for (int first = 0; first < rows; first += bandRows)
        bands.push_back({first, std::min(rows, first + bandRows)});
    runBands(bands, static_cast<long long>(rows) * columns >= kPixelsWorthSplitting, work, progress);
}

} // namespace rowBands
