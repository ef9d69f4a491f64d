#include "platform/image/pixels/RowBands.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace rowBands {
namespace {

using Work = std::function<void(int, int)>;

// Below this many pixels handing work to other threads costs more than it saves.
constexpr long long kPixelsWorthSplitting = 256 * 1024;
// Several bands per core even out bands that take longer than others.
constexpr int kBandsPerCore = 4;

int cores() { return std::max(1, QThread::idealThreadCount()); }

// What the threads of one loop share. A pool thread may start only after the loop has
// returned (its pool was busy): it then finds no band to claim and leaves without
// touching the caller's work, which is reached only through a claimed band.
class Loop {
public:
    Loop(const std::vector<int>& edges, const Work& work, std::stop_token stop)
        : m_edges(edges), m_work(work), m_stop(std::move(stop)), m_bands(int(edges.size()) - 1),
          m_ended(std::size_t(m_bands), false)
    {
    }

    int bands() const { return m_bands; }

    // Runs bands until none is left to claim.
    void runClaimed(const std::function<void()>& afterEachBand = {})
    {
        for (int band = claim(); band >= 0; band = claim()) {
            runBand(band);
            if (afterEachBand)
                afterEachBand();
        }
    }

    // Hands `report` each growth of the run of ended bands from the first, until no band
    // is under way; on the calling thread only.
    void waitForTheRest(const std::function<void(int)>& report)
    {
        std::unique_lock guard(m_lock);
        for (;;) {
            if (m_leading > m_heard && !m_error) {
                const int reached = m_heard = m_leading;
                guard.unlock();
                tell(report, reached);
                guard.lock();
                continue;
            }
            if (m_running == 0)
                break;
            m_changed.wait(guard);
        }
    }

    // The calling thread's news of ended bands, when there is any.
    void tellNews(const std::function<void(int)>& report)
    {
        int reached = 0;
        {
            const std::lock_guard guard(m_lock);
            if (m_leading <= m_heard || m_error)
                return;
            reached = m_heard = m_leading;
        }
        tell(report, reached);
    }

    // After the wait: what a band threw, or Stopped when bands were left unrun.
    void throwWhatEnded()
    {
        const std::lock_guard guard(m_lock);
        if (m_error)
            std::rethrow_exception(m_error);
        if (m_stopped)
            throw Stopped();
    }

private:
    int claim()
    {
        const std::lock_guard guard(m_lock);
        if (m_closed || m_next >= m_bands)
            return -1;
        if (m_stop.stop_requested()) {
            m_closed = m_stopped = true;
            return -1;
        }
        ++m_running;
        return m_next++;
    }

    void runBand(int band)
    {
        std::exception_ptr error;
        try {
            m_work(m_edges[std::size_t(band)], m_edges[std::size_t(band) + 1]);
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard guard(m_lock);
        if (error)
            fail(error);
        m_ended[std::size_t(band)] = true;
        while (m_leading < m_bands && m_ended[std::size_t(m_leading)])
            ++m_leading;
        --m_running;
        m_changed.notify_all();
    }

    void tell(const std::function<void(int)>& report, int reached)
    {
        if (!report)
            return;
        try {
            report(reached);
        } catch (...) {
            const std::lock_guard guard(m_lock);
            fail(std::current_exception());
        }
    }

    // Under the lock: the first error is kept, and no band starts after it.
    void fail(std::exception_ptr error)
    {
        if (!m_error)
            m_error = std::move(error);
        m_closed = true;
    }

    const std::vector<int>& m_edges; // read only through a claimed band, or by the caller
    const Work& m_work;
    const std::stop_token m_stop;
    const int m_bands;

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<bool> m_ended;
    int m_next = 0;
    int m_running = 0;
    int m_leading = 0; // bands from the first that have all ended
    int m_heard = 0;   // of those, told to the calling thread
    bool m_closed = false;
    bool m_stopped = false;
    std::exception_ptr m_error;
};

void runInline(const std::vector<int>& edges, const Work& work, const std::function<void(int)>& bandsEnded,
               const std::stop_token& stop)
{
    const int bands = int(edges.size()) - 1;
    for (int band = 0; band < bands; ++band) {
        if (stop.stop_requested())
            throw Stopped();
        work(edges[std::size_t(band)], edges[std::size_t(band) + 1]);
        if (bandsEnded)
            bandsEnded(band + 1);
    }
}

// `percent` for the calling thread a few times while `bands` bands run: after each round
// of one band per core, as a round of bands finishing together would be reported anyway.
std::function<void(int)> progressByRounds(int bands, const std::function<void(int)>& progress)
{
    if (!progress)
        return {};
    const int round = cores();
    return [bands, round, progress, told = 0](int ended) mutable {
        if (ended >= bands || ended / round == told / round)
            return;
        told = ended;
        progress(int(100LL * ended / bands));
    };
}

std::vector<int> evenEdges(int rows, int bands)
{
    std::vector<int> edges;
    edges.reserve(std::size_t(bands) + 1);
    for (int i = 0; i <= bands; ++i)
        edges.push_back(int(static_cast<long long>(rows) * i / bands));
    return edges;
}

} // namespace

void runBands(const std::vector<int>& edges, const Work& work, const std::function<void(int)>& bandsEnded, const Crew& crew)
{
    if (edges.size() < 2)
        return;
    const int bands = int(edges.size()) - 1;
    const int threads = std::min(bands, crew.threads > 0 ? crew.threads : cores());
    if (threads <= 1) {
        runInline(edges, work, bandsEnded, crew.stop);
        return;
    }
    const auto loop = std::make_shared<Loop>(edges, work, crew.stop);
    QThreadPool* pool = crew.pool ? crew.pool : QThreadPool::globalInstance();
    for (int helper = 1; helper < threads; ++helper)
        pool->start([loop] { loop->runClaimed(); });
    loop->runClaimed([&] { loop->tellNews(bandsEnded); });
    loop->waitForTheRest(bandsEnded);
    loop->throwWhatEnded();
}

void run(int rows, int columns, const Work& work, const std::function<void(int)>& progress)
{
    if (rows <= 0 || columns <= 0)
        return;
    if (static_cast<long long>(rows) * columns < kPixelsWorthSplitting || cores() == 1) {
        work(0, rows);
        return;
    }
    const int bands = std::min(rows, cores() * kBandsPerCore);
    runBands(evenEdges(rows, bands), work, progressByRounds(bands, progress));
}

void runFixed(int rows, int columns, int bandRows, const Work& work, const std::function<void(int)>& progress)
{
    if (rows <= 0 || columns <= 0 || bandRows <= 0)
        return;
    std::vector<int> edges;
    for (int first = 0; first < rows; first += bandRows)
        edges.push_back(first);
    edges.push_back(rows);
    const int bands = int(edges.size()) - 1;
    if (static_cast<long long>(rows) * columns < kPixelsWorthSplitting) {
        // One after the other, each band reported.
        runBands(edges, work,
                 progress ? std::function<void(int)>([&](int ended) {
                     if (ended < bands)
                         progress(int(100LL * ended / bands));
                 })
                          : std::function<void(int)>(),
                 Crew{.pool = nullptr, .threads = 1, .stop = {}});
        return;
    }
    runBands(edges, work, progressByRounds(bands, progress));
}

} // namespace rowBands
