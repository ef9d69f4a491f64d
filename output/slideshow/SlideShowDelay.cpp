/*
 * Turns the delay text into a timer interval in milliseconds, keeping `current` for text that is
 * not a finite number or falls out of range.
 */
#include "output/slideshow/SlideShowDelay.h"

#include <cmath>

namespace slideShowDelay {

int intervalFor(const QString& delayText, int current)
{
    bool isNumber = false;
    const double seconds = delayText.trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(seconds))
        return current;
    // Rounds to whole milliseconds: "2.5" gives 2500, while "0.3" gives 300, which is raised to
    // 1000.
    const double milliseconds = std::nearbyint(seconds * 1000.0);
    if (milliseconds < 0 || milliseconds > kLongestIntervalMs)
        return current;
    return std::max(static_cast<int>(milliseconds), kShortestIntervalMs);
}

} // namespace slideShowDelay
