#include "platform/image/JpegPreview.h"

#include "platform/image/ImageLimits.h"
#include "platform/image/JpegReader.h"
#include "platform/image/Orientation.h"

#include <QFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace jpegPreview {
namespace {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back
// to the setjmp of the step that called the library. Warnings are left to the full read.
struct Decoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr monitor{};
    std::jmp_buf jump{};
    bool created = false;
    std::FILE* file = nullptr;

    ~Decoder()
    {
        if (created)
            jpeg_destroy_decompress(&info);
        if (file)
            std::fclose(file);
    }
};

void onError(j_common_ptr info) { std::longjmp(static_cast<Decoder*>(info->client_data)->jump, 1); }
void onMessage(j_common_ptr, int) {}

// Thousands of tiny progressive scans would keep the worker busy for minutes.
void onProgress(j_common_ptr info)
{
    auto* decoder = static_cast<Decoder*>(info->client_data);
    if (decoder->info.input_scan_number > jpegReader::kMaxScans)
        std::longjmp(decoder->jump, 1);
}

// The largest reduction (8, 4, 2 or none) that still has three quarters of the pixels of
// the photo fitted into `bound` both ways. The canvas never fills the whole screen (bars
// and panels take their share), and a stand-in shown for a moment may be enlarged a
// little: each step down in reduction costs a fifth more decoding.
unsigned int reductionFor(QSize photo, QSize bound)
{
    if (bound.isEmpty())
        return 8;
    const QSize fitted = photo.scaled(bound, Qt::KeepAspectRatio).boundedTo(photo);
    for (unsigned int denominator : {8u, 4u, 2u})
        if (4 * (photo.width() / int(denominator)) >= 3 * fitted.width()
            && 4 * (photo.height() / int(denominator)) >= 3 * fitted.height())
            return denominator;
    return 1;
}

// `source` gives the decoder its bytes (memory or file) once it exists.
template <typename Source>
bool readHeader(Decoder& d, Source source)
{
    if (setjmp(d.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    d.info.progress = &d.monitor;
    d.info.mem->max_memory_to_use = imageLimits::kMaxPictureBytes;
    source(&d.info);
    jpeg_save_markers(&d.info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&d.info, TRUE);
    return true;
}

bool decode(Decoder& d, QImage& picture)
{
    if (setjmp(d.jump))
        return false;
    jpeg_start_decompress(&d.info);
    if (d.info.output_components != 4)
        return false;
    picture = QImage(int(d.info.output_width), int(d.info.output_height), QImage::Format_RGB32);
    if (picture.isNull())
        return false;
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = picture.scanLine(int(d.info.output_scanline));
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

template <typename Source>
Preview readFrom(Decoder& d, Source source, QSize bound)
{
    d.info.client_data = &d;
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = onError;
    d.errors.emit_message = onMessage;
    d.monitor.progress_monitor = onProgress;
    if (!readHeader(d, source))
        return {};
    // CMYK photos are rare and need converting; the full read shows them soon enough.
    if (d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK)
        return {};
    const int width = int(std::min<JDIMENSION>(d.info.image_width, 1u << 30));
    const int height = int(std::min<JDIMENSION>(d.info.image_height, 1u << 30));
    if (!imageLimits::fits(width, height))
        return {};
    const int tag = jpegReader::orientationTag(d.info);
    const QSize upright = orientation::swapsSides(tag) ? QSize(height, width) : QSize(width, height);
    d.info.out_color_space = JCS_EXT_BGRX;
    d.info.scale_num = 1;
    d.info.scale_denom = reductionFor(upright, bound);
    // The quick settings: a preview is replaced by the photo in a moment.
    d.info.dct_method = JDCT_IFAST;
    d.info.do_fancy_upsampling = FALSE;
    QImage picture;
    if (!decode(d, picture))
        return {};
    return Preview{orientation::upright(picture, tag), upright};
}

} // namespace

Preview read(const QByteArray& bytes, QSize bound)
{
    Decoder d;
    return readFrom(d, [&bytes](j_decompress_ptr info) {
        jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                     static_cast<unsigned long>(bytes.size()));
    }, bound);
}

Preview readFile(const QString& path, QSize bound)
{
    Decoder d;
    d.file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!d.file)
        return {};
    // libjpeg asks for 4 KB at a time; a larger buffer saves a thousand reads of a photo.
    std::setvbuf(d.file, nullptr, _IOFBF, std::size_t(256) << 10);
    return readFrom(d, [&d](j_decompress_ptr info) { jpeg_stdio_src(info, d.file); }, bound);
}

} // namespace jpegPreview
