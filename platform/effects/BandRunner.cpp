/*
 * Splits a count of units into near-equal bands and runs them through rowBands::runBands with the
 * runner's pool, thread count and stop token. Each report of finished bands becomes a percentage
 * between the two given bounds.
 */
#include "platform/effects/BandRunner.h"

#include "platform/image/pixels/RowBands.h"

#include <algorithm>
#include <vector>

namespace {

// Enough bands for a smooth progress bar and for the load to even out between threads.
int bandCountFor(int count, int threads) { return std::min(count, std::max(16, threads * 8)); }

// From 10 to 50 with 3 of 16 bands done gives 10 + 40 × 3 / 16 = 17; the long long product cannot
// overflow.
int percentAfter(int done, int bands, int fromPercent, int toPercent)
{
    return fromPercent + static_cast<int>(static_cast<long long>(toPercent - fromPercent) * done / bands);
}

} // namespace

// Without a pool the thread count is 1 whatever was asked; with one, it is at least 1.
BandRunner::BandRunner(QThreadPool* pool, int threadCount, Report report, std::stop_token stop)
    : m_pool(pool), m_threads(pool ? std::max(1, threadCount) : 1), m_report(std::move(report)), m_stop(std::move(stop))
{
}

void BandRunner::run(int count, int fromPercent, int toPercent, const Work& work)
{
    // Zero or fewer units runs no band and sends no report.
    if (count <= 0)
        return;
    const int bands = bandCountFor(count, m_threads);
    std::vector<int> edges;
    edges.reserve(std::size_t(bands) + 1);
    for (int band = 0; band <= bands; ++band)
        edges.push_back(static_cast<int>(static_cast<long long>(count) * band / bands));
    std::function<void(int)> bandsEnded;
    // Without a report the callback stays empty; the lambda's references are used only inside
    // runBands below.
    if (m_report)
        bandsEnded = [&](int ended) { m_report(percentAfter(ended, bands, fromPercent, toPercent)); };
    rowBands::runBands(edges, work, bandsEnded, rowBands::Crew{.pool = m_pool, .threads = m_threads, .stop = m_stop});
}
