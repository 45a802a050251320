#include "exact/extended.h"

namespace zelva::exact {

using extended_detail::round_to_extended;

namespace {

// |a| < |b|, for normalized nonzero values.
bool closer_to_zero(const Extended& a, const Extended& b)
{
    if (a.exponent != b.exponent) return a.exponent < b.exponent;
    return a.significand < b.significand;
}

}  // namespace

Extended add(const Extended& a, const Extended& b)
{
    if (a.significand == 0) return b;
    if (b.significand == 0) return a;
    const Extended& larger = closer_to_zero(a, b) ? b : a;
    const Extended& smaller = closer_to_zero(a, b) ? a : b;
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
    const UInt128 sum = larger.negative == smaller.negative ? big + small : big - small;
    // Exact cancellation gives +0, as round to nearest does.
    return round_to_extended(larger.negative, sum, larger.exponent - kGuard);
}

std::int64_t truncate_to_int64(const Extended& value)
{
    // Below 2^63 with the top significand bit set means a negative exponent.
    const std::int32_t shift = -value.exponent;
    if (value.significand == 0 || shift >= 64) return 0;
    const std::uint64_t whole = value.significand >> shift;
    return value.negative ? -static_cast<std::int64_t>(whole) : static_cast<std::int64_t>(whole);
}

}  // namespace zelva::exact
