#pragma once

#include <QImage>
#include <QRgb>

#include <vector>

// The pictures the effects need, drawn here so that none has to be kept as a binary file.
namespace artwork {

// Frame n (1 to 8): its cross-section, outer edge first, as a strip 1 pixel wide.
QImage frameStrip(int frame);
// Frame n laid by the effect engine around a white 120 x 92 picture: the frames toolbar's
// button picture, which therefore shows exactly what the frame does.
QImage frameButton(int frame);
// A 640 x 480 canvas-and-paper texture with a light, even tone.
QImage texture();
// The colour palette of the perspective settings: hues across, light to dark down, and a
// grey column from white to black on the right.
QImage palette();
// The reflection toolbox's buttons: 1 mirrors the upper half downwards (in water), 2 the
// left half to the right.
QImage reflectButton(int button);
// The free-rotation button of the rotation toolbar.
QImage freeRotationButton();

// A small, repeatable source of noise (the same pictures on every build).
class Noise {
public:
    explicit Noise(unsigned seed) : m_state(seed * 2654435761u + 0x9E3779B9u) {}
    // Uniform in [0, 1).
    double next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return (m_state & 0xFFFFFF) / 16777216.0;
    }

private:
    unsigned m_state;
};

} // namespace artwork
