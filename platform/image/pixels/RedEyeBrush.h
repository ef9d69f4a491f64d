#pragma once

#include <QImage>

// The red-eye brush as work on scanlines: every pixel of a disc gets red = the larger of
// its green and blue. A pure red eye turns dark, and red is raised where it was lower, as
// the brush has always done.
namespace redEyeBrush {

// The larger of two values; the first when they are equal.
constexpr int Max2(int a, int b) { return a > b ? a : b; }

// Fixes, in place, every pixel of `picture` (32-bit RGB) whose centre lies within `radius`
// of (x, y), border included: 5 pixels for radius 1, 317 for 10, 7845 for 50. Parts of
// the disc outside the picture are left out. Returns how many pixels it fixed. Touches
// only the rows of the disc, so a shared picture is copied once when it is first written.
int fixDisc(QImage& picture, int x, int y, int radius);

} // namespace redEyeBrush
