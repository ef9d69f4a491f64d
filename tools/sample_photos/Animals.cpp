// The animals: a cat with a ball of wool, a goldfish in its bowl, a giraffe on the
// savanna.
#include "Paint.h"
#include "Scenes.h"

#include <cmath>

using namespace paint;

namespace {

// A thick curved line with an outline: tails, necks, strands.
void outlinedStroke(QPainter& p, const QPainterPath& path, qreal width, QColor colour)
{
    // The brush is cleared so that an open path is not filled. The outline pen is 8 wider and
    // drawn first, so 4 pixels of outline show on each side of the coloured stroke laid over it.
    p.setBrush(Qt::NoBrush);
    QPen outer(kOutline, width + 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outer);
    p.drawPath(path);
    QPen inner(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(inner);
    p.drawPath(path);
}

// Every size is a multiple of s around c, turned 12 degrees anticlockwise. The 46 and 30 used
// below give a large and a small butterfly from the same drawing.
void butterfly(QPainter& p, QPointF c, qreal s, QColor wings)
{
    p.save();
    p.translate(c);
    p.rotate(-12);
    // side is -1 for the left wings and 1 for the right; multiplying each x by it mirrors one pair
    // onto the other.
    for (int side : {-1, 1}) {
        shape(p, ellipse({side * 0.55 * s, -0.35 * s}, 0.55 * s, 0.45 * s),
              radial({side * 0.5 * s, -0.4 * s}, 0.7 * s, {{0, wings.lighter(140)}, {1, wings}}), 3);
        shape(p, ellipse({side * 0.42 * s, 0.35 * s}, 0.36 * s, 0.32 * s), wings.darker(115), 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(QPointF(side * 0.62 * s, -0.42 * s), 0.14 * s, 0.14 * s);
    }
    // The body is drawn after both wing pairs, so it covers their inner ends.
    shape(p, ellipse({0, 0}, 0.12 * s, 0.6 * s), kOutline, 0);
    p.setPen(outlinePen(2.5));
    // Both antennae start at the top of the body (0, -0.55 s) and spread 0.25 s to each side.
    p.drawLine(QPointF(0, -0.55 * s), QPointF(-0.25 * s, -0.95 * s));
    p.drawLine(QPointF(0, -0.55 * s), QPointF(0.25 * s, -0.95 * s));
    // restore undoes the translate and rotate, so the caller's coordinates are unchanged.
    p.restore();
}

} // namespace

namespace scenes {

// The scene is painted back to front, each part covering what came before. Land and sky come
// first, then the cat from shadow and tail to face, then the ball of wool and finally the
// butterflies. Positions are fixed numbers for a 1024 x 768 picture; a itself goes only to sky and
// hills.
void cat(QPainter& p, const QRectF& a)
{
    Dice dice(1);
    sky(p, a, {{0, QColor(120, 196, 255)}, {0.55, QColor(200, 236, 255)}, {1, QColor(220, 244, 255)}});
    sun(p, {130, 120}, 62);
    cloud(p, {420, 110}, 90);
    cloud(p, {860, 160}, 70);
    shape(p, hills(a, 470, 40, 1.2, 0.4), vertical(400, 768, {{0, QColor(140, 214, 110)}, {1, QColor(96, 180, 80)}}), 0);
    shape(p, hills(a, 540, 25, 0.8, 2.0), vertical(480, 768, {{0, QColor(112, 200, 90)}, {1, QColor(70, 160, 64)}}), 0);
    roundTree(p, {900, 520}, 260, QColor(70, 170, 80));
    grassTufts(p, QRectF(0, 560, 1024, 200), 70, QColor(60, 150, 60), dice);
    // The fourteen flowers take the four colours in turn, i % 4.
    for (int i = 0; i < 14; ++i) {
        const QColor colours[] = {QColor(255, 120, 160), QColor(255, 210, 70), QColor(170, 120, 255), QColor(255, 255, 255)};
        flower(p, {dice.range(30, 1000), dice.range(600, 740)}, dice.range(9, 14), colours[i % 4]);
    }

    const QColor fur(255, 164, 72);
    const QColor furDark(222, 118, 40);
    // Ground shadow.
    softShadow(p, ellipse({575, 652}, 170, 26), {0, 0}, 14, QColor(20, 60, 20, 110));

    // Tail, curling up behind the body.
    QPainterPath tail;
    // The tail is drawn before the body, which then hides its root at (650, 620).
    tail.moveTo(650, 620);
    tail.cubicTo(760, 640, 800, 560, 770, 470);
    tail.cubicTo(755, 425, 720, 420, 735, 390);
    outlinedStroke(p, tail, 40, fur);

    // Body.
    QPainterPath body;
    body.moveTo(450, 645);
    body.cubicTo(420, 540, 470, 430, 560, 430);
    body.cubicTo(650, 430, 700, 540, 670, 645);
    body.closeSubpath();
    shape(p, body, radial({520, 480}, 240, {{0, fur.lighter(112)}, {1, furDark}}));
    // Stripes on the flanks.
    p.setPen(QPen(furDark.darker(110), 11, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        QPainterPath left, right;
        left.moveTo(455 + i * 2, 500 + i * 40);
        left.quadTo(480, 505 + i * 40, 492, 520 + i * 40);
        right.moveTo(665 - i * 2, 500 + i * 40);
        right.quadTo(640, 505 + i * 40, 628, 520 + i * 40);
        p.drawPath(left);
        p.drawPath(right);
    }
    // Chest and front legs.
    shape(p, ellipse({560, 520}, 58, 80), QColor(255, 244, 226), 0);
    // The two front legs stand 38 pixels either side of the body's centre line at 560.
    for (qreal x : {522.0, 598.0}) {
        shape(p, roundedRect(QRectF(x - 26, 520, 52, 122), 24), vertical(520, 640, {{0, fur}, {1, furDark}}));
        shape(p, ellipse({x, 640}, 32, 16), QColor(255, 244, 226));
        p.setPen(outlinePen(2.5));
        p.drawLine(QPointF(x - 8, 633), QPointF(x - 8, 646));
        p.drawLine(QPointF(x + 8, 633), QPointF(x + 8, 646));
    }

    // Head.
    const QPointF head(560, 345);
    // The ears are drawn before the face, which covers their bases; the pink inner ear sits inside
    // each outer triangle.
    for (int side : {-1, 1}) {
        const QPainterPath ear
            = polygon({head + QPointF(side * 112, -30), head + QPointF(side * 100, -140), head + QPointF(side * 30, -88)});
        shape(p, ear, fur);
        shape(p, polygon({head + QPointF(side * 96, -46), head + QPointF(side * 92, -115), head + QPointF(side * 50, -84)}),
              QColor(255, 170, 180), 0);
    }
    QPainterPath face;
    face.addEllipse(head, 128, 106);
    // The gradient's centre lies up and to the left of the head's centre, so the face looks lit
    // from there.
    shape(p, face, radial(head - QPointF(30, 40), 170, {{0, fur.lighter(118)}, {1, furDark}}));
    p.setPen(QPen(furDark.darker(115), 10, Qt::SolidLine, Qt::RoundCap));
    // Three forehead stripes for i = -1, 0 and 1, each narrowing from x offset 24 i to 18 i as it
    // runs down.
    for (int i = -1; i <= 1; ++i)
        p.drawLine(head + QPointF(i * 24, -100), head + QPointF(i * 18, -66));
    shape(p, ellipse(head + QPointF(0, 48), 70, 46), QColor(255, 244, 226), 0);
    eye(p, head + QPointF(-48, -10), 28, {0.3, 0.1}, QColor(90, 170, 60));
    eye(p, head + QPointF(48, -10), 28, {0.3, 0.1}, QColor(90, 170, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 130, 120));
    p.drawEllipse(head + QPointF(-86, 34), 20, 12);
    p.drawEllipse(head + QPointF(86, 34), 20, 12);
    shape(p, polygon({head + QPointF(-14, 26), head + QPointF(14, 26), head + QPointF(0, 42)}), QColor(255, 120, 150), 3);
    // Two curves meet under the nose at (0, 44) and turn up at each end, giving the cat's split
    // mouth.
    QPainterPath mouth;
    mouth.moveTo(head + QPointF(-24, 52));
    mouth.quadTo(head + QPointF(-12, 66), head + QPointF(0, 44));
    mouth.quadTo(head + QPointF(12, 66), head + QPointF(24, 52));
    p.setPen(outlinePen(4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    p.setPen(QPen(QColor(80, 60, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
    // Three whiskers on each side fan out. Their inner ends are 10 apart, from y offsets 30 to 50,
    // and their outer ends 22 apart, from 6 to 50.
    for (int side : {-1, 1}) {
        for (int i = -1; i <= 1; ++i)
            p.drawLine(head + QPointF(side * 60, 40 + i * 10), head + QPointF(side * 150, 28 + i * 22));
    }

    // A ball of wool with a loose thread.
    const QPointF ball(290, 600);
    softShadow(p, ellipse(ball + QPointF(10, 52), 70, 14), {0, 0}, 10, QColor(20, 60, 20, 110));
    QPainterPath thread;
    // The thread starts at (40, 40) from the ball's centre, about 57 pixels away, inside the
    // ball's 62 radius. The ball is drawn after the thread, so the thread seems to come from under
    // the wool.
    thread.moveTo(ball + QPointF(40, 40));
    thread.cubicTo(QPointF(380, 700), QPointF(430, 620), QPointF(500, 655));
    p.setPen(QPen(QColor(80, 120, 230), 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(thread);
    shape(p, ellipse(ball, 62, 62),
          radial(ball - QPointF(22, 22), 90, {{0, QColor(140, 180, 255)}, {1, QColor(60, 100, 220)}}));
    p.save();
    // The clip's radius of 60 is 2 less than the ball's, so the strands of wool stay inside its
    // edge.
    p.setClipPath(ellipse(ball, 60, 60));
    p.setPen(QPen(QColor(40, 70, 180), 4));
    p.setBrush(Qt::NoBrush);
    for (int i = -3; i <= 3; ++i) {
        p.drawEllipse(ball + QPointF(i * 18, 30), 60, 90);
        p.drawEllipse(ball + QPointF(-40, i * 20), 110, 40);
    }
    p.restore();
    // The ball's path is drawn again with no brush after the clipped strands, so its edge lies
    // over their ends.
    shape(p, ellipse(ball, 62, 62), Qt::NoBrush);

    butterfly(p, {790, 300}, 46, QColor(255, 110, 170));
    butterfly(p, {200, 380}, 30, QColor(130, 110, 255));
}

void fishbowl(QPainter& p, const QRectF& a)
{
    Dice dice(2);
    // Wallpaper and a window of light.
    sky(p, a, {{0, QColor(255, 236, 214)}, {1, QColor(255, 220, 190)}});
    p.setPen(Qt::NoPen);
    // Stripes every 64 pixels from x = 0 to 960 make sixteen stripes, each 26 wide.
    for (int x = 0; x < 1024; x += 64) {
        p.setBrush(QColor(255, 206, 170, 110));
        p.drawRect(QRectF(x, 0, 26, 600));
    }
    for (int i = 0; i < 30; ++i) {
        p.setBrush(QColor(255, 255, 255, 120));
        p.drawPath(starPath({dice.range(0, 1024), dice.range(0, 560)}, 9, 4, 5));
    }
    // The table.
    shape(p, QPainterPath(), Qt::NoBrush, 0);
    // The table runs from x = -20 to 1044, past both sides of the 1024-wide picture, so its
    // rounded corners fall outside it.
    QPainterPath table = roundedRect(QRectF(-20, 590, 1064, 200), 10);
    shape(p, table, vertical(590, 768, {{0, QColor(196, 130, 76)}, {0.1, QColor(170, 104, 56)}, {1, QColor(120, 70, 36)}}));
    p.setPen(QPen(QColor(140, 84, 44), 3));
    // The grain lines slant slightly: the left end drops 22 per line, the right 24.
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(0, 640 + i * 22), QPointF(1024, 630 + i * 24));

    softShadow(p, ellipse({530, 600}, 200, 22), {0, 0}, 14, QColor(60, 30, 10, 150));
    // The bowl stands on the table top.
    p.save();
    // Everything drawn from here until the restore at the end is lifted 24 pixels: bowl, water,
    // fish, bubbles and glass. The table and the bowl's shadow were drawn before and stay put.
    p.translate(0, -24);
    const QPointF c(512, 370);
    const qreal r = 240;
    QPainterPath glass;
    glass.addEllipse(c, r, r);
    QPainterPath cut;
    // The cut covers y = 128 to 190 and the circle's top is at 370 - 240 = 130, so the top 60
    // pixels of the bowl are removed. y = 190 is where the rim is drawn further down.
    cut.addRect(QRectF(c.x() - r - 2, c.y() - r - 2, 2 * r + 4, 62)); // the open top
    glass = glass.subtracted(cut);
    // Intersecting with a rectangle from y = 230 gives water whose surface lies 40 pixels below
    // the rim.
    QPainterPath water = glass.intersected([&] {
        QPainterPath below;
        below.addRect(QRectF(c.x() - r, 230, 2 * r, 400));
        return below;
    }());
    shape(p, glass, QColor(220, 244, 255, 90), 0);
    shape(p, water, vertical(230, 610, {{0, QColor(120, 210, 255, 200)}, {1, QColor(40, 130, 220, 230)}}), 0);
    p.save();
    // Light beams, pebbles, plants and castle are all clipped to the water until the matching
    // restore.
    p.setClipPath(water);
    // Light through the water.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(255, 255, 255, 26));
        // Each beam widens downwards, 40 pixels across at the surface and 50 at the bottom, with
        // the bottoms spreading 110 apart against 90 at the top.
        p.drawPath(polygon({{340.0 + i * 90, 230}, {380.0 + i * 90, 230}, {300.0 + i * 110, 640}, {250.0 + i * 110, 640}}));
    }
    // Pebbles.
    const QColor pebbles[] = {QColor(255, 120, 120), QColor(255, 220, 100), QColor(140, 220, 140), QColor(160, 140, 255),
                              QColor(255, 255, 255)};
    // The ninety pebbles take the five colours in turn, i % 5.
    for (int i = 0; i < 90; ++i) {
        const QPointF at(dice.range(290, 740), dice.range(560, 612));
        shape(p, ellipse(at, dice.range(10, 18), dice.range(7, 11)), pebbles[i % 5], 2);
    }
    // Water plants.
    for (int i = 0; i < 3; ++i) {
        QPainterPath strand;
        const qreal x = 360 + i * 34;
        strand.moveTo(x, 590);
        strand.cubicTo(x - 30, 520, x + 30, 470, x - 10, 390 + i * 20);
        outlinedStroke(p, strand, 16, QColor(70, 190, 90));
    }
    for (int i = 0; i < 2; ++i) {
        QPainterPath strand;
        const qreal x = 650 + i * 40;
        strand.moveTo(x, 590);
        strand.cubicTo(x + 30, 520, x - 30, 480, x + 5, 430 + i * 30);
        outlinedStroke(p, strand, 14, QColor(50, 170, 110));
    }
    // A small castle.
    shape(p, roundedRect(QRectF(560, 500, 70, 80), 4), QColor(200, 190, 230), 3);
    shape(p, roundedRect(QRectF(585, 540, 20, 40), 9), QColor(90, 70, 120), 3);
    // Three battlements at x = 560, 587 and 614 top the castle.
    for (int i = 0; i < 3; ++i)
        shape(p, QPainterPath([&] {
                  QPainterPath t;
                  t.addRect(QRectF(560 + i * 27, 488, 16, 14));
                  return t;
              }()),
              QColor(200, 190, 230), 3);
    p.restore();

    // The goldfish.
    auto goldfish = [&](QPointF at, qreal s, bool left) {
        p.save();
        p.translate(at);
        if (!left)
            p.scale(-1, 1);
        const QColor orange(255, 140, 30);
        QPainterPath tailFin;
        tailFin.moveTo(0.8 * s, 0);
        tailFin.cubicTo(1.3 * s, -0.6 * s, 1.6 * s, -0.8 * s, 1.6 * s, -0.5 * s);
        tailFin.cubicTo(1.4 * s, -0.1 * s, 1.4 * s, 0.1 * s, 1.6 * s, 0.5 * s);
        tailFin.cubicTo(1.6 * s, 0.8 * s, 1.3 * s, 0.6 * s, 0.8 * s, 0);
        shape(p, tailFin, QColor(255, 180, 60), 3);
        shape(p, polygon({{-0.1 * s, -0.5 * s}, {0.3 * s, -0.95 * s}, {0.55 * s, -0.45 * s}}), QColor(255, 180, 60), 3);
        shape(p, ellipse({0, 0}, 0.95 * s, 0.58 * s),
              radial({-0.3 * s, -0.25 * s}, 1.3 * s, {{0, QColor(255, 210, 100)}, {1, orange}}), 3.5);
        p.setPen(QPen(QColor(230, 110, 20), 3));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i)
            p.drawArc(QRectF((0.0 + i * 0.22) * s, -0.35 * s, 0.3 * s, 0.7 * s), -60 * 16, 120 * 16);
        shape(p, polygon({{0.05 * s, 0.2 * s}, {0.4 * s, 0.55 * s}, {0.2 * s, 0.15 * s}}), QColor(255, 190, 80), 2.5);
        eye(p, {-0.52 * s, -0.12 * s}, 0.2 * s, {-0.5, 0});
        smile(p, {-0.75 * s, 0.18 * s}, 0.22 * s, 0.06 * s, 3);
        p.restore();
    };
    p.save();
    // The fish are clipped to the water, so any part of them above its surface at y = 230 is cut
    // off.
    p.setClipPath(water);
    goldfish({470, 400}, 95, true);
    goldfish({650, 300}, 46, false);
    p.restore();
    // Bubbles.
    for (int i = 0; i < 9; ++i) {
        // The bubbles rise 20 pixels apart from (388, 380), drifting 6 pixels left each and
        // jittered. The loop stops once y < 240: i = 7 gives exactly 240 and is drawn, i = 8 gives
        // 220 and stops, so eight bubbles grow from size 5 to 13.4.
        const QPointF at(388 - i * 6 + dice.range(-6, 6), 380 - i * 20);
        const qreal size = 5 + i * 1.2;
        if (at.y() < 240)
            break;
        p.setPen(QPen(QColor(255, 255, 255, 220), 2.5));
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(at, size, size);
    }
    // The glass: outline, rim and highlights.
    p.setPen(QPen(QColor(120, 170, 210), 5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glass);
    // The rim's half-width is where the cut meets the circle, 60 below its top: sqrt(240² - 180²)
    // = sqrt(25200), about 158.7.
    const qreal rimHalf = std::sqrt(r * r - (r - 60) * (r - 60));
    shape(p, ellipse({c.x(), c.y() - r + 60}, rimHalf, 16), QColor(230, 248, 255, 120), 0);
    p.setPen(QPen(QColor(120, 170, 210), 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(c.x(), c.y() - r + 60), rimHalf, 16);
    p.setPen(QPen(QColor(255, 255, 255, 200), 14, Qt::SolidLine, Qt::RoundCap));
    // Both highlights lie on a circle 26 pixels inside the glass, one from 150 to 195 degrees and
    // a shorter one from 205 to 217, on the bowl's left.
    p.drawArc(QRectF(c.x() - r + 26, c.y() - r + 26, 2 * r - 52, 2 * r - 52), 150 * 16, 45 * 16);
    p.setPen(QPen(QColor(255, 255, 255, 150), 8, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(c.x() - r + 26, c.y() - r + 26, 2 * r - 52, 2 * r - 52), 205 * 16, 12 * 16);
    p.restore();
}

// The savanna is painted back to front: sky, hills, acacia and grass, then the giraffe from its
// shadow and darker back legs through body, patches and mane to front legs and head, and last a
// bird on the tree.
void giraffe(QPainter& p, const QRectF& a)
{
    Dice dice(3);
    sky(p, a, {{0, QColor(110, 190, 250)}, {0.6, QColor(255, 226, 170)}, {0.75, QColor(255, 214, 150)}});
    sun(p, {840, 150}, 70);
    cloud(p, {250, 120}, 80);
    // Far hills and the plain.
    shape(p, hills(a, 520, 30, 1.1, 1.0), QColor(214, 190, 120), 0);
    shape(p, hills(a, 560, 14, 0.9, 2.5), vertical(540, 768, {{0, QColor(236, 200, 96)}, {1, QColor(200, 160, 60)}}), 0);
    // An acacia tree.
    {
        const QPointF foot(200, 600);
        // The trunk is one closed outline around foot (200, 600): it rises, forks into two branch
        // ends at about y = 364 and comes back down.
        QPainterPath trunk;
        trunk.moveTo(foot + QPointF(-14, 0));
        trunk.cubicTo(foot + QPointF(-10, -120), foot + QPointF(-60, -170), foot + QPointF(-90, -230));
        trunk.lineTo(foot + QPointF(-70, -236));
        trunk.cubicTo(foot + QPointF(-30, -180), foot + QPointF(0, -170), foot + QPointF(20, -240));
        trunk.lineTo(foot + QPointF(38, -236));
        trunk.cubicTo(foot + QPointF(20, -150), foot + QPointF(14, -100), foot + QPointF(14, 0));
        trunk.closeSubpath();
        shape(p, trunk, QColor(120, 80, 48), 3.5);
        QPainterPath crown;
        crown.addEllipse(foot + QPointF(-40, -260), 190, 44);
        crown.addEllipse(foot + QPointF(-120, -250), 90, 36);
        crown.addEllipse(foot + QPointF(60, -255), 110, 38);
        crown.addEllipse(foot + QPointF(-30, -290), 120, 34);
        // The four ellipses are combined once, and the same crown path then serves for both the
        // shadow and the fill.
        crown = merged(crown);
        // The shadow is offset 14 pixels down, so it shows below the crown.
        softShadow(p, crown, {0, 14}, 10, QColor(0, 0, 0, 60));
        shape(p, crown, vertical(foot.y() - 330, foot.y() - 210, {{0, QColor(120, 190, 70)}, {1, QColor(60, 130, 50)}}),
              3.5);
        softShadow(p, ellipse(foot + QPointF(-20, 4), 150, 16), {0, 0}, 12, QColor(90, 60, 10, 90));
    }
    grassTufts(p, QRectF(0, 580, 1024, 190), 90, QColor(180, 140, 40), dice);

    const QColor coat(255, 200, 90);
    const QColor patch(196, 110, 40);
    softShadow(p, ellipse({610, 700}, 190, 22), {0, 0}, 14, QColor(90, 60, 10, 110));
    // Legs: back pair first, darker.
    auto leg = [&](qreal x, qreal top, QColor colour) {
        shape(p, roundedRect(QRectF(x - 17, top, 34, 700 - top), 14), colour, 3.5);
        shape(p, roundedRect(QRectF(x - 19, 680, 38, 22), 6), QColor(90, 60, 40), 3);
    };
    // The back legs are a little darker and drawn before the body, which covers their tops; the
    // front legs follow only after the body and mane.
    leg(520, 500, coat.darker(112));
    leg(700, 500, coat.darker(112));
    // Tail.
    QPainterPath tail;
    tail.moveTo(730, 470);
    tail.quadTo(775, 520, 770, 580);
    // The tail is a 9-wide outline stroke with the coat colour 4 wide over it.
    p.setPen(QPen(kOutline, 9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    p.setPen(QPen(coat, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(tail);
    shape(p, ellipse({770, 590}, 10, 20), QColor(90, 60, 40), 3);
    // Body and neck as one outline.
    QPainterPath giraffeBody;
    giraffeBody.addEllipse(QPointF(620, 470), 140, 74);
    QPainterPath neck;
    neck.moveTo(480, 470);
    neck.cubicTo(470, 360, 440, 260, 410, 170);
    neck.lineTo(470, 160);
    neck.cubicTo(500, 260, 540, 360, 600, 420);
    neck.closeSubpath();
    // Body and neck are united into one path, so the patches can be clipped to it and one outline
    // drawn round both.
    giraffeBody = giraffeBody.united(neck);
    shape(p, giraffeBody, radial({560, 380}, 300, {{0, coat.lighter(110)}, {1, coat.darker(108)}}));
    p.save();
    p.setClipPath(giraffeBody);
    p.setPen(QPen(patch, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(patch);
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 12; ++col) {
            // A 12 x 12 grid of spots 48 apart from x = 380 and 42 apart from y = 140. Odd rows
            // shift 24 pixels right to stagger them, and each spot is jittered by up to 5.
            const QPointF at(380 + col * 48 + (row % 2) * 24 + dice.range(-5, 5), 140 + row * 42 + dice.range(-5, 5));
            QPolygonF spot;
            const int corners = dice.whole(5, 7);
            for (int k = 0; k < corners; ++k) {
                const qreal angle = (k + dice.range(-0.2, 0.2)) * 2 * M_PI / corners;
                const qreal radius = dice.range(12, 18);
                // Each corner's radius is stretched by 1.15 across, so the spots come out wider
                // than tall.
                spot << at + QPointF(std::cos(angle) * radius * 1.15, std::sin(angle) * radius);
            }
            p.drawPolygon(spot);
        }
    }
    p.restore();
    // The outline is drawn again after the clipped patches, so the patches' cut edges lie under
    // it.
    shape(p, giraffeBody, Qt::NoBrush);
    // Mane.
    p.setPen(QPen(QColor(160, 90, 40), 12, Qt::SolidLine, Qt::RoundCap));
    QPainterPath mane;
    mane.moveTo(474, 176);
    mane.cubicTo(504, 270, 544, 364, 600, 418);
    p.drawPath(mane);
    // Front legs.
    leg(560, 510, coat);
    leg(660, 510, coat);

    // Head.
    const QPointF head(420, 150);
    for (int side : {-1, 1}) {
        // The two horns stand at head.x + 16 ± 22, at x = 414 and 458, with their bases 48 above
        // the head's centre.
        const QPointF base = head + QPointF(side * 22 + 16, -48);
        p.setPen(outlinePen(3.5));
        p.setBrush(coat);
        p.drawRect(QRectF(base.x() - 6, base.y() - 44, 12, 44));
        shape(p, ellipse(base + QPointF(0, -48), 12, 12), QColor(150, 90, 40), 3.5);
    }
    shape(p, ellipse(head + QPointF(66, -22), 34, 14), coat, 3.5); // ear
    QPainterPath skull;
    skull.addEllipse(head + QPointF(16, -8), 62, 52);
    skull.addEllipse(head + QPointF(-44, 30), 52, 40);
    // The skull is built from two ellipses, the upper head and the muzzle, before it is filled.
    skull = merged(skull);
    shape(p, skull, radial(head, 120, {{0, coat.lighter(112)}, {1, coat}}));
    shape(p, ellipse(head + QPointF(-54, 36), 40, 28), QColor(255, 226, 170), 0);
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawEllipse(head + QPointF(-72, 26), 5, 4);
    p.drawEllipse(head + QPointF(-46, 24), 5, 4);
    eye(p, head + QPointF(10, -14), 17, {-0.6, 0.1});
    smile(p, head + QPointF(-58, 52), 40, 8, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 120, 110));
    p.drawEllipse(head + QPointF(24, 22), 15, 9);

    // A small bird on the tree.
    shape(p, ellipse({250, 320}, 18, 12), QColor(80, 170, 255), 3);
    shape(p, ellipse({236, 310}, 10, 10), QColor(80, 170, 255), 3);
    shape(p, polygon({{227, 308}, {218, 312}, {227, 314}}), QColor(255, 180, 40), 2);
}

} // namespace scenes
