#pragma once

#include <functional>

// Pixel work on whole pictures runs in horizontal bands on all cores. The bands are
// handed out in rounds; between rounds `progress` (when given) is called on the calling
// thread with the share done so far, 0 to 99. `work(firstRow, endRow)` must not throw and
// must only write rows of its own band.
namespace rowBands {

void run(int rows, int columns, const std::function<void(int firstRow, int endRow)>& work,
         const std::function<void(int percent)>& progress = {});

} // namespace rowBands
