#pragma once

#include <QString>

// The status bar's line after every change of the photo's size: twenty blanks, the
// product caption, the version, then the size in pixels and in millimetres at the
// screen's resolution.
QString photoSizeStatusLine(const QString& productCaption, int widthPixels, int heightPixels, float twipsPerPixelX,
                            float twipsPerPixelY);
