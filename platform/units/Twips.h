#pragma once

class QWidget;

// Positions and sizes are held in twips (1/1440 inch). One pixel is 1440 / logical DPI
// twips: 15 at 96 DPI, the offscreen default.
namespace twips {

float perPixelX();
float perPixelY();

// Tests pin the scale instead of depending on the screen.
void overrideForTests(float twipsPerPixel);

int toPixelsX(float value);
int toPixelsY(float value);
float fromPixelsX(int pixels);
float fromPixelsY(int pixels);

} // namespace twips
