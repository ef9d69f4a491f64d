#pragma once

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Pictures made for the image tests.
namespace testPictures {

// A small photo-like scene: a sky graded from blue to pale near the horizon, a sun,
// green ground and a red house. Smooth gradients are where a palette shows bands.
inline QImage photoLike(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, height * 0.6);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(190, 215, 245));
    painter.fillRect(QRectF(0, 0, width, height * 0.6), sky);
    QRadialGradient sun(width * 0.75, height * 0.2, height * 0.12);
    sun.setColorAt(0, QColor(255, 250, 210));
    sun.setColorAt(1, QColor(255, 200, 80, 0));
    painter.fillRect(QRectF(0, 0, width, height * 0.6), sun);
    QLinearGradient ground(0, height * 0.6, 0, height);
    ground.setColorAt(0, QColor(90, 160, 60));
    ground.setColorAt(1, QColor(30, 80, 20));
    painter.fillRect(QRectF(0, height * 0.6, width, height * 0.4), ground);
    painter.fillRect(QRectF(width * 0.2, height * 0.45, width * 0.2, height * 0.25), QColor(180, 40, 30));
    painter.end();
    return picture;
}

// Few flat colours, as a drawing or a screenshot has.
inline QImage flatColours(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(250, 250, 250));
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(200, 30, 40));
    painter.fillRect(width / 2, height / 2, width / 2, height / 2, QColor(20, 60, 200));
    painter.end();
    return picture;
}

inline QImage filled(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The largest difference of any channel of any pixel.
inline int maxChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            worst = std::max({worst, std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                              std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
    }
    return worst;
}

// The mean difference per channel over all pixels.
inline double meanChannelDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(ra[x]) - qRed(rb[x])) + std::abs(qGreen(ra[x]) - qGreen(rb[x]))
                + std::abs(qBlue(ra[x]) - qBlue(rb[x]));
    }
    return sum / (3.0 * a.width() * a.height());
}

// The largest difference between the mean colours of matching blocks: what the eye sees
// from a step back, where dithering grain averages out and bands do not.
inline double maxBlockMeanDifference(const QImage& a, const QImage& b, int block)
{
    double worst = 0;
    for (int by = 0; by + block <= a.height(); by += block)
        for (int bx = 0; bx + block <= a.width(); bx += block) {
            double da[3] = {0, 0, 0}, db[3] = {0, 0, 0};
            for (int y = by; y < by + block; ++y) {
                const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
                const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
                for (int x = bx; x < bx + block; ++x) {
                    da[0] += qRed(ra[x]);
                    da[1] += qGreen(ra[x]);
                    da[2] += qBlue(ra[x]);
                    db[0] += qRed(rb[x]);
                    db[1] += qGreen(rb[x]);
                    db[2] += qBlue(rb[x]);
                }
            }
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(da[c] - db[c]) / (block * block));
        }
    return worst;
}

} // namespace testPictures
