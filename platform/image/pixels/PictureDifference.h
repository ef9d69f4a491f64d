#pragma once

#include <QImage>
#include <QRect>

// Where two pictures of the same size and format differ: the smallest rectangle holding
// every pixel that is not the same in both. Null when they are the same everywhere, and
// the whole picture when their sizes or formats differ. Rows are compared on all cores.
namespace pictureDifference {

QRect changedArea(const QImage& before, const QImage& after);

} // namespace pictureDifference
