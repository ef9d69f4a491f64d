/*
 * Paints the perspective palette pixel by pixel and draws the two reflection buttons and the
 * free-rotation button with QPainter. Both buttons share one small landscape that scales into any
 * rectangle it is given. The buttons start from white RGB32 pictures with antialiasing on.
 * reflectButton copies back out of its own picture the half it has just painted, then lays that
 * copy, mirrored and tinted, on the other half.
 */
#include "Artwork.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// A small landscape: sky, sun, hills and a tree, drawn into `area`.
void drawLandscape(QPainter& painter, const QRectF& area)
{
    // save and restore keep this clip, pen and brush from leaking into the caller's later drawing;
    // the clip also cuts the hills and crown off at the area's edge.
    painter.save();
    painter.setClipRect(area);
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(86, 160, 235));
    sky.setColorAt(1, QColor(190, 225, 250));
    painter.fillRect(area, sky);
    // Every position is a fraction of the area's size, so the same scene fits the 40 x 20 and 20 x
    // 40 halves and the 58 x 38 photo alike.
    const double w = area.width();
    const double h = area.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 214, 40));
    // The sun uses the width for both radii, so it stays round. The tree crown further down uses
    // width and height, so it stretches with the area.
    painter.drawEllipse(QPointF(area.left() + w * 0.75, area.top() + h * 0.3), w * 0.12, w * 0.12);
    QPainterPath hills;
    hills.moveTo(area.left(), area.bottom());
    hills.lineTo(area.left(), area.top() + h * 0.7);
    hills.cubicTo(area.left() + w * 0.3, area.top() + h * 0.45, area.left() + w * 0.55, area.top() + h * 0.85, area.right(),
                  area.top() + h * 0.6);
    hills.lineTo(area.right(), area.bottom());
    hills.closeSubpath();
    painter.setBrush(QColor(70, 160, 60));
    painter.drawPath(hills);
    painter.setBrush(QColor(120, 80, 40));
    painter.drawRect(QRectF(area.left() + w * 0.24, area.top() + h * 0.5, w * 0.05, h * 0.25));
    painter.setBrush(QColor(40, 120, 45));
    painter.drawEllipse(QPointF(area.left() + w * 0.265, area.top() + h * 0.47), w * 0.11, h * 0.14);
    painter.restore();
}

} // namespace

namespace artwork {

QImage palette()
{
    // 224 hue columns plus 16 grey columns make the picture 240 wide.
    constexpr int kHues = 224;
    constexpr int kGreys = 16;
    constexpr int kHeight = 121; // odd, so that the middle row holds the pure hues
    QImage picture(kHues + kGreys, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // White at the top row, the pure hues in the middle, black at the bottom row.
        const double lightness = 1.0 - static_cast<double>(y) / (kHeight - 1);
        for (int x = 0; x < kHues; ++x)
            row[x] = QColor::fromHslF(static_cast<float>(x) / kHues, 1.0f, static_cast<float>(lightness)).rgb();
        // The grey column follows the same lightness: row 60 gives round(127.5) = 128.
        const int grey = static_cast<int>(std::lround(255.0 * lightness));
        for (int x = kHues; x < kHues + kGreys; ++x)
            row[x] = qRgb(grey, grey, grey);
    }
    return picture;
}

QImage reflectButton(int button)
{
    constexpr int kSize = 48;
    QImage picture(kSize, kSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Any button other than 1 gives the left-to-right mirror.
    const bool downward = button == 1;
    const QRectF original = downward ? QRectF(4, 4, 40, 20) : QRectF(4, 4, 20, 40);
    drawLandscape(painter, original);
    // The mirror image, a little darker and bluer as in water or a looking glass.
    QImage scene = picture.copy(original.toRect());
    // mirrored(horizontal, vertical): button 1 flips top to bottom, button 2 left to right.
    scene = scene.mirrored(!downward, downward);
    const QRectF mirror = downward ? QRectF(4, 24, 40, 20) : QRectF(24, 4, 20, 40);
    painter.drawImage(mirror, scene);
    // A translucent blue (alpha 70) over the mirror half darkens and tints it.
    painter.fillRect(mirror, QColor(20, 60, 140, 70));
    painter.setPen(QPen(QColor(40, 40, 40), 1.5));
    painter.setBrush(Qt::NoBrush);
    // The frame is drawn last, so it covers the seams of both halves at the picture's edge.
    painter.drawRect(QRectF(4, 4, 40, 40));
    painter.setPen(QPen(QColor(255, 255, 255), 1.0, Qt::DashLine));
    if (downward)
        painter.drawLine(QPointF(4, 24), QPointF(44, 24));
    else
        painter.drawLine(QPointF(24, 4), QPointF(24, 44));
    return picture;
}

QImage freeRotationButton()
{
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // A photo turned by a few degrees, with the round handles that turn it.
    QImage photo(64, 44, QImage::Format_RGB32);
    photo.fill(Qt::white);
    {
        QPainter photoPainter(&photo);
        photoPainter.setRenderHint(QPainter::Antialiasing);
        drawLandscape(photoPainter, QRectF(3, 3, 58, 38));
    }
    painter.save();
    // Moving the origin to the picture's centre (60, 45) before rotating turns the photo about its
    // own centre. The photo is then drawn from (-32, -22), half its 64 x 44 size.
    painter.translate(60, 45);
    // Qt's y axis points down, so a negative angle turns the photo anticlockwise on screen.
    painter.rotate(-18);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.drawImage(QPointF(-32, -22), photo);
    painter.drawRect(QRectF(-32, -22, 64, 44));
    painter.setBrush(QColor(255, 255, 255));
    painter.setPen(QPen(QColor(40, 90, 200), 1.5));
    // One handle is drawn on each corner of the turned photo, still in the rotated coordinates.
    for (const QPointF corner : {QPointF(-32, -22), QPointF(32, -22), QPointF(32, 22), QPointF(-32, 22)})
        painter.drawEllipse(corner, 3.5, 3.5);
    painter.restore();

    // A curved arrow around it.
    QPen arrowPen(QColor(230, 90, 30), 4, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arrowPen);
    painter.setBrush(Qt::NoBrush);
    const QRectF arc(14, 6, 92, 78);
    // Qt's arc angles count in sixteenths of a degree: the arc starts at 20 degrees and runs 110
    // degrees anticlockwise, ending at 130.
    painter.drawArc(arc, 20 * 16, 110 * 16);
    const double end = 130.0 * M_PI / 180.0;
    // The tip is the arc's end at 130 degrees on the 92 x 78 ellipse. y is subtracted because
    // angles count anticlockwise while y grows downwards.
    const QPointF tip(arc.center().x() + arc.width() / 2 * std::cos(end),
                      arc.center().y() - arc.height() / 2 * std::sin(end));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 90, 30));
    QPolygonF head;
    // The three corners are offsets from the tip, so the head follows the arc if the arc rectangle
    // or end angle changes.
    head << tip + QPointF(-7, 6) << tip + QPointF(9, -2) << tip + QPointF(-3, -10);
    painter.drawPolygon(head);
    return picture;
}

} // namespace artwork
