#pragma once

#include <functional>

// Pixel work on whole pictures runs in horizontal bands on all cores. The bands are
// handed out in rounds; between rounds `progress` (when given) is called on the calling
// thread with the share done so far, 0 to 99. `work(firstRow, endRow)` must not throw and
// must only write rows of its own band.
namespace rowBands {

// Bands sized by the number of cores; for work whose result does not depend on where the
// bands start.
void run(int rows, int columns, const std::function<void(int firstRow, int endRow)>& work,
         const std::function<void(int percent)>& progress = {});

// Bands of exactly `bandRows` rows (the last may be shorter), whatever the number of
// cores: for work whose result depends on the band edges, so that it comes out the same
// on every machine. Small pictures run the same bands one after the other.
void runFixed(int rows, int columns, int bandRows, const std::function<void(int firstRow, int endRow)>& work,
              const std::function<void(int percent)>& progress = {});

} // namespace rowBands
