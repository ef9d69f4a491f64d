#pragma once

#include <functional>
#include <stop_token>

class QThreadPool;

// How the effect engine's operations run their bands: work split into bands of
// consecutive units (rows, cell rows, column strips) through the program's one parallel
// loop (rowBands::runBands) on the engine's own pool, with progress mapped into the part
// of the operation the pass stands for. Each band's result depends only on the input,
// never on how the units were split, so the output is the same for any number of threads.
//
// An exception thrown by a band, or by the progress report, stops the remaining bands; the
// runner waits until no band is running any more and rethrows it. Once `stop` is asked
// for, no band starts any more and run() throws rowBands::Stopped.
class BandRunner {
public:
    using Work = std::function<void(int begin, int end)>;
    using Report = std::function<void(int percent)>;

    // pool nullptr (or threadCount 1) runs every band on the calling thread.
    BandRunner(QThreadPool* pool, int threadCount, Report report, std::stop_token stop = {});

    // Runs work over units [0, count), reporting progress from fromPercent rising towards
    // toPercent (both below 100; the final 100 belongs to the operation).
    void run(int count, int fromPercent, int toPercent, const Work& work);

    int threadCount() const { return m_threads; }

private:
    QThreadPool* m_pool;
    int m_threads;
    Report m_report;
    std::stop_token m_stop;
};
