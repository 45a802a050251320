#pragma once
// Extended precision in plain integers: a sign, a 64-bit significand and an
// exponent, the x87 80-bit format's precision without its hardware, so that
// the trigonometric move rounds alike on every processor. Every operation
// rounds to nearest with ties to even, as the x87 does by default. The
// exponent's range is an int's, far beyond what the move needs, so nothing
// here overflows or becomes subnormal.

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

// Rounds to the nearest double. The value must lie in double's normal range
// (or be zero): the move only rounds angles, at least 0.017 in magnitude.
double to_double(const Extended& value);

// Truncates toward zero. The magnitude must be below 2^63.
std::int64_t truncate_to_int64(const Extended& value);

}  // namespace zelva::turtle
