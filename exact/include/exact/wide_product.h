#pragma once
// The whole 128-bit product of two 64-bit limbs, which the exact move takes
// several times for every move. x86-64 and aarch64 have an instruction for
// it. WebAssembly has none: there the compiler calls a general 128 x 128-bit
// routine, which took a seventh of the web page's drawing time, so the
// product is built inline from four 32 x 32-bit products instead. Both give
// the exact product, so the pictures stay the same.

#include "exact/wide_int.h"

#include <cstdint>

namespace zelva::exact {

// Schoolbook multiplication in 32-bit halves. No sum overflows: the middle
// one is at most (2^32 - 1)^2 + 2 (2^32 - 1) = 2^64 - 1.
constexpr UInt128 wide_product_by_halves(std::uint64_t a, std::uint64_t b)
{
    constexpr std::uint64_t kLow = 0xFFFF'FFFF;
    const std::uint64_t low_low = (a & kLow) * (b & kLow);
    const std::uint64_t high_low = (a >> 32) * (b & kLow);
    const std::uint64_t low_high = (a & kLow) * (b >> 32);
    const std::uint64_t high_high = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (low_low >> 32) + (high_low & kLow) + low_high;
    const std::uint64_t high = high_high + (high_low >> 32) + (middle >> 32);
    const std::uint64_t low = (middle << 32) | (low_low & kLow);
    return static_cast<UInt128>(high) << 64 | low;
}

constexpr UInt128 wide_product(std::uint64_t a, std::uint64_t b)
{
#if defined(__wasm__)
    return wide_product_by_halves(a, b);
#else
    return static_cast<UInt128>(a) * b;
#endif
}

}  // namespace zelva::exact
