#pragma once

#include <QCursor>

// The splash window's busy pointer: a little rainbow pinwheel in eight positions
// (frames 1 to 8), each a quarter of a blade further round.
QCursor splashPointerFrame(int frame);
