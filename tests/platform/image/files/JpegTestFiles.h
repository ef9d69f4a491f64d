#pragma once

#include <QByteArray>
#include <QImage>

// JPEG files made for the tests with libjpeg itself: every colour kind the reader must
// handle, progressive or not, with or without a camera orientation tag.
namespace jpegTestFiles {

enum class Colours { Rgb, Grey, CmykAdobe, CmykPlain };

struct Options {
    Colours colours = Colours::Rgb;
    bool progressive = false;
    int orientation = 0; // 0: no Exif segment
    bool bigEndianExif = true;
    int quality = 90;
};

QByteArray encode(const QImage& picture, const Options& options = {});

// `jpeg` with a camera orientation tag (Exif) put right after its start marker.
QByteArray withOrientation(const QByteArray& jpeg, int orientation);

// A header promising `width` x `height` pixels followed by `dataBytes` bytes of
// compressed data and the end marker: what a damaged or hostile file looks like.
QByteArray headerWithLittleData(int width, int height, int dataBytes);

} // namespace jpegTestFiles
