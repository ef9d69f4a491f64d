// Geographical features: snowy mountains by a lake, a volcano, a tropical island.
#include "Paint.h"
#include "Scenes.h"

#include <cmath>

using namespace paint;

namespace {

// A mountain from its foot line up to the peak, with a lit and a shaded side and a cap of
// snow.
void mountain(QPainter& p, qreal left, qreal right, qreal foot, QPointF peak, QColor rock, bool snow, bool outlined = true)
{
    // A width of 0 is passed to shape when the mountain is not outlined, as for the reflections.
    const qreal line = outlined ? 4 : 0;
    const QPainterPath body = polygon({{left, foot}, peak, {right, foot}});
    shape(p, body, along({left, 0}, {right, 0}, {{0, rock.lighter(125)}, {0.5, rock}, {1, rock.darker(130)}}), line);
    // The shaded right face.
    p.save();
    // When a clip is already set, as with the lake while drawing reflections, the mountain's clip
    // is intersected with it rather than replacing it. The shading and snow therefore stay inside
    // both shapes.
    p.setClipPath(body, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 60, 60));
    // The shade triangle runs from the peak to 10 past the right foot and to 15% of the way from
    // the peak toward the right. The clip trims the overshoot.
    p.drawPath(polygon({peak, {right + 10, foot}, {peak.x() + (right - peak.x()) * 0.15, foot}}));
    if (snow) {
        // The cap's sides end 30% of the way down each face, so they lie on the mountain's edges.
        // Example: left 380, right 1100, foot 520, peak (760, 170): drop 105, and the cap spans x
        // 646 to 862 at y 275.
        const qreal drop = (foot - peak.y()) * 0.3;
        const qreal halfLeft = (peak.x() - left) * 0.3;
        const qreal halfRight = (right - peak.x()) * 0.3;
        QPainterPath cap;
        cap.moveTo(peak);
        cap.lineTo(peak.x() - halfLeft, peak.y() + drop);
        for (int i = 0; i < 4; ++i) {
            const qreal t = (i + 0.5) / 4;
            const qreal x = peak.x() - halfLeft + t * (halfLeft + halfRight);
            // Control points alternate 10 and 26 below the cap's base line, giving it a wavy lower
            // edge.
            cap.quadTo(x - 10, peak.y() + drop + (i % 2 ? 26 : 10), x + 8, peak.y() + drop - 4);
        }
        cap.lineTo(peak.x() + halfRight, peak.y() + drop);
        cap.closeSubpath();
        shape(p, cap, vertical(peak.y(), peak.y() + drop + 20, {{0, QColor(255, 255, 255)}, {1, QColor(220, 234, 255)}}),
              outlined ? 3 : 0);
    }
    p.restore();
    if (outlined)
        shape(p, body, Qt::NoBrush);
}

void palm(QPainter& p, QPointF foot, qreal h, qreal lean)
{
    QPainterPath trunk;
    // The top is shifted sideways by lean * h. The trunk narrows from 0.14 h at the foot to 0.06 h
    // at the top, and both sides bow through control points 0.6 h up.
    const QPointF top = foot + QPointF(lean * h, -h);
    trunk.moveTo(foot + QPointF(-0.07 * h, 0));
    trunk.quadTo(foot + QPointF(lean * h * 0.2 - 0.05 * h, -h * 0.6), top + QPointF(-0.03 * h, 0));
    trunk.lineTo(top + QPointF(0.03 * h, 0));
    trunk.quadTo(foot + QPointF(lean * h * 0.2 + 0.06 * h, -h * 0.6), foot + QPointF(0.07 * h, 0));
    trunk.closeSubpath();
    shape(p, trunk,
          along(foot - QPointF(0.07 * h, 0), foot + QPointF(0.07 * h, 0),
                {{0, QColor(200, 150, 90)}, {1, QColor(150, 100, 56)}}));
    p.setPen(QPen(QColor(130, 86, 46), 3));
    for (int i = 1; i < 9; ++i) {
        const qreal t = i / 9.0;
        // The rings follow the straight foot-to-top line plus a sine bulge that peaks mid-trunk.
        // This approximates the bow of the curved sides.
        const QPointF at = foot + (top - foot) * t + QPointF(lean * h * 0.2 * std::sin(t * M_PI), 0);
        p.drawLine(at + QPointF(-0.05 * h, 0), at + QPointF(0.05 * h, -0.02 * h));
    }
    for (int i = 0; i < 6; ++i) {
        // The angles are -160, -130, -100, -50, -20 and 10 degrees. The extra 20 after the third
        // frond leaves a wider gap near straight up.
        const qreal angle = -160 + i * 30 + (i > 2 ? 20 : 0);
        const qreal a = angle * M_PI / 180;
        // The tips lie on an ellipse 0.55 h wide and 0.35 h tall, centred 0.22 h below the top, so
        // most fronds droop. Example: -100 degrees puts the tip about 0.125 h above the top, and
        // 10 degrees about 0.28 h below.
        const QPointF tip = top + QPointF(std::cos(a) * 0.55 * h, std::sin(a) * 0.35 * h + 0.22 * h);
        QPainterPath leaf;
        leaf.moveTo(top);
        leaf.quadTo(top + (tip - top) * 0.5 + QPointF(0, -0.2 * h), tip);
        // The two control points sit 0.2 h and 0.05 h above the midpoint, so each frond is a lens
        // that bulges upward.
        leaf.quadTo(top + (tip - top) * 0.5 + QPointF(0, -0.05 * h), top);
        shape(p, leaf, along(top, tip, {{0, QColor(80, 190, 80)}, {1, QColor(40, 140, 60)}}), 3);
    }
    // Three coconuts 12 apart hang under the crown. The middle one sits 6 lower.
    for (int i = 0; i < 3; ++i)
        shape(p, ellipse(top + QPointF(-12 + i * 12, 10 + (i % 2) * 6), 9, 9), QColor(130, 90, 50), 2.5);
}

void gull(QPainter& p, QPointF c, qreal s)
{
    QPainterPath bird;
    bird.moveTo(c + QPointF(-s, 0));
    bird.quadTo(c + QPointF(-s * 0.5, -s * 0.6), c);
    bird.quadTo(c + QPointF(s * 0.5, -s * 0.6), c + QPointF(s, 0));
    p.setPen(outlinePen(4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bird);
}

void waves(QPainter& p, qreal y, qreal amplitude, QColor colour, Dice& dice)
{
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 18; ++i) {
        // Each wave is two 24-wide humps, 48 in all. The waves land between y and y + 200.
        const qreal x = dice.range(0, 1000), yy = y + dice.range(0, 200);
        QPainterPath wave;
        wave.moveTo(x, yy);
        wave.quadTo(x + 12, yy - amplitude, x + 24, yy);
        wave.quadTo(x + 36, yy - amplitude, x + 48, yy);
        p.drawPath(wave);
    }
}

} // namespace

namespace scenes {

void mountains(QPainter& p, const QRectF& a)
{
    Dice dice(7);
    sky(p, a, {{0, QColor(90, 170, 250)}, {0.6, QColor(190, 226, 255)}});
    sun(p, {150, 110}, 54, false);
    cloud(p, {420, 90}, 70);
    cloud(p, {800, 140}, 90);
    // Peaks are drawn far to near, with the lower middle peak last and in front. The meadow hills
    // then cover their feet.
    mountain(p, 380, 1100, 520, {760, 170}, QColor(140, 150, 200), true);
    mountain(p, -120, 600, 520, {250, 150}, QColor(130, 140, 190), true);
    mountain(p, 220, 780, 520, {500, 230}, QColor(120, 130, 180), true);
    // Meadows and the lake.
    shape(p, hills(a, 520, 10, 1.0, 0.3), vertical(500, 768, {{0, QColor(120, 200, 100)}, {1, QColor(70, 160, 70)}}), 0);
    QPainterPath lake = ellipse({540, 640}, 380, 80);
    shape(p, lake, vertical(560, 720, {{0, QColor(120, 190, 250)}, {1, QColor(60, 130, 220)}}), 3);
    p.save();
    p.setClipPath(lake);
    // The mountains mirrored in the water, squeezed as a lake shows them.
    p.setOpacity(0.3);
    // The three transforms map y to 565 - 0.4 * (y - 520). The foot line at 520 goes to 565, and a
    // peak at 170 goes to 705. The mountains therefore hang upside down, squeezed to 40%, inside
    // the lake clip set before the transform.
    p.translate(0, 565);
    p.scale(1, -0.4);
    p.translate(0, -520);
    // Only two of the three peaks are mirrored, and without outlines. Their internal clip
    // intersects with the lake clip.
    mountain(p, 380, 1100, 520, {760, 170}, QColor(140, 150, 200), true, false);
    mountain(p, 220, 780, 520, {500, 230}, QColor(120, 130, 180), true, false);
    p.restore();
    p.save();
    // The ripples use a separate save so they are not drawn under the mirror transform.
    p.setClipPath(lake);
    p.setPen(QPen(QColor(255, 255, 255, 150), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 10; ++i) {
        const QPointF at(dice.range(220, 860), dice.range(590, 700));
        p.drawLine(at, at + QPointF(dice.range(20, 50), 0));
    }
    p.restore();
    for (int i = 0; i < 7; ++i)
        pineTree(p, {40.0 + i * 30 + dice.range(-10, 10), 560.0 + (i % 2) * 30}, dice.range(110, 150), QColor(40, 130, 80));
    for (int i = 0; i < 6; ++i)
        pineTree(p, {860.0 + i * 30 + dice.range(-10, 10), 560.0 + (i % 2) * 30}, dice.range(110, 150), QColor(40, 130, 80));
    grassTufts(p, QRectF(0, 700, 1024, 68), 40, QColor(50, 140, 60), dice);
    for (int i = 0; i < 12; ++i)
        flower(p, {dice.range(20, 1000), dice.range(715, 755)}, 9, i % 2 ? QColor(255, 255, 255) : QColor(255, 200, 60));
    gull(p, {600, 120}, 18);
    gull(p, {650, 100}, 13);
}

void volcano(QPainter& p, const QRectF& a)
{
    Dice dice(8);
    sky(p, a, {{0, QColor(255, 150, 90)}, {0.5, QColor(255, 200, 130)}, {1, QColor(255, 230, 170)}});
    // Smoke rising from the crater.
    for (int i = 0; i < 7; ++i) {
        // Puffs climb up and to the right, 40 per step, and grow by 14. They are drawn before the
        // cone, so the mountain covers the lowest ones.
        const QPointF at(520 + i * 40 + dice.range(-20, 20), 250 - i * 40);
        const qreal s = 70 + i * 14;
        const QPainterPath puff = cloudPath(at, s);
        shape(p, puff, vertical(at.y() - s, at.y() + s * 0.4, {{0, QColor(150, 140, 150)}, {1, QColor(100, 90, 110)}}), 0);
    }
    // The sea and the far shore.
    shape(p, hills(a, 560, 8, 2.0, 0.0), QColor(70, 150, 200), 0);
    // The mountain.
    QPainterPath cone;
    cone.moveTo(80, 640);
    // The flanks rise to a flat crater rim from 450 to 600 at y 270.
    cone.cubicTo(260, 560, 400, 400, 450, 270);
    cone.lineTo(600, 270);
    cone.cubicTo(650, 400, 790, 560, 980, 640);
    cone.closeSubpath();
    shape(p, cone,
          along({80, 0}, {980, 0}, {{0, QColor(150, 100, 90)}, {0.5, QColor(120, 80, 76)}, {1, QColor(86, 56, 60)}}));
    // Lava running down.
    QPainterPath lava;
    lava.moveTo(480, 275);
    lava.cubicTo(470, 340, 430, 380, 410, 460);
    lava.cubicTo(395, 520, 380, 560, 360, 600);
    lava.lineTo(400, 604);
    lava.cubicTo(420, 560, 450, 500, 470, 440);
    lava.cubicTo(490, 380, 510, 330, 540, 275);
    lava.closeSubpath();
    QPainterPath lava2;
    lava2.moveTo(560, 275);
    lava2.cubicTo(590, 340, 640, 420, 700, 520);
    lava2.lineTo(730, 516);
    lava2.cubicTo(670, 410, 620, 330, 590, 275);
    lava2.closeSubpath();
    for (const QPainterPath& flow : {lava, lava2}) {
        p.save();
        // Each flow's glow and fill are clipped to the cone so the glow does not spill onto the
        // sky. save/restore per flow resets the clip.
        p.setClipPath(cone);
        softShadow(p, flow, {0, 0}, 16, QColor(255, 160, 40, 200));
        shape(p, flow,
              vertical(270, 620, {{0, QColor(255, 240, 120)}, {0.4, QColor(255, 150, 40)}, {1, QColor(230, 60, 30)}}), 3);
        p.restore();
    }
    // The crater's glow and flying sparks.
    glow(p, {525, 270}, 130, QColor(255, 200, 80, 220));
    shape(p, ellipse({525, 272}, 76, 14), QColor(255, 120, 40), 3.5);
    for (int i = 0; i < 16; ++i) {
        const QPointF at(dice.range(430, 620), dice.range(150, 250));
        shape(p, ellipse(at, dice.range(5, 10), dice.range(5, 10)), i % 2 ? QColor(255, 200, 60) : QColor(255, 110, 40), 2);
    }
    // A rocky shore and the sea in front.
    shape(p, hills(a, 650, 10, 1.5, 1.0), vertical(620, 700, {{0, QColor(110, 90, 80)}, {1, QColor(80, 64, 60)}}), 0);
    QPainterPath sea;
    sea.addRect(QRectF(0, 690, 1024, 80));
    shape(p, sea, vertical(690, 768, {{0, QColor(60, 150, 210)}, {1, QColor(30, 100, 180)}}), 0);
    waves(p, 700, 8, QColor(255, 255, 255, 170), dice);
    // Palm trees on the shore.
    palm(p, {120, 660}, 170, -0.25);
    palm(p, {900, 664}, 200, 0.2);
    gull(p, {220, 150}, 20);
    gull(p, {270, 175}, 14);
}

void island(QPainter& p, const QRectF& a)
{
    Dice dice(9);
    sky(p, a, {{0, QColor(70, 180, 250)}, {0.5, QColor(170, 226, 255)}});
    sun(p, {860, 120}, 64);
    cloud(p, {240, 120}, 90);
    cloud(p, {560, 80}, 60);
    // The sea.
    QPainterPath sea;
    sea.addRect(QRectF(0, 420, 1024, 360));
    shape(p, sea, vertical(420, 768, {{0, QColor(60, 200, 230)}, {0.4, QColor(30, 150, 210)}, {1, QColor(20, 90, 180)}}), 0);
    // A far island.
    shape(p, ellipse({150, 430}, 110, 22), QColor(120, 180, 120), 3);
    // The island: sand, a grassy hill and palms.
    softShadow(p, ellipse({520, 540}, 330, 60), {0, 10}, 20, QColor(0, 60, 120, 90));
    // The layers stack outward to inward: shadow, shallow water, sand, then the grassy hill and
    // palms on top.
    shape(p, ellipse({520, 530}, 320, 60), QColor(120, 230, 240, 200), 0); // shallow water round it
    shape(p, ellipse({520, 520}, 280, 48), vertical(470, 570, {{0, QColor(255, 236, 170)}, {1, QColor(236, 200, 120)}}));
    QPainterPath hill;
    hill.moveTo(330, 512);
    hill.cubicTo(380, 420, 520, 400, 600, 440);
    hill.cubicTo(660, 470, 700, 500, 710, 512);
    // The quadratic closes the hill with an underside that dips to about 526, below its end points
    // at 512.
    hill.quadTo(520, 540, 330, 512);
    shape(p, hill, vertical(400, 540, {{0, QColor(110, 200, 90)}, {1, QColor(60, 150, 70)}}));
    palm(p, {420, 500}, 230, -0.2);
    palm(p, {560, 470}, 280, 0.15);
    palm(p, {660, 505}, 190, 0.3);
    // Things on the beach.
    shape(p, ellipse({740, 520}, 14, 10), QColor(255, 150, 160), 2.5);
    {
        // A striped beach ball.
        const QPointF ball(350, 530);
        shape(p, ellipse(ball, 20, 20), QColor(255, 255, 255), 3);
        p.save();
        // The stripes are clipped to the ball, and the outline is redrawn afterwards over their
        // edges. This leaves white bands at the middle and the sides.
        p.setClipPath(ellipse(ball, 20, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 80, 80));
        p.drawRect(QRectF(ball.x() - 20, ball.y() - 20, 12, 40));
        p.setBrush(QColor(60, 140, 255));
        p.drawRect(QRectF(ball.x() + 6, ball.y() - 20, 12, 40));
        p.restore();
        shape(p, ellipse(ball, 20, 20), Qt::NoBrush, 3);
    }
    waves(p, 560, 8, QColor(255, 255, 255, 170), dice);
    // A little sailing boat.
    {
        const QPointF boat(860, 620);
        // The hull is 140 wide on deck and 100 at the keel. The sails stand 4 off either side of
        // the 140-tall mast.
        shape(p, polygon({boat + QPointF(-70, 0), boat + QPointF(70, 0), boat + QPointF(50, 30), boat + QPointF(-50, 30)}),
              QColor(220, 80, 60));
        p.setPen(outlinePen(4));
        p.drawLine(boat, boat + QPointF(0, -140));
        shape(p, polygon({boat + QPointF(4, -136), boat + QPointF(60, -12), boat + QPointF(4, -12)}), QColor(255, 255, 255));
        shape(p, polygon({boat + QPointF(-4, -110), boat + QPointF(-50, -12), boat + QPointF(-4, -12)}),
              QColor(255, 220, 90));
    }
    // A whale saying hello.
    {
        const QPointF whale(200, 660);
        QPainterPath back;
        back.moveTo(whale + QPointF(-80, 20));
        back.cubicTo(whale + QPointF(-70, -60), whale + QPointF(60, -60), whale + QPointF(80, 0));
        back.quadTo(whale + QPointF(110, -30), whale + QPointF(120, -50));
        back.quadTo(whale + QPointF(120, 0), whale + QPointF(80, 20));
        back.closeSubpath();
        shape(p, back, vertical(whale.y() - 60, whale.y() + 20, {{0, QColor(110, 130, 210)}, {1, QColor(70, 90, 170)}}));
        eye(p, whale + QPointF(-46, -16), 8, {-0.5, 0});
        smile(p, whale + QPointF(-60, 4), 30, 5, 3);
        p.setPen(QPen(QColor(200, 240, 255), 5, Qt::SolidLine, Qt::RoundCap));
        // Three spout strokes fan out from one point above the whale's back.
        p.drawLine(whale + QPointF(-20, -50), whale + QPointF(-30, -90));
        p.drawLine(whale + QPointF(-20, -50), whale + QPointF(-10, -92));
        p.drawLine(whale + QPointF(-20, -50), whale + QPointF(-20, -96));
    }
    gull(p, {680, 200}, 20);
    gull(p, {730, 230}, 14);
}

} // namespace scenes
