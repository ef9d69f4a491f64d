#pragma once

#include <QImage>
#include <QRgb>

#include <vector>

// Chooses the colours of a palette picture (GIF). A picture with at most `maxColours`
// distinct colours keeps exactly those; a photo gets a palette cut from its colour
// histogram by variance (each step splits the group of colours with the largest error
// where the split lowers the error most), then polished by a few k-means rounds. Qt's own
// Indexed8 conversion uses a fixed cube and bands on skies; this does not.
namespace paletteQuantiser {

// `picture` in Format_RGB32. Returns 1 to maxColours colours (none for a null picture).
std::vector<QRgb> buildPalette(const QImage& picture, int maxColours = 256);

// The picture's distinct colours when there are at most `limit`, else nothing.
std::vector<QRgb> distinctColours(const QImage& picture, int limit);

} // namespace paletteQuantiser
