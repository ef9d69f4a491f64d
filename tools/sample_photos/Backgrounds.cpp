// Backgrounds for stories: places with room for a child's own characters.
#include "Paint.h"
#include "Scenes.h"

#include <cmath>
#include <functional>

using namespace paint;

namespace {

// Draws a toadstool whose base sits at foot, with every size scaled by s. The cap spans 1.24*s
// across, its rim 0.55*s above foot, and it is drawn after the stem so it covers the stem's top.
// The outline width is max(2, 0.04*s), so s=90 gives 3.6 while s=36 is held at 2.
void toadstool(QPainter& p, QPointF foot, qreal s, QColor cap)
{
    // The shadow sits 2 px below foot and is a wide, flat ellipse, 0.7*s by 0.12*s, so it reads as
    // lying on the ground.
    softShadow(p, ellipse(foot + QPointF(0, 2), 0.7 * s, 0.12 * s), {0, 0}, 8, QColor(0, 30, 0, 110));
    QPainterPath stem;
    stem.moveTo(foot + QPointF(-0.26 * s, 0));
    stem.quadTo(foot + QPointF(-0.2 * s, -0.35 * s), foot + QPointF(-0.18 * s, -0.62 * s));
    stem.lineTo(foot + QPointF(0.18 * s, -0.62 * s));
    stem.quadTo(foot + QPointF(0.2 * s, -0.35 * s), foot + QPointF(0.26 * s, 0));
    stem.closeSubpath();
    shape(p, stem,
          along(foot - QPointF(0.26 * s, 0), foot + QPointF(0.26 * s, 0),
                {{0, QColor(255, 248, 230)}, {1, QColor(226, 210, 180)}}),
          std::max<qreal>(2, s * 0.04));
    QPainterPath top;
    top.moveTo(foot + QPointF(-0.62 * s, -0.55 * s));
    top.cubicTo(foot + QPointF(-0.62 * s, -1.15 * s), foot + QPointF(0.62 * s, -1.15 * s),
                foot + QPointF(0.62 * s, -0.55 * s));
    top.quadTo(foot + QPointF(0, -0.45 * s), foot + QPointF(-0.62 * s, -0.55 * s));
    shape(p, top, radial(foot + QPointF(-0.2 * s, -0.95 * s), 0.9 * s, {{0, cap.lighter(130)}, {1, cap}}),
          std::max<qreal>(2, s * 0.04));
    // The dots are given as fractions of s relative to foot; scaling each one keeps them on the
    // cap at any size.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    const QPointF dots[] = {{-0.3, -0.78}, {0.05, -0.9}, {0.35, -0.72}, {-0.05, -0.66}, {0.42, -0.6}, {-0.45, -0.62}};
    for (const QPointF& dot : dots)
        p.drawEllipse(foot + QPointF(dot.x() * s, dot.y() * s), 0.07 * s, 0.055 * s);
}

// Draws a tree standing at foot, with all sizes as fractions of its height h. The trunk is 0.56*h
// wide at the base and narrows to 0.2*h where it meets the crown, 0.75*h up. The crown's centre is
// 0.9*h above foot; for h=620 at y=660 that puts it at y=102. The door is drawn before the crown,
// and only when door is true.
void forestTree(QPainter& p, QPointF foot, qreal h, QColor bark, QColor leaves, bool door)
{
    QPainterPath trunk;
    trunk.moveTo(foot + QPointF(-0.28 * h, 0));
    trunk.cubicTo(foot + QPointF(-0.12 * h, -0.05 * h), foot + QPointF(-0.12 * h, -0.4 * h),
                  foot + QPointF(-0.1 * h, -0.75 * h));
    trunk.lineTo(foot + QPointF(0.1 * h, -0.75 * h));
    trunk.cubicTo(foot + QPointF(0.12 * h, -0.4 * h), foot + QPointF(0.12 * h, -0.05 * h), foot + QPointF(0.28 * h, 0));
    trunk.closeSubpath();
    shape(p, trunk,
          along(foot - QPointF(0.15 * h, 0), foot + QPointF(0.15 * h, 0),
                {{0, bark.lighter(125)}, {0.6, bark}, {1, bark.darker(150)}}));
    p.setPen(QPen(bark.darker(140), 3, Qt::SolidLine, Qt::RoundCap));
    // Four short strokes, each 0.03*h further right and 0.1*h higher than the last, make the bark
    // marks up the trunk.
    for (int i = 0; i < 4; ++i)
        p.drawLine(foot + QPointF(-0.05 * h + i * 0.03 * h, -0.2 * h - i * 0.1 * h),
                   foot + QPointF(-0.03 * h + i * 0.03 * h, -0.28 * h - i * 0.1 * h));
    if (door) {
        QPainterPath arch;
        arch.addRoundedRect(QRectF(foot.x() - 0.06 * h, foot.y() - 0.2 * h, 0.12 * h, 0.2 * h), 0.06 * h, 0.06 * h);
        shape(p, arch, QColor(200, 80, 60), 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 210, 80));
        p.drawEllipse(foot + QPointF(0.03 * h, -0.09 * h), 0.012 * h, 0.012 * h);
        // The glow and lamp sit beside the door, 0.32*h up and 0.1*h to the left.
        glow(p, foot + QPointF(-0.1 * h, -0.32 * h), 0.07 * h, QColor(255, 230, 120, 200));
        shape(p, ellipse(foot + QPointF(-0.1 * h, -0.32 * h), 0.03 * h, 0.035 * h), QColor(255, 226, 120), 3);
    }
    QPainterPath crown;
    const QPointF c = foot - QPointF(0, 0.9 * h);
    crown.addEllipse(c, 0.36 * h, 0.26 * h);
    crown.addEllipse(c + QPointF(-0.3 * h, 0.1 * h), 0.22 * h, 0.18 * h);
    crown.addEllipse(c + QPointF(0.3 * h, 0.1 * h), 0.22 * h, 0.18 * h);
    crown.addEllipse(c + QPointF(0, -0.2 * h), 0.24 * h, 0.18 * h);
    // Merging the four overlapping ellipses makes the outline trace only the crown's outer edge,
    // not the seams inside it.
    crown = merged(crown);
    shape(
        p, crown,
        radial(c - QPointF(0.1 * h, 0.2 * h), 0.6 * h, {{0, leaves.lighter(135)}, {0.7, leaves}, {1, leaves.darker(140)}}));
}

// Draws count bubbles rising from from, each larger than the last: bubble i has radius 4 + 1.3*i.
// Each bubble's height is i times its own random step of 26 to 40, not a running total. So bubble
// 0 always sits at from, and bubble 9 (r = 15.7) sits 234 to 360 px above it.
void bubbleColumn(QPainter& p, QPointF from, int count, Dice& dice)
{
    for (int i = 0; i < count; ++i) {
        const QPointF at = from + QPointF(dice.range(-12, 12), -i * dice.range(26, 40));
        const qreal r = 4 + i * 1.3;
        p.setPen(QPen(QColor(255, 255, 255, 200), 2.5));
        p.setBrush(QColor(255, 255, 255, 45));
        p.drawEllipse(at, r, r);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        // A small opaque spot toward the upper left, a quarter of the radius, is the highlight.
        p.drawEllipse(at + QPointF(-r * 0.35, -r * 0.35), r * 0.25, r * 0.25);
    }
}

// Grows a branching coral from foot by recursion. The first segment is s long and points straight
// up (-pi/2, since y grows downward). Each segment ends in two branches, 0.3 to 0.6 rad to either
// side, each 0.72 times as long. Depth 3 gives 1+2+4+8 = 15 segments, the last ones about 0.37*s
// long.
void coral(QPainter& p, QPointF foot, qreal s, QColor colour, Dice& dice)
{
    // A std::function is used so the lambda can call itself through the captured reference.
    std::function<void(QPointF, qreal, qreal, int)> branch = [&](QPointF from, qreal angle, qreal length, int depth) {
        const QPointF to = from + QPointF(std::cos(angle) * length, std::sin(angle) * length);
        // Each segment is drawn twice: first in the outline colour 6 px wider, then in colour on
        // top, which leaves a 3 px rim on each side. Width follows length, so for s=70 the trunk
        // is 19.6 px and the twigs thinner.
        p.setPen(QPen(kOutline, length * 0.28 + 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
        p.setPen(QPen(colour, length * 0.28, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
        if (depth == 0)
            return;
        branch(to, angle - dice.range(0.3, 0.6), length * 0.72, depth - 1);
        branch(to, angle + dice.range(0.3, 0.6), length * 0.72, depth - 1);
    };
    branch(foot, -M_PI / 2, s, 3);
}

// Draws a five-armed starfish centred on c, with size s.
void starfish(QPainter& p, QPointF c, qreal s, QColor colour)
{
    QPainterPath star = starPath(c, s, s * 0.45, 5, -80);
    QPainterPathStroker round;
    round.setWidth(s * 0.2);
    round.setJoinStyle(Qt::RoundJoin);
    // Uniting the star with a round-joined stroke of width 0.2*s adds 0.1*s all around and rounds
    // off the sharp points.
    star = merged(star.united(round.createStroke(star)));
    shape(p, star, radial(c, s, {{0, colour.lighter(130)}, {1, colour}}), 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    for (int i = 0; i < 5; ++i) {
        // The dots start at the same -80 degrees passed to starPath and step 72 degrees, so one
        // sits halfway along each arm.
        const qreal a = (-80 + i * 72) * M_PI / 180;
        p.drawEllipse(c + QPointF(std::cos(a) * s * 0.5, std::sin(a) * s * 0.5), 3, 3);
    }
}

} // namespace

namespace scenes {

void fairyForest(QPainter& p, const QRectF& a)
{
    // This one Dice object feeds every random draw in the scene and is also handed to grassTufts.
    // Shapes are painted in order, so later ones cover earlier ones.
    Dice dice(4);
    sky(p, a, {{0, QColor(255, 240, 190)}, {0.45, QColor(190, 230, 170)}, {1, QColor(90, 160, 110)}});
    glow(p, {512, 250}, 420, QColor(255, 250, 210, 200));
    // Far trees in the mist.
    for (int layer = 0; layer < 2; ++layer) {
        const QColor mist = layer == 0 ? QColor(170, 214, 170) : QColor(130, 190, 140);
        for (int i = 0; i < 9; ++i) {
            // The second layer is shifted 60 px, so its trees fall between those of the first.
            // Each mist tree is a trunk rectangle that rests on y=560 plus a round top 0.75*h
            // above it.
            const qreal x = i * 130 + layer * 60 + dice.range(-20, 20);
            const qreal h = 300 + layer * 60 + dice.range(-30, 30);
            p.setPen(Qt::NoPen);
            p.setBrush(mist);
            p.drawRect(QRectF(x - 10, 560 - h * 0.6, 20, h * 0.6));
            p.drawEllipse(QPointF(x, 560 - h * 0.75), 80 + layer * 10, 110);
        }
    }
    // The ground and a path winding into the wood.
    shape(p, hills(a, 560, 12, 1.0, 0.5), vertical(540, 768, {{0, QColor(120, 196, 100)}, {1, QColor(60, 140, 70)}}), 0);
    // The path is wide at the bottom edge (x 400 to 660, below the picture) and narrows to 18 px
    // at y=555, so it seems to recede into the wood.
    QPainterPath path;
    path.moveTo(400, 780);
    path.cubicTo(430, 700, 600, 680, 540, 620);
    path.cubicTo(500, 590, 520, 570, 512, 555);
    path.lineTo(530, 555);
    path.cubicTo(560, 575, 580, 600, 600, 630);
    path.cubicTo(660, 690, 560, 720, 660, 780);
    path.closeSubpath();
    shape(p, path, vertical(555, 768, {{0, QColor(250, 226, 170)}, {1, QColor(226, 186, 120)}}), 0);
    for (int i = 0; i < 18; ++i) {
        // Dividing by 17 makes t run from 0 to exactly 1. The stones wander by sin(5t)*60t around
        // x=520, move down from 560 to 760, and grow from 10x5 to 22x11, so the near ones look
        // bigger.
        const qreal t = i / 17.0;
        const QPointF at(520 + std::sin(t * 5) * 60 * t, 560 + t * 200);
        shape(p, ellipse(at, 10 + 12 * t, 5 + 6 * t), QColor(200, 170, 130), 0);
    }
    // Big trees at the sides, one with a door.
    forestTree(p, {120, 660}, 620, QColor(130, 84, 50), QColor(60, 150, 70), false);
    forestTree(p, {900, 680}, 640, QColor(120, 76, 46), QColor(50, 140, 80), true);
    forestTree(p, {300, 600}, 380, QColor(140, 94, 58), QColor(90, 176, 80), false);
    forestTree(p, {720, 590}, 340, QColor(140, 94, 58), QColor(80, 170, 90), false);
    grassTufts(p, QRectF(0, 600, 1024, 168), 70, QColor(50, 130, 60), dice);
    toadstool(p, {250, 700}, 90, QColor(230, 50, 50));
    toadstool(p, {320, 720}, 50, QColor(240, 110, 40));
    toadstool(p, {760, 712}, 70, QColor(220, 60, 120));
    toadstool(p, {640, 620}, 36, QColor(230, 50, 50));
    for (int i = 0; i < 16; ++i) {
        const QColor colours[] = {QColor(255, 150, 200), QColor(190, 150, 255), QColor(255, 255, 255), QColor(255, 220, 90)};
        const QPointF at(dice.range(20, 1000), dice.range(620, 750));
        // Flowers within 110 px of x=520 are skipped to keep them off the path, so fewer than 16
        // may appear. Colour follows i, not the number drawn, and skipping happens before the size
        // draw.
        if (std::abs(at.x() - 520) < 110)
            continue;
        flower(p, at, dice.range(7, 11), colours[i % 4]);
    }
    // Fireflies and sparkles.
    for (int i = 0; i < 26; ++i) {
        const QPointF at(dice.range(60, 980), dice.range(150, 600));
        // Fireflies are scattered over the air, y 150 to 600, above most of the ground.
        glow(p, at, dice.range(14, 26), QColor(255, 250, 150, 200));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 220));
        p.drawEllipse(at, 3, 3);
    }
    for (int i = 0; i < 10; ++i) {
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawPath(starPath({dice.range(200, 820), dice.range(160, 520)}, 10, 3, 4, 0));
    }
}

void underwater(QPainter& p, const QRectF& a)
{
    Dice dice(5);
    sky(p, a, {{0, QColor(110, 220, 240)}, {0.5, QColor(30, 140, 210)}, {1, QColor(16, 70, 150)}});
    // Sunlight from the surface.
    for (int i = 0; i < 6; ++i) {
        // Each sunbeam is a slanted quad: 70 px wide at the surface and 130 px wide at y=700,
        // shifted 60 to 190 px left. Its gradient fades to fully transparent at y=700.
        const qreal x = 80 + i * 170 + dice.range(-30, 30);
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(0, 700, {{0, QColor(255, 255, 255, 70)}, {1, QColor(255, 255, 255, 0)}}));
        p.drawPath(polygon({{x, 0}, {x + 70, 0}, {x - 60, 700}, {x - 190, 700}}));
    }
    // Ripples of the surface.
    p.setPen(QPen(QColor(255, 255, 255, 120), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 14; ++i) {
        const qreal x = dice.range(0, 1000), y = dice.range(8, 60);
        p.drawLine(QPointF(x, y), QPointF(x + dice.range(30, 70), y));
    }
    // Far fish.
    for (int i = 0; i < 7; ++i) {
        const QPointF at(dice.range(80, 940), dice.range(140, 360));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 90, 170, 130));
        p.drawEllipse(at, 18, 8);
        // The tail triangle is attached on the right, 14 to 28 px out, so these fish face left.
        p.drawPath(polygon({at + QPointF(14, 0), at + QPointF(28, -8), at + QPointF(28, 8)}));
    }
    // The sandy floor.
    shape(p, hills(a, 610, 26, 1.4, 0.8), vertical(560, 768, {{0, QColor(250, 226, 160)}, {1, QColor(214, 178, 110)}}), 0);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 120; ++i) {
        p.setBrush(QColor(190, 150, 90, 120));
        p.drawEllipse(QPointF(dice.range(0, 1024), dice.range(620, 768)), 2.5, 2.5);
    }
    // Rocks.
    for (const QPointF& rock : {QPointF(120, 640), QPointF(880, 650), QPointF(600, 660)}) {
        QPainterPath stone;
        stone.addEllipse(rock, 90, 50);
        stone.addEllipse(rock + QPointF(60, 18), 60, 36);
        stone = merged(stone);
        shape(p, stone, radial(rock - QPointF(30, 30), 140, {{0, QColor(150, 150, 170)}, {1, QColor(90, 90, 120)}}));
    }
    // Seaweed and corals.
    for (int i = 0; i < 7; ++i) {
        const qreal x = 40 + i * 150 + dice.range(-30, 30);
        QPainterPath weed;
        weed.moveTo(x, 700);
        weed.cubicTo(x - 40, 600, x + 40, 520, x + dice.range(-20, 20), 420 + dice.range(-40, 40));
        // Without NoBrush the open curve would be filled. The 26 px outline stroke under an 18 px
        // colour stroke leaves a 4 px rim on each side.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kOutline, 26, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(weed);
        p.setPen(QPen(i % 2 ? QColor(70, 190, 110) : QColor(40, 160, 120), 18, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(weed);
    }
    coral(p, {250, 690}, 70, QColor(255, 120, 140), dice);
    coral(p, {760, 700}, 80, QColor(255, 160, 70), dice);
    coral(p, {470, 705}, 50, QColor(200, 120, 255), dice);
    // A treasure chest, half in the sand.
    {
        const QRectF box(640, 600, 170, 100);
        softShadow(p, ellipse(box.center() + QPointF(10, 52), 110, 16), {0, 0}, 10, QColor(80, 50, 10, 120));
        shape(p, roundedRect(box, 8),
              vertical(box.top(), box.bottom(), {{0, QColor(190, 110, 50)}, {1, QColor(130, 70, 30)}}));
        QPainterPath lid;
        lid.moveTo(box.left(), box.top() + 4);
        // With both control points 60 above the box top, the lid bulges to about 44 px above it at
        // its middle.
        lid.cubicTo(box.left(), box.top() - 60, box.right(), box.top() - 60, box.right(), box.top() + 4);
        lid.closeSubpath();
        shape(p, lid, vertical(box.top() - 50, box.top(), {{0, QColor(210, 130, 60)}, {1, QColor(160, 90, 40)}}));
        p.setPen(QPen(QColor(255, 200, 60), 10));
        // The gold bands start 38 px above the box, just under the lid's peak, so they run over
        // the lid and down the box.
        p.drawLine(QPointF(box.left() + 30, box.top() - 38), QPointF(box.left() + 30, box.bottom()));
        p.drawLine(QPointF(box.right() - 30, box.top() - 38), QPointF(box.right() - 30, box.bottom()));
        shape(p, roundedRect(QRectF(box.center().x() - 16, box.top() - 8, 32, 36), 6), QColor(255, 210, 70), 3);
        // Five coins, 30 px apart from x=665 to 785, lie along the box's bottom edge, half in the
        // sand.
        for (int i = 0; i < 5; ++i)
            shape(p, ellipse({box.left() + 25 + i * 30.0, box.bottom() + 6}, 14, 8), QColor(255, 214, 60), 3);
        glow(p, box.center() + QPointF(0, -30), 80, QColor(255, 240, 150, 110));
    }
    starfish(p, {380, 720}, 34, QColor(255, 110, 90));
    starfish(p, {930, 720}, 26, QColor(255, 180, 60));
    // A shell.
    {
        const QPointF s(110, 720);
        QPainterPath shell;
        shell.moveTo(s + QPointF(-30, 10));
        shell.cubicTo(s + QPointF(-34, -36), s + QPointF(34, -36), s + QPointF(30, 10));
        shell.closeSubpath();
        shape(p, shell, QColor(255, 200, 210), 3);
        // Five ribs fan out from one point near the shell's base, ending at x offsets from -24 to
        // 24.
        p.setPen(outlinePen(2));
        for (int i = -2; i <= 2; ++i)
            p.drawLine(s + QPointF(0, 8), s + QPointF(i * 12, -18));
    }
    bubbleColumn(p, {330, 600}, 10, dice);
    bubbleColumn(p, {700, 560}, 8, dice);
    bubbleColumn(p, {930, 620}, 9, dice);
}

void starryNight(QPainter& p, const QRectF& a)
{
    Dice dice(6);
    sky(p, a, {{0, QColor(14, 18, 60)}, {0.55, QColor(50, 40, 120)}, {0.8, QColor(110, 70, 150)}});
    // Stars.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        const QPointF at(dice.range(0, 1024), dice.range(0, 520));
        // Alpha and the two radii are drawn on their own for each star, so the stars vary in
        // brightness and are slightly oval.
        p.setBrush(QColor(255, 255, 255, dice.whole(120, 255)));
        p.drawEllipse(at, dice.range(0.8, 2.2), dice.range(0.8, 2.2));
    }
    for (int i = 0; i < 14; ++i) {
        const QPointF at(dice.range(40, 980), dice.range(30, 440));
        const qreal size = dice.range(8, 16);
        glow(p, at, size * 2.5, QColor(255, 250, 200, 110));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 248, 210));
        p.drawPath(starPath(at, size, size * 0.3, 4, 0));
    }
    // A shooting star.
    p.setPen(Qt::NoPen);
    // The gradient runs the same way as the tail, from transparent at its end to bright at the
    // head drawn at (420, 202).
    p.setBrush(along({180, 90}, {420, 200}, {{0, QColor(255, 255, 255, 0)}, {1, QColor(255, 255, 230, 230)}}));
    p.drawPath(polygon({{180, 90}, {420, 196}, {414, 208}}));
    p.setBrush(QColor(255, 255, 230));
    p.drawPath(starPath({420, 202}, 14, 5, 5));
    // The moon with a sleepy face.
    const QPointF moon(800, 170);
    glow(p, moon, 210, QColor(255, 245, 200, 120));
    // Cutting away a circle of radius 82 shifted (48, -30) leaves a crescent lit on its lower
    // left. The eye, smile and cheek use negative x offsets so they land on that part.
    QPainterPath crescent = ellipse(moon, 95, 95).subtracted(ellipse(moon + QPointF(48, -30), 82, 82));
    shape(p, crescent, radial(moon - QPointF(40, 0), 130, {{0, QColor(255, 252, 220)}, {1, QColor(255, 220, 120)}}), 0);
    p.setPen(outlinePen(4));
    p.setBrush(Qt::NoBrush);
    QPainterPath lid;
    lid.moveTo(moon + QPointF(-62, -6));
    lid.quadTo(moon + QPointF(-50, 4), moon + QPointF(-38, -6));
    p.drawPath(lid);
    smile(p, moon + QPointF(-52, 36), 26, 6, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 150, 150, 130));
    p.drawEllipse(moon + QPointF(-64, 18), 10, 6);
    // Clouds drifting in front of the sky.
    p.setOpacity(0.35);
    cloud(p, {260, 330}, 90);
    cloud(p, {620, 280}, 70);
    p.setOpacity(1);
    // Hills.
    shape(p, hills(a, 560, 50, 1.2, 1.7), vertical(470, 768, {{0, QColor(46, 70, 110)}, {1, QColor(30, 46, 80)}}), 0);
    shape(p, hills(a, 640, 30, 0.8, 0.3), vertical(580, 768, {{0, QColor(34, 90, 90)}, {1, QColor(20, 56, 60)}}), 0);
    // A little house with warm windows.
    {
        // base is the bottom middle of the house. The walls run from 110 above it to 6 below; the
        // roof overhangs them by 24 px on each side.
        const QPointF base(300, 612);
        glow(p, base + QPointF(0, -70), 200, QColor(255, 200, 100, 70));
        shape(p, roundedRect(QRectF(base.x() - 80, base.y() - 110, 160, 116), 4), QColor(120, 90, 140));
        shape(p, polygon({base + QPointF(-104, -104), base + QPointF(0, -190), base + QPointF(104, -104)}),
              QColor(170, 60, 80));
        shape(p, roundedRect(QRectF(base.x() + 40, base.y() - 200, 26, 60), 3), QColor(140, 90, 90));
        for (int i = 0; i < 3; ++i) {
            p.setPen(Qt::NoPen);
            // The smoke puffs rise and drift right from the chimney top, growing larger and fading
            // from alpha 90 to 40.
            p.setBrush(QColor(220, 220, 240, 90 - i * 25));
            p.drawEllipse(base + QPointF(56 + i * 18, -222 - i * 30), 14 + i * 6, 12 + i * 5);
        }
        for (qreal dx : {-44.0, 44.0}) {
            glow(p, base + QPointF(dx, -62), 50, QColor(255, 220, 120, 160));
            shape(p, roundedRect(QRectF(base.x() + dx - 22, base.y() - 84, 44, 44), 4), QColor(255, 214, 100), 3);
            p.setPen(outlinePen(3));
            // The two lines cross at the window's centre to make the panes.
            p.drawLine(base + QPointF(dx, -84), base + QPointF(dx, -40));
            p.drawLine(base + QPointF(dx - 22, -62), base + QPointF(dx + 22, -62));
        }
        shape(p, roundedRect(QRectF(base.x() - 16, base.y() - 50, 32, 56), 14), QColor(90, 50, 40), 3);
    }
    pineTree(p, {140, 640}, 200, QColor(30, 80, 70));
    pineTree(p, {470, 620}, 160, QColor(36, 90, 76));
    pineTree(p, {880, 670}, 240, QColor(26, 70, 64));
    // The thirty green glows are kept to the hills, y 560 to 750, below the stars.
    for (int i = 0; i < 30; ++i) {
        const QPointF at(dice.range(20, 1000), dice.range(560, 750));
        glow(p, at, 14, QColor(200, 255, 140, 170));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 255, 200));
        p.drawEllipse(at, 2.5, 2.5);
    }
}

} // namespace scenes
