#pragma once

#include "platform/effects/PixTwixEngine.h"

#include <QImage>
#include <QRgb>

#include <functional>
#include <initializer_list>
#include <vector>

namespace enginetest {

// A Format_RGB32 picture from its pixels, row by row.
QImage pictureOf(int width, int height, std::initializer_list<QRgb> pixels);
QImage pictureOf(int width, int height, const std::vector<QRgb>& pixels);
QImage uniformPicture(int width, int height, QRgb colour);
// Smooth gradients, edges and noise, the same for the same seed.
QImage photoLike(int width, int height, unsigned seed = 1);
// The small test pattern the written maths was worked through on:
// ((53x + 97y) mod 256, (31x + 17y + 40) mod 256, (13x^2 + 71y) mod 256).
QImage patternPicture(int width, int height);

std::vector<QRgb> pixelsOf(const QImage& picture);

// A small grainy overlay for Texture and a 1 x 10 frame strip for ApplyFrame.
QImage textureOverlay();
QImage frameStrip();

// Every operation of the engine, by name, with the values the program uses, for the
// tests that go over them all. Texture and ApplyFrame set their own overlay first. `regionCapable` is False for those without RegionOnly.
struct NamedOperation {
    const char* name;
    bool regionCapable;
    std::function<bool(PixTwixEngine&, bool regionOnly)> run;
};
const std::vector<NamedOperation>& allOperations();

// Prints pixels as qRgb(r, g, b) for failure messages.
std::string describe(const std::vector<QRgb>& pixels);

} // namespace enginetest
