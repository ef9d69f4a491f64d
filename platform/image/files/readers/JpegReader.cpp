#include "platform/image/files/readers/JpegReader.h"

#include "platform/AppError.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/image/files/readers/Orientation.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/system/HugePages.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <exception>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace jpegReader {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps
// back to the setjmp in the step that called the library; only the steps below (which
// hold nothing that needs destroying) call into it.
enum class Failure { None, Damaged, Unsupported, OutOfMemory, TooManyScans, TooComplex, Stopped };

struct Decoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr monitor{};
    std::jmp_buf jump{};
    Failure failure = Failure::None;
    bool created = false;
    const ReadHooks* hooks = nullptr;
    int lastPercent = -1;
    // The blocks the scans may walk in all, and how many the scans heard so far walk.
    qint64 blockWalksAllowed = 0;
    qint64 blockWalks = 0;
    int scansCounted = 0;
    std::exception_ptr hookError; // what a progress hook threw, rethrown after the jump

    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

Decoder& decoderOf(j_common_ptr info) { return *static_cast<Decoder*>(info->client_data); }

Failure failureFor(int code)
{
    switch (code) {
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
        return Failure::OutOfMemory;
    case JERR_BAD_PRECISION:
    case JERR_CCIR601_NOTIMPL:
    case JERR_NOT_COMPILED:
        return Failure::Unsupported;
    default:
        return Failure::Damaged;
    }
}

void onError(j_common_ptr info)
{
    Decoder& decoder = decoderOf(info);
    if (decoder.failure == Failure::None)
        decoder.failure = failureFor(info->err->msg_code);
    std::longjmp(decoder.jump, 1);
}

// Warnings that mean the compressed data is damaged or ends early: the decoder would fill
// the rest of the picture with grey and carry on.
bool meansDamaged(int code)
{
    switch (code) {
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        return true;
    default:
        return false;
    }
}

void onMessage(j_common_ptr info, int level)
{
    Decoder& decoder = decoderOf(info);
    if (level < 0 && meansDamaged(info->err->msg_code)) {
        decoder.failure = Failure::Damaged;
        std::longjmp(decoder.jump, 1);
    }
}

// The blocks the scan being read walks: all of its one component's, or every block of the
// MCUs of an interleaved scan.
qint64 blocksOfScan(const jpeg_decompress_struct& info)
{
    if (info.comps_in_scan == 1 && info.cur_comp_info[0])
        return qint64(info.cur_comp_info[0]->width_in_blocks) * info.cur_comp_info[0]->height_in_blocks;
    return qint64(info.MCUs_per_row) * info.MCU_rows_in_scan * info.blocks_in_MCU;
}

// Called before every row of blocks a scan decodes, so a scan is counted before it walks
// any of its blocks.
void onProgress(j_common_ptr info)
{
    Decoder& decoder = decoderOf(info);
    if (decoder.info.input_scan_number > kMaxScans) {
        decoder.failure = Failure::TooManyScans;
        std::longjmp(decoder.jump, 1);
    }
    if (decoder.info.input_scan_number != decoder.scansCounted) {
        decoder.scansCounted = decoder.info.input_scan_number;
        decoder.blockWalks += blocksOfScan(decoder.info);
        if (decoder.blockWalks > decoder.blockWalksAllowed) {
            decoder.failure = Failure::TooComplex;
            std::longjmp(decoder.jump, 1);
        }
    }
    if (!decoder.hooks || !decoder.hooks->progress || info->progress->total_passes <= 0)
        return;
    const jpeg_progress_mgr& p = *info->progress;
    const double share = p.pass_limit > 0 ? double(p.pass_counter) / double(p.pass_limit) : 0.0;
    const int percent = std::clamp(int(100.0 * (p.completed_passes + share) / p.total_passes), 0, 99);
    if (percent == decoder.lastPercent)
        return;
    decoder.lastPercent = percent;
    // The hook runs our own code (and may let the window repaint); nothing it throws may
    // unwind through the library's C frames. The jump comes after the handler has ended:
    // jumping out of it would leave the exception caught for ever.
    try {
        decoder.hooks->progress(percent);
    } catch (...) {
        decoder.hookError = std::current_exception();
        decoder.failure = Failure::Stopped;
    }
    if (decoder.failure == Failure::Stopped)
        std::longjmp(decoder.jump, 1);
}

// --- The steps that call the library --------------------------------------------------

// The bytes stay alive beyond this step.
bool readHeader(Decoder& d, const QByteArray& bytes)
{
    if (setjmp(d.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    d.info.progress = &d.monitor;
    // The library's own work memory (progressive files keep every coefficient) stays
    // within the program's picture limit instead of failing somewhere in the system.
    d.info.mem->max_memory_to_use = imageLimits::kMaxPictureBytes;
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_save_markers(&d.info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&d.info, TRUE);
    return true;
}

bool computeOutputSize(Decoder& d)
{
    if (setjmp(d.jump))
        return false;
    jpeg_calc_output_dimensions(&d.info);
    return true;
}

bool startDecoding(Decoder& d)
{
    if (setjmp(d.jump))
        return false;
    jpeg_start_decompress(&d.info);
    return true;
}

bool readRows(Decoder& d, JSAMPROW* rows, JDIMENSION count, JDIMENSION& read)
{
    if (setjmp(d.jump))
        return false;
    read = jpeg_read_scanlines(&d.info, rows, count);
    return true;
}

bool finish(Decoder& d)
{
    if (setjmp(d.jump))
        return false;
    jpeg_finish_decompress(&d.info);
    return true;
}

// --- Around them ------------------------------------------------------------------------

[[noreturn]] void fail(Decoder& d)
{
    if (d.hookError)
        std::rethrow_exception(d.hookError);
    switch (d.failure) {
    case Failure::OutOfMemory:
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("is too large for the memory this computer has free"));
    case Failure::Unsupported:
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is a kind of JPEG file this program cannot read"));
    case Failure::TooComplex:
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or too complex"));
    case Failure::TooManyScans:
    case Failure::Damaged:
    case Failure::None:
    case Failure::Stopped:
        break;
    }
    throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or incomplete"));
}

// Every Huffman-coded file spends at least one bit on each 8 x 8 block of every component
// it shows. A file whose compressed data cannot cover the blocks its header promises is
// damaged, and is refused before the picture's memory is taken.
bool compressedDataCanHoldPicture(const jpeg_decompress_struct& info, qint64 compressedBytes)
{
    if (info.arith_code)
        return true; // arithmetic coding can spend less than a bit on a block
    qint64 fewestBlocks = -1;
    for (int c = 0; c < info.num_components; ++c) {
        const qint64 blocks = qint64(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
        fewestBlocks = fewestBlocks < 0 ? blocks : std::min(fewestBlocks, blocks);
    }
    return compressedBytes * 8 >= fewestBlocks * qint64(info.num_components);
}

// The bytes inside the file's scans, markers and stuffing included: all the compressed
// data the file holds.
qint64 scanBytes(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qint64 size = bytes.size();
    qint64 pos = 2;
    qint64 total = 0;
    while (pos + 4 <= size) {
        if (data[pos] != 0xFF) { // inside compressed data: skip to the next marker
            ++pos;
            ++total;
            continue;
        }
        const unsigned char marker = data[pos + 1];
        if (marker == 0xFF || marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += marker == 0xFF ? 1 : 2;
            total += marker == 0xFF ? 0 : 2;
            continue;
        }
        if (marker == 0xD9)
            break;
        const qint64 length = data[pos + 2] << 8 | data[pos + 3];
        pos += 2 + length;
    }
    return total;
}

// What the scans may spend: a sound progressive file walks every block a handful of times
// (libjpeg's own script six times, other encoders' a few more), and a scan that walks them
// again carries data of its own. A file of a few kilobytes whose hundreds of scans each walk
// millions of blocks would take minutes.
qint64 blockWalksAllowed(const jpeg_decompress_struct& info, qint64 compressedBytes)
{
    constexpr qint64 kWalksOfEveryBlock = 12;
    constexpr qint64 kBlocksAByte = 256;
    qint64 blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += qint64(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    return blocks * kWalksOfEveryBlock + compressedBytes * kBlocksAByte;
}

// The memory the decoder keeps for a file of several scans: every coefficient of every
// block until the last scan is in, two bytes each, beside the picture itself.
qint64 coefficientBytes(const jpeg_decompress_struct& info)
{
    if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&info)))
        return 0;
    auto roundedUp = [](qint64 value, qint64 step) { return (value + step - 1) / step * step; };
    qint64 bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        bytes += roundedUp(component.width_in_blocks, component.h_samp_factor)
            * roundedUp(component.height_in_blocks, component.v_samp_factor) * qint64(sizeof(JBLOCK));
    }
    return bytes;
}

// Arithmetic-coded data may end before the picture does: the encoder drops the zero bytes
// at its end, and the decoder reads zeros past the end marker. A plain stretch at the
// bottom of a picture costs next to nothing, so a sound file of a huge plain picture can
// end in its first rows. But zeros read past the end can only continue the picture plain
// (every block as the one before it); a file cut short reads on as garbage instead. So
// once the decoder has met the end marker, the rows a little further down must all be
// one colour.
class ArithmeticDataEnd {
public:
    ArithmeticDataEnd(const jpeg_decompress_struct& info, int width)
        : m_watching(info.arith_code && !jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&info))),
          // The decoder runs up to two block rows ahead of the rows handed out, and the
          // block row it stops in may still hold the encoder's last decisions.
          m_slack(4 * info.max_v_samp_factor * DCTSIZE), m_width(width)
    {
    }

    // Called once rows `first` to `end` - 1 are decoded (`rows` holds them, `stride` bytes
    // apart). False when they show the data was cut short.
    bool rowsAreSound(const jpeg_decompress_struct& info, const uchar* rows, qsizetype stride, int first, int end)
    {
        if (!m_watching)
            return true;
        const int marker = info.unread_marker;
        if (m_plainFrom < 0) {
            const bool restart = marker >= JPEG_RST0 && marker <= JPEG_RST0 + 7;
            if (marker != 0 && !restart)
                m_plainFrom = end + m_slack;
            return true;
        }
        for (int y = std::max(m_plainFrom, m_checkedTo); y < end; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(rows + (y - first) * stride);
            if (y == m_plainFrom)
                m_colour = row[0];
            for (int x = 0; x < m_width; ++x)
                if (row[x] != m_colour)
                    return false;
        }
        m_checkedTo = std::max(m_checkedTo, end);
        return true;
    }

private:
    bool m_watching;
    int m_slack;
    int m_width;
    int m_plainFrom = -1; // the first row that must be plain, once the end is met
    int m_checkedTo = 0;
    QRgb m_colour = 0;
};

void convertCmykRows(uchar* first, qsizetype stride, int rows, int width, bool adobeInverted)
{
    for (int y = 0; y < rows; ++y) {
        uchar* row = first + y * stride;
        auto* pixel = reinterpret_cast<QRgb*>(row);
        for (int x = 0; x < width; ++x) {
            const uchar* cmyk = row + 4 * x;
            int c = cmyk[0], m = cmyk[1], yellow = cmyk[2], k = cmyk[3];
            if (!adobeInverted) {
                c = 255 - c;
                m = 255 - m;
                yellow = 255 - yellow;
                k = 255 - k;
            }
            pixel[x] = qRgb(c * k / 255, m * k / 255, yellow * k / 255);
        }
    }
}

} // namespace

QImage read(const QByteArray& bytes, const ReadHooks& hooks) { return read(bytes, Decoding{}, hooks).picture; }

Reading read(const QByteArray& bytes, const Decoding& decoding, const ReadHooks& hooks)
{
    Decoder d;
    d.info.client_data = &d;
    d.hooks = &hooks;
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = onError;
    d.errors.emit_message = onMessage;
    d.monitor.progress_monitor = onProgress;
    if (!readHeader(d, bytes))
        fail(d);

    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    const int tag = orientationTag(d.info);
    const int width = static_cast<int>(std::min<JDIMENSION>(d.info.image_width, 1u << 30));
    const int height = static_cast<int>(std::min<JDIMENSION>(d.info.image_height, 1u << 30));
    const QSize upright = orientation::swapsSides(tag) ? QSize(height, width) : QSize(width, height);
    if (hooks.sizeKnown)
        hooks.sizeKnown(upright);
    if (!imageLimits::fits(width, height))
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("is too large"));
    const qint64 compressedBytes = scanBytes(bytes);
    if (!compressedDataCanHoldPicture(d.info, compressedBytes))
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or incomplete"));
    d.blockWalksAllowed = blockWalksAllowed(d.info, compressedBytes);
    const unsigned int reduction = decoding.reduction ? decoding.reduction(upright) : 1;
    d.info.scale_num = 1;
    d.info.scale_denom = reduction;
    if (decoding.quickLook) {
        d.info.dct_method = JDCT_IFAST;
        d.info.do_fancy_upsampling = FALSE;
    }

    if (!computeOutputSize(d))
        fail(d);
    if (d.info.output_components != 4
        || (reduction == 1 && (d.info.output_width != JDIMENSION(width) || d.info.output_height != JDIMENSION(height))))
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or incomplete"));
    const int outWidth = static_cast<int>(d.info.output_width);
    const int outHeight = static_cast<int>(d.info.output_height);
    // A file of several scans keeps its coefficients beside the picture, and a turned
    // photo's rows pass through a band of their own: all count against the limit, before
    // any is taken.
    const bool turned = tag != 1;
    constexpr int kTurnedBandRows = 128;
    const qsizetype bandStride = qsizetype(outWidth) * 4;
    const qint64 bandBytes = turned ? qint64(bandStride) * kTurnedBandRows : 0;
    if (coefficientBytes(d.info) + qint64(outWidth) * outHeight * 4 + bandBytes > imageLimits::kMaxPictureBytes)
        throw AppError(ErrorNumber::OutOfMemory,
                       QStringLiteral("is too large (%1 x %2 pixels)").arg(upright.width()).arg(upright.height()));
    if (!startDecoding(d))
        fail(d);
    if (int(d.info.output_width) != outWidth || int(d.info.output_height) != outHeight)
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or incomplete"));

    // A reduced picture is small: ordinary memory does. A whole photo takes the picture
    // memory's pages as its rows are written.
    const QSize outSize = orientation::swapsSides(tag) ? QSize(outHeight, outWidth) : QSize(outWidth, outHeight);
    QImage picture = reduction == 1
        ? pictureMemory::allocate(outSize, QImage::Format_RGB32, pictureMemory::Pages::TouchedAsWritten)
        : QImage(outSize, QImage::Format_RGB32);
    if (picture.isNull())
        throw AppError(ErrorNumber::OutOfMemory,
                       QStringLiteral("is too large for the memory this computer has free (%1 x %2 pixels)")
                           .arg(upright.width())
                           .arg(upright.height()));
    if (reduction != 1) // a whole photo's memory is picture memory, in huge pages already
        hugePages::preferForBuffer(picture.bits(), std::size_t(picture.sizeInBytes()));
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    ArithmeticDataEnd dataEnd(d.info, outWidth);
    // Rows are handed to the library a stretch at a time, each pointing into the picture;
    // for a turned photo into a band of their own, whose rows then go where they belong
    // upright a band at a time.
    constexpr int kRowsAtOnce = 16;
    std::vector<uchar> band(static_cast<std::size_t>(bandBytes));
    int bandFirst = 0;
    JSAMPROW rows[kRowsAtOnce];
    while (d.info.output_scanline < d.info.output_height) {
        const int first = static_cast<int>(d.info.output_scanline);
        const int count = std::min({kRowsAtOnce, outHeight - first, turned ? bandFirst + kTurnedBandRows - first : INT_MAX});
        uchar* const firstRow = turned ? band.data() + (first - bandFirst) * bandStride : bits + first * stride;
        const qsizetype rowStride = turned ? bandStride : stride;
        for (int i = 0; i < count; ++i)
            rows[i] = firstRow + i * rowStride;
        JDIMENSION read = 0;
        if (!readRows(d, rows, JDIMENSION(count), read))
            fail(d);
        if (read == 0)
            throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or incomplete"));
        const int end = first + int(read);
        if (cmyk)
            convertCmykRows(firstRow, rowStride, int(read), outWidth, d.info.saw_Adobe_marker);
        if (!dataEnd.rowsAreSound(d.info, firstRow, rowStride, first, end))
            throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or incomplete"));
        if (turned && (end - bandFirst == kTurnedBandRows || end == outHeight)) {
            orientation::placeRows(band.data(), bandStride, bandFirst, end - bandFirst, outWidth, outHeight, tag, picture);
            bandFirst = end;
        }
    }
    if (!finish(d))
        fail(d);
    return Reading{picture, upright};
}

int orientationTag(const jpeg_decompress_struct& info)
{
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 1) {
            const int tag = orientation::fromExif(marker->data, marker->data_length);
            if (tag != 1)
                return tag;
        }
    return 1;
}

} // namespace jpegReader
