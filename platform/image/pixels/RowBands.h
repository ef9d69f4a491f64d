#pragma once

#include <exception>
#include <functional>
#include <stop_token>
#include <vector>

class QThreadPool;

// The program's one parallel loop: work on whole pictures (rows, and any other run of
// units: cell rows, column strips, pages of memory) runs in bands on all cores. The calling
// thread takes bands too, so a loop started from inside another loop's band cannot wait for
// threads that are all busy waiting themselves.
namespace rowBands {

// Thrown by a loop asked to stop (Crew::stop) before all its bands had run, once the bands
// under way have ended: the output is unfinished and must not be used.
class Stopped : public std::exception {
public:
    const char* what() const noexcept override { return "the work was asked to stop"; }
};

// Who runs a loop's bands.
struct Crew {
    QThreadPool* pool = nullptr; // nullptr: the program's shared pool
    int threads = 0;             // at most this many at once, the calling thread included; 0: one per core
    std::stop_token stop;        // once asked, no band starts any more and the loop throws Stopped
};

// Runs work(edges[i], edges[i + 1]) for every band i. `bandsEnded(count)` runs on the calling
// thread whenever the bands from the first on that have all ended grow to `count`, so the
// calling thread hears them in order (the last call gives the number of bands). What a band
// or bandsEnded throws stops the bands not yet started; the loop waits for those under way
// and throws it on the calling thread. Each band must write only what is its own.
void runBands(const std::vector<int>& edges, const std::function<void(int begin, int end)>& work,
              const std::function<void(int bandsEnded)>& bandsEnded = {}, const Crew& crew = {});

// Horizontal bands sized by the number of cores, for work whose result does not depend on
// where the bands start. `progress` (when given) gets the share done, 0 to 99, on the
// calling thread a few times while the work goes on. Small pictures run at once on the
// calling thread.
void run(int rows, int columns, const std::function<void(int firstRow, int endRow)>& work,
         const std::function<void(int percent)>& progress = {});

// Bands of exactly `bandRows` rows (the last may be shorter), whatever the number of
// cores: for work whose result depends on the band edges, so that it comes out the same
// on every machine. Small pictures run the same bands one after the other.
void runFixed(int rows, int columns, int bandRows, const std::function<void(int firstRow, int endRow)>& work,
              const std::function<void(int percent)>& progress = {});

} // namespace rowBands
