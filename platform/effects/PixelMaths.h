#pragma once

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <cstdint>

// Small inline helpers shared by the engine's pixel loops. Pictures are Format_RGB32: one
// 32-bit word per pixel, 0xFFRRGGBB.
namespace pixel {

constexpr int red(QRgb p) { return static_cast<int>((p >> 16) & 0xFF); }
constexpr int green(QRgb p) { return static_cast<int>((p >> 8) & 0xFF); }
constexpr int blue(QRgb p) { return static_cast<int>(p & 0xFF); }

constexpr QRgb pack(int r, int g, int b)
{
    return 0xFF000000u | (static_cast<QRgb>(r) << 16) | (static_cast<QRgb>(g) << 8) | static_cast<QRgb>(b);
}

constexpr int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
constexpr int clampByte(long long v) { return v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v)); }

// Rec. 601 luminance in 16-bit fixed point; the weights add up to 65536 so white stays 255.
inline constexpr int kLumaRed = 19595;
inline constexpr int kLumaGreen = 38470;
inline constexpr int kLumaBlue = 7471;
constexpr int luminance(int r, int g, int b) { return (kLumaRed * r + kLumaGreen * g + kLumaBlue * b + 32768) >> 16; }
constexpr int luminance(QRgb p) { return luminance(red(p), green(p), blue(p)); }

// Integer division rounding down, also for negative numerators (denominator > 0).
constexpr long long floorDiv(long long n, long long d)
{
    const long long q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

// Rounded mean of a non-negative sum over a positive count (half rounds up).
constexpr int roundedMean(long long sum, long long count) { return static_cast<int>((sum + count / 2) / count); }

// Division by a divisor fixed ahead of a loop, as a multiply and a shift: exact (the same
// quotient as x / divisor) for every x below 2^31. Integer division is otherwise the slowest
// step of the averaging loops.
class ExactDivider {
public:
    ExactDivider() = default;
    explicit ExactDivider(std::uint32_t divisor)
    {
        // With l = ceil(log2 divisor) and m = ceil(2^(31 + l) / divisor), floor(x m / 2^(31 + l))
        // equals floor(x / divisor) for all x < 2^31 (Granlund and Montgomery); m < 2^33 and
        // x m < 2^64.
        int l = 0;
        while ((std::uint64_t{1} << l) < divisor)
            ++l;
        m_shift = 31 + l;
        const std::uint64_t power = std::uint64_t{1} << m_shift;
        m_multiplier = power / divisor + (power % divisor != 0 ? 1 : 0);
    }
    std::uint32_t divide(std::uint32_t x) const
    {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(x) * m_multiplier) >> m_shift);
    }

private:
    std::uint64_t m_multiplier = std::uint64_t{1} << 31;
    int m_shift = 31;
};

} // namespace pixel

// Row access without per-row detach checks: the pointers are taken once on the calling
// thread, so worker threads never touch the QImage's shared data.
struct ConstPixelRows {
    const uchar* base = nullptr;
    qsizetype stride = 0;
    int width = 0;
    int height = 0;

    explicit ConstPixelRows(const QImage& image)
        : base(image.constBits()), stride(image.bytesPerLine()), width(image.width()), height(image.height())
    {
    }
    const QRgb* row(int y) const { return reinterpret_cast<const QRgb*>(base + y * stride); }
    const uchar* byteRow(int y) const { return base + y * stride; }
};

struct PixelRows {
    uchar* base = nullptr;
    qsizetype stride = 0;
    int width = 0;
    int height = 0;

    explicit PixelRows(QImage& image)
        : base(image.bits()), stride(image.bytesPerLine()), width(image.width()), height(image.height())
    {
    }
    QRgb* row(int y) const { return reinterpret_cast<QRgb*>(base + y * stride); }
    uchar* byteRow(int y) const { return base + y * stride; }
};
