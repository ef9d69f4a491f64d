// Old buildings: a castle on its hill, a lighthouse at dusk, a windmill among tulips.
#include "Paint.h"
#include "Scenes.h"

#include <cmath>

using namespace paint;

namespace {

// Base stone colour for the castle's wall, keep and towers, which shade it with lighter() and
// darker() variants. kStoneDark is also the pen colour stoneBlocks uses for its block lines.
const QColor kStone(200, 196, 214);
const QColor kStoneDark(150, 144, 172);

// A wall top with battlements.
QPainterPath battlements(qreal left, qreal right, qreal top, qreal tooth)
{
    // The path starts at the low level (top + tooth) and steps along in widths of tooth,
    // alternating raised teeth and low gaps, beginning with a tooth. It is left open at (right,
    // top + tooth), so callers add the lines down to the wall's foot and close it. Example: left
    // 420, right 604, tooth 23 gives exactly 8 steps, so there are 4 teeth and the top ends on a
    // gap.
    QPainterPath path;
    path.moveTo(left, top + tooth);
    qreal x = left;
    bool up = true;
    // Stopping half a unit short of right means rounding that leaves x a hair below right cannot
    // add a near-zero-width extra step.
    while (x < right - 0.5) {
        // The last step is clamped to right. Example: left 300, right 724, tooth 26: the 17th step
        // starts at 716, is cut to 8 wide, and is a tooth because its index, 16, is even.
        const qreal next = std::min(right, x + tooth);
        if (up) {
            path.lineTo(x, top);
            path.lineTo(next, top);
            path.lineTo(next, top + tooth);
        } else {
            path.lineTo(next, top + tooth);
        }
        x = next;
        up = !up;
    }
    return path;
}

// Draws short horizontal strokes in rows 30 apart, clipped to area, so a filled shape reads as
// laid stone. Callers fill the shape first and redraw its outline afterwards, so the strokes do
// not cover the border.
void stoneBlocks(QPainter& p, const QPainterPath& area, Dice& dice)
{
    // The clip and pen set here are undone by the matching restore, so the caller's painter state
    // is unchanged.
    p.save();
    // IntersectClip narrows any clip the caller already has instead of discarding it.
    p.setClipPath(area, Qt::IntersectClip);
    const QRectF box = area.boundingRect();
    p.setPen(QPen(kStoneDark, 2.5, Qt::SolidLine, Qt::RoundCap));
    // Rows start 30 below the box top, so no stroke runs along the shape's top edge.
    for (qreal y = box.top() + 30; y < box.bottom(); y += 30) {
        // Each row begins up to 40 left of the box, by a value from dice. This staggers the gaps
        // between strokes from row to row, like offset joints in masonry.
        const qreal shift = dice.range(0, 40);
        for (qreal x = box.left() - shift; x < box.right(); x += 56)
            p.drawLine(QPointF(x, y), QPointF(x + dice.range(18, 36), y));
    }
    p.restore();
}

// Builds a round-headed window. The straight sides run up from the bottom to height h - w/2. A
// half circle of diameter w then closes the top, from its left point over the crown to its right
// point. Example: w 30, h 60, bottom at y 370: the sides reach y 325 and the crown sits at y 310.
void archWindow(QPainter& p, QPointF bottomCentre, qreal w, qreal h, bool lit)
{
    QPainterPath window;
    window.moveTo(bottomCentre + QPointF(-w / 2, 0));
    window.lineTo(bottomCentre + QPointF(-w / 2, -h + w / 2));
    // The arc's rectangle starts at the window's top and is w tall, so the arc's centre line is at
    // -h + w/2, where the side lines end.
    window.arcTo(QRectF(bottomCentre.x() - w / 2, bottomCentre.y() - h, w, w), 180, -180);
    window.lineTo(bottomCentre + QPointF(w / 2, 0));
    window.closeSubpath();
    // The glow is painted before the pane, so the pane covers its middle and only the halo shows
    // around it.
    if (lit)
        glow(p, bottomCentre + QPointF(0, -h / 2), w * 1.4, QColor(255, 220, 120, 150));
    shape(p, window, lit ? QBrush(QColor(255, 214, 110)) : QBrush(QColor(70, 60, 100)), 3);
}

// The pole hangs 50 down from poleTop. The cloth is 54 wide and 24 tall at the pole, and two
// opposing cubics give its top and bottom edges a wave.
void flag(QPainter& p, QPointF poleTop, QColor colour)
{
    p.setPen(outlinePen(3));
    p.drawLine(poleTop, poleTop + QPointF(0, 50));
    QPainterPath cloth;
    cloth.moveTo(poleTop);
    cloth.cubicTo(poleTop + QPointF(20, -8), poleTop + QPointF(34, 10), poleTop + QPointF(54, 2));
    cloth.lineTo(poleTop + QPointF(54, 26));
    cloth.cubicTo(poleTop + QPointF(34, 34), poleTop + QPointF(20, 16), poleTop + QPointF(0, 24));
    cloth.closeSubpath();
    shape(p, cloth, colour, 3);
}

// Painting order matters here. The body is filled first, then given stone lines, then its outline
// is stroked again. Next comes the cone roof, which overhangs 14 on each side and dips 6 into the
// body so no gap shows. Last come the flag and a window 110 below the top.
void tower(QPainter& p, qreal centreX, qreal top, qreal bottom, qreal half, QColor roof, Dice& dice, bool lit)
{
    const QPainterPath body = roundedRect(QRectF(centreX - half, top, 2 * half, bottom - top), 4);
    shape(p, body,
          along({centreX - half, 0}, {centreX + half, 0}, {{0, kStone.lighter(110)}, {0.6, kStone}, {1, kStoneDark}}));
    stoneBlocks(p, body, dice);
    shape(p, body, Qt::NoBrush);
    const QPainterPath cone
        = polygon({{centreX - half - 14, top + 6}, {centreX, top - half * 2.2}, {centreX + half + 14, top + 6}});
    shape(p, cone, along({centreX - half, 0}, {centreX + half, 0}, {{0, roof.lighter(125)}, {1, roof.darker(125)}}));
    // The cone's tip is at top - 2.2 * half. Placing the pole top 48 above it makes the 50-long
    // pole end 2 inside the cone. Example: half 56, top 260: tip at 136.8, pole from 88.8 to
    // 138.8.
    flag(p, {centreX, top - half * 2.2 - 48}, roof.lighter(110));
    archWindow(p, {centreX, top + 110}, 30, 60, lit);
}

void tulip(QPainter& p, QPointF foot, qreal s, QColor colour)
{
    // The stem width grows with s but never drops below 1.5. Example: s 10 gives 1.4, raised to
    // 1.5.
    p.setPen(QPen(QColor(60, 150, 60), std::max<qreal>(1.5, s * 0.14)));
    p.drawLine(foot, foot - QPointF(0, s * 1.4));
    QPainterPath head;
    // The head is centred 1.6 * s above the foot, 0.2 * s above the stem's end, so the stem tucks
    // under the flower.
    const QPointF c = foot - QPointF(0, s * 1.6);
    // The top edge zig-zags through three points to form the petal tips. Two quadratic curves then
    // round the bottom back to the start.
    head.moveTo(c + QPointF(-s * 0.4, -s * 0.3));
    head.lineTo(c + QPointF(-s * 0.2, -s * 0.05));
    head.lineTo(c + QPointF(0, -s * 0.35));
    head.lineTo(c + QPointF(s * 0.2, -s * 0.05));
    head.lineTo(c + QPointF(s * 0.4, -s * 0.3));
    head.quadTo(c + QPointF(s * 0.45, s * 0.4), c + QPointF(0, s * 0.4));
    head.quadTo(c + QPointF(-s * 0.45, s * 0.4), c + QPointF(-s * 0.4, -s * 0.3));
    // Large tulips (s over 14) get a 2-wide outline and small ones get 1.2, so distant flowers are
    // not swamped by their outlines.
    p.setPen(outlinePen(s > 14 ? 2 : 1.2));
    p.setBrush(colour);
    p.drawPath(head);
}

} // namespace

namespace scenes {

// Shapes are painted back to front, so each later call covers the earlier ones where they overlap.
// The order is sky and far hills, the castle hill, the wall, the keep, the gate, the towers, the
// moat, the road and then the foreground.
void castle(QPainter& p, const QRectF& a)
{
    Dice dice(13);
    sky(p, a, {{0, QColor(110, 180, 255)}, {0.6, QColor(220, 236, 255)}});
    sun(p, {120, 110}, 50, false);
    cloud(p, {380, 110}, 70);
    cloud(p, {860, 90}, 90);
    shape(p, hills(a, 520, 40, 1.0, 2.0), vertical(440, 768, {{0, QColor(140, 210, 110)}, {1, QColor(100, 180, 80)}}), 0);
    // The castle's hill.
    QPainterPath hill;
    // The hill spans 120 to 920 at its base and peaks at 500, wider than the wall (300 to 724), so
    // the castle stands on it.
    hill.moveTo(120, 640);
    hill.cubicTo(240, 520, 400, 500, 520, 500);
    hill.cubicTo(640, 500, 800, 520, 920, 640);
    hill.closeSubpath();
    shape(p, hill, vertical(500, 640, {{0, QColor(120, 200, 90)}, {1, QColor(90, 170, 70)}}), 0);

    // Back wall with battlements.
    QPainterPath wall = battlements(300, 724, 330, 26);
    // The wall runs from the battlement line down to y 540. closeSubpath returns to the battlement
    // start at (300, 356).
    wall.lineTo(724, 540);
    wall.lineTo(300, 540);
    wall.closeSubpath();
    shape(p, wall, vertical(330, 540, {{0, kStone.lighter(108)}, {1, kStone.darker(108)}}));
    stoneBlocks(p, wall, dice);
    // The outline is stroked again after stoneBlocks so the block lines lie under the border.
    shape(p, wall, Qt::NoBrush);
    // The keep in the middle.
    QPainterPath keep = battlements(420, 604, 190, 23);
    keep.lineTo(604, 540);
    keep.lineTo(420, 540);
    keep.closeSubpath();
    shape(p, keep, along({420, 0}, {604, 0}, {{0, kStone.lighter(112)}, {0.6, kStone}, {1, kStoneDark}}));
    stoneBlocks(p, keep, dice);
    shape(p, keep, Qt::NoBrush);
    // This pole spans 110 to 160. The line below lengthens it down to 190, the keep's battlement
    // top.
    flag(p, {512, 110}, QColor(255, 200, 60));
    p.setPen(outlinePen(3));
    p.drawLine(QPointF(512, 160), QPointF(512, 190));
    archWindow(p, {470, 290}, 34, 64, true);
    archWindow(p, {554, 290}, 34, 64, false);
    archWindow(p, {350, 420}, 26, 46, false);
    archWindow(p, {674, 420}, 26, 46, true);
    // Gate and drawbridge.
    QPainterPath gate;
    // The gate arch uses a 100-wide arc whose rectangle starts at y 390. The sides therefore stop
    // at 440 and the crown sits at 390.
    gate.moveTo(462, 540);
    gate.lineTo(462, 440);
    gate.arcTo(QRectF(462, 390, 100, 100), 180, -180);
    gate.lineTo(562, 540);
    gate.closeSubpath();
    shape(p, gate, QColor(60, 44, 60));
    p.setPen(QPen(QColor(110, 100, 120), 4));
    // Portcullis bars stand 17 apart and stop before 560, giving five bars from 475 to 543. They
    // run from 420 to 520, inside the arch.
    for (qreal x = 475; x < 560; x += 17)
        p.drawLine(QPointF(x, 420), QPointF(x, 520));
    // The drawbridge flares from the gate's 100 width at y 540 to 156 at y 610.
    shape(p, polygon({{462, 540}, {562, 540}, {590, 610}, {434, 610}}),
          vertical(540, 610, {{0, QColor(170, 110, 60)}, {1, QColor(130, 80, 40)}}));
    p.setPen(QPen(QColor(110, 70, 36), 3));
    // Each plank line sits 14 lower and 6 wider per side. This is close to the bridge's flare of
    // 28 per 70, so the planks reach its sides.
    for (int i = 1; i < 5; ++i)
        p.drawLine(QPointF(462 - i * 6, 540 + i * 14), QPointF(562 + i * 6, 540 + i * 14));
    // Towers.
    tower(p, 290, 260, 560, 56, QColor(70, 110, 220), dice, false);
    tower(p, 734, 260, 560, 56, QColor(220, 70, 90), dice, true);
    // The moat.
    QPainterPath moat;
    moat.moveTo(150, 600);
    moat.cubicTo(300, 580, 724, 580, 874, 600);
    moat.cubicTo(900, 640, 860, 660, 820, 662);
    moat.cubicTo(600, 640, 420, 640, 200, 662);
    moat.cubicTo(150, 650, 130, 620, 150, 600);
    shape(p, moat, vertical(580, 662, {{0, QColor(120, 200, 250)}, {1, QColor(70, 150, 230)}}), 3);
    // The moat, from y 580, covers the lower part of the drawbridge drawn earlier (540 to 610). A
    // second deck is therefore painted across the water, ending at 652 where the road begins.
    shape(p, polygon({{434, 606}, {590, 606}, {600, 652}, {424, 652}}),
          vertical(606, 652, {{0, QColor(170, 110, 60)}, {1, QColor(130, 80, 40)}}));
    // A path to the gate.
    QPainterPath road;
    // The road starts at 424 to 600, the bridge deck's foot. It runs to y 780, and the gradient
    // still ends at 768.
    road.moveTo(424, 650);
    road.cubicTo(420, 690, 360, 720, 330, 780);
    road.lineTo(560, 780);
    road.cubicTo(560, 720, 600, 690, 600, 650);
    road.closeSubpath();
    shape(p, road, vertical(650, 768, {{0, QColor(240, 220, 170)}, {1, QColor(220, 190, 130)}}), 0);
    grassTufts(p, QRectF(0, 670, 1024, 98), 50, QColor(60, 140, 60), dice);
    for (int i = 0; i < 14; ++i) {
        const QPointF at(dice.range(20, 1000), dice.range(690, 750));
        // Points between 320 and 580 fall on the road and are skipped. The dice values are still
        // drawn for them, so fewer than 14 flowers appear.
        if (at.x() > 320 && at.x() < 580)
            continue;
        // The colour cycles white, pink, yellow by i % 3.
        flower(p, at, 9, i % 3 == 0 ? QColor(255, 255, 255) : (i % 3 == 1 ? QColor(255, 150, 190) : QColor(255, 220, 70)));
    }
    roundTree(p, {90, 600}, 200, QColor(70, 160, 80));
    roundTree(p, {960, 610}, 180, QColor(80, 170, 80));
}

// Drawn back to front: sky and stars, sun, sea, light beams, rocks, foam, cottage, tower, lantern,
// then gulls.
void lighthouse(QPainter& p, const QRectF& a)
{
    Dice dice(14);
    sky(p, a, {{0, QColor(60, 50, 130)}, {0.45, QColor(210, 110, 150)}, {0.7, QColor(255, 180, 120)}});
    p.setPen(Qt::NoPen);
    // 60 stars get varied alpha and radii and are kept to y 0 to 220, the dark top of the sky.
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor(255, 255, 255, dice.whole(120, 230)));
        const qreal r = dice.range(0.8, 2);
        p.drawEllipse(QPointF(dice.range(0, 1024), dice.range(0, 220)), r, r);
    }
    // The setting sun on the sea.
    glow(p, {200, 500}, 240, QColor(255, 220, 150, 170));
    shape(p, ellipse({200, 500}, 80, 80), radial({200, 480}, 90, {{0, QColor(255, 240, 170)}, {1, QColor(255, 160, 80)}}),
          0);
    // The sea starts at y 500, the sun's centre, so it covers the lower half of the disc and the
    // sun appears to set.
    QPainterPath sea;
    sea.addRect(QRectF(0, 500, 1024, 270));
    shape(p, sea, vertical(500, 768, {{0, QColor(90, 110, 190)}, {1, QColor(40, 60, 140)}}), 0);
    p.setPen(QPen(QColor(255, 210, 150, 200), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        // The 8 reflection strokes sit 14 apart below the sun. They narrow by 6 per row, with
        // jitter, from a half width of about 70 to about 28.
        const qreal y = 515 + i * 14;
        const qreal half = 70 - i * 6 + dice.range(-10, 10);
        p.drawLine(QPointF(200 - half, y), QPointF(200 + half, y));
    }
    p.setPen(QPen(QColor(200, 210, 255, 140), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 24; ++i) {
        const qreal x = dice.range(0, 1000), y = dice.range(560, 760);
        p.drawLine(QPointF(x, y), QPointF(x + dice.range(20, 50), y));
    }
    // The beams of light.
    const QPointF lamp(700, 180);
    p.setPen(Qt::NoPen);
    // Each beam fades from partial alpha to 0 along its direction. The pen is off so the wedge has
    // no hard outline.
    p.setBrush(along(lamp, lamp + QPointF(-500, -60), {{0, QColor(255, 250, 200, 170)}, {1, QColor(255, 250, 200, 0)}}));
    p.drawPath(polygon({lamp + QPointF(0, -8), lamp + QPointF(-520, -150), lamp + QPointF(-520, 30), lamp + QPointF(0, 8)}));
    p.setBrush(along(lamp, lamp + QPointF(400, -20), {{0, QColor(255, 250, 200, 140)}, {1, QColor(255, 250, 200, 0)}}));
    p.drawPath(polygon({lamp + QPointF(0, -8), lamp + QPointF(360, -90), lamp + QPointF(360, 30), lamp + QPointF(0, 8)}));
    // The rocks.
    QPainterPath rocks;
    rocks.addEllipse(QPointF(700, 640), 240, 90);
    rocks.addEllipse(QPointF(560, 660), 140, 60);
    rocks.addEllipse(QPointF(860, 650), 150, 70);
    // The three ellipses overlap. Under QPainterPath's default odd-even fill the overlaps would
    // stay empty, so the path goes through merged before it is filled and used as a clip.
    rocks = merged(rocks);
    shape(p, rocks, vertical(550, 720, {{0, QColor(130, 110, 130)}, {1, QColor(80, 66, 90)}}));
    p.save();
    // The crack lines are clipped to the rocks so they never cross into the sea.
    p.setClipPath(rocks);
    p.setPen(QPen(QColor(70, 56, 80), 3));
    for (int i = 0; i < 8; ++i) {
        const QPointF at(dice.range(480, 980), dice.range(600, 700));
        p.drawLine(at, at + QPointF(dice.range(-30, 30), dice.range(10, 30)));
    }
    p.restore();
    // Foam where the waves hit the rocks.
    for (int i = 0; i < 12; ++i)
        shape(p, ellipse({440 + i * 45.0, 712 + (i % 2) * 8.0}, 26, 10), QColor(255, 255, 255, 220), 0);
    // The keeper's cottage.
    shape(p, roundedRect(QRectF(770, 520, 140, 80), 3), QColor(250, 240, 220));
    shape(p, polygon({{756, 526}, {840, 470}, {924, 526}}), QColor(60, 80, 150));
    shape(p, roundedRect(QRectF(800, 545, 30, 30), 3), QColor(255, 214, 110), 3);
    // This glow is painted after the window, unlike in archWindow, so the light lies over the
    // pane.
    glow(p, {815, 560}, 40, QColor(255, 220, 120, 150));
    shape(p, roundedRect(QRectF(856, 550, 28, 50), 10), QColor(170, 60, 60), 3);
    // The tower: tapering, striped red and white.
    QPainterPath towerPath = polygon({{640, 600}, {664, 240}, {736, 240}, {760, 600}});
    shape(p, towerPath, QColor(255, 255, 255));
    p.save();
    p.setClipPath(towerPath);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 60, 60));
    // Four red bands 45 tall repeat every 90, from 270 to 585. The rectangles are wider than the
    // tower, and the clip trims them to its sloping sides.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(600, 270 + i * 90, 200, 45));
    // A second full-size rectangle is painted over the stripes. It lightens the left side and
    // darkens the right, shading red and white bands alike.
    p.setBrush(along({640, 0}, {760, 0},
                     {{0, QColor(255, 255, 255, 70)}, {0.5, QColor(255, 255, 255, 0)}, {1, QColor(20, 0, 60, 90)}}));
    p.drawRect(QRectF(600, 230, 200, 380));
    p.restore();
    // The outline is redrawn after restore so the stripes and shading lie under it.
    shape(p, towerPath, Qt::NoBrush);
    archWindow(p, {700, 350}, 22, 40, true);
    archWindow(p, {700, 500}, 22, 40, false);
    shape(p, roundedRect(QRectF(684, 560, 32, 40), 12), QColor(90, 60, 60), 3);
    // Gallery, lantern and roof.
    shape(p, roundedRect(QRectF(640, 226, 120, 18), 4), QColor(60, 60, 80));
    p.setPen(outlinePen(3));
    // The railing posts step 13 from 648 up to and including 752, giving nine posts under a rail
    // at 204.
    for (qreal x = 648; x <= 752; x += 13)
        p.drawLine(QPointF(x, 226), QPointF(x, 204));
    p.drawLine(QPointF(644, 204), QPointF(756, 204));
    // The glow is drawn before the lantern body, so it shows as a halo around the lantern.
    glow(p, lamp, 120, QColor(255, 250, 190, 230));
    shape(p, roundedRect(QRectF(672, 150, 56, 76), 6), QColor(255, 244, 170));
    p.setPen(outlinePen(3));
    p.drawLine(QPointF(700, 150), QPointF(700, 226));
    shape(p, polygon({{660, 154}, {700, 108}, {740, 154}}), QColor(225, 60, 60));
    shape(p, ellipse({700, 104}, 8, 8), QColor(60, 60, 80), 3);
    // Gulls going home.
    for (const QPointF& gullAt : {QPointF(420, 260), QPointF(470, 230), QPointF(880, 300)}) {
        QPainterPath bird;
        bird.moveTo(gullAt + QPointF(-16, 0));
        bird.quadTo(gullAt + QPointF(-8, -10), gullAt);
        bird.quadTo(gullAt + QPointF(8, -10), gullAt + QPointF(16, 0));
        p.setPen(outlinePen(4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bird);
    }
}

// Drawn back to front: sky, hills, tulip bands, tulips from far to near, the windmill tower, cap
// and sails, then birds and trees.
void windmill(QPainter& p, const QRectF& a)
{
    Dice dice(15);
    sky(p, a, {{0, QColor(100, 180, 255)}, {0.55, QColor(220, 240, 255)}});
    sun(p, {880, 110}, 54);
    cloud(p, {200, 110}, 80);
    cloud(p, {560, 70}, 56);
    shape(p, hills(a, 450, 20, 0.8, 0.6), vertical(420, 768, {{0, QColor(150, 214, 110)}, {1, QColor(110, 180, 80)}}), 0);
    // Rows of tulips running away to the horizon.
    const QColor rows[] = {QColor(240, 60, 70),   QColor(255, 210, 50), QColor(255, 120, 180), QColor(250, 140, 40),
                           QColor(190, 110, 240), QColor(240, 60, 70),  QColor(255, 210, 50)};
    // Band edges meet 20 below this point. Each edge's far end is pulled toward x 560 to 8% of its
    // near offset, which gives the fields their perspective.
    const QPointF vanish(560, 440);
    const int rowCount = int(std::size(rows));
    for (int i = 0; i < rowCount; ++i) {
        // Bands are 300 wide at y 800, from -500 to 1600. The outer ones extend past the canvas
        // edges so the fields fill the width.
        const qreal left = -500 + i * 300.0, right = left + 300;
        const QPainterPath band = polygon({vanish + QPointF((left - 560) * 0.08, 20),
                                           vanish + QPointF((right - 560) * 0.08, 20),
                                           {right, 800},
                                           {left, 800}});
        shape(p, band, vertical(460, 768, {{0, rows[i].lighter(125)}, {1, rows[i].lighter(110)}}), 0);
        p.setPen(QPen(QColor(80, 150, 60), 6));
        // A green stroke along each band's right edge separates it from its neighbour.
        p.drawLine(vanish + QPointF((right - 560) * 0.08, 20), QPointF(right, 800));
    }
    // Tulips close by, drawn one by one, bigger the nearer they stand.
    for (int k = 0; k < 12; ++k) {
        // Depth t runs from 0.2 to 0.937 over the 12 rows. y = 460 + t * 340 moves from 528 to
        // about 779, and the size grows from 8.4 to about 24.6. Nearer rows are drawn later and
        // cover farther ones.
        const qreal t = 0.2 + k * 0.067;
        const qreal y = vanish.y() + 20 + t * (800 - vanish.y() - 20);
        const qreal size = 4 + 22 * t;
        for (int i = 0; i < rowCount; ++i) {
            const qreal left = -500 + i * 300.0;
            const qreal farLeft = vanish.x() + (left - 560) * 0.08;
            // x0 and x1 interpolate along the band's sloping left and right edges at depth t. The
            // far right end is farLeft + 24 because the band is 300 wide and narrows to 8%.
            const qreal x0 = farLeft + (left - farLeft) * t;
            const qreal x1 = farLeft + 300 * 0.08 + (left + 300 - farLeft - 300 * 0.08) * t;
            // Tulips start one size in, stop 0.6 size before the right edge and are spaced 1.5
            // sizes apart. Odd rows are shifted by 0.6 size so neighbouring rows stagger.
            for (qreal x = x0 + size; x < x1 - size * 0.6; x += size * 1.5)
                tulip(p, {x + (k % 2) * size * 0.6, y}, size, rows[i].darker(112));
        }
    }
    // The windmill.
    const QPointF foot(560, 478);
    softShadow(p, ellipse(foot + QPointF(20, 6), 140, 20), {0, 0}, 12, QColor(20, 60, 20, 110));
    // The tower is 220 wide at the foot and 128 wide 260 above it.
    QPainterPath tower
        = polygon({foot + QPointF(-110, 0), foot + QPointF(-64, -260), foot + QPointF(64, -260), foot + QPointF(110, 0)});
    shape(p, tower,
          along(foot - QPointF(110, 0), foot + QPointF(110, 0),
                {{0, QColor(170, 110, 80)}, {0.6, QColor(140, 86, 60)}, {1, QColor(100, 60, 46)}}));
    p.save();
    p.setClipPath(tower);
    p.setPen(QPen(QColor(110, 66, 46), 3));
    // Plank lines every 24 are clipped to the tapering tower and lie under its outline, which is
    // redrawn afterwards.
    for (qreal y = foot.y() - 240; y < foot.y(); y += 24)
        p.drawLine(QPointF(foot.x() - 120, y), QPointF(foot.x() + 120, y));
    p.restore();
    shape(p, tower, Qt::NoBrush);
    // The gallery is 240 wide, 120 up. The tower is only about 178 wide there, so it sticks out
    // about 31 on each side.
    shape(p, roundedRect(QRectF(foot.x() - 120, foot.y() - 120, 240, 18), 4), QColor(240, 230, 210));
    archWindow(p, foot + QPointF(0, -160), 34, 50, false);
    QPainterPath door;
    door.moveTo(foot + QPointF(-26, 0));
    door.lineTo(foot + QPointF(-26, -50));
    // As in archWindow: a 52-wide arc whose rectangle top is 76 up, so the straight sides end 50
    // up.
    door.arcTo(QRectF(foot.x() - 26, foot.y() - 76, 52, 52), 180, -180);
    door.lineTo(foot + QPointF(26, 0));
    door.closeSubpath();
    shape(p, door, QColor(60, 120, 80));
    // Cap.
    QPainterPath cap;
    cap.moveTo(foot + QPointF(-80, -256));
    // Both control points are 350 up, so the cap's midpoint reaches about 326.5 up. That lies just
    // inside the gradient's top at 330.
    cap.cubicTo(foot + QPointF(-80, -350), foot + QPointF(80, -350), foot + QPointF(80, -256));
    cap.closeSubpath();
    shape(p, cap, vertical(foot.y() - 330, foot.y() - 256, {{0, QColor(90, 110, 170)}, {1, QColor(60, 76, 130)}}));
    // Sails.
    const QPointF hub = foot + QPointF(0, -280);
    for (int i = 0; i < 4; ++i) {
        // save/restore around each sail undoes its translate and rotate, so the angles 22, 112,
        // 202 and 292 do not accumulate.
        p.save();
        p.translate(hub);
        p.rotate(22 + i * 90);
        shape(p, roundedRect(QRectF(-7, -215, 14, 215), 5), QColor(120, 80, 60), 3);
        const QRectF sail(9, -205, 52, 162);
        shape(p, roundedRect(sail, 3), QColor(255, 250, 235, 230), 3);
        p.setPen(QPen(QColor(140, 100, 80), 3));
        // Crossbars every 27 from the sail's top give five bars before its bottom at -43.
        for (qreal y = sail.top() + 27; y < sail.bottom(); y += 27)
            p.drawLine(QPointF(sail.left(), y), QPointF(sail.right(), y));
        p.drawLine(QPointF(sail.center().x(), sail.top()), QPointF(sail.center().x(), sail.bottom()));
        p.restore();
    }
    // The hub disc is painted after the sails to cover the ends of the four stocks.
    shape(p, ellipse(hub, 18, 18), QColor(255, 210, 60));
    // Birds.
    for (const QPointF& at : {QPointF(260, 230), QPointF(300, 206), QPointF(760, 260)}) {
        QPainterPath bird;
        bird.moveTo(at + QPointF(-14, 0));
        bird.quadTo(at + QPointF(-7, -9), at);
        bird.quadTo(at + QPointF(7, -9), at + QPointF(14, 0));
        p.setPen(outlinePen(3.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bird);
    }
    // Trees by the mill.
    roundTree(p, {330, 470}, 150, QColor(70, 160, 80));
    roundTree(p, {800, 465}, 130, QColor(80, 170, 80));
}

} // namespace scenes
