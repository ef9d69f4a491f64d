#pragma once

#include <cstdint>
#include <optional>

// Arithmetic on sizes taken from file headers, where any value may be hostile: every
// result that does not fit is nothing instead of a wrapped-around number.
namespace checkedSize {

inline std::optional<std::int64_t> multiply(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (__builtin_mul_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

inline std::optional<std::int64_t> add(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

// Bytes in one row of `width` pixels of `bitsPerPixel` bits, padded to `alignBytes`.
inline std::optional<std::int64_t> rowBytes(std::int64_t width, std::int64_t bitsPerPixel, std::int64_t alignBytes)
{
    if (width < 0 || bitsPerPixel <= 0 || alignBytes <= 0)
        return std::nullopt;
    const std::optional<std::int64_t> bits = multiply(width, bitsPerPixel);
    if (!bits)
        return std::nullopt;
    const std::int64_t alignBits = alignBytes * 8;
    const std::optional<std::int64_t> rounded = add(*bits, alignBits - 1);
    if (!rounded)
        return std::nullopt;
    return *rounded / alignBits * alignBytes;
}

} // namespace checkedSize
