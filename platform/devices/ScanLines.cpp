/*
 * Turns the raw frames a scanner sent into one RGB32 picture. toPicture checks that every frame is
 * readable, takes either a lone Grey or Rgb frame or a full red, green and blue set, and sizes the
 * picture to the shortest frame. It then converts row by row with a line routine chosen by depth.
 * Eight-bit colour uses an SSSE3 byte shuffle where the processor has one, on the calling thread;
 * every other case runs in row bands.
 */
#include "platform/devices/ScanLines.h"

#include "platform/image/memory/PictureMemory.h"
#include "platform/image/pixels/RowBands.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LUMENO_SCAN_SSSE3 1
#endif

namespace {

// Full alpha with zero colour: opaque black, the base every pixel is built on.
constexpr QRgb kOpaque = 0xFF000000u;

int samplesPerPixel(ScanFrame::Channel channel) { return channel == ScanFrame::Channel::Rgb ? 3 : 1; }

// The sample at `index` of a line, scaled to 0..255.
inline int sample1(const uchar* line, qint64 index) { return (line[index >> 3] >> (7 - (index & 7))) & 1 ? 255 : 0; }
inline int sample16(const uchar* line, qint64 index)
{
    std::uint16_t value;
    std::memcpy(&value, line + 2 * index, 2);
    // Only the high byte is kept: a sample of 0x1234 becomes 0x12.
    return value >> 8;
}

void greyLine(const ScanFrame& frame, const uchar* in, QRgb* out, int width)
{
    switch (frame.depth) {
    case 8:
        // Multiplying by 0x010101 copies the grey byte into red, green and blue: 0x80 gives
        // 0xFF808080.
        for (int x = 0; x < width; ++x)
            out[x] = kOpaque | in[x] * 0x010101u;
        break;
    case 16:
        for (int x = 0; x < width; ++x)
            out[x] = kOpaque | sample16(in, x) * 0x010101u;
        break;
    default: // line art: a set bit is ink
        // A set bit gives opaque black and a clear bit opaque white.
        for (int x = 0; x < width; ++x)
            out[x] = sample1(in, x) ? kOpaque : 0xFFFFFFFFu;
        break;
    }
}

// Red, green, blue bytes to pixels. A plain loop over three-byte pixels is four times
// slower than copying the line; byte shuffles make sixteen pixels of 48 bytes at a time.
#ifdef LUMENO_SCAN_SSSE3
// Four pixels from the first twelve bytes.
__attribute__((target("ssse3"))) inline void put(QRgb* to, __m128i twelveBytes)
{
    // For each pixel, bytes 2, 1 and 0 go to the three low lanes, so the first byte lands in red
    // and the third in blue; the -1 lane is zeroed, and the OR below fills it with full alpha.
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(_mm_shuffle_epi8(twelveBytes, order), opaque));
}

__attribute__((target("ssse3"))) int rgb8Shuffled(const uchar* in, QRgb* out, int width)
{
    int x = 0;
    // Only whole groups of sixteen pixels are done here; the returned count tells the caller where
    // its plain loop must take over.
    for (; x + 16 <= width; x += 16, in += 48) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
        put(out + x, a);                             // bytes 0 to 11
        put(out + x + 4, _mm_alignr_epi8(b, a, 12)); // bytes 12 to 23
        put(out + x + 8, _mm_alignr_epi8(c, b, 8));  // bytes 24 to 35
        put(out + x + 12, _mm_srli_si128(c, 4));     // bytes 36 to 47
    }
    return x;
}

#endif

// Whether this processor has the byte shuffle.
bool shuffles()
{
#ifdef LUMENO_SCAN_SSSE3
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
#else
    return false;
#endif
}

void rgb8Line(const uchar* in, QRgb* out, int width)
{
    int x = 0;
#ifdef LUMENO_SCAN_SSSE3
    if (shuffles())
        x = rgb8Shuffled(in, out, width);
#endif
    // Carries on after the shuffled part: with a width of 20 the shuffle does 16 pixels and this
    // loop does the last 4.
    for (in += 3 * x; x < width; ++x, in += 3)
        out[x] = kOpaque | (QRgb(in[0]) << 16) | (QRgb(in[1]) << 8) | in[2];
}

void colourLine(const ScanFrame& frame, const uchar* in, QRgb* out, int width)
{
    switch (frame.depth) {
    case 8:
        rgb8Line(in, out, width);
        break;
    case 16:
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(sample16(in, 3 * x), sample16(in, 3 * x + 1), sample16(in, 3 * x + 2));
        break;
    default:
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(sample1(in, 3 * x), sample1(in, 3 * x + 1), sample1(in, 3 * x + 2));
        break;
    }
}

// One colour of a three-pass scan into its place in the pixels.
void channelLine(const ScanFrame& frame, const uchar* in, QRgb* out, int width)
{
    // Red lands in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
    const int shift = frame.channel == ScanFrame::Channel::Red ? 16 : frame.channel == ScanFrame::Channel::Green ? 8 : 0;
    switch (frame.depth) {
    case 8:
        // Each pass adds only its own eight bits to the pixel.
        for (int x = 0; x < width; ++x)
            out[x] |= QRgb(in[x]) << shift;
        break;
    case 16:
        for (int x = 0; x < width; ++x)
            out[x] |= QRgb(sample16(in, x)) << shift;
        break;
    default:
        for (int x = 0; x < width; ++x)
            out[x] |= QRgb(sample1(in, x)) << shift;
        break;
    }
}

// The three frames of a three-pass scan in red, green, blue order, or empty.
std::vector<const ScanFrame*> threePasses(const std::vector<ScanFrame>& frames)
{
    // Indexed red 0, green 1, blue 2; a second frame for a slot already taken, or a grey or RGB
    // frame, leaves the set empty.
    std::array<const ScanFrame*, 3> found{};
    for (const ScanFrame& frame : frames) {
        const int slot = frame.channel == ScanFrame::Channel::Red ? 0
            : frame.channel == ScanFrame::Channel::Green          ? 1
            : frame.channel == ScanFrame::Channel::Blue           ? 2
                                                                  : -1;
        if (slot < 0 || found[slot])
            return {};
        found[slot] = &frame;
    }
    // The line counts of the three may differ; only the widths must agree, and toPicture keeps the
    // shortest height.
    if (!found[0] || !found[1] || !found[2] || found[0]->pixelsPerLine != found[1]->pixelsPerLine
        || found[0]->pixelsPerLine != found[2]->pixelsPerLine)
        return {};
    return {found.begin(), found.end()};
}

} // namespace

bool ScanFrame::readable() const
{
    return (depth == 1 || depth == 8 || depth == 16) && pixelsPerLine > 0
        && bytesPerLine >= scanLines::minimumBytesPerLine(channel, depth, pixelsPerLine);
}

namespace scanLines {

qint64 minimumBytesPerLine(ScanFrame::Channel channel, int depth, int pixelsPerLine)
{
    // Rounded up to whole bytes: 10 one-bit grey pixels need (10 + 7) / 8 = 2 bytes, and 10
    // eight-bit RGB pixels need 30.
    return (qint64(pixelsPerLine) * samplesPerPixel(channel) * depth + 7) / 8;
}

QImage toPicture(const std::vector<ScanFrame>& frames)
{
    if (frames.empty() || !std::all_of(frames.begin(), frames.end(), [](const ScanFrame& f) { return f.readable(); }))
        return {};
    std::vector<const ScanFrame*> parts;
    // A lone Red, Green or Blue frame goes to threePasses, which finds no full set and returns
    // empty.
    if (frames.size() == 1
        && (frames[0].channel == ScanFrame::Channel::Grey || frames[0].channel == ScanFrame::Channel::Rgb))
        parts = {&frames[0]};
    else
        parts = threePasses(frames);
    if (parts.empty())
        return {};
    int height = parts[0]->lines();
    for (const ScanFrame* part : parts)
        height = std::min(height, part->lines());
    const int width = parts[0]->pixelsPerLine;
    if (height <= 0)
        return {};
    QImage picture = pictureMemory::allocate(QSize(width, height), QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    auto rows = [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* out = reinterpret_cast<QRgb*>(bits + y * stride);
            if (parts.size() == 1) {
                const ScanFrame& frame = *parts[0];
                // The offset is worked out in 64 bits so that a tall frame with wide lines does
                // not overflow int.
                const auto* in = reinterpret_cast<const uchar*>(frame.bytes.constData()) + qint64(y) * frame.bytesPerLine;
                if (frame.channel == ScanFrame::Channel::Rgb)
                    colourLine(frame, in, out, width);
                else
                    greyLine(frame, in, out, width);
                continue;
            }
            // Opaque black first, so the colours of the three passes are OR-ed onto a zero base.
            std::fill(out, out + width, kOpaque);
            for (const ScanFrame* frame : parts)
                channelLine(*frame,
                            reinterpret_cast<const uchar*>(frame->bytes.constData()) + qint64(y) * frame->bytesPerLine, out,
                            width);
        }
    };
    // Shuffled colour lines go as fast as memory takes them: more threads only wait
    // for each other there.
    const bool memoryBound
        = parts.size() == 1 && parts[0]->channel == ScanFrame::Channel::Rgb && parts[0]->depth == 8 && shuffles();
    // rows writes only its own range of lines, so the ranges handed out by rowBands::run never
    // share output.
    if (memoryBound)
        rows(0, height);
    else
        rowBands::run(height, width, rows);
    return picture;
}

} // namespace scanLines
