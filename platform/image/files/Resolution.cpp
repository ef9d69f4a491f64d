/*
 * Checks each axis's dots per metre against a fixed range, and replaces only the bad axis with the
 * value a new 1×1 picture gets; a null or already sane picture comes back unchanged.
 */
#include "platform/image/files/Resolution.h"

namespace resolution {

bool isSane(int dotsPerMeter)
{
    constexpr int kFewestDotsPerMeter = 40;      // about 1 dot an inch
    constexpr int kMostDotsPerMeter = 4'000'000; // about 100 000 dots an inch
    return dotsPerMeter >= kFewestDotsPerMeter && dotsPerMeter <= kMostDotsPerMeter;
}

QImage madeSane(QImage picture)
{
    if (picture.isNull() || (isSane(picture.dotsPerMeterX()) && isSane(picture.dotsPerMeterY())))
        return picture;
    // Example: X at 0 and Y at 3780 keeps Y and takes only X from this fresh picture.
    const QImage fresh(1, 1, QImage::Format_RGB32);
    if (!isSane(picture.dotsPerMeterX()))
        picture.setDotsPerMeterX(fresh.dotsPerMeterX());
    if (!isSane(picture.dotsPerMeterY()))
        picture.setDotsPerMeterY(fresh.dotsPerMeterY());
    return picture;
}

} // namespace resolution
