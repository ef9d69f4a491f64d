#pragma once

#include <cmath>

// Rounding to the nearest whole number goes half to even everywhere (0.5 -> 0, 1.5 -> 2,
// 2.5 -> 2), as the program's layouts and sizes were computed; never qRound.
inline long roundHalfEven(double value) { return static_cast<long>(std::nearbyint(value)); }
