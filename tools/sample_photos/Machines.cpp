// Machines: a steam train, a tractor on the farm, a rocket on its way to the stars.
#include "Paint.h"
#include "Scenes.h"

#include <cmath>

using namespace paint;

namespace {

// A shaded disc is drawn with `spokes` lines through the centre, then an inner ring and a hub.
// Each line crosses the whole wheel, so spokes = 3 gives lines at 0°, 60° and 120°, which is six
// spoke ends.
void wheel(QPainter& p, QPointF c, qreal r, QColor rim, QColor hub, int spokes)
{
    // The gradient centre is offset up and left by 0.3r, which gives a lit upper-left edge.
    shape(p, ellipse(c, r, r), radial(c - QPointF(r * 0.3, r * 0.3), r * 1.4, {{0, rim.lighter(130)}, {1, rim}}));
    // The spoke width is at least 2.5 px. Otherwise it is 8% of the radius, so r = 26 gives 2.5 px
    // and r = 42 gives about 3.4 px.
    p.setPen(QPen(kOutline, std::max<qreal>(2.5, r * 0.08), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < spokes; ++i) {
        // The angles only cover half a turn, because each line already spans both sides of the
        // centre.
        const qreal a = i * M_PI / spokes;
        const QPointF d(std::cos(a) * r * 0.78, std::sin(a) * r * 0.78);
        p.drawLine(c - d, c + d);
    }
    // No brush is used here, so the ring is only stroked and the spokes inside it stay visible.
    shape(p, ellipse(c, r * 0.78, r * 0.78), Qt::NoBrush, 3);
    shape(p, ellipse(c, r * 0.26, r * 0.26), hub, 3);
}

// A dark disc gets 18 tread ticks around its rim, then a gradient hub of 0.58r, a darker centre
// and five bolts at 0.38r. For r = 110 the hub radius is about 64.
void tyre(QPainter& p, QPointF c, qreal r, QColor hub)
{
    shape(p, ellipse(c, r, r), QColor(50, 46, 56));
    // Flat caps make each tick end exactly at 0.84r and 0.98r.
    p.setPen(QPen(QColor(90, 86, 96), r * 0.1, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 18; ++i) {
        const qreal a = i * 2 * M_PI / 18;
        p.drawLine(c + QPointF(std::cos(a) * r * 0.84, std::sin(a) * r * 0.84),
                   c + QPointF(std::cos(a) * r * 0.98, std::sin(a) * r * 0.98));
    }
    shape(p, ellipse(c, r * 0.58, r * 0.58), radial(c - QPointF(r * 0.2, r * 0.2), r, {{0, hub.lighter(130)}, {1, hub}}), 3);
    shape(p, ellipse(c, r * 0.2, r * 0.2), hub.darker(130), 3);
    // shape() left a pen and brush set, so the bolts reset them to fill only.
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    for (int i = 0; i < 5; ++i) {
        const qreal a = i * 2 * M_PI / 5;
        p.drawEllipse(c + QPointF(std::cos(a) * r * 0.38, std::sin(a) * r * 0.38), r * 0.05, r * 0.05);
    }
}

// This is a cloud with an outline and no shadow. The gradient runs over about the cloud's own
// height, from 0.5s above to 0.4s below the centre.
void puff(QPainter& p, QPointF c, qreal s, QColor colour)
{
    const QPainterPath path = cloudPath(c, s);
    shape(p, path, vertical(c.y() - s * 0.5, c.y() + s * 0.4, {{0, colour.lighter(110)}, {1, colour.darker(115)}}), 3);
}

// Posts stand every 60 px from `from` while x ≤ to. Each post's foot is 4 px below y. The two
// rails are drawn after the posts so they cross over them, and they reach 24 px past `to`. For
// fence(p, 460, 330, 700) there are posts at 330, 390 … 690, and the rails run from 320 to 724.
void fence(QPainter& p, qreal y, qreal from, qreal to)
{
    for (qreal x = from; x <= to; x += 60)
        shape(p, roundedRect(QRectF(x, y - 60, 14, 64), 3), QColor(240, 230, 210), 3);
    shape(p, roundedRect(QRectF(from - 10, y - 48, to - from + 34, 12), 3), QColor(240, 230, 210), 3);
    shape(p, roundedRect(QRectF(from - 10, y - 24, to - from + 34, 12), 3), QColor(240, 230, 210), 3);
}

} // namespace

namespace scenes {

void train(QPainter& p, const QRectF& a)
{
    // The scene takes all its random positions from this one seeded sequence: first the grass,
    // then the flowers. Adding or reordering draws moves everything drawn after them.
    Dice dice(10);
    sky(p, a, {{0, QColor(110, 190, 255)}, {0.7, QColor(210, 240, 255)}});
    sun(p, {110, 100}, 50, false);
    cloud(p, {300, 120}, 70);
    shape(p, hills(a, 470, 60, 1.1, 0.8), vertical(380, 768, {{0, QColor(150, 210, 120)}, {1, QColor(110, 180, 90)}}), 0);
    roundTree(p, {120, 490}, 170, QColor(80, 170, 80));
    roundTree(p, {930, 470}, 150, QColor(70, 160, 90));
    pineTree(p, {560, 450}, 110, QColor(50, 140, 80));
    shape(p, hills(a, 560, 16, 0.7, 2.2), vertical(520, 768, {{0, QColor(120, 200, 90)}, {1, QColor(80, 160, 70)}}), 0);

    // The track.
    const qreal rail = 622;
    // The ballast band runs from 6 px above the rail to 24 px below it, across a fixed 1024 px
    // width rather than `a`.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 170, 150));
    p.drawRect(QRectF(0, rail - 6, 1024, 30));
    // The sleepers are 26 px wide every 40 px, which makes 26 of them from 0 to 1000. They are
    // drawn before the rail line so the rail runs over them.
    for (qreal x = 0; x < 1024; x += 40)
        shape(p, roundedRect(QRectF(x, rail - 2, 26, 22), 3), QColor(140, 96, 60), 2.5);
    p.setPen(QPen(QColor(120, 120, 140), 6));
    p.drawLine(QPointF(0, rail), QPointF(1024, rail));
    grassTufts(p, QRectF(0, 660, 1024, 100), 60, QColor(60, 140, 60), dice);
    // Flowers alternate pink and yellow by index. A braced list evaluates left to right, so each
    // flower takes its x and then its y from `dice`.
    for (int i = 0; i < 12; ++i)
        flower(p, {dice.range(20, 1000), dice.range(680, 750)}, 9, i % 2 ? QColor(255, 140, 180) : QColor(255, 220, 70));

    // One shadow under the whole train, from x 60 to 960, is drawn before any vehicle so the
    // vehicles cover it.
    softShadow(p, roundedRect(QRectF(60, rail - 10, 900, 20), 10), {0, 0}, 10, QColor(0, 0, 0, 80));
    // Carriages.
    auto carriage = [&](qreal left, QColor colour) {
        // Each carriage body is 230×130 at a fixed height. The roof overhangs by 8 px on each
        // side, and the windows start at +20, +90 and +160.
        const QRectF box(left, 460, 230, 130);
        shape(p, roundedRect(QRectF(box.left() - 8, box.top() - 20, box.width() + 16, 28), 12), colour.darker(130));
        shape(p, roundedRect(box, 10), vertical(box.top(), box.bottom(), {{0, colour.lighter(115)}, {1, colour}}));
        for (int i = 0; i < 3; ++i) {
            const QRectF window(box.left() + 20 + i * 70, box.top() + 22, 52, 50);
            shape(p, roundedRect(window, 8),
                  vertical(window.top(), window.bottom(), {{0, QColor(210, 240, 255)}, {1, QColor(150, 200, 240)}}), 3);
        }
        // A passenger waving from the middle window.
        const QPointF face(box.left() + 115, box.top() + 56);
        // The face is 115 px in, close to the middle window's centre at +116, so it is seen
        // through that window.
        shape(p, ellipse(face, 16, 16), QColor(255, 214, 180), 2.5);
        eye(p, face + QPointF(-6, -3), 3.5);
        eye(p, face + QPointF(6, -3), 3.5);
        smile(p, face + QPointF(0, 6), 12, 3, 2.5);
        // A small grey block sticks out 14 px from the carriage's left side, between it and the
        // vehicle behind.
        shape(p, roundedRect(QRectF(box.left() - 14, box.bottom() - 30, 16, 14), 4), QColor(90, 90, 100), 3);
        // The wheel centre is 24 px above the rail and the radius is 26, so the wheel's bottom
        // sits 2 px below the rail's centre line.
        wheel(p, {box.left() + 50, rail - 24}, 26, QColor(60, 60, 80), QColor(255, 210, 60), 3);
        wheel(p, {box.right() - 50, rail - 24}, 26, QColor(60, 60, 80), QColor(255, 210, 60), 3);
    };
    // The first carriage spans 60–290 and the second 320–550. The second one's 14 px block fills
    // part of the 30 px gap.
    carriage(60, QColor(80, 150, 240));
    carriage(320, QColor(255, 190, 60));

    // The engine.
    const qreal x = 600;
    // The engine's base plate runs from 580 to 970, under both the cab and the boiler.
    shape(p, roundedRect(QRectF(x - 20, 560, 390, 26), 8), QColor(70, 70, 90));
    // Cab.
    shape(p, roundedRect(QRectF(x, 380, 150, 190), 10),
          vertical(380, 570, {{0, QColor(230, 70, 70)}, {1, QColor(190, 40, 50)}}));
    // The cab roof overhangs the cab by 14 px on each side.
    shape(p, roundedRect(QRectF(x - 14, 360, 178, 30), 10), QColor(70, 70, 90));
    shape(p, roundedRect(QRectF(x + 30, 410, 90, 70), 8),
          vertical(410, 480, {{0, QColor(210, 240, 255)}, {1, QColor(150, 200, 240)}}), 3);
    {
        // The driver with a cap.
        const QPointF face(x + 75, 458);
        // The face is centred at x + 75, the middle of the window from x + 30 to x + 120, so the
        // driver looks out of it.
        shape(p, ellipse(face, 20, 20), QColor(255, 214, 180), 3);
        // The lambda is called at once to build the cap inline: a cubic dome from one side of the
        // head to the other, closed by a straight brim.
        shape(p, QPainterPath([&] {
                  QPainterPath c;
                  c.moveTo(face + QPointF(-22, -6));
                  c.cubicTo(face + QPointF(-22, -34), face + QPointF(22, -34), face + QPointF(22, -6));
                  c.closeSubpath();
                  return c;
              }()),
              QColor(60, 90, 180), 3);
        eye(p, face + QPointF(-7, 2), 4);
        eye(p, face + QPointF(8, 2), 4);
        smile(p, face + QPointF(0, 10), 14, 4, 2.5);
    }
    // Boiler.
    const QRectF boiler(x + 150, 450, 220, 110);
    // The boiler is 220 wide from x + 150. A corner radius of 40 on a 110-tall box gives it
    // rounded ends.
    shape(p, roundedRect(boiler, 40),
          vertical(boiler.top(), boiler.bottom(),
                   {{0, QColor(90, 180, 110)}, {0.5, QColor(50, 140, 80)}, {1, QColor(30, 100, 60)}}));
    for (int i = 0; i < 3; ++i)
        shape(p, roundedRect(QRectF(boiler.left() + 40 + i * 60, boiler.top(), 12, boiler.height()), 4),
              QColor(255, 210, 60), 3);
    // The dark front ellipse sits on the boiler's right end. The lamp and its glow are placed just
    // ahead of it.
    shape(p, ellipse({boiler.right() - 4, boiler.center().y()}, 22, 50), QColor(60, 60, 80));
    shape(p, ellipse({boiler.right() + 4, boiler.center().y() - 10}, 14, 14), QColor(255, 240, 160), 3);
    glow(p, {boiler.right() + 14, boiler.center().y() - 10}, 50, QColor(255, 250, 170, 160));
    // Chimney, dome and smoke.
    QPainterPath chimney;
    // The chimney narrows going up, then flares out to a 68 px wide top 86 px above the boiler.
    // Its base starts 4 px inside the boiler, so the two join.
    chimney.moveTo(boiler.right() - 70, boiler.top() + 4);
    chimney.lineTo(boiler.right() - 66, boiler.top() - 60);
    chimney.lineTo(boiler.right() - 84, boiler.top() - 86);
    chimney.lineTo(boiler.right() - 16, boiler.top() - 86);
    chimney.lineTo(boiler.right() - 34, boiler.top() - 60);
    chimney.lineTo(boiler.right() - 30, boiler.top() + 4);
    chimney.closeSubpath();
    shape(p, chimney, QColor(70, 70, 90));
    shape(p, ellipse({boiler.left() + 90, boiler.top() - 2}, 30, 24), QColor(255, 210, 60));
    // The puffs grow and drift up and to the left, and odd ones drop 16 px. With the boiler's
    // right edge at 970 and top at 450, i = 0 is a 46 px puff at (910, 320) and i = 4 is an 86 px
    // puff at (550, 200).
    for (int i = 0; i < 5; ++i)
        puff(p, {boiler.right() - 60 - i * 90.0, boiler.top() - 130 - i * 30.0 + (i % 2) * 16}, 46 + i * 10,
             QColor(236, 236, 245));
    // Cowcatcher and wheels.
    shape(p, polygon({{boiler.right() - 10, 586}, {boiler.right() + 40, 612}, {boiler.right() - 10, 612}}),
          QColor(190, 40, 50));
    // Each wheel's centre is one radius above the rail, so its bottom rests on the rail line. The
    // big driving wheel has four spoke lines, which gives eight spokes.
    wheel(p, {x + 60, rail - 42}, 42, QColor(190, 40, 50), QColor(255, 210, 60), 4);
    wheel(p, {x + 190, rail - 30}, 30, QColor(190, 40, 50), QColor(255, 210, 60), 3);
    wheel(p, {x + 290, rail - 30}, 30, QColor(190, 40, 50), QColor(255, 210, 60), 3);
    // The rod is drawn twice along the same line. The 12 px dark stroke first, then the 6 px light
    // one on top, leaves a 3 px outline on each side. Reversing the order would hide the core.
    p.setPen(QPen(kOutline, 12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 60, rail - 42), QPointF(x + 290, rail - 30));
    p.setPen(QPen(QColor(200, 200, 215), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 60, rail - 42), QPointF(x + 290, rail - 30));
}

void tractor(QPainter& p, const QRectF& a)
{
    // Only the grass tufts at the end take numbers from this sequence.
    Dice dice(11);
    sky(p, a, {{0, QColor(100, 190, 255)}, {0.6, QColor(220, 244, 255)}});
    sun(p, {880, 110}, 58);
    cloud(p, {200, 100}, 80);
    cloud(p, {560, 150}, 60);
    shape(p, hills(a, 420, 40, 1.0, 1.3), vertical(360, 768, {{0, QColor(150, 210, 110)}, {1, QColor(110, 180, 80)}}), 0);
    // A red barn.
    {
        // `base` is the barn's bottom centre. The walls are 220×150, and the roof starts 10 px
        // below the wall top so the two overlap.
        const QPointF base(180, 440);
        shape(p, roundedRect(QRectF(base.x() - 110, base.y() - 150, 220, 150), 4),
              vertical(base.y() - 150, base.y(), {{0, QColor(220, 70, 60)}, {1, QColor(170, 40, 40)}}));
        shape(p, polygon({base + QPointF(-130, -140), base + QPointF(0, -230), base + QPointF(130, -140)}),
              QColor(110, 60, 60));
        shape(p, roundedRect(QRectF(base.x() - 44, base.y() - 100, 88, 100), 4), QColor(250, 240, 220));
        // The two diagonals across the door are stroked with the outline pen.
        p.setPen(outlinePen(3));
        p.drawLine(base + QPointF(-44, -100), base + QPointF(44, 0));
        p.drawLine(base + QPointF(44, -100), base + QPointF(-44, 0));
        shape(p, ellipse(base + QPointF(0, -168), 20, 20), QColor(250, 240, 220), 3);
    }
    fence(p, 460, 330, 700);
    // The ploughed field, its furrows running towards the hills.
    QPainterPath field;
    field.moveTo(0, 500);
    field.lineTo(1024, 470);
    field.lineTo(1024, 768);
    field.lineTo(0, 768);
    field.closeSubpath();
    shape(p, field, vertical(470, 768, {{0, QColor(170, 120, 80)}, {1, QColor(130, 86, 56)}}), 0);
    p.setPen(QPen(QColor(110, 70, 44), 6, Qt::SolidLine, Qt::RoundCap));
    // There are 27 furrows, i = -8 … 18. Their bottom ends are spaced 80 px apart from -580 to
    // 1500 at y 780, and their top ends are pulled towards x = 500 to 15% of that spread, which
    // makes the lines fan out towards the viewer. i = 0 runs from (434, 490) to (60, 780). The
    // range reaches past both picture edges so the fan fills the field.
    for (int i = -8; i <= 18; ++i) {
        const qreal bottomX = 60 + i * 80;
        p.drawLine(QPointF(500 + (bottomX - 500) * 0.15, 490), QPointF(bottomX, 780));
    }
    // Hay bales.
    for (const QPointF& bale : {QPointF(120, 620), QPointF(230, 660)}) {
        shape(p, ellipse(bale, 56, 50), radial(bale, 60, {{0, QColor(255, 230, 140)}, {1, QColor(230, 190, 80)}}));
        // The pen is set inside the loop because shape() replaced it while drawing the bale.
        p.setPen(QPen(QColor(200, 160, 60), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(bale, 34, 30);
        p.drawEllipse(bale, 16, 14);
    }

    // The tractor.
    const QPointF base(620, 650);
    softShadow(p, ellipse(base + QPointF(0, 40), 280, 26), {0, 0}, 16, QColor(60, 30, 10, 140));
    // Bonnet and body.
    shape(p, roundedRect(QRectF(base.x() - 40, base.y() - 170, 290, 110), 20),
          vertical(base.y() - 170, base.y() - 60, {{0, QColor(250, 80, 70)}, {1, QColor(200, 40, 40)}}));
    // Four dark slats make a grille on the bonnet, from +140 to +206.
    for (int i = 0; i < 4; ++i)
        shape(p, roundedRect(QRectF(base.x() + 140 + i * 22, base.y() - 150, 10, 70), 4), QColor(150, 30, 30), 2.5);
    shape(p, roundedRect(QRectF(base.x() + 240, base.y() - 150, 22, 70), 6), QColor(250, 240, 180), 3);
    glow(p, base + QPointF(260, -120), 40, QColor(255, 250, 190, 160));
    // Exhaust with puffs.
    shape(p, roundedRect(QRectF(base.x() + 110, base.y() - 270, 18, 110), 6), QColor(90, 90, 100));
    puff(p, base + QPointF(140, -310), 30, QColor(230, 230, 236));
    puff(p, base + QPointF(190, -370), 40, QColor(236, 236, 240));
    puff(p, base + QPointF(260, -420), 50, QColor(240, 240, 244));
    // Cab.
    QPainterPath cab;
    cab.moveTo(base + QPointF(-160, -60));
    cab.lineTo(base + QPointF(-160, -300));
    cab.lineTo(base + QPointF(20, -300));
    cab.lineTo(base + QPointF(40, -60));
    cab.closeSubpath();
    shape(p, cab, vertical(base.y() - 300, base.y() - 60, {{0, QColor(250, 80, 70)}, {1, QColor(200, 40, 40)}}));
    shape(p, roundedRect(QRectF(base.x() - 176, base.y() - 322, 214, 30), 10), QColor(250, 240, 220));
    shape(p,
          polygon(
              {base + QPointF(-130, -270), base + QPointF(-10, -270), base + QPointF(6, -170), base + QPointF(-130, -170)}),
          vertical(base.y() - 270, base.y() - 170, {{0, QColor(210, 240, 255)}, {1, QColor(150, 200, 240)}}), 3);
    {
        // The farmer with a straw hat.
        const QPointF face(base.x() - 70, base.y() - 200);
        // The farmer's face sits inside the window. The wide flat ellipse is the hat's brim, and
        // the dome drawn after it is the crown, built like the driver's cap.
        shape(p, ellipse(face, 24, 24), QColor(255, 214, 180), 3);
        shape(p, ellipse(face + QPointF(0, -20), 44, 9), QColor(250, 220, 120), 3);
        shape(p, QPainterPath([&] {
                  QPainterPath h;
                  h.moveTo(face + QPointF(-22, -20));
                  h.cubicTo(face + QPointF(-22, -50), face + QPointF(22, -50), face + QPointF(22, -20));
                  h.closeSubpath();
                  return h;
              }()),
              QColor(250, 220, 120), 3);
        eye(p, face + QPointF(-8, 2), 4.5);
        eye(p, face + QPointF(10, 2), 4.5);
        smile(p, face + QPointF(0, 12), 16, 4, 2.5);
    }
    // Wheels: the big one at the back, the small one in front.
    tyre(p, base + QPointF(-90, -30), 110, QColor(255, 200, 50));
    tyre(p, base + QPointF(200, 0), 62, QColor(255, 200, 50));
    shape(p, QPainterPath([&] {
              QPainterPath g;
              g.moveTo(base + QPointF(-210, -40));
              g.arcTo(QRectF(base.x() - 214, base.y() - 154, 248, 248), 180, -180);
              g.lineTo(base + QPointF(34, -40));
              g.closeSubpath();
              return g;
          }()),
          Qt::NoBrush, 0);
    QPainterPath mudguard;
    // The mudguard's 260 px square is centred on the rear tyre's centre, so its radius of 130
    // leaves 20 px above the 110 px tyre. arcMoveTo starts the path at 175° without a line from
    // the origin. The -170° sweep runs clockwise over the top to 5°.
    mudguard.arcMoveTo(QRectF(base.x() - 220, base.y() - 160, 260, 260), 175);
    mudguard.arcTo(QRectF(base.x() - 220, base.y() - 160, 260, 260), 175, -170);
    // The arc is stroked at 26 px dark, then 18 px red, which leaves a 4 px outline on each side.
    p.setPen(QPen(kOutline, 26, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mudguard);
    p.setPen(QPen(QColor(250, 80, 70), 18, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mudguard);
    // These tufts are drawn last so they cover the bottom of the tyres.
    grassTufts(p, QRectF(0, 720, 1024, 40), 20, QColor(90, 150, 60), dice);
}

void rocket(QPainter& p, const QRectF& a)
{
    // Star alpha, star size, star position and then the sparkle positions all come from this one
    // sequence, in that order.
    Dice dice(12);
    sky(p, a, {{0, QColor(10, 12, 50)}, {0.6, QColor(40, 30, 100)}, {1, QColor(90, 60, 150)}});
    p.setPen(Qt::NoPen);
    // Each of the 220 dots takes four numbers from `dice`. y stays within 0–600, above most of the
    // Earth.
    for (int i = 0; i < 220; ++i) {
        p.setBrush(QColor(255, 255, 255, dice.whole(120, 255)));
        const qreal r = dice.range(0.8, 2.2);
        p.drawEllipse(QPointF(dice.range(0, 1024), dice.range(0, 600)), r, r);
    }
    // Each sparkle is a glow with a four-point star on top. With turn 0 the tips point along the
    // axes.
    for (int i = 0; i < 10; ++i) {
        const QPointF at(dice.range(30, 990), dice.range(30, 500));
        glow(p, at, 24, QColor(255, 250, 200, 110));
        // glow() leaves its gradient as the brush, so the star's pen and brush are set again.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 248, 210));
        p.drawPath(starPath(at, 10, 3, 4, 0));
    }
    // A ringed planet and a small moon.
    {
        const QPointF planet(200, 170);
        // The outer save() undoes the move and the -18° tilt after the planet is drawn.
        p.save();
        p.translate(planet);
        p.rotate(-18);
        QPainterPath ring;
        ring.addEllipse(QPointF(0, 0), 150, 34);
        ring.addEllipse(QPointF(0, 0), 116, 22);
        // With the odd-even rule the inner ellipse becomes a hole, which turns the two ellipses
        // into a ring.
        ring.setFillRule(Qt::OddEvenFill);
        // The ring is split at the planet's centre line in the tilted frame. The back half is
        // drawn before the planet and the front half after it, so the ring seems to pass behind
        // the planet and then in front of it.
        QPainterPath backHalf = ring.intersected([] {
            QPainterPath t;
            t.addRect(QRectF(-200, -60, 400, 60));
            return t;
        }());
        shape(p, backHalf, QColor(240, 190, 120), 3);
        shape(p, ellipse({0, 0}, 84, 84), radial({-30, -30}, 130, {{0, QColor(255, 170, 140)}, {1, QColor(210, 90, 110)}}));
        // The inner save() exists only for the clip, so the bands stay on the planet and the front
        // half of the ring is not clipped.
        p.save();
        p.setClipPath(ellipse({0, 0}, 84, 84));
        p.setPen(QPen(QColor(255, 210, 180, 150), 10));
        p.drawLine(QPointF(-90, -30), QPointF(90, -30));
        p.drawLine(QPointF(-90, 20), QPointF(90, 20));
        p.restore();
        QPainterPath frontHalf = ring.intersected([] {
            QPainterPath t;
            t.addRect(QRectF(-200, 0, 400, 60));
            return t;
        }());
        shape(p, frontHalf, QColor(250, 210, 140), 3);
        p.restore();
    }
    shape(p, ellipse({880, 120}, 44, 44), radial({866, 106}, 60, {{0, QColor(240, 240, 250)}, {1, QColor(170, 170, 200)}}));
    // Three craters are drawn on the moon.
    for (const QPointF& crater : {QPointF(866, 110), QPointF(896, 132), QPointF(878, 146)})
        shape(p, ellipse(crater, 8, 7), QColor(160, 160, 190), 2);
    // The Earth below, with clouds of smoke from the launch.
    shape(p, ellipse({512, 1500}, 1000, 860), vertical(640, 768, {{0, QColor(80, 160, 240)}, {1, QColor(40, 110, 200)}}));
    p.save();
    // Clipping to the Earth keeps the green land patches from spilling past its curved edge.
    p.setClipPath(ellipse({512, 1500}, 1000, 860));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 200, 110));
    p.drawEllipse(QPointF(300, 700), 180, 50);
    p.drawEllipse(QPointF(760, 720), 220, 60);
    p.restore();
    // A wide, faint glow around the Earth's edge serves as an atmosphere.
    glow(p, {512, 660}, 520, QColor(120, 200, 255, 60));

    // The rocket, tilted a little as it climbs.
    p.save();
    // From here on, coordinates are in the rocket's own frame, turned 14° clockwise. The nose is
    // at y -240 and the flame ends at +380. Flame, fins and body are drawn in that order so the
    // body covers the flame's top and the fins' roots.
    p.translate(566, 350);
    p.rotate(14);
    // Flame.
    QPainterPath flame;
    flame.moveTo(-44, 170);
    flame.cubicTo(-60, 260, -20, 320, 0, 380);
    flame.cubicTo(20, 320, 60, 260, 44, 170);
    flame.closeSubpath();
    glow(p, {0, 260}, 150, QColor(255, 180, 60, 160));
    shape(p, flame, vertical(170, 380, {{0, QColor(255, 255, 200)}, {0.4, QColor(255, 200, 60)}, {1, QColor(255, 80, 40)}}),
          3);
    // A narrower flame core with no outline is drawn inside the flame.
    QPainterPath inner;
    inner.moveTo(-22, 170);
    inner.cubicTo(-28, 230, -8, 270, 0, 300);
    inner.cubicTo(8, 270, 28, 230, 22, 170);
    inner.closeSubpath();
    shape(p, inner, QColor(255, 255, 230), 0);
    // Fins.
    for (int side : {-1, 1}) {
        QPainterPath fin;
        fin.moveTo(side * 60, 40);
        fin.cubicTo(side * 120, 90, side * 130, 150, side * 120, 190);
        fin.lineTo(side * 50, 150);
        fin.closeSubpath();
        shape(p, fin, along({0, 40}, {side * 130.0, 190}, {{0, QColor(250, 90, 80)}, {1, QColor(200, 40, 50)}}));
    }
    // Body.
    QPainterPath body;
    // The two sides meet at the nose. The bottom is a quadratic curve with its control point at y
    // 180, which dips to y 165 in the middle: (150 + 2·180 + 150)/4. The last curve ends back at
    // the nose, so the outline closes.
    body.moveTo(0, -240);
    body.cubicTo(70, -190, 80, -60, 66, 150);
    body.quadTo(0, 180, -66, 150);
    body.cubicTo(-80, -60, -70, -190, 0, -240);
    shape(p, body,
          along({-80, 0}, {80, 0}, {{0, QColor(255, 255, 255)}, {0.55, QColor(226, 230, 242)}, {1, QColor(170, 176, 200)}}));
    // Nose cone.
    p.save();
    // Clipping to the body lets plain rectangles colour the nose down to y -150 and a band from
    // 112 to 172, without crossing the body's edge.
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(-240, -140, {{0, QColor(255, 110, 90)}, {1, QColor(220, 50, 60)}}));
    p.drawRect(QRectF(-100, -260, 200, 110));
    p.setBrush(QColor(220, 50, 60));
    p.drawRect(QRectF(-100, 112, 200, 60));
    p.restore();
    // The clipped fills covered the first outline, so the body is outlined again with no fill. The
    // line at -150 marks where the nose colour stops.
    shape(p, body, Qt::NoBrush);
    p.setPen(outlinePen(3));
    p.drawLine(QPointF(-64, -150), QPointF(64, -150));
    // Window with a happy astronaut.
    shape(p, ellipse({0, -50}, 46, 46), QColor(150, 150, 180));
    shape(p, ellipse({0, -50}, 34, 34), radial({-10, -60}, 50, {{0, QColor(200, 236, 255)}, {1, QColor(100, 170, 230)}}), 3);
    shape(p, ellipse({0, -44}, 18, 18), QColor(255, 214, 180), 2.5);
    eye(p, {-6, -47}, 3.5);
    eye(p, {6, -47}, 3.5);
    smile(p, {0, -40}, 10, 3, 2);
    p.setPen(QPen(QColor(255, 255, 255, 200), 5, Qt::SolidLine, Qt::RoundCap));
    // The arc sits on the glass's 26 px circle. Arc angles are in 1/16 degree, so this runs 60°
    // counter-clockwise from 100°, over the upper left.
    p.drawArc(QRectF(-26, -76, 52, 52), 100 * 16, 60 * 16);
    shape(p, roundedRect(QRectF(-12, 40, 24, 60), 10), QColor(80, 150, 240), 3);
    // This undoes the rocket's move and turn, so the smoke below is placed in picture coordinates.
    p.restore();

    // The cloud of smoke the launch left over the ground.
    const QPointF smoke[] = {{250, 752}, {640, 756}, {340, 730}, {560, 734}, {450, 722}};
    // The smoke is drawn last so it lies over the Earth's lower edge and the bottom of the
    // picture.
    for (const QPointF& at : smoke)
        puff(p, at, 70, QColor(236, 236, 246));
}

} // namespace scenes
