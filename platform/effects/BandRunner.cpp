#include "platform/effects/BandRunner.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace {

// Enough bands for a smooth progress bar and for the load to even out between threads.
int bandCountFor(int count, int threads) { return std::min(count, std::max(16, threads * 8)); }

int bandStart(int count, int bands, int band) { return static_cast<int>(static_cast<long long>(count) * band / bands); }

int percentAfter(int done, int bands, int fromPercent, int toPercent)
{
    return fromPercent + static_cast<int>(static_cast<long long>(toPercent - fromPercent) * done / bands);
}

} // namespace

BandRunner::BandRunner(QThreadPool* pool, int threadCount, Report report)
    : m_pool(pool), m_threads(std::max(1, threadCount)), m_report(std::move(report))
{
}

void BandRunner::run(int count, int fromPercent, int toPercent, const Work& work)
{
    if (count <= 0)
        return;
    const int bands = bandCountFor(count, m_threads);
    if (m_pool == nullptr || m_threads == 1)
        runInline(count, bands, fromPercent, toPercent, work);
    else
        runPooled(count, bands, fromPercent, toPercent, work);
}

void BandRunner::runInline(int count, int bands, int fromPercent, int toPercent, const Work& work)
{
    for (int band = 0; band < bands; ++band) {
        work(bandStart(count, bands, band), bandStart(count, bands, band + 1));
        if (m_report)
            m_report(percentAfter(band + 1, bands, fromPercent, toPercent));
    }
}

void BandRunner::runPooled(int count, int bands, int fromPercent, int toPercent, const Work& work)
{
    // Shared with the pool's threads; kept alive by them until the last one has finished.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::atomic<int> nextBand{0};
        std::atomic<bool> stop{false};
        int finishedBands = 0;
        int runningTasks = 0;
        std::exception_ptr error;
    };
    auto state = std::make_shared<State>();
    const int tasks = std::min(bands, m_threads);
    state->runningTasks = tasks;

    for (int t = 0; t < tasks; ++t) {
        m_pool->start([state, count, bands, &work] {
            for (;;) {
                const int band = state->nextBand.fetch_add(1);
                if (band >= bands || state->stop.load())
                    break;
                try {
                    work(bandStart(count, bands, band), bandStart(count, bands, band + 1));
                } catch (...) {
                    std::lock_guard lock(state->mutex);
                    if (!state->error)
                        state->error = std::current_exception();
                    state->stop.store(true);
                }
                std::lock_guard lock(state->mutex);
                ++state->finishedBands;
                state->changed.notify_all();
            }
            std::lock_guard lock(state->mutex);
            --state->runningTasks;
            state->changed.notify_all();
        });
    }

    // The calling thread reports progress while the bands run; `work` stays valid because
    // this function does not return before every task has left it.
    int reported = 0;
    std::exception_ptr reportError;
    std::unique_lock lock(state->mutex);
    while (state->runningTasks > 0) {
        state->changed.wait(lock, [&] { return state->runningTasks == 0 || state->finishedBands > reported; });
        if (state->finishedBands > reported && !reportError && !state->stop.load()) {
            reported = state->finishedBands;
            lock.unlock();
            try {
                if (m_report)
                    m_report(percentAfter(reported, bands, fromPercent, toPercent));
            } catch (...) {
                reportError = std::current_exception();
                state->stop.store(true);
            }
            lock.lock();
        } else {
            reported = state->finishedBands;
        }
    }
    const std::exception_ptr bandError = state->error;
    lock.unlock();
    if (bandError)
        std::rethrow_exception(bandError);
    if (reportError)
        std::rethrow_exception(reportError);
}
