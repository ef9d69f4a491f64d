#pragma once

#include <QColor>
#include <QGradientStops>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <initializer_list>

// Drawing helpers shared by the sample scenes: one cartoon look (soft gradients, a dark
// outline, soft shadows) so the photos belong together.
namespace paint {

inline const QColor kOutline(0x33, 0x26, 0x4D);

// A small deterministic random source: the same scene is drawn the same on every build.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    double unit(); // [0, 1)
    double range(double low, double high) { return low + (high - low) * unit(); }
    int whole(int low, int high) { return low + int(unit() * (high - low + 1)); }

private:
    std::uint32_t m_state;
};

QPen outlinePen(qreal width = 4);
QLinearGradient vertical(qreal top, qreal bottom, std::initializer_list<std::pair<qreal, QColor>> stops);
QLinearGradient along(QPointF from, QPointF to, std::initializer_list<std::pair<qreal, QColor>> stops);
QRadialGradient radial(QPointF centre, qreal radius, std::initializer_list<std::pair<qreal, QColor>> stops);

// Fills the whole picture with a top-to-bottom gradient.
void sky(QPainter& p, const QRectF& area, std::initializer_list<std::pair<qreal, QColor>> stops);

// A shape filled and outlined.
void shape(QPainter& p, const QPainterPath& path, const QBrush& fill, qreal outline = 4);

// A blurred, see-through copy of the path, moved by `offset`: a soft shadow.
void softShadow(QPainter& p, const QPainterPath& path, QPointF offset, qreal blur, QColor colour);

// A glow: a radial gradient from `colour` to nothing.
void glow(QPainter& p, QPointF centre, qreal radius, QColor colour);

// Shapes used by several scenes.
QPainterPath cloudPath(QPointF centre, qreal size);
void cloud(QPainter& p, QPointF centre, qreal size);
void sun(QPainter& p, QPointF centre, qreal radius, bool face = true);
QPainterPath starPath(QPointF centre, qreal outer, qreal inner, int points = 5, qreal turn = -90);
// A rolling line of hills from left to right at about `baseline`, closed below.
QPainterPath hills(const QRectF& area, qreal baseline, qreal height, qreal waves, qreal phase);
void roundTree(QPainter& p, QPointF foot, qreal height, QColor leaves);
void pineTree(QPainter& p, QPointF foot, qreal height, QColor needles);
void grassTufts(QPainter& p, const QRectF& band, int count, QColor colour, Dice& dice);
void flower(QPainter& p, QPointF centre, qreal size, QColor petals);
// A friendly face: two eyes looking at `look` (-1 .. 1), and a smile.
void eye(QPainter& p, QPointF centre, qreal radius, QPointF look = {0, 0}, QColor iris = QColor(0x3A, 0x2A, 0x1A));
void smile(QPainter& p, QPointF centre, qreal width, qreal depth, qreal penWidth = 4);

// Helpers for paths.
QPainterPath ellipse(QPointF centre, qreal rx, qreal ry);
QPainterPath roundedRect(const QRectF& rect, qreal radius);
QPainterPath polygon(std::initializer_list<QPointF> points);
// One outline round overlapping shapes added to one path (cloud puffs, tree crowns).
QPainterPath merged(QPainterPath path);

} // namespace paint
