#pragma once

#include "platform/image/files/ImageFiles.h"

#include <QByteArray>
#include <QImage>

#include <vector>

// Good files of variants ImageMagick does not write, made byte by byte, each with the
// pixels it holds stated directly (transparency laid over white).
namespace handMadeFiles {

struct File {
    QByteArray bytes;
    QImage expected; // Format_RGB32
};

// A TGA file: the 18-byte header, the colour map (when given) and the pixel data as they
// are, bottom row first unless the descriptor says otherwise.
QByteArray tga(int type, int width, int height, int bits, int descriptor, const QByteArray& pixelData,
               const QByteArray& map = {}, int mapEntryBits = 0, int mapFirst = 0);

// Colour-mapped TGA files: entries of 15 bits (the first index not 0), and of 32 bits with
// alpha, run-length coded.
File tgaMappedFifteenBitEntries();
File tgaMappedThirtyTwoBitEntriesRunLength();
// A 15-bit true-colour TGA, run-length coded, rows from the top, pixels from the right.
File tgaFifteenBitsRunLength();
// A grey TGA of 16 bits a pixel, the second byte alpha.
File tgaGreyWithAlpha();
// A 4-bit BMP coded in runs: runs of two alternating colours, literal stretches of odd
// length (padded to a whole word), ends of rows, a jump (the pixels it passes over show
// the palette's first colour) and the end of the picture.
File bmpRunLengthFour();
// A 32-bit BMP without bit fields, stored top row first.
File bmpTopDownThirtyTwoBits();

// An uncompressed little-endian TIFF of 20 x 20 RGB pixels in four tiles of 16 x 16: the
// tiles' colours are red, green, blue and white (also past the picture's edge). The tiles
// lie where `tileStarts` (four of them) says, counted from the start of their data.
QByteArray tiledTiff(const std::vector<quint32>& tileStarts);

} // namespace handMadeFiles
