#pragma once
// The straight line a piece lies on, with its pen, told apart exactly and
// cheaply: pieces of one line are found together by it, and placed along it.
//
// A piece from p to q (integer picture points, p != q) is turned so that its
// step d = q - p points right, or straight down: dx > 0, or dx == 0 and
// dy > 0. Two pieces lie on one line when their steps are parallel (d x e =
// 0) and each start lies on the other's line ((p' - p) x d = 0): exact
// 128-bit products, as |dx|, |dy| < 2^32 and coordinates need 32 bits.
// Along the line a point is placed by t, its x where dx > 0 and its y on an
// upright line; t grows in the direction of d.
//
// Lines are ordered by pen, then slope dy / dx (upright lines last), then
// where they cross x = 0 (upright ones: their x), compared as fractions by
// cross-multiplying: an order of the lines themselves, whichever piece of a
// line stands for it. The hash orders them cheaply first: it is made of the
// pen, the slope rounded to a double (the correctly rounded quotient of
// exact integers: the same for every piece of a line) and the crossing with
// x = 0 in units of 2^-16, rounded down, exactly; it is the same on every
// processor.

#include "base/bit_cast.h"
#include "base/color.h"
#include "base/point.h"
#include "exact/wide_int.h"
#include "run/drawn_line.h"

#include <compare>
#include <cstdint>
#include <limits>

namespace zelva::run {

using exact::Int128;

struct StraightLine {
    Point from;  // a point of the line
    std::int64_t dx = 0;  // a step along it, turned as above
    std::int64_t dy = 0;
    std::int32_t width = 1;
    Color color = kBlack;

    // The line of the piece from `a` to `b`, which must differ.
    static StraightLine through(Point a, Point b, std::int32_t width, Color color)
    {
        StraightLine line{a, std::int64_t{b.x} - a.x, std::int64_t{b.y} - a.y, width, color};
        if (line.dx < 0 || (line.dx == 0 && line.dy < 0)) {
            line.dx = -line.dx;
            line.dy = -line.dy;
        }
        return line;
    }

    std::int32_t t_of(Point p) const { return dx != 0 ? p.x : p.y; }

    // Whether p lies on the line.
    bool passes_through(Point p) const
    {
        return Int128{std::int64_t{p.x} - from.x} * dy == Int128{std::int64_t{p.y} - from.y} * dx;
    }

    // The point of the line at t, which must be that of one of its integer points.
    Point point_at(std::int32_t t) const
    {
        if (dx == 0) return {from.x, t};
        const std::int64_t run = std::int64_t{t} - from.x;
        constexpr std::int64_t kSmall = std::int64_t{1} << 31;
        // The product fits in 64 bits nearly always; the 128-bit division is a library call.
        const std::int64_t rise = run > -kSmall && run < kSmall && dy > -kSmall && dy < kSmall
            ? run * dy / dx
            : static_cast<std::int64_t>(Int128{run} * dy / dx);
        return {t, static_cast<std::int32_t>(from.y + rise)};
    }

    // dx times where the line crosses x = 0: dx y - dy x at any of its points.
    Int128 crossing_times_dx() const { return Int128{dx} * from.y - Int128{dy} * from.x; }

    std::uint32_t hash() const;
};

// Same pen, and the same line.
inline bool operator==(const StraightLine& p, const StraightLine& q)
{
    return p.width == q.width && p.color == q.color && Int128{p.dx} * q.dy == Int128{q.dx} * p.dy
        && p.passes_through(q.from);
}

inline std::strong_ordering exact_order(Int128 p, Int128 q)
{
    return p < q ? std::strong_ordering::less
        : p > q  ? std::strong_ordering::greater
                 : std::strong_ordering::equal;
}

// The lines' order, as above, leaving out the hash.
inline std::strong_ordering operator<=>(const StraightLine& p, const StraightLine& q)
{
    if (p.width != q.width) return p.width <=> q.width;
    if (p.color != q.color) return p.color <=> q.color;
    const bool p_upright = p.dx == 0;
    const bool q_upright = q.dx == 0;
    if (p_upright || q_upright) {
        if (p_upright != q_upright)
            return p_upright ? std::strong_ordering::greater : std::strong_ordering::less;
        return p.from.x <=> q.from.x;
    }
    // dx > 0 for both, so the fractions compare as their cross products.
    if (const auto order = exact_order(Int128{p.dy} * q.dx, Int128{q.dy} * p.dx); order != 0) return order;
    // Same slope: the crossings, numerators of dx each; |crossing| < 2^65, dx < 2^32.
    return exact_order(p.crossing_times_dx() * q.dx, q.crossing_times_dx() * p.dx);
}

inline std::uint64_t mixed(std::uint64_t h)
{
    // splitmix64's finalizer.
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9u;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBu;
    return h ^ (h >> 31);
}

inline std::uint32_t StraightLine::hash() const
{
    std::uint64_t slope = 0;
    std::int64_t crossing = from.x;
    if (dx != 0) {
        // + 0.0 turns a slope of -0.0 into 0.0.
        slope = zelva::bit_cast<std::uint64_t>(static_cast<double>(dy) / static_cast<double>(dx) + 0.0);
        // floor(crossing * 2^16 / dx), in 64 bits where the crossing allows.
        const Int128 scaled = crossing_times_dx() * 65536;
        crossing = static_cast<std::int64_t>(exact::fits_int64(scaled)
                                                 ? exact::floor_div(static_cast<std::int64_t>(scaled), dx)
                                                 : exact::floor_div(scaled, Int128{dx}));
    }
    std::uint64_t h = mixed((std::uint64_t{static_cast<std::uint32_t>(width)} << 32) | color);
    h = mixed(h ^ slope);
    h = mixed(h ^ static_cast<std::uint64_t>(crossing));
    return static_cast<std::uint32_t>(h >> 32);
}

}  // namespace zelva::run
