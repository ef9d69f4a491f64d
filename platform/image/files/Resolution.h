#pragma once

#include <QImage>

// A picture's resolution is a hint for printing. Every road that brings a picture in
// (a file, the clipboard, a scanner) passes it through here, so that a resolution no
// printer could mean (negative, 0, or millions of dots an inch, from a careless writer)
// never reaches a later save that would refuse it.
namespace resolution {

// True for a resolution a printer could mean: about 1 to 100 000 dots an inch.
bool isSane(int dotsPerMeter);

// `picture` with each resolution that is not sane replaced by the one a new picture gets.
QImage madeSane(QImage picture);

} // namespace resolution
