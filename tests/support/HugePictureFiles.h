#pragma once

#include <QByteArray>

// Files of a few dozen or hundred bytes whose headers promise pictures of hundreds of
// megapixels. Some are damaged (their data cannot cover the picture); others are sound
// files of a plain picture that a coder squeezes this small.
namespace hugePictureFiles {

// A PNG (8-bit RGB) of `width` x `height` whose one IDAT chunk holds a few bytes.
QByteArray pngWithTinyData(int width, int height);

// The same of any bit depth and colour type; with `transparency` as a tRNS chunk.
QByteArray pngWithTinyData(int width, int height, int depth, int colourType, const QByteArray& transparency = {});

// A sound 1 x 1 PNG carrying `chunks` compressed text chunks (zTXt, and an iTXt with its
// compression flag set), each inflating to `inflatedBytes` bytes.
QByteArray pngWithCompressedText(int chunks, int inflatedBytes);

// A TIFF (8-bit grey, one strip, uncompressed) of `width` x `height` whose strip holds
// 16 bytes.
QByteArray tiffWithTinyStrip(int width, int height);

// The same of any compression, samples a pixel, bits and kind of sample (1 whole numbers,
// 3 floating point).
struct TiffLayout {
    int compression = 1;
    int samples = 1;
    int bitsPerSample = 8;
    int sampleFormat = 1;
};
QByteArray tiffWithTinyStrip(int width, int height, const TiffLayout& layout);

// A sound GIF whose logical screen is `width` x `height` with one 1 x 1 frame in a corner:
// the rest of the screen is the background.
QByteArray gifScreenAroundTinyFrame(int width, int height);

// A sound GIF whose logical screen is `width` x 0, with one 1 x 1 frame at the start of
// row `height` - 1: Qt's reader grows the screen's height to hold the frame and makes a
// `width` x `height` picture of the background, though it tells the frame's size first.
QByteArray gifScreenWithNoHeight(int width, int height);

// A sound run-length coded 8-bit BMP of `width` x `height` that paints one pixel and
// reaches its last row by jump codes alone.
QByteArray rle8BmpJumpingToLastRow(int width, int height);

// A sound arithmetic-coded JPEG of one flat colour, `width` x `height`, three components.
QByteArray arithmeticFlatJpeg(int width, int height);

// An arithmetic-coded progressive grey JPEG of `side` x `side` pixels with a DC scan and
// `scans` - 1 AC scans of two bytes each (alternately a first scan and its refinement, a
// progression the decoder takes), each walking every block: a few kilobytes of hundreds of
// passes over the picture.
QByteArray arithmeticJpegOfManyScans(int side, int scans);

// A sound arithmetic-coded JPEG of a busy 240 x 160 picture.
QByteArray arithmeticBusyJpeg();

// The same file with its scan data cut to a third, its end marker kept.
QByteArray arithmeticJpegCutShort();

} // namespace hugePictureFiles
