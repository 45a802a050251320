#pragma once
// Where a forward move of n pixels takes the turtle. Coordinates and heading
// are 32-bit and wrap around; the heading is whole degrees clockwise from +x,
// never reduced.

#include <cstdint>

namespace zelva::turtle {

struct TurtlePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TurtlePoint&, const TurtlePoint&) = default;
};

// Exact along an axis for headings 0, 90, 180, 270, -90, -180, -270; every
// other heading takes the trigonometric move.
TurtlePoint forward_move(TurtlePoint from, std::int32_t heading, std::int32_t n);

// The trigonometric move computed the defining way throughout: extended-
// precision angle, rounded to double, cosine and sine correctly rounded to
// extended precision, extended product and sum, truncation toward zero, low
// 32 bits. forward_move gives the same result faster.
TurtlePoint trigonometric_move_reference(TurtlePoint from, std::int32_t heading, std::int32_t n);

}  // namespace zelva::turtle
