#pragma once
// Fixed-point fractions of W 64-bit limbs for the exact cosine and sine: an
// unsigned value v in [0, 1) held as the integer v * 2^(64 W). Every
// operation is exact or floors, so each costs at most one unit, 2^(-64 W),
// of error: cosine_sine_budget.h counts these units.

#include "exact/wide_product.h"

#include <array>
#include <cstdint>

namespace zelva::exact {

template <int W>
struct FixedFraction {
    // limbs[0] is the least significant.
    std::array<std::uint64_t, W> limbs{};

    // The first W limbs of a value stored most significant limb first: the
    // stored value truncated to this precision.
    static constexpr FixedFraction truncated(const std::uint64_t* most_significant_first)
    {
        FixedFraction result;
        for (int i = 0; i < W; ++i)
            result.limbs[W - 1 - i] = most_significant_first[i];
        return result;
    }
};

// a + b modulo 1. Returns the carry out of the top limb: whether the sum
// reached 1 or more, and lost that 1.
template <int W>
bool add_to(FixedFraction<W>& a, const FixedFraction<W>& b)
{
    unsigned carry = 0;
    for (int i = 0; i < W; ++i) {
        const UInt128 sum = static_cast<UInt128>(a.limbs[i]) + b.limbs[i] + carry;
        a.limbs[i] = static_cast<std::uint64_t>(sum);
        carry = static_cast<unsigned>(sum >> 64);
    }
    return carry != 0;
}

// a - b modulo 1. Returns the borrow out of the top limb: whether b was
// larger than a.
template <int W>
bool subtract_from(FixedFraction<W>& a, const FixedFraction<W>& b)
{
    unsigned borrow = 0;
    for (int i = 0; i < W; ++i) {
        const std::uint64_t limb = a.limbs[i];
        const std::uint64_t taken = b.limbs[i];
        a.limbs[i] = limb - taken - borrow;
        borrow = (limb < taken || (limb == taken && borrow != 0)) ? 1 : 0;
    }
    return borrow != 0;
}

// a + b and a - b, for sums the caller knows stay below 1 and differences
// it knows stay at 0 or above.
template <int W>
FixedFraction<W> operator+(FixedFraction<W> a, const FixedFraction<W>& b)
{
    add_to(a, b);
    return a;
}

template <int W>
FixedFraction<W> operator-(FixedFraction<W> a, const FixedFraction<W>& b)
{
    subtract_from(a, b);
    return a;
}

// The floor of a * b: the top W limbs of the exact 2W-limb product.
template <int W>
FixedFraction<W> operator*(const FixedFraction<W>& a, const FixedFraction<W>& b)
{
    std::array<std::uint64_t, 2 * W> product{};
    for (int i = 0; i < W; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < W; ++j) {
            const UInt128 sum = wide_product(a.limbs[i], b.limbs[j]) + product[i + j] + carry;
            product[i + j] = static_cast<std::uint64_t>(sum);
            carry = static_cast<std::uint64_t>(sum >> 64);
        }
        product[i + W] = carry;
    }
    FixedFraction<W> result;
    for (int i = 0; i < W; ++i)
        result.limbs[i] = product[W + i];
    return result;
}

}  // namespace zelva::exact
