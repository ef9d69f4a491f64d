/*
 * Draws each pointer frame afresh: four curved, coloured blades around a white hub on a
 * transparent 32-pixel square, with the hot spot at its centre.
 */
#include "app/SplashPointer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QCursor splashPointerFrame(int frame)
{
    constexpr int kSize = 32;
    static const QColor kBlades[] = {QColor(255, 89, 94), QColor(255, 202, 58), QColor(138, 201, 38), QColor(25, 130, 196)};
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kSize / 2.0, kSize / 2.0);
    // Each frame turns 45 degrees further than the last. Frame 1 is unturned and frame 3 is turned
    // 90 degrees, so frame 3 has frame 1's shape with the blade colours moved one place.
    painter.rotate(45.0 * (frame - 1));
    for (int blade = 0; blade < 4; ++blade) {
        QPainterPath path;
        path.moveTo(0, 0);
        path.quadTo(10, -12, 2, -14);
        path.quadTo(-4, -14, 0, 0);
        painter.setPen(QPen(QColor(60, 40, 70), 1.2));
        painter.setBrush(kBlades[blade]);
        painter.drawPath(path);
        painter.rotate(90);
    }
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(0, 0), 2.5, 2.5);
    painter.end();
    return QCursor(pixmap, kSize / 2, kSize / 2);
}
