#pragma once

#include <QImage>
#include <QString>

// Pictures the build draws beside the program (the effect artwork: frame buttons, the
// palette, the reflection buttons), read by their path under the program's folder, for
// example "effects/Palette.png". A missing picture gives a null image: the control shows
// no picture, nothing fails.
QImage builtArtwork(const QString& relativePath);
