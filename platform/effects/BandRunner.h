#pragma once

#include <functional>

class QThreadPool;

// Runs work split into bands of consecutive units (rows, cell rows, column strips) on a
// thread pool, while the calling thread waits and reports progress between bands. Each
// band's result depends only on the input, never on how the units were split, so the
// output is the same for any number of threads.
//
// An exception thrown by a band, or by the progress report, stops the remaining bands; the
// runner waits until no band is running any more and rethrows it on the calling thread.
class BandRunner {
public:
    using Work = std::function<void(int begin, int end)>;
    using Report = std::function<void(int percent)>;

    // pool nullptr (or threadCount 1) runs every band on the calling thread.
    BandRunner(QThreadPool* pool, int threadCount, Report report);

    // Runs work over units [0, count), reporting progress from fromPercent rising towards
    // toPercent (both below 100; the final 100 belongs to the operation).
    void run(int count, int fromPercent, int toPercent, const Work& work);

    int threadCount() const { return m_threads; }

private:
    void runInline(int count, int bands, int fromPercent, int toPercent, const Work& work);
    void runPooled(int count, int bands, int fromPercent, int toPercent, const Work& work);

    QThreadPool* m_pool;
    int m_threads;
    Report m_report;
};
