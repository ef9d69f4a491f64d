#pragma once

#include <QImage>

// Transparency laid over white, as the working format shows a picture that has it.
namespace overWhite {

// Whether `format` is one layInPlace takes: 4 bytes a pixel with alpha (Format_ARGB32 or
// its premultiplied form), the size of a working-format pixel.
bool laysInPlace(QImage::Format format);

// `picture` laid over white in its own memory, becoming Format_RGB32: no second picture is
// taken. The colours come out exactly as QPainter lays the picture on white. `picture`
// must be of a format laysInPlace takes.
void layInPlace(QImage& picture);

} // namespace overWhite
