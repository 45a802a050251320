#include "picture/internal/wide_line.h"

#include "capsule.h"

#include <algorithm>
#include <cstdlib>

namespace zelva::picture {
namespace {

// Coordinates within 2^28 of the origin and widths up to 2^24 keep every
// value of the row stepping (in doubled coordinates) below 2^61, so it can
// run in 64 bits.
bool fits_64_bit_rows(Point from, Point to, std::int32_t width)
{
    constexpr std::int32_t kCoordinateLimit = 1 << 28;
    constexpr std::int32_t kWidthLimit = 1 << 24;
    // Widened first: |INT32_MIN| = 2^31 does not fit in 32 bits.
    const auto near = [](Point p) {
        return std::abs(std::int64_t{p.x}) <= kCoordinateLimit
            && std::abs(std::int64_t{p.y}) <= kCoordinateLimit;
    };
    return near(from) && near(to) && width <= kWidthLimit;
}

template <typename Int>
void fill_rows(const PixelGrid& grid, Point from, Point to, std::int32_t width, std::int64_t top,
               std::int64_t bottom, std::uint32_t value)
{
    CapsuleRows<Int> rows(from, to, width, top);
    for (std::int64_t y = top; y <= bottom; ++y) {
        const ColumnSpan<Int> span = rows.next();
        const Int first = std::max<Int>(span.first, 0);
        const Int last = std::min<Int>(span.last, grid.width - 1);
        if (first > last) {
            continue;
        }
        grid.fill_span(y, static_cast<std::int64_t>(first), static_cast<std::int64_t>(last), value);
    }
}

}  // namespace

void draw_wide_line(const PixelGrid& grid, Point from, Point to, std::int32_t width, std::uint32_t value)
{
    // No pixel of the capsule lies more than w/2 rows above or below the
    // segment's end points. Each row's span is computed from the row alone,
    // so starting at the window's first row changes no pixel.
    const std::int64_t reach = width / 2;
    const std::int64_t top = std::max<std::int64_t>(std::min(from.y, to.y) - reach, grid.first_row);
    const std::int64_t bottom = std::min<std::int64_t>(std::max(from.y, to.y) + reach, grid.last_row);
    if (top > bottom) {
        return;
    }
    if (fits_64_bit_rows(from, to, width)) {
        fill_rows<std::int64_t>(grid, from, to, width, top, bottom, value);
    } else {
        fill_rows<Int128>(grid, from, to, width, top, bottom, value);
    }
}

}  // namespace zelva::picture
