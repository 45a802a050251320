#pragma once
// A double taken apart into sign, significand and exponent, and put together
// again: the one place that knows the binary64 layout (1 sign bit, 11 bits
// of exponent biased by 1023, 52 bits of fraction below a hidden 1).

#include "base/bit_cast.h"

#include <cstdint>

namespace zelva::exact {

inline constexpr int kDoubleSignificandBits = 53;

// (-1)^negative * significand * 2^exponent, the significand's top bit
// (of 53) set.
struct DoubleParts {
    bool negative = false;
    std::uint64_t significand = 0;
    std::int32_t exponent = 0;
};

namespace double_layout {

inline constexpr int kDoubleFractionBits = kDoubleSignificandBits - 1;
inline constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kDoubleFractionBits) - 1;
inline constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kDoubleFractionBits;
// The biased exponent of a significand read as an integer.
inline constexpr std::int32_t kIntegerBias = 1023 + kDoubleFractionBits;

}  // namespace double_layout

// The parts of a normal double: finite, nonzero and not subnormal.
inline DoubleParts split_double(double value)
{
    using namespace double_layout;
    const auto bits = zelva::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<std::int32_t>((bits >> kDoubleFractionBits) & 0x7FF);
    return {(bits >> 63) != 0, (bits & kFractionMask) | kHiddenBit, biased - kIntegerBias};
}

// The double of parts that make a normal one.
inline double joined_double(const DoubleParts& parts)
{
    using namespace double_layout;
    const auto biased = static_cast<std::uint64_t>(parts.exponent + kIntegerBias);
    const std::uint64_t sign = parts.negative ? std::uint64_t{1} << 63 : 0;
    return zelva::bit_cast<double>(sign | biased << kDoubleFractionBits
                                   | (parts.significand & kFractionMask));
}

}  // namespace zelva::exact
