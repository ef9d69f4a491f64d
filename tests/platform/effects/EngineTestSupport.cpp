/*
 * Builds the fixed pictures the engine tests feed in, reads pictures back as flat row-major pixel
 * lists, and lists every engine operation with set arguments so a test can run them all in a loop.
 * Every picture builder yields Format_RGB32 and is deterministic, so the same arguments give the
 * same pixels and expected results can be written down. The Texture and ApplyFrame entries install
 * their own overlay on the engine before running, so each entry works whatever overlay an earlier
 * entry left behind.
 */
#include "EngineTestSupport.h"

#include <cmath>
#include <sstream>

namespace enginetest {

// The vector must hold at least width x height pixels in row-major order, because pixel (x, y) is
// read from index y * width + x. The alpha byte is forced to 0xFF, so a value given as 0x123456 is
// stored as 0xFF123456 and compares equal to qRgb(0x12, 0x34, 0x56).
QImage pictureOf(int width, int height, const std::vector<QRgb>& pixels)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = pixels[static_cast<size_t>(y * width + x)] | 0xFF000000u;
    }
    return picture;
}

QImage pictureOf(int width, int height, std::initializer_list<QRgb> pixels)
{
    // Copies the list into a vector and hands it to the overload above, so both overloads share
    // its indexing and alpha rules.
    return pictureOf(width, height, std::vector<QRgb>(pixels));
}

QImage uniformPicture(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

QImage photoLike(int width, int height, unsigned seed)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // The seed is mixed by a multiply and add, and the state then advances once per pixel, so a
    // picture is fixed by its seed and size alone.
    unsigned state = seed * 2654435761u + 12345u;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            // Takes the top eight bits of the state (0 to 255), reduces them mod 23 and subtracts
            // 11, which gives noise from -11 to +11 added to all three channels.
            const int noise = static_cast<int>((state >> 24) % 23) - 11;
            const double fx = static_cast<double>(x) / width;
            const double fy = static_cast<double>(y) / height;
            // This is a disc of squared radius 0.05 (about 0.22 of each side), centred 60% across
            // and 40% down, inside which blue jumps to about 230 and makes a sharp edge. Width and
            // height are scaled separately, so on a non-square picture it is an ellipse.
            const bool disc = (fx - 0.6) * (fx - 0.6) + (fy - 0.4) * (fy - 0.4) < 0.05;
            int r = static_cast<int>(200 * fx + 30 * std::sin(fy * 9)) + noise;
            int g = static_cast<int>(160 * fy + 40) + noise;
            int b = disc ? 230 + noise : static_cast<int>(120 * (1 - fx) + 60 * fy) + noise;
            // Gradients plus noise can leave the 0 to 255 range, for example 200 * fx + 30 *
            // sin(...) + 11 near the right edge, so each channel is clamped to a byte.
            auto clampByte = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
            row[x] = qRgb(clampByte(r), clampByte(g), clampByte(b));
        }
    }
    return picture;
}

QImage patternPicture(int width, int height)
{
    std::vector<QRgb> pixels;
    // Pushes pixels row by row so the order matches the y * width + x indexing in pictureOf.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(qRgb((53 * x + 97 * y) % 256, (31 * x + 17 * y + 40) % 256, (13 * x * x + 71 * y) % 256));
    return pictureOf(width, height, pixels);
}

std::vector<QRgb> pixelsOf(const QImage& picture)
{
    std::vector<QRgb> pixels;
    // Converting first makes the result independent of the input format. Each returned pixel
    // carries alpha 0xFF and so compares equal to qRgb values, and the top row comes first.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        pixels.insert(pixels.end(), row, row + rgb.width());
    }
    return pixels;
}

// Uses a fixed size and seed, so every Texture run blends with the same grain.
QImage textureOverlay() { return photoLike(32, 24, 7); }

QImage frameStrip()
{
    std::vector<QRgb> strip;
    // Pixel i has red 20i, green 255 - 20i and blue alternating 40 and 220, so pixel 3 is qRgb(60,
    // 195, 220). No two pixels are alike, so a misplaced strip pixel shows.
    for (int i = 0; i < 10; ++i)
        strip.push_back(qRgb(20 * i, 255 - 20 * i, i % 2 == 0 ? 40 : 220));
    return pictureOf(1, 10, strip);
}

const std::vector<NamedOperation>& allOperations()
{
    // Built once, on the first call, as a function-local static, and every later call returns the
    // same vector. Entries with regionCapable false ignore the bool they are passed.
    static const std::vector<NamedOperation> operations = {
        {"Solarize", true, [](PixTwixEngine& e, bool r) { return e.Solarize(180, 180, 180, true, r); }},
        {"Colorize", true, [](PixTwixEngine& e, bool r) { return e.Colorize(255, 0, 0, r); }},
        {"HighPass", true, [](PixTwixEngine& e, bool r) { return e.HighPass(0, r); }},
        {"Sharpen", true, [](PixTwixEngine& e, bool r) { return e.Sharpen(r); }},
        {"Mosaic", true, [](PixTwixEngine& e, bool r) { return e.Mosaic(5, 7, r); }},
        {"OilPaint", true, [](PixTwixEngine& e, bool r) { return e.OilPaint(3, r); }},
        {"Blur", true, [](PixTwixEngine& e, bool r) { return e.Blur(4, r); }},
        {"Texture", true,
         [](PixTwixEngine& e, bool r) {
             e.setOverlayPicture(textureOverlay());
             return e.Texture(40, 0, r);
         }},
        {"TextureTiled", true,
         [](PixTwixEngine& e, bool r) {
             e.setOverlayPicture(textureOverlay());
             return e.Texture(40, 1, r);
         }},
        {"ColorEmboss", true, [](PixTwixEngine& e, bool r) { return e.ColorEmboss(1, r); }},
        {"Convolve3x3", true,
         [](PixTwixEngine& e, bool r) { return e.Convolve3x3(1, 1, 1, 1, -7, 1, 1, 1, 1, 1.0f, 0, r); }},
        {"Convolve3x3Float", true,
         [](PixTwixEngine& e, bool r) { return e.Convolve3x3(0.5f, 1, 0.5f, 1, 2, 1, 0.5f, 1, 0.5f, 8.0f, 3, r); }},
        {"Sepia", true, [](PixTwixEngine& e, bool r) { return e.Sepia(r); }},
        {"BlackWhite", true, [](PixTwixEngine& e, bool r) { return e.BlackWhite(127, r); }},
        {"Greyscale", true, [](PixTwixEngine& e, bool r) { return e.Greyscale(0, r); }},
        {"Invert", true, [](PixTwixEngine& e, bool r) { return e.Invert(true, true, true, r); }},
        {"Brightness", true, [](PixTwixEngine& e, bool r) { return e.Brightness(50, r); }},
        {"Contrast", true, [](PixTwixEngine& e, bool r) { return e.Contrast(50, r); }},
        {"Saturation", true, [](PixTwixEngine& e, bool r) { return e.Saturation(50, r); }},
        {"Tile", false, [](PixTwixEngine& e, bool) { return e.Tile(e.Picture().width() / 5, e.Picture().height() / 5); }},
        {"Perspective", false, [](PixTwixEngine& e, bool) { return e.Perspective(-30, 255, 255, 255); }},
        {"ReflectDown", false, [](PixTwixEngine& e, bool) { return e.Reflect(1); }},
        {"ReflectAcross", false, [](PixTwixEngine& e, bool) { return e.Reflect(0); }},
        {"Rotate90", false, [](PixTwixEngine& e, bool) { return e.Rotate90(); }},
        {"Rotate180", false, [](PixTwixEngine& e, bool) { return e.Rotate180(); }},
        {"Rotate270", false, [](PixTwixEngine& e, bool) { return e.Rotate270(); }},
        {"ApplyFrame", false,
         [](PixTwixEngine& e, bool) {
             e.setOverlayPicture(frameStrip());
             return e.ApplyFrame(false);
         }},
    };
    return operations;
}

std::string describe(const std::vector<QRgb>& pixels)
{
    std::ostringstream out;
    // Each pixel is followed by a space, alpha is not printed, and an empty vector gives an empty
    // string.
    for (QRgb p : pixels)
        out << "qRgb(" << qRed(p) << ", " << qGreen(p) << ", " << qBlue(p) << ") ";
    return out.str();
}

} // namespace enginetest
