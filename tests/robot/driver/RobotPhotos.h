#pragma once

#include <QRgb>
#include <QSize>
#include <QString>

// The photos the robot opens: four quarters of strong colours, far from grey so that a
// photo and its inverse never look alike, with a camera's grain (a photo of flat colours
// would decode far faster than a real one of its size).
namespace robotPhotos {

enum Quarter { TopLeft, TopRight, BottomLeft, BottomRight };

// The colour a quarter shows, its grain averaged out.
QRgb quarterColour(Quarter quarter);

// Writes the photo as a baseline JPEG (quality 90) row by row, without the whole picture
// in memory; false when the file cannot be written.
bool writeJpeg(const QString& path, QSize size);

} // namespace robotPhotos
