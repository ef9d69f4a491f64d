#pragma once

#include "platform/effects/EngineJob.h"

namespace cells {

// Cells cellWidth wide and cellHeight high from the top-left corner, each filled with the
// rounded mean of its pixels (partial cells at the right and bottom edges too). Sizes of 0
// or less count as 1; sizes beyond the picture count as the picture's size.
QImage mosaic(const EngineJob& job, int cellHeight, int cellWidth);

// The picture shrunk by area averaging to tileWidth x tileHeight and repeated from the
// top-left corner, partial tiles at the right and bottom edges. Sizes of 0 or less count
// as 1, sizes beyond the picture as the picture's size (which gives the picture back).
QImage tile(const EngineJob& job, int tileWidth, int tileHeight);

} // namespace cells
