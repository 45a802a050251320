#pragma once
// Extended precision in plain integers: a sign, a 64-bit significand and an
// exponent, the x87 80-bit format's precision without its hardware, so that
// the trigonometric move rounds alike on every processor. Every operation
// rounds to nearest with ties to even, as the x87 does by default. The
// exponent's range is an int's, far beyond what the move needs, so nothing
// here overflows or becomes subnormal.

#include "base/bit_cast.h"
#include "turtle/internal/wide_product.h"

#include <bit>
#include <cstdint>

namespace zelva::turtle {

// The value is (-1)^negative * significand * 2^exponent. A nonzero value has
// the significand's top bit set; zero has a zero significand and exponent 0.
struct Extended {
    bool negative = false;
    std::int32_t exponent = 0;
    std::uint64_t significand = 0;

    friend bool operator==(const Extended&, const Extended&) = default;

    static Extended from_int32(std::int32_t value);
    // Exact for every finite double, subnormals included.
    static Extended from_double(double value);
};

Extended multiply(const Extended& a, const Extended& b);
Extended add(const Extended& a, const Extended& b);

// |value|, negated in unsigned arithmetic so that INT32_MIN is no overflow.
inline std::uint64_t magnitude(std::int32_t value)
{
    return value < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                     : static_cast<std::uint64_t>(value);
}

// Rounds to the nearest double. The value must lie in double's normal range
// (or be zero): the move only rounds angles, at least 0.017 in magnitude.
double to_double(const Extended& value);

// Truncates toward zero. The magnitude must be below 2^63.
std::int64_t truncate_to_int64(const Extended& value);

// The operations every move's angle takes are defined here, so that they
// fold into their caller with the constant factor.

namespace extended_detail {

using turtle::UInt128;

inline int leading_zeros(UInt128 value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0) return std::countl_zero(high);
    return 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

// magnitude * 2^exponent rounded to a 64-bit significand, to nearest, ties to
// even. Any sticky bit a caller folded into bit 0 must stay below the top
// 64 bits after normalization, which holds when the magnitude is at least
// 2^65 (the caller's sticky bits only arise then).
inline Extended round_to_extended(bool negative, UInt128 magnitude, std::int32_t exponent)
{
    if (magnitude == 0) return {};
    const int shift = leading_zeros(magnitude);
    magnitude <<= shift;
    exponent -= shift;
    std::uint64_t significand = static_cast<std::uint64_t>(magnitude >> 64);
    const auto rest = static_cast<std::uint64_t>(magnitude);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    exponent += 64;
    if (rest > kHalf || (rest == kHalf && (significand & 1) != 0)) {
        ++significand;
        // Carried out of the top: the significand became 2^64.
        if (significand == 0) {
            significand = kHalf;
            ++exponent;
        }
    }
    return {negative, exponent, significand};
}

inline Extended normalized(bool negative, std::uint64_t magnitude, std::int32_t exponent)
{
    if (magnitude == 0) return {};
    const int shift = std::countl_zero(magnitude);
    return {negative, exponent - shift, magnitude << shift};
}

}  // namespace extended_detail

inline Extended Extended::from_int32(std::int32_t value)
{
    return extended_detail::normalized(value < 0, magnitude(value), 0);
}

inline Extended multiply(const Extended& a, const Extended& b)
{
    const UInt128 product = wide_product(a.significand, b.significand);
    return extended_detail::round_to_extended(a.negative != b.negative, product, a.exponent + b.exponent);
}

inline double to_double(const Extended& value)
{
    if (value.significand == 0) return 0.0;
    constexpr int kDropped = 64 - 53;
    std::uint64_t kept = value.significand >> kDropped;
    const std::uint64_t rest = value.significand & ((std::uint64_t{1} << kDropped) - 1);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDropped - 1);
    std::int32_t exponent = value.exponent + kDropped;
    if (rest > kHalf || (rest == kHalf && (kept & 1) != 0)) ++kept;
    // Rounding up carried into a 54th bit.
    if (kept >> 53 != 0) {
        kept >>= 1;
        ++exponent;
    }
    const auto biased = static_cast<std::uint64_t>(exponent + 52 + 1023);
    const std::uint64_t sign = value.negative ? std::uint64_t{1} << 63 : 0;
    return zelva::bit_cast<double>(sign | biased << 52 | (kept & ((std::uint64_t{1} << 52) - 1)));
}

}  // namespace zelva::turtle
