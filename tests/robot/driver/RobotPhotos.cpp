/*
 * Produces the test photos: quarterColour gives each quarter's base colour by its place in the
 * Quarter enum, and writeJpeg streams a picture of those quarters to a file through libjpeg with
 * one row buffer, adding grain from a fixed-seed generator so every photo of a given size comes
 * out the same.
 */
#include "robot/driver/RobotPhotos.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace robotPhotos {

QRgb quarterColour(Quarter quarter)
{
    static const QRgb kColours[] = {qRgb(210, 40, 40), qRgb(40, 190, 70), qRgb(50, 60, 210), qRgb(225, 205, 40)};
    // Indexed by Quarter, so the table follows the enum's order: top left, top right, bottom left,
    // bottom right.
    return kColours[quarter];
}

bool writeJpeg(const QString& path, QSize size)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    jpeg_stdio_dest(&compress, file);
    compress.image_width = static_cast<JDIMENSION>(size.width());
    compress.image_height = static_cast<JDIMENSION>(size.height());
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, 90, TRUE);
    jpeg_start_compress(&compress, TRUE);

    std::vector<JSAMPLE> row(static_cast<std::size_t>(size.width()) * 3);
    quint32 seed = 12345;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // The right and bottom halves start at the middle, rounded down: for a width of 101, x
            // = 50 already lies in the right half.
            const bool right = x >= size.width() / 2;
            const bool bottom = y >= size.height() / 2;
            const QRgb colour = quarterColour(static_cast<Quarter>((bottom ? 2 : 0) + (right ? 1 : 0)));
            // One linear congruential step per pixel; its top five bits, 0 to 31, less 16 give a
            // grain of -16 to 15, added alike to all three channels and clamped to 0..255.
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 27) - 16;
            JSAMPLE* pixel = &row[static_cast<std::size_t>(x) * 3];
            pixel[0] = static_cast<JSAMPLE>(std::clamp(qRed(colour) + grain, 0, 255));
            pixel[1] = static_cast<JSAMPLE>(std::clamp(qGreen(colour) + grain, 0, 255));
            pixel[2] = static_cast<JSAMPLE>(std::clamp(qBlue(colour) + grain, 0, 255));
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&compress, rows, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    return std::fclose(file) == 0;
}

} // namespace robotPhotos
