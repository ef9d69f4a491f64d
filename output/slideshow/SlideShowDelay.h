#pragma once

#include <QString>

// The slide show's timer interval from the delay setting (whole seconds, as text).
namespace slideShowDelay {

// The timer counts milliseconds in 16 bits.
inline constexpr int kLongestIntervalMs = 65535;
// A delay below one second (only a hand-edited settings file gives one) would spin the
// timer; the show waits at least this long.
inline constexpr int kShortestIntervalMs = 1000;

// The interval for `delayText` seconds, or `current` when the text is not a number or
// gives a negative interval or one the timer cannot hold.
int intervalFor(const QString& delayText, int current);

} // namespace slideShowDelay
