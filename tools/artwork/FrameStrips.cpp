#include "Artwork.h"

#include "platform/effects/PixTwixEngine.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

struct Colour {
    double r, g, b;
};

Colour mix(Colour a, Colour b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Colour scaled(Colour c, double factor) { return {c.r * factor, c.g * factor, c.b * factor}; }

QRgb toRgb(Colour c)
{
    auto channel = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

const Colour kBlack{0, 0, 0};
const Colour kWhite{255, 255, 255};

QImage stripOf(int length, const std::function<Colour(int)>& colourAt)
{
    QImage strip(1, length, QImage::Format_RGB32);
    for (int i = 0; i < length; ++i)
        reinterpret_cast<QRgb*>(strip.scanLine(i))[0] = toRgb(colourAt(i));
    return strip;
}

// An even grey gradient from light grey to near black.
QImage frame1()
{
    return stripOf(100, [](int i) { return mix({203, 203, 203}, {6, 6, 6}, i / 99.0); });
}

// One black pixel, then cream and beige with fine lighter and darker lines.
QImage frame2()
{
    const Colour cream{232, 222, 206};
    const Colour light{246, 239, 227};
    const Colour dark{204, 190, 168};
    return stripOf(101, [&](int i) {
        if (i == 0)
            return kBlack;
        const double wave = 3.0 * std::sin(i * 0.45);
        Colour c = {cream.r + wave, cream.g + wave, cream.b + wave};
        if (i == 8 || i == 9 || i == 38 || i == 39 || i == 70 || i == 71)
            c = light;
        if (i == 22 || i == 54 || i == 86)
            c = dark;
        if (i >= 97)
            c = mix(cream, dark, (i - 96) / 4.0);
        return c;
    });
}

// Light blue for the outer third, then darkening evenly to grey-blue.
QImage frame3()
{
    const Colour blue{182, 217, 239};
    return stripOf(100, [&](int i) { return i < 33 ? blue : mix(blue, {135, 159, 169}, (i - 32) / 67.0); });
}

// One black pixel, 60 pixels of gold and brown moulding, 38 white pixels, one black pixel.
QImage frame4()
{
    const Colour brown{118, 78, 28};
    const Colour gold{214, 174, 62};
    const Colour highlight{250, 226, 140};
    return stripOf(100, [&](int i) {
        if (i == 0 || i == 99)
            return kBlack;
        if (i > 60)
            return kWhite;
        // Three rounded beads of the moulding, each lit from the outer side.
        const double t = (i - 1) / 60.0;
        const double bead = std::fmod(t * 3.0, 1.0);
        const double light = std::sin(bead * M_PI);
        Colour c = light > 0.5 ? mix(gold, highlight, (light - 0.5) * 2.0) : mix(brown, gold, light * 2.0);
        if (bead > 0.85)
            c = mix(c, brown, (bead - 0.85) / 0.15);
        return c;
    });
}

// Mottled pale and mid greens, no dark line.
QImage frame5()
{
    artwork::Noise noise(5);
    std::vector<double> mottle(100);
    double drift = 0.5;
    for (double& m : mottle) {
        drift = std::clamp(drift + (noise.next() - 0.5) * 0.35, 0.0, 1.0);
        m = drift;
    }
    return stripOf(100, [&](int i) { return mix({152, 172, 122}, {210, 220, 186}, mottle[static_cast<size_t>(i)]); });
}

// One black pixel, then bands of orange-gold and dark brown, ending dark brown.
QImage frame6()
{
    const Colour paleGold{255, 244, 181};
    const Colour orange{226, 146, 38};
    const Colour darkBrown{71, 39, 5};
    const Colour brown{112, 68, 18};
    return stripOf(100, [&](int i) {
        if (i == 0)
            return kBlack;
        if (i <= 16)
            return mix(orange, paleGold, std::sin((i - 1) / 15.0 * M_PI));
        if (i <= 24)
            return mix(darkBrown, brown, std::sin((i - 17) / 7.0 * M_PI));
        if (i <= 52)
            return mix(orange, paleGold, std::sin((i - 25) / 27.0 * M_PI));
        if (i <= 60)
            return mix(darkBrown, brown, std::sin((i - 53) / 7.0 * M_PI));
        if (i <= 86)
            return mix(orange, paleGold, 0.6 * std::sin((i - 61) / 25.0 * M_PI));
        return mix(brown, darkBrown, (i - 87) / 12.0);
    });
}

// One black pixel, pale yellow, a drop to dark brown rising to pale cream, ending gold.
QImage frame7()
{
    const Colour paleYellow{250, 240, 172};
    const Colour darkBrown{119, 92, 38};
    const Colour cream{255, 255, 208};
    const Colour gold{223, 194, 107};
    return stripOf(101, [&](int i) {
        if (i == 0)
            return kBlack;
        if (i <= 20)
            return paleYellow;
        if (i <= 75)
            return mix(darkBrown, cream, std::pow((i - 21) / 54.0, 0.8));
        return mix(cream, gold, (i - 75) / 25.0);
    });
}

// One black pixel, browns and greys, ending with two white pixels.
QImage frame8()
{
    const Colour base{149, 136, 118};
    artwork::Noise noise(8);
    return stripOf(100, [&](int i) {
        if (i == 0)
            return kBlack;
        if (i >= 98)
            return kWhite;
        const double grain = (noise.next() - 0.5) * 14.0;
        double shade = 1.0 + 0.12 * std::sin(i * 0.33) + grain / 149.0;
        if (i % 16 == 5)
            shade = 0.8;
        if (i > 88)
            shade = 0.9 + (i - 88) * 0.02; // a lighter slope towards the inner white
        const Colour c = scaled(base, shade);
        return mix(c, {140, 140, 138}, i > 40 && i < 60 ? 0.5 : 0.0); // a grey band
    });
}

} // namespace

namespace artwork {

QImage frameStrip(int frame)
{
    switch (frame) {
    case 1:
        return frame1();
    case 2:
        return frame2();
    case 3:
        return frame3();
    case 4:
        return frame4();
    case 5:
        return frame5();
    case 6:
        return frame6();
    case 7:
        return frame7();
    case 8:
        return frame8();
    default:
        return {};
    }
}

QImage frameButton(int frame)
{
    QImage white(120, 92, QImage::Format_RGB32);
    white.fill(Qt::white);
    PixTwixEngine engine;
    engine.setThreadCount(1);
    engine.setPicture(white);
    engine.setOverlayPicture(frameStrip(frame));
    if (!engine.ApplyFrame(false))
        return {};
    return engine.Picture();
}

} // namespace artwork
