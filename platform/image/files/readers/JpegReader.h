#pragma once

#include "platform/image/files/ReadHooks.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

struct jpeg_decompress_struct;

// JPEG files decoded by libjpeg-turbo straight into the picture's own memory in its own
// layout (blue, green, red and an opaque byte: Format_RGB32), so nothing is converted or
// copied after the decoder. Baseline and progressive files, colour, greyscale and CMYK
// (Adobe's inverted CMYK too); turned upright by the camera's orientation tag.
//
// Anything the decoder would only warn about (corrupt data, data ending early) refuses the
// file, as does compressed data too short to hold the picture its header promises; the
// latter before any picture memory is taken. The work is bounded by the picture's and the
// file's size: scans that would walk the blocks far more often than a sound file's do are
// refused ("is damaged or too complex") before they walk them. The memory is the picture's
// and, for a file of several scans, the coefficients the decoder keeps beside it: both are
// counted against the size limit before either is taken, and a turned photo is turned
// row by row as it is decoded, in the one picture. Failures throw AppError with the end of
// a sentence about the file ("is damaged or incomplete").
namespace jpegReader {

// Most scans a progressive file may have: each scan walks every block of the picture, so
// thousands of tiny scans would take minutes to decode.
inline constexpr int kMaxScans = 500;

// How the picture is decoded.
struct Decoding {
    // A quick look while the photo itself is still being decoded: the faster, slightly
    // coarser transforms. Damage is refused as on every read.
    bool quickLook = false;
    // How much smaller than the photo to decode (1, 2, 4 or 8), chosen from the photo's
    // upright size once the header is read; none decodes the whole photo. libjpeg-turbo
    // decodes a reduced picture faster than a whole one.
    std::function<unsigned int(QSize upright)> reduction;
};

struct Reading {
    QImage picture;
    QSize photoSize; // the size of the photo itself, upright, whatever the reduction
};

// The whole photo from bytes in memory, strictly: the file reader's road.
QImage read(const QByteArray& bytes, const ReadHooks& hooks = {});

// Any decoding. Throws AppError as above.
Reading read(const QByteArray& bytes, const Decoding& decoding, const ReadHooks& hooks = {});

// The camera's orientation tag among the APP1 markers the decoder saved
// (jpeg_save_markers), 1 when none turns the photo.
int orientationTag(const jpeg_decompress_struct& info);

} // namespace jpegReader
