#pragma once
// The pixels within w/2 of a segment, row after row, decided exactly (see
// wide_line.h for the rule). Templated on the integer the rows are stepped
// in: std::int64_t where the caller has checked that every value fits, Int128
// for anything int32 coordinates and widths can give.

#include "exact/wide_int.h"
#include "picture/pen_line.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace zelva::picture {

using exact::floor_div;
using exact::Int128;
using exact::isqrt;
using exact::UInt128;

// Inclusive run of columns; empty when first > last.
template <typename Int>
struct ColumnSpan {
    Int first;
    Int last;

    bool empty() const { return first > last; }

    // Beyond any column a row can reach, with room to shift by a coordinate.
    static constexpr Int kUnbounded = Int{1} << (sizeof(Int) * 8 - 3);
    static constexpr ColumnSpan all() { return {-kUnbounded, kUnbounded}; }
    static constexpr ColumnSpan none() { return {1, 0}; }

    ColumnSpan intersected(ColumnSpan other) const
    {
        return {std::max(first, other.first), std::min(last, other.last)};
    }

    // The smallest span holding both. As the capsule is convex, the pieces a
    // row is assembled from always join up, so this adds no stray columns.
    ColumnSpan joined(ColumnSpan other) const
    {
        if (empty()) {
            return other;
        }
        if (other.empty()) {
            return *this;
        }
        return {std::min(first, other.first), std::max(last, other.last)};
    }
};

// floor((base + step * n) / divisor) for n = 0, 1, 2, ..., with one division
// at the start and none per step. Divisor must be positive.
template <typename Int>
class FloorSequence {
public:
    FloorSequence() = default;
    FloorSequence(Int128 base, Int128 step, Int128 divisor)
    {
        const Int128 quotient = floor_div(base, divisor);
        const Int128 step_quotient = floor_div(step, divisor);
        quotient_ = static_cast<Int>(quotient);
        remainder_ = static_cast<Int>(base - quotient * divisor);
        step_quotient_ = static_cast<Int>(step_quotient);
        step_remainder_ = static_cast<Int>(step - step_quotient * divisor);
        divisor_ = static_cast<Int>(divisor);
    }

    Int value() const { return quotient_; }

    void advance()
    {
        quotient_ += step_quotient_;
        remainder_ += step_remainder_;
        if (remainder_ >= divisor_) {
            remainder_ -= divisor_;
            ++quotient_;
        }
    }

private:
    Int quotient_ = 0;
    Int remainder_ = 0;  // in [0, divisor)
    Int step_quotient_ = 0;
    Int step_remainder_ = 0;  // in [0, divisor)
    Int divisor_ = 1;
};

// The integers u with low <= coefficient * u <= high, row after row, where
// low and high grow by the same step from each row to the next.
template <typename Int>
class LinearSpan {
public:
    LinearSpan() = default;
    LinearSpan(Int128 coefficient, Int128 low, Int128 high, Int128 step)
    {
        // Flipping the sign of everything keeps the solutions and their order.
        if (coefficient < 0) {
            coefficient = -coefficient;
            std::swap(low, high);
            low = -low;
            high = -high;
            step = -step;
        }
        // Coefficient 0: every u or none, as 0 lies in [low, high] or not.
        constant_ = coefficient == 0;
        low_ = static_cast<Int>(low);
        high_ = static_cast<Int>(high);
        step_ = static_cast<Int>(step);
        if (!constant_) {
            // ceil(low / c) = floor((low + c - 1) / c)
            first_ = FloorSequence<Int>(low + coefficient - 1, step, coefficient);
            last_ = FloorSequence<Int>(high, step, coefficient);
        }
    }

    ColumnSpan<Int> value() const
    {
        if (constant_) {
            return (low_ <= 0 && 0 <= high_) ? ColumnSpan<Int>::all() : ColumnSpan<Int>::none();
        }
        return {first_.value(), last_.value()};
    }

    void advance()
    {
        if (constant_) {
            low_ += step_;
            high_ += step_;
            return;
        }
        first_.advance();
        last_.advance();
    }

private:
    bool constant_ = true;
    Int low_ = 1;
    Int high_ = 0;
    Int step_ = 0;
    FloorSequence<Int> first_;
    FloorSequence<Int> last_;
};

template <typename Int>
class CapsuleRows {
public:
    // Width must be at least 2. Starts at row first_row.
    CapsuleRows(Point from, Point to, std::int32_t width, std::int64_t first_row)
        : from_(from),
          to_(to),
          row_(first_row),
          reach_(width / 2),
          offset_(width % 2 == 0 ? 1 : 0),
          width_squared_(static_cast<Int>(Int128{width} * width)),
          has_band_(from != to)
    {
        // Zero length: the discs are the whole capsule.
        if (!has_band_) {
            return;
        }
        // Doubled coordinates keep the half-pixel offset in integers: the
        // pixel u columns and h rows off the start point is tested at
        // (2u + o, 2h + o) against the segment from (0, 0) to 2 (dx, dy).
        const Int128 dx = Int128{to.x} - from.x;
        const Int128 dy = Int128{to.y} - from.y;
        const Int128 o = offset_;
        const Int128 length_squared = dx * dx + dy * dy;
        // w^2 < 2^62 and length^2 < 2^65 keep the product below 2^127, as isqrt needs.
        const auto limit = static_cast<Int128>(
            isqrt(static_cast<UInt128>(Int128{width} * width) * static_cast<UInt128>(length_squared)));
        const Int128 h = first_row - from.y;
        // Within w/2 of the line: -limit <= dx (2h + o) - dy (2u + o) <= limit,
        // so 2 dy u lies within limit of dx (2h + o) - dy o.
        const Int128 line_offset = dx * (2 * h + o) - dy * o;
        near_line_ = LinearSpan<Int>(2 * dy, line_offset - limit, line_offset + limit, 2 * dx);
        // Projects onto the segment: 0 <= dx (2u + o) + dy (2h + o) <= 2 length^2,
        // so 2 dx u lies between -dy (2h + o) - dx o and 2 length^2 less that.
        const Int128 start = -dy * (2 * h + o) - dx * o;
        over_segment_ = LinearSpan<Int>(2 * dx, start, start + 2 * length_squared, -2 * dy);
    }

    // The columns of the current row whose pixels lie in the capsule; the
    // next call gives the row below.
    ColumnSpan<Int> next()
    {
        ColumnSpan<Int> span = disc_row(from_).joined(disc_row(to_));
        if (has_band_) {
            span = span.joined(band_row());
            near_line_.advance();
            over_segment_.advance();
        }
        ++row_;
        return span;
    }

private:
    // The pixels of the row within w/2 of the centre: (2u + o)^2 + (2h + o)^2
    // <= w^2, so |2u + o| <= s with s = isqrt(w^2 - (2h + o)^2).
    ColumnSpan<Int> disc_row(Point centre) const
    {
        const std::int64_t h = row_ - centre.y;
        // Most rows are out of the disc's reach; this spares them the squares.
        if (h > reach_ || h < -reach_) {
            return ColumnSpan<Int>::none();
        }
        const Int across = 2 * static_cast<Int>(h) + offset_;
        const Int room = width_squared_ - across * across;
        if (room < 0) {
            return ColumnSpan<Int>::none();
        }
        const auto s = static_cast<Int>(isqrt(static_cast<UInt128>(room)));
        // No odd 2u + 1 fits when s is 0.
        if (s < offset_) {
            return ColumnSpan<Int>::none();
        }
        const Int half = (s - offset_) / 2;
        return {centre.x - half - offset_, centre.x + half};
    }

    // With u the column's offset from the start point: the pixel is within
    // w/2 of the segment's line and projects onto the segment.
    ColumnSpan<Int> band_row() const
    {
        const ColumnSpan<Int> span = near_line_.value().intersected(over_segment_.value());
        if (span.empty()) {
            return span;
        }
        return {span.first + from_.x, span.last + from_.x};
    }

    Point from_;
    Point to_;
    std::int64_t row_;
    std::int64_t reach_;  // floor(w / 2): no pixel of a disc is more rows off its centre
    std::int32_t offset_;  // o: 1 for even widths, whose pixels are tested half a pixel down and right
    Int width_squared_;
    bool has_band_;
    LinearSpan<Int> near_line_;
    LinearSpan<Int> over_segment_;
};

}  // namespace zelva::picture
