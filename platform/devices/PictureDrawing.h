#pragma once

#include <QImage>
#include <QRect>

#include <functional>

class QPainter;

// Draws a picture into a rectangle of a device (a printer page), scaled smoothly to the
// device's own pixels: the device gets the picture at the size it prints, not a small
// picture for it to stretch. The scaled picture is made and handed over in bands of rows,
// several bands at a time on all cores, so the extra memory stays a few bands, whatever
// the size of the picture or the page.
// Throws AppError 481 for an empty picture. `progress` gets the percent done after each
// batch of bands.
void DrawToDC(QPainter& dc, const QImage& picture, const QRect& target,
              const std::function<void(double percent)>& progress = {});

// One band of the picture scaled to `targetSize`: the rows from `firstRow` on, `rows` high.
// For tests: the bands joined give the whole scaled picture.
QImage scaledBand(const QImage& picture, const QSize& targetSize, int firstRow, int rows);
