#pragma once
// Rounding to nearest with ties to even, the x87's default and the only
// rounding the move takes: the one step behind every precision it rounds to
// (64-bit significands, doubles, and the cosine and sine's fixed point).

#include <cstdint>

namespace zelva::exact {

// The bits below a significand that rounding drops, as it sees them: the
// first of them (the round bit) and whether any other one is set (sticky).
struct DroppedBits {
    bool round = false;
    bool sticky = false;
};

// The dropped bits when they fill a whole limb, the round bit on top.
constexpr DroppedBits dropped_limb(std::uint64_t limb)
{
    return {limb >> 63 != 0, (limb << 1) != 0};
}

// The dropped bits when they are the low `count` bits of `bits`, 1 to 63.
constexpr DroppedBits dropped_low_bits(std::uint64_t bits, int count)
{
    const std::uint64_t below_round = (std::uint64_t{1} << (count - 1)) - 1;
    return {(bits >> (count - 1) & 1) != 0, (bits & below_round) != 0};
}

// significand * 2^exponent.
struct ScaledSignificand {
    std::uint64_t significand = 0;
    std::int32_t exponent = 0;
};

// A significand of Width bits, its top bit set, rounded by the bits dropped
// below it. Rounding up can carry out of the top: the significand is then
// 2^Width, given as 2^(Width - 1) with the exponent one higher.
template <int Width>
constexpr ScaledSignificand round_nearest_even(std::uint64_t significand, std::int32_t exponent,
                                               DroppedBits dropped)
{
    static_assert(Width >= 2 && Width <= 64);
    if (!dropped.round || (!dropped.sticky && (significand & 1) == 0)) return {significand, exponent};
    ++significand;
    // 2^Width, which wraps to 0 in a full limb.
    constexpr std::uint64_t kCarriedOut = Width == 64 ? 0 : std::uint64_t{1} << (Width % 64);
    if (significand != kCarriedOut) return {significand, exponent};
    return {std::uint64_t{1} << (Width - 1), exponent + 1};
}

}  // namespace zelva::exact
