#pragma once
// Upper bounds for the error budgets that the compiler checks beside the
// arithmetic they bound: errors in units of a last place, and the factors
// that scale them (t, t^2, 1/n!, pi/2). A bound is held as a whole number of
// 2^-32 and every operation rounds up, so a bound worked out here is never
// below the quantity it stands for.

#include "exact/wide_product.h"

#include <compare>
#include <cstdint>

namespace zelva::exact {

class ErrorBound {
public:
    constexpr ErrorBound() = default;

    static constexpr ErrorBound units(std::uint64_t whole) { return ErrorBound(whole << kBoundFractionBits); }

    // numerator / denominator, rounded up.
    static constexpr ErrorBound ratio(std::uint64_t numerator, std::uint64_t denominator)
    {
        const UInt128 scaled = static_cast<UInt128>(numerator) << kBoundFractionBits;
        return ErrorBound(static_cast<std::uint64_t>((scaled + denominator - 1) / denominator));
    }

    // 2^exponent, rounded up: 2^-32 for every exponent below it. An exponent
    // of 32 or more does not compile.
    static constexpr ErrorBound power_of_two(int exponent)
    {
        if (exponent <= -kBoundFractionBits) return ErrorBound(1);
        return ErrorBound(std::uint64_t{1} << (exponent + kBoundFractionBits));
    }

    // The least whole number at or above the bound.
    constexpr std::uint64_t ceiling() const { return (scaled_ + kOne - 1) >> kBoundFractionBits; }

    friend constexpr ErrorBound operator+(ErrorBound a, ErrorBound b)
    {
        return ErrorBound(a.scaled_ + b.scaled_);
    }

    friend constexpr ErrorBound operator*(ErrorBound a, ErrorBound b)
    {
        const UInt128 product = wide_product(a.scaled_, b.scaled_);
        return ErrorBound(static_cast<std::uint64_t>((product + kOne - 1) >> kBoundFractionBits));
    }

    friend constexpr auto operator<=>(ErrorBound, ErrorBound) = default;

private:
    static constexpr int kBoundFractionBits = 32;
    static constexpr std::uint64_t kOne = std::uint64_t{1} << kBoundFractionBits;

    constexpr explicit ErrorBound(std::uint64_t scaled) : scaled_(scaled) {}

    std::uint64_t scaled_ = 0;
};

}  // namespace zelva::exact
