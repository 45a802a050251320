#include "support/raster_reference.h"

#include "exact/wide_int.h"

#include <algorithm>
#include <cstdlib>

namespace zelva::test_support {
namespace {

using exact::Int128;
using exact::UInt128;

// Lines this short are walked step by step; longer ones only where their
// longer axis crosses the grid, since no other step can land in it.
constexpr std::int64_t kWalkWholeLineUpTo = 1 << 16;

struct ThinLine {
    GridPoint from;
    std::int64_t dx;
    std::int64_t dy;

    ThinLine(GridPoint start, GridPoint end)
        : from(start),
          dx(std::int64_t{end.x} - start.x),
          dy(std::int64_t{end.y} - start.y)
    {}

    bool x_major() const { return std::abs(dx) >= std::abs(dy); }
    std::int64_t steps() const { return std::max(std::abs(dx), std::abs(dy)); }

    void mark_step(GridMask& mask, std::int64_t step) const
    {
        const std::int64_t longer = steps();
        const std::int64_t shorter = std::min(std::abs(dx), std::abs(dy));
        const Int128 exact = Int128{step} * shorter;
        const Int128 rounded = exact / longer + (2 * (exact % longer) >= longer ? 1 : 0);
        const auto across = static_cast<std::int64_t>(rounded);
        const std::int64_t x_offset = x_major() ? step : across;
        const std::int64_t y_offset = x_major() ? across : step;
        mask.mark(from.x + (dx < 0 ? -x_offset : x_offset), from.y + (dy < 0 ? -y_offset : y_offset));
    }
};

// a * b compared with c * d, all below 2^128, by 64-bit halves: the products
// need up to 256 bits.
struct Wide256 {
    UInt128 high;
    UInt128 low;
};

Wide256 multiply(UInt128 a, UInt128 b)
{
    const UInt128 mask = ~std::uint64_t{0};
    const UInt128 a_low = a & mask, a_high = a >> 64;
    const UInt128 b_low = b & mask, b_high = b >> 64;
    const UInt128 low_low = a_low * b_low;
    const UInt128 cross_1 = a_low * b_high;
    const UInt128 cross_2 = a_high * b_low;
    const UInt128 middle = (low_low >> 64) + (cross_1 & mask) + (cross_2 & mask);
    return {a_high * b_high + (cross_1 >> 64) + (cross_2 >> 64) + (middle >> 64),
            (middle << 64) | (low_low & mask)};
}

bool not_above(Wide256 left, Wide256 right)
{
    return left.high < right.high || (left.high == right.high && left.low <= right.low);
}

UInt128 magnitude(Int128 value)
{
    return static_cast<UInt128>(value < 0 ? -value : value);
}

// 4 d^2 <= w^2, with d the distance from the segment of the pixel's test
// point. In doubled coordinates that point is (2x + o, 2y + o), the segment
// runs from 2 from to 2 to, and the doubled distance D = 2d must satisfy
// D^2 <= w^2.
bool within_half_width(std::int64_t x, std::int64_t y, GridPoint from, GridPoint to, std::int32_t width)
{
    const Int128 o = width % 2 == 0 ? 1 : 0;
    const Int128 dx = Int128{to.x} - from.x;
    const Int128 dy = Int128{to.y} - from.y;
    const Int128 ux = 2 * (x - Int128{from.x}) + o;
    const Int128 uy = 2 * (y - Int128{from.y}) + o;
    const Int128 width_squared = Int128{width} * width;
    // Against the doubled segment 2 (dx, dy); both sides halved.
    const Int128 dot = ux * dx + uy * dy;
    const Int128 length_squared = dx * dx + dy * dy;
    if (dot <= 0) return ux * ux + uy * uy <= width_squared;
    if (dot >= 2 * length_squared) {
        const Int128 vx = 2 * (x - Int128{to.x}) + o;
        const Int128 vy = 2 * (y - Int128{to.y}) + o;
        return vx * vx + vy * vy <= width_squared;
    }
    // D = |cross| / length, so D^2 <= w^2 is cross^2 <= w^2 length^2.
    const UInt128 cross = magnitude(dx * uy - dy * ux);
    return not_above(multiply(cross, cross),
                     multiply(static_cast<UInt128>(width_squared), static_cast<UInt128>(length_squared)));
}

}  // namespace

void mark_thin_line(GridMask& mask, GridPoint from, GridPoint to)
{
    const ThinLine line(from, to);
    if (line.steps() <= kWalkWholeLineUpTo) {
        for (std::int64_t step = 0; step < line.steps(); ++step)
            line.mark_step(mask, step);
        return;
    }
    const std::int64_t start = line.x_major() ? from.x : from.y;
    const std::int64_t extent = line.x_major() ? mask.width() : mask.height();
    const bool backwards = (line.x_major() ? line.dx : line.dy) < 0;
    for (std::int64_t position = 0; position < extent; ++position) {
        const std::int64_t step = backwards ? start - position : position - start;
        if (step >= 0 && step < line.steps()) line.mark_step(mask, step);
    }
}

void mark_wide_line(GridMask& mask, GridPoint from, GridPoint to, std::int32_t width)
{
    // Only pixels within w/2 of the end points' box can be within w/2 of the
    // segment; the test below still decides each of them on its own.
    const std::int64_t reach = width / 2 + 1;
    const auto first_x = std::max<std::int64_t>(std::min(from.x, to.x) - reach, 0);
    const auto last_x = std::min<std::int64_t>(std::max(from.x, to.x) + reach, mask.width() - 1);
    const auto first_y = std::max<std::int64_t>(std::min(from.y, to.y) - reach, 0);
    const auto last_y = std::min<std::int64_t>(std::max(from.y, to.y) + reach, mask.height() - 1);
    for (std::int64_t y = first_y; y <= last_y; ++y) {
        for (std::int64_t x = first_x; x <= last_x; ++x) {
            if (within_half_width(x, y, from, to, width)) mask.mark(x, y);
        }
    }
}

}  // namespace zelva::test_support
