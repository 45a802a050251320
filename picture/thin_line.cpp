#include "picture/internal/thin_line.h"

#include "exact/wide_int.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace zelva::picture {
namespace {

using exact::ceil_div;
using exact::floor_div;
using exact::Int128;

// One axis of the line: the pixel of step i along it is start + sign * offset,
// where offset is i on the major axis and the rounded fraction on the minor.
struct Axis {
    std::int64_t start;
    std::int64_t delta;  // absolute
    int sign;  // +1 or -1
    std::int64_t low;  // valid positions are low..high: the grid's extent,
    std::int64_t high;  // or its row window on the y axis
    std::ptrdiff_t stride;
};

// The clipping is templated on the integer it computes in: Int128 for any
// int32 coordinates, std::int64_t where every value is known to fit (see
// fits_64_bit_clipping), which spares lines near the picture the slower
// 128-bit arithmetic.

// Inclusive; empty when first > last.
template <typename Int>
struct StepRange {
    Int first;
    Int last;
};

template <typename Int>
StepRange<Int> intersect(StepRange<Int> a, StepRange<Int> b)
{
    return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

// The offsets k with start + sign * k inside low..high.
template <typename Int>
StepRange<Int> offsets_inside(const Axis& axis)
{
    if (axis.sign > 0) {
        return {Int{axis.low} - axis.start, Int{axis.high} - axis.start};
    }
    return {Int{axis.start} - axis.high, Int{axis.start} - axis.low};
}

// offset(i) = floor((2 i minor + major) / (2 major)), nondecreasing in i.
template <typename Int>
Int minor_offset(Int step, std::int64_t major_delta, std::int64_t minor_delta)
{
    return floor_div(2 * step * minor_delta + major_delta, Int{2} * major_delta);
}

// The steps whose minor offset lies in `wanted`, by inverting minor_offset:
// offset(i) >= k  <=>  i >= ceil((2k - 1) major / (2 minor)), and
// offset(i) <= k  <=>  i <  ceil((2k + 1) major / (2 minor)).
template <typename Int>
StepRange<Int> steps_with_minor_offsets(StepRange<Int> wanted, std::int64_t major_delta,
                                        std::int64_t minor_delta)
{
    // No minor movement: every step has offset 0.
    if (minor_delta == 0) {
        if (wanted.first <= 0 && 0 <= wanted.last) {
            return {0, Int{major_delta} - 1};
        }
        return {1, 0};
    }
    const Int divisor = Int{2} * minor_delta;
    return {ceil_div((2 * wanted.first - 1) * major_delta, divisor),
            ceil_div((2 * wanted.last + 1) * major_delta, divisor) - 1};
}

// Whether every position the line passes through on this axis, from start
// to start + sign * delta, is valid: then the axis rules out no step.
bool wholly_inside(const Axis& axis)
{
    const std::int64_t end = axis.start + axis.sign * axis.delta;
    return std::min(axis.start, end) >= axis.low && std::max(axis.start, end) <= axis.high;
}

// Coordinates within 2^28 of the origin keep every value of the clipping
// below 2^61: steps, offsets and positions below 2^30, products of two of
// them with a factor of 2 or 4.
bool fits_64_bit_clipping(Point from, Point to)
{
    constexpr std::int64_t kLimit = std::int64_t{1} << 28;
    const auto near = [](std::int32_t c) { return c >= -kLimit && c <= kLimit; };
    return near(from.x) && near(from.y) && near(to.x) && near(to.y);
}

bool inside(const PixelGrid& grid, Point point)
{
    return point.x >= 0 && point.x < grid.width && point.y >= grid.first_row && point.y <= grid.last_row;
}

// Fixed-point minor offsets with kMinorOffsetFractionBits bits below the
// point are exact for walks of up to kFixedMaxCount steps of lines with
// 2 major below kFixedMaxReset: see walk_fixed.
constexpr int kMinorOffsetFractionBits = 40;
constexpr std::int64_t kFixedMaxCount = std::int64_t{1} << 12;
constexpr std::int64_t kFixedMaxReset = std::int64_t{1} << 24;

// The walk below without its error term. Step j's minor offset is
// floor((e + j B) / D), with e = error + error_reset in [0, D), B =
// error_step <= D = error_reset. In fixed point, a = ceil(e 2^40 / D) and
// f = ceil(B 2^40 / D) give (a + j f) / 2^40 = x_j + r with x_j the exact
// quotient and 0 <= r < (j + 1) / 2^40 <= 2^12 / 2^40 < 1 / D. As x_j is a
// multiple of 1 / D, x_j + r never reaches the next whole number: the floors
// agree. Every pixel's address is then found apart from the last one's, so
// no step waits for the one before, and no branch can be mispredicted.
void walk_fixed(std::uint32_t* pixel, std::ptrdiff_t major_stride, std::ptrdiff_t minor_stride,
                std::int64_t error, std::int64_t error_step, std::int64_t error_reset, std::int64_t count,
                std::uint32_t value)
{
    const auto fixed_ceil = [error_reset](std::int64_t numerator) {
        // numerator <= D < 2^24: the whole part is 0 or 1, the rest fits.
        const auto whole = static_cast<std::uint64_t>(numerator / error_reset) << kMinorOffsetFractionBits;
        const auto rest = static_cast<std::uint64_t>(numerator % error_reset) << kMinorOffsetFractionBits;
        const auto divisor = static_cast<std::uint64_t>(error_reset);
        return whole + (rest + divisor - 1) / divisor;
    };
    std::uint64_t offset = fixed_ceil(error + error_reset);
    const std::uint64_t offset_step = fixed_ceil(error_step);
    for (std::int64_t step = 0; step < count; ++step) {
        const auto minor = static_cast<std::ptrdiff_t>(offset >> kMinorOffsetFractionBits);
        pixel[step * major_stride + minor * minor_stride] = value;
        offset += offset_step;
    }
}

// The hot loop. Caller has clipped: every one of the `count` (at least one)
// pixels is inside. The pointer never moves past the last pixel, which may be
// at the grid's edge. `error` is kept in [-2 major, 0); reaching 0 means a
// minor step is due. A branch rather than masks: the predictor learns a
// slope's regular pattern, while masks chain every step onto the last.
void walk(std::uint32_t* pixel, std::ptrdiff_t major_stride, std::ptrdiff_t minor_stride, std::int64_t error,
          std::int64_t error_step, std::int64_t error_reset, std::int64_t count, std::uint32_t value)
{
    if (count <= kFixedMaxCount && error_reset < kFixedMaxReset) {
        walk_fixed(pixel, major_stride, minor_stride, error, error_step, error_reset, count, value);
        return;
    }
    *pixel = value;
    for (--count; count > 0; --count) {
        pixel += major_stride;
        error += error_step;
        const bool minor_step = error >= 0;
        pixel += minor_step ? minor_stride : 0;
        error -= minor_step ? error_reset : 0;
        *pixel = value;
    }
}

// Walks only the steps inside the grid, entering the error term at the first.
template <typename Int>
void draw_clipped(const PixelGrid& grid, const Axis& major, const Axis& minor, std::uint32_t value)
{
    StepRange<Int> steps{0, Int{major.delta} - 1};
    steps = intersect(steps, offsets_inside<Int>(major));
    // A line cut only by a row window, as most lines that cross a band's
    // edge are, skips the divisions the minor axis would take.
    if (!wholly_inside(minor)) {
        steps = intersect(steps,
                          steps_with_minor_offsets(offsets_inside<Int>(minor), major.delta, minor.delta));
    }
    if (steps.first > steps.last) {
        return;
    }
    const Int offset = steps.first == 0 ? 0 : minor_offset(steps.first, major.delta, minor.delta);
    // What the walk's error term would have reached at this step: the
    // remainder 2 i minor + major - 2 major offset(i), less 2 major.
    const Int error
        = 2 * steps.first * minor.delta + major.delta - 2 * offset * major.delta - 2 * major.delta;
    std::uint32_t* first_pixel = grid.pixels
        + static_cast<std::ptrdiff_t>((major.start + major.sign * steps.first) * major.stride
                                      + (minor.start + minor.sign * offset) * minor.stride);
    walk(first_pixel, major.sign * major.stride, minor.sign * minor.stride, static_cast<std::int64_t>(error),
         2 * minor.delta, 2 * major.delta, static_cast<std::int64_t>(steps.last - steps.first + 1), value);
}

}  // namespace

void draw_thin_line(const PixelGrid& grid, Point from, Point to, std::uint32_t value)
{
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    // Zero length: sets no pixel.
    if (dx == 0 && dy == 0) {
        return;
    }
    // Every pixel lies in the rows from.y..to.y: a line wholly above or below
    // the row window, as most are for a window that is a band of the picture,
    // is done without the clipping's divisions.
    if (std::max(from.y, to.y) < grid.first_row || std::min(from.y, to.y) > grid.last_row) {
        return;
    }
    const Axis x_axis{from.x, std::abs(dx), dx < 0 ? -1 : 1, 0, grid.width - 1, 1};
    const Axis y_axis{from.y, std::abs(dy), dy < 0 ? -1 : 1, grid.first_row, grid.last_row, grid.width};
    const bool x_major = x_axis.delta >= y_axis.delta;
    const Axis& major = x_major ? x_axis : y_axis;
    const Axis& minor = x_major ? y_axis : x_axis;

    // Both ends inside (the row window included): so is every pixel between,
    // and the walk starts at step 0.
    if (inside(grid, from) && inside(grid, to)) {
        walk(grid.at(from.x, from.y), major.sign * major.stride, minor.sign * minor.stride, -major.delta,
             2 * minor.delta, 2 * major.delta, major.delta, value);
        return;
    }
    if (fits_64_bit_clipping(from, to)) {
        draw_clipped<std::int64_t>(grid, major, minor, value);
    } else {
        draw_clipped<Int128>(grid, major, minor, value);
    }
}

}  // namespace zelva::picture
