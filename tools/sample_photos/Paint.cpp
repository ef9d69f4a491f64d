/*
 * Helpers that give the sample scenes one drawing style on a QPainter. The gradient builders
 * return brushes that are passed to shape(), which sets that brush and an outline pen and draws
 * the path. Path builders such as ellipse, roundedRect, polygon, cloudPath, starPath and hills
 * return QPainterPaths, and the composite drawers (cloud, sun, the trees, flower, eye, smile)
 * combine them. Most helpers leave their pen and brush set on the painter, so callers set their
 * own before drawing directly. Dice gives a repeatable number sequence, so a scene seeded the same
 * way is drawn the same way each time.
 */
#include "Paint.h"

#include <QImage>

#include <cmath>

namespace paint {

// The three shifts and xors of xorshift32 advance the state. The low 8 bits are then dropped and
// the top 24 are divided by 2^24, so every result is exactly representable and lies in [0, 1). The
// largest is 0xFFFFFF / 16777216 ≈ 0.99999994.
double Dice::unit()
{
    // xorshift32: small, fast and the same everywhere.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return (m_state >> 8) / double(1u << 24);
}

// Round joins and caps keep corners and stroke ends soft, matching the cartoon outline.
QPen outlinePen(qreal width)
{
    QPen pen(kOutline, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

namespace {
// The gradient is taken by value, given each (position, colour) stop and returned, so one helper
// serves linear and radial gradients alike.
template <class Gradient> Gradient withStops(Gradient gradient, std::initializer_list<std::pair<qreal, QColor>> stops)
{
    for (const auto& [at, colour] : stops)
        gradient.setColorAt(at, colour);
    return gradient;
}
} // namespace

// x is fixed at 0, so the colour depends only on y in the painter's current coordinates. Inside a
// translated or rotated frame the gradient follows that frame.
QLinearGradient vertical(qreal top, qreal bottom, std::initializer_list<std::pair<qreal, QColor>> stops)
{
    return withStops(QLinearGradient(0, top, 0, bottom), stops);
}

QLinearGradient along(QPointF from, QPointF to, std::initializer_list<std::pair<qreal, QColor>> stops)
{
    return withStops(QLinearGradient(from, to), stops);
}

// The focal point is the centre, so the colour changes evenly outwards until the last stop at
// `radius`.
QRadialGradient radial(QPointF centre, qreal radius, std::initializer_list<std::pair<qreal, QColor>> stops)
{
    return withStops(QRadialGradient(centre, radius), stops);
}

void sky(QPainter& p, const QRectF& area, std::initializer_list<std::pair<qreal, QColor>> stops)
{
    // fillRect takes the brush directly and does not change the painter's pen or brush.
    p.fillRect(area, vertical(area.top(), area.bottom(), stops));
}

// An outline of zero or less draws no stroke, so shape(p, path, brush, 0) only fills. Passing
// Qt::NoBrush only outlines.
void shape(QPainter& p, const QPainterPath& path, const QBrush& fill, qreal outline)
{
    p.setBrush(fill);
    p.setPen(outline > 0 ? outlinePen(outline) : Qt::NoPen);
    p.drawPath(path);
}

// The path is painted into a small image, blurred by shrinking and regrowing it, then stretched
// back over its bounds. Example: a 900×20 rectangle with blur 10 gives bounds 940×60 and scale 5,
// so the mask is 188×12. It is halved to 94×6, grown back to 188×12 and drawn over 940×60.
void softShadow(QPainter& p, const QPainterPath& path, QPointF offset, qreal blur, QColor colour)
{
    // Drawn small and scaled up smoothly: a blur for the price of a few hundred pixels.
    const QRectF bounds = path.boundingRect().adjusted(-2 * blur, -2 * blur, 2 * blur, 2 * blur);
    // The padding of 2·blur on each side leaves room for the soft edge, so it is not cut off at
    // the image border.
    const qreal scale = std::max<qreal>(1.0, blur / 2.0);
    // Clamping to at least one pixel keeps the image valid for tiny or empty paths.
    const QSize small(std::max(1, int(bounds.width() / scale)), std::max(1, int(bounds.height() / scale)));
    QImage mask(small, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing);
        // With scale first and translate second, a point q maps to (q − topLeft) × scale, which
        // places the bounds exactly onto the small image.
        m.scale(small.width() / bounds.width(), small.height() / bounds.height());
        m.translate(-bounds.topLeft());
        m.setPen(Qt::NoPen);
        // The shadow's transparency comes only from the alpha of `colour`.
        m.setBrush(colour);
        m.drawPath(path);
    }
    // Twice down and up again softens the edge further.
    mask = mask.scaled(std::max(1, small.width() / 2), std::max(1, small.height() / 2), Qt::IgnoreAspectRatio,
                       Qt::SmoothTransformation)
               .scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.save();
    // Smooth pixmap scaling makes the final stretch do most of the blurring. save/restore keeps
    // this hint from affecting later drawing.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(bounds.translated(offset), mask);
    p.restore();
}

// The colour fades to the same RGB with zero alpha, so the edge thins out without darkening. The
// painter is left with the gradient brush and no pen.
void glow(QPainter& p, QPointF centre, qreal radius, QColor colour)
{
    QColor clear = colour;
    clear.setAlpha(0);
    p.setPen(Qt::NoPen);
    p.setBrush(radial(centre, radius, {{0, colour}, {1, clear}}));
    p.drawEllipse(centre, radius, radius);
}

QPainterPath merged(QPainterPath path)
{
    // The winding fill rule makes overlapping subpaths count as one area. simplified() then turns
    // them into a single outline, so the seams inside are not stroked.
    path.setFillRule(Qt::WindingFill);
    return path.simplified();
}

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The first point starts the path and each later point adds an edge; the path is then closed back
// to the first point. An empty list gives an empty path.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// Four overlapping lobes and a flat rounded base are joined by merged(). For s = 70 the base is
// 112 wide and 25.2 tall, from c.y() downwards.
QPainterPath cloudPath(QPointF c, qreal s)
{
    QPainterPath path;
    path.addEllipse(c + QPointF(-0.55 * s, 0.1 * s), 0.38 * s, 0.28 * s);
    path.addEllipse(c + QPointF(-0.15 * s, -0.12 * s), 0.42 * s, 0.38 * s);
    path.addEllipse(c + QPointF(0.3 * s, -0.02 * s), 0.36 * s, 0.32 * s);
    path.addEllipse(c + QPointF(0.62 * s, 0.14 * s), 0.3 * s, 0.22 * s);
    path.addRoundedRect(QRectF(c.x() - 0.8 * s, c.y(), 1.6 * s, 0.36 * s), 0.18 * s, 0.18 * s);
    return merged(path);
}

void cloud(QPainter& p, QPointF centre, qreal size)
{
    const QPainterPath path = cloudPath(centre, size);
    // The shadow is drawn first, offset down and right, so the cloud covers it. The cloud itself
    // has no outline.
    softShadow(p, path, {6, 10}, 12, QColor(40, 60, 120, 60));
    shape(
        p, path,
        vertical(centre.y() - 0.5 * size, centre.y() + 0.4 * size, {{0, QColor(255, 255, 255)}, {1, QColor(214, 228, 248)}}),
        0);
}

// A glow of 2.6r comes first, then the rays, then the disc over the ray bases, then an optional
// face. For r = 50 the glow reaches 130 px and each ray runs from 56 to 77.5 px out.
void sun(QPainter& p, QPointF c, qreal r, bool face)
{
    glow(p, c, r * 2.6, QColor(255, 236, 140, 150));
    p.save();
    p.translate(c);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 60));
    // Each pass turns the frame by another 30°, so twelve rays close the full circle. The first
    // ray sits at 30°, and restore() undoes the translation and all the turns.
    for (int i = 0; i < 12; ++i) {
        p.rotate(30);
        p.drawPath(polygon({{-0.16 * r, -1.12 * r}, {0, -1.55 * r}, {0.16 * r, -1.12 * r}}));
    }
    p.restore();
    shape(p, ellipse(c, r, r),
          radial(c - QPointF(0.3 * r, 0.3 * r), 1.3 * r, {{0, QColor(255, 246, 170)}, {1, QColor(255, 196, 40)}}), 0);
    if (!face)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawEllipse(c + QPointF(-0.32 * r, -0.12 * r), 0.08 * r, 0.12 * r);
    p.drawEllipse(c + QPointF(0.32 * r, -0.12 * r), 0.08 * r, 0.12 * r);
    p.setBrush(QColor(255, 140, 90, 140));
    p.drawEllipse(c + QPointF(-0.55 * r, 0.2 * r), 0.16 * r, 0.1 * r);
    p.drawEllipse(c + QPointF(0.55 * r, 0.2 * r), 0.16 * r, 0.1 * r);
    // The smile's pen is at least 2 px wide, so it stays visible on a small sun.
    smile(p, c + QPointF(0, 0.18 * r), 0.6 * r, 0.22 * r, std::max<qreal>(2, r * 0.07));
}

// The path has 2·points corners that alternate between the outer and inner radius, spaced
// 180/points degrees apart and starting at `turn` degrees. With the default -90 and y pointing
// down, the first tip points straight up. With points 4 and turn 0 the tips lie on the axes.
QPainterPath starPath(QPointF c, qreal outer, qreal inner, int points, qreal turn)
{
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        const qreal angle = (turn + i * 180.0 / points) * M_PI / 180.0;
        const QPointF at = c + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

// The edge is sampled every 8 px from 10 px left of the area to 10 px past its right edge. The
// path is closed 10 px below the bottom so no edge shows. The two sines are weighted 0.6 and 0.4,
// so y never strays more than `height` from the baseline. `waves` sets how many cycles the first
// sine makes across the width.
QPainterPath hills(const QRectF& area, qreal baseline, qreal height, qreal waves, qreal phase)
{
    QPainterPath path;
    path.moveTo(area.left() - 10, area.bottom() + 10);
    for (int x = -10; x <= int(area.width()) + 10; x += 8) {
        const qreal t = x / area.width();
        const qreal y = baseline
            - height * (0.6 * std::sin(t * waves * 2 * M_PI + phase) + 0.4 * std::sin(t * waves * 3.7 * M_PI + 2 * phase));
        path.lineTo(area.left() + x, y);
    }
    path.lineTo(area.right() + 10, area.bottom() + 10);
    path.closeSubpath();
    return path;
}

// The crown's radius is 0.36h and its centre is h − crown above the foot. For h = 170 that is a
// radius of 61.2 and a centre 108.8 above the foot. The trunk stops at 0.55h, inside the crown,
// which is drawn after it and hides its top.
void roundTree(QPainter& p, QPointF foot, qreal h, QColor leaves)
{
    const qreal crown = h * 0.36;
    const QPointF centre = foot - QPointF(0, h - crown);
    // The ground shadow is shifted right by 0.3·crown, under the trunk and the crown.
    softShadow(p, ellipse(foot + QPointF(crown * 0.3, 0), crown * 0.9, crown * 0.2), {0, 0}, 8, QColor(0, 40, 0, 90));
    QPainterPath trunk;
    trunk.moveTo(foot + QPointF(-0.08 * h, 0));
    trunk.quadTo(foot + QPointF(-0.03 * h, -0.3 * h), foot + QPointF(-0.045 * h, -0.55 * h));
    trunk.lineTo(foot + QPointF(0.045 * h, -0.55 * h));
    trunk.quadTo(foot + QPointF(0.03 * h, -0.3 * h), foot + QPointF(0.08 * h, 0));
    trunk.closeSubpath();
    shape(p, trunk,
          along(foot - QPointF(0.08 * h, 0), foot + QPointF(0.08 * h, 0),
                {{0, QColor(150, 98, 52)}, {1, QColor(104, 64, 32)}}),
          3);
    QPainterPath leavesPath;
    leavesPath.addEllipse(centre, crown, crown * 0.92);
    leavesPath.addEllipse(centre + QPointF(-crown * 0.7, crown * 0.3), crown * 0.55, crown * 0.5);
    leavesPath.addEllipse(centre + QPointF(crown * 0.72, crown * 0.28), crown * 0.55, crown * 0.5);
    leavesPath = merged(leavesPath);
    shape(p, leavesPath,
          radial(centre - QPointF(crown * 0.4, crown * 0.5), crown * 1.8,
                 {{0, leaves.lighter(135)}, {0.6, leaves}, {1, leaves.darker(140)}}),
          3);
    // A faint white ellipse at the upper left of the crown acts as a highlight.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 50));
    p.drawEllipse(centre + QPointF(-crown * 0.35, -crown * 0.45), crown * 0.3, crown * 0.18);
}

// The trunk is drawn first, then three tiers from the bottom up, so each higher tier overlaps the
// one below. Each tier is 0.42h tall, starts 0.25h higher than the last and is 0.09h narrower per
// side. For h = 110 the top tier's base is 68.2 above the foot, its half-width is 19.8 and its tip
// is 114.4 above the foot.
void pineTree(QPainter& p, QPointF foot, qreal h, QColor needles)
{
    shape(p, roundedRect(QRectF(foot.x() - 0.05 * h, foot.y() - 0.18 * h, 0.1 * h, 0.2 * h), 0.02 * h), QColor(112, 72, 40),
          2.5);
    for (int tier = 0; tier < 3; ++tier) {
        const qreal bottom = foot.y() - 0.12 * h - tier * 0.25 * h;
        const qreal half = (0.36 - tier * 0.09) * h;
        QPainterPath layer = polygon({{foot.x() - half, bottom}, {foot.x(), bottom - 0.42 * h}, {foot.x() + half, bottom}});
        shape(p, layer,
              along({foot.x() - half, 0}, {foot.x() + half, 0},
                    {{0, needles.lighter(125)}, {0.55, needles}, {1, needles.darker(145)}}),
              2.5);
    }
}

// Each tuft uses three numbers from `dice`: two for its position and one for its size of 8 to 16.
// Changing `count` therefore shifts every later draw from the same Dice. Each tuft has three
// curved blades that lean left, up and right.
void grassTufts(QPainter& p, const QRectF& band, int count, QColor colour, Dice& dice)
{
    QPen pen(colour, 3);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        const QPointF base(dice.range(band.left(), band.right()), dice.range(band.top(), band.bottom()));
        const qreal size = dice.range(8, 16);
        for (int blade = -1; blade <= 1; ++blade) {
            QPainterPath path;
            path.moveTo(base);
            path.quadTo(base + QPointF(blade * size * 0.2, -size * 0.6), base + QPointF(blade * size * 0.5, -size));
            p.drawPath(path);
        }
    }
}

// The stem is drawn first and hangs 1.6s below the centre. Five petals sit 0.55s from the centre,
// and a yellow disc covers where they meet.
void flower(QPainter& p, QPointF c, qreal s, QColor petals)
{
    p.setPen(QPen(QColor(60, 140, 60), std::max<qreal>(2, s * 0.15)));
    p.drawLine(c, c + QPointF(0, s * 1.6));
    p.setPen(outlinePen(std::max<qreal>(1.5, s * 0.1)));
    p.setBrush(petals);
    for (int i = 0; i < 5; ++i) {
        const qreal a = i * 2 * M_PI / 5;
        p.drawEllipse(c + QPointF(std::cos(a) * s * 0.55, std::sin(a) * s * 0.55), s * 0.42, s * 0.42);
    }
    p.setBrush(QColor(255, 214, 60));
    p.drawEllipse(c, s * 0.35, s * 0.35);
}

// The white is 12% taller than wide. The iris, pupil and highlight shift together by look × 0.35r,
// so look = (1, 0) moves them 0.35r to the right.
void eye(QPainter& p, QPointF c, qreal r, QPointF look, QColor iris)
{
    shape(p, ellipse(c, r, r * 1.12), QColor(255, 255, 255), std::max<qreal>(2, r * 0.16));
    const QPointF pupil = c + QPointF(look.x() * r * 0.35, look.y() * r * 0.35);
    p.setPen(Qt::NoPen);
    p.setBrush(iris);
    p.drawEllipse(pupil, r * 0.62, r * 0.68);
    p.setBrush(QColor(20, 16, 30));
    p.drawEllipse(pupil, r * 0.36, r * 0.4);
    p.setBrush(Qt::white);
    p.drawEllipse(pupil + QPointF(-r * 0.2, -r * 0.24), r * 0.17, r * 0.17);
}

// The control point lies at twice `depth`. A quadratic curve's midpoint is (P0 + 2·P1 + P2)/4, so
// the middle of the smile dips exactly `depth` below the corners.
void smile(QPainter& p, QPointF c, qreal width, qreal depth, qreal penWidth)
{
    QPainterPath path;
    path.moveTo(c + QPointF(-width / 2, 0));
    path.quadTo(c + QPointF(0, 2 * depth), c + QPointF(width / 2, 0));
    p.setPen(outlinePen(penWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

} // namespace paint
