#include "extended.h"

#include <bit>

namespace zelva::turtle {

namespace {

// The compilers of every target the program builds for (g++ and clang, on
// x86-64, aarch64 and wasm32) provide a 128-bit integer: one holds a whole
// product of two significands.
using UInt128 = unsigned __int128;

constexpr int kWordBits = 64;

int leading_zeros(UInt128 value)
{
    const auto high = static_cast<std::uint64_t>(value >> kWordBits);
    if (high != 0) return std::countl_zero(high);
    return kWordBits + std::countl_zero(static_cast<std::uint64_t>(value));
}

// magnitude * 2^exponent rounded to a 64-bit significand, to nearest, ties to
// even. Any sticky bit a caller folded into bit 0 must stay below the top
// 64 bits after normalization, which holds when the magnitude is at least
// 2^65 (the caller's sticky bits only arise then).
Extended round_to_extended(bool negative, UInt128 magnitude, std::int32_t exponent)
{
    if (magnitude == 0) return {};
    const int shift = leading_zeros(magnitude);
    magnitude <<= shift;
    exponent -= shift;
    std::uint64_t significand = static_cast<std::uint64_t>(magnitude >> kWordBits);
    const auto rest = static_cast<std::uint64_t>(magnitude);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    exponent += kWordBits;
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

Extended normalized(bool negative, std::uint64_t magnitude, std::int32_t exponent)
{
    if (magnitude == 0) return {};
    const int shift = std::countl_zero(magnitude);
    return {negative, exponent - shift, magnitude << shift};
}

// Compares magnitudes of normalized nonzero values.
bool magnitude_below(const Extended& a, const Extended& b)
{
    if (a.exponent != b.exponent) return a.exponent < b.exponent;
    return a.significand < b.significand;
}

}  // namespace

Extended Extended::from_int32(std::int32_t value)
{
    const bool negative = value < 0;
    // Negated in unsigned arithmetic, so INT32_MIN is no overflow.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                                             : static_cast<std::uint64_t>(value);
    return normalized(negative, magnitude, 0);
}

Extended Extended::from_double(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // Subnormals have no hidden bit and the smallest normal exponent.
    if (biased == 0) return normalized(negative, fraction, -1074);
    return normalized(negative, fraction | (std::uint64_t{1} << 52), biased - 1075);
}

Extended multiply(const Extended& a, const Extended& b)
{
    const UInt128 product = static_cast<UInt128>(a.significand) * b.significand;
    return round_to_extended(a.negative != b.negative, product, a.exponent + b.exponent);
}

Extended add(const Extended& a, const Extended& b)
{
    if (a.significand == 0) return b;
    if (b.significand == 0) return a;
    const Extended& larger = magnitude_below(a, b) ? b : a;
    const Extended& smaller = magnitude_below(a, b) ? a : b;
    // Both significands sit 63 bits up, so the sum stays below 2^128 and the
    // aligned smaller one keeps 63 guard bits before its sticky bit.
    constexpr int kGuard = 63;
    const UInt128 big = static_cast<UInt128>(larger.significand) << kGuard;
    UInt128 small = static_cast<UInt128>(smaller.significand) << kGuard;
    const auto distance = static_cast<std::int64_t>(larger.exponent) - smaller.exponent;
    if (distance >= 127) {
        small = 1;
    } else {
        const UInt128 aligned = small >> distance;
        small = aligned | ((aligned << distance) != small ? 1 : 0);
    }
    const UInt128 magnitude = larger.negative == smaller.negative ? big + small : big - small;
    // Exact cancellation gives +0, as round to nearest does.
    return round_to_extended(larger.negative, magnitude, larger.exponent - kGuard);
}

double to_double(const Extended& value)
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
    return std::bit_cast<double>(sign | biased << 52 | (kept & ((std::uint64_t{1} << 52) - 1)));
}

std::int64_t truncate_to_int64(const Extended& value)
{
    // Below 2^63 with the top significand bit set means a negative exponent.
    const std::int32_t shift = -value.exponent;
    if (value.significand == 0 || shift >= 64) return 0;
    const std::uint64_t magnitude = value.significand >> shift;
    return value.negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace zelva::turtle
