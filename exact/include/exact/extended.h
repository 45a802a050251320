#pragma once
// Extended precision in plain integers: a sign, a 64-bit significand and an
// exponent, the x87 80-bit format's precision without its hardware, so that
// the trigonometric move rounds alike on every processor. Every operation
// rounds to nearest with ties to even, as the x87 does by default. The
// exponent's range is an int's, far beyond what the move needs, so nothing
// here overflows or becomes subnormal.

#include "exact/double_parts.h"
#include "exact/nearest_even.h"
#include "exact/wide_product.h"

#include <bit>
#include <cstdint>

namespace zelva::exact {

// The value is (-1)^negative * significand * 2^exponent. A nonzero value has
// the significand's top bit set; zero has a zero significand and exponent 0.
struct Extended {
    bool negative = false;
    std::int32_t exponent = 0;
    std::uint64_t significand = 0;

    friend bool operator==(const Extended&, const Extended&) = default;

    static Extended from_int32(std::int32_t value);
};

Extended multiply(const Extended& a, const Extended& b);
Extended add(const Extended& a, const Extended& b);

// |value|, negated in unsigned arithmetic so that INT32_MIN is no overflow.
inline std::uint64_t unsigned_abs(std::int32_t value)
{
    return value < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                     : static_cast<std::uint64_t>(value);
}

// Rounds to the nearest double. The value must lie in double's normal range
// (or be zero): the move only rounds angles, 0 or at least 0.017 in size.
double to_double(const Extended& value);

// Truncates toward zero. |value| must be below 2^63.
std::int64_t truncate_to_int64(const Extended& value);

// The operations every move's angle takes are defined here, so that they
// fold into their caller with the constant factor.

namespace extended_detail {

inline int leading_zeros(UInt128 value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0) return std::countl_zero(high);
    return 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

// wide * 2^exponent rounded to a 64-bit significand. Any sticky bit a caller
// folded into bit 0 must stay below the top 64 bits after normalization,
// which holds when wide is at least 2^65 (the caller's sticky bits only
// arise then).
inline Extended round_to_extended(bool negative, UInt128 wide, std::int32_t exponent)
{
    if (wide == 0) return {};
    const int shift = leading_zeros(wide);
    wide <<= shift;
    const ScaledSignificand rounded
        = round_nearest_even<64>(static_cast<std::uint64_t>(wide >> 64), exponent - shift + 64,
                                 dropped_limb(static_cast<std::uint64_t>(wide)));
    return {negative, rounded.exponent, rounded.significand};
}

inline Extended normalized(bool negative, std::uint64_t significand, std::int32_t exponent)
{
    if (significand == 0) return {};
    const int shift = std::countl_zero(significand);
    return {negative, exponent - shift, significand << shift};
}

}  // namespace extended_detail

inline Extended Extended::from_int32(std::int32_t value)
{
    return extended_detail::normalized(value < 0, unsigned_abs(value), 0);
}

inline Extended multiply(const Extended& a, const Extended& b)
{
    const UInt128 product = wide_product(a.significand, b.significand);
    return extended_detail::round_to_extended(a.negative != b.negative, product, a.exponent + b.exponent);
}

inline double to_double(const Extended& value)
{
    if (value.significand == 0) return 0.0;
    constexpr int kDropped = 64 - kDoubleSignificandBits;
    const DroppedBits dropped = dropped_low_bits(value.significand, kDropped);
    const ScaledSignificand rounded = round_nearest_even<kDoubleSignificandBits>(
        value.significand >> kDropped, value.exponent + kDropped, dropped);
    return joined_double({value.negative, rounded.significand, rounded.exponent});
}

}  // namespace zelva::exact
