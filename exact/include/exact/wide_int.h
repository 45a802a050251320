#pragma once
// The wide integers, declared here once for the whole tree, and their exact
// division and square root. The rasterizers' coordinates are int32, so their
// differences need 33 bits and products of two differences up to 66 bits;
// the trigonometric move holds a coordinate in units of 2^-64 plus a length
// times an estimate, and the cosine and sine a product of two limbs. The
// helpers take a 64-bit shortcut when the operands allow.

#include <cmath>
#include <cstdint>
#include <limits>

namespace zelva::exact {

// The compilers of every target the program builds for (g++ and clang, on
// x86-64, aarch64 and wasm32) provide a 128-bit integer.
using Int128 = __int128;
using UInt128 = unsigned __int128;

inline bool fits_int64(Int128 value)
{
    return value >= std::numeric_limits<std::int64_t>::min()
        && value <= std::numeric_limits<std::int64_t>::max();
}

// Rounds towards minus infinity. Divisor must be positive.
inline Int128 floor_div(Int128 numerator, Int128 divisor)
{
    Int128 quotient;
    Int128 remainder;
    if (fits_int64(numerator) && fits_int64(divisor)) {
        // The 128-bit division is a library call; most lines never need it.
        const auto n = static_cast<std::int64_t>(numerator);
        const auto d = static_cast<std::int64_t>(divisor);
        quotient = n / d;
        remainder = n % d;
    } else {
        quotient = numerator / divisor;
        remainder = numerator % divisor;
    }
    // Division truncates, which rounds a negative quotient up.
    if (remainder < 0) {
        --quotient;
    }
    return quotient;
}

// Rounds towards plus infinity. Divisor must be positive.
inline Int128 ceil_div(Int128 numerator, Int128 divisor)
{
    return -floor_div(-numerator, divisor);
}

// The same for 64-bit operands the caller knows to fit.
inline std::int64_t floor_div(std::int64_t numerator, std::int64_t divisor)
{
    const std::int64_t quotient = numerator / divisor;
    return numerator % divisor < 0 ? quotient - 1 : quotient;
}

inline std::int64_t ceil_div(std::int64_t numerator, std::int64_t divisor)
{
    return -floor_div(-numerator, divisor);
}

// Moves a guess that is within a few units of the square root onto it: the
// largest r with r * r <= value. Caller ensures (r + 1)^2 fits in U.
template <typename U>
U settle_root(U root, U value)
{
    while (root > 0 && root * root > value) {
        --root;
    }
    while ((root + 1) * (root + 1) <= value) {
        ++root;
    }
    return root;
}

// The largest r with r * r <= value. Value must be below 2^127, so that the
// root stays below 2^64 and (r + 1)^2 cannot overflow.
inline UInt128 isqrt(UInt128 value)
{
    // Below 2^52 a double holds the value exactly and the cheap root serves.
    if (value < (UInt128{1} << 52)) {
        const auto small = static_cast<std::uint64_t>(value);
        return settle_root<std::uint64_t>(static_cast<std::uint64_t>(std::sqrt(static_cast<double>(small))),
                                          small);
    }
    // The double root of the rounded value is within a relative 2^-52 of the
    // root, up to 2^11 units off; one integer Newton step brings it within
    // a unit. Conversion and sqrt are correctly rounded IEEE operations, so
    // every processor takes the same steps.
    const auto estimate = static_cast<UInt128>(std::sqrt(static_cast<double>(value)));
    return settle_root<UInt128>((estimate + value / estimate) / 2, value);
}

}  // namespace zelva::exact
