#include "reference_raster.h"

#include <algorithm>
#include <cstdlib>

namespace zelva::picture::testing {
namespace {

using Int128 = __int128;

struct Line {
    Point from;
    std::int64_t dx;
    std::int64_t dy;

    Line(Point start, Point end)
        : from(start), dx(std::int64_t{end.x} - start.x), dy(std::int64_t{end.y} - start.y)
    {
    }

    bool x_major() const { return std::abs(dx) >= std::abs(dy); }
    std::int64_t steps() const { return std::max(std::abs(dx), std::abs(dy)); }

    // Step i moves i along the longer axis and i * shorter / longer along the
    // other, rounded to the nearest pixel, exact halves away from the start.
    void mark_step(PixelMask& mask, std::int64_t step) const
    {
        const std::int64_t longer = steps();
        const std::int64_t shorter = std::min(std::abs(dx), std::abs(dy));
        const Int128 product = Int128{step} * shorter;
        const Int128 whole = product / longer;
        const Int128 rest = product % longer;
        const auto offset = static_cast<std::int64_t>(whole + (2 * rest >= longer ? 1 : 0));
        const std::int64_t along = x_major() ? step : offset;
        const std::int64_t across = x_major() ? offset : step;
        mask.mark(from.x + (dx < 0 ? -along : along), from.y + (dy < 0 ? -across : across));
    }
};

}  // namespace

PixelMask thin_line_by_every_step(Point from, Point to)
{
    const Line line(from, to);
    PixelMask mask;
    for (std::int64_t step = 0; step < line.steps(); ++step) {
        line.mark_step(mask, step);
    }
    return mask;
}

PixelMask thin_line_by_inside_steps(Point from, Point to)
{
    const Line line(from, to);
    const std::int64_t start = line.x_major() ? from.x : from.y;
    const bool backwards = (line.x_major() ? line.dx : line.dy) < 0;
    PixelMask mask;
    for (std::int64_t position = 0; position < Picture::kWidth; ++position) {
        const std::int64_t step = backwards ? start - position : position - start;
        if (step >= 0 && step < line.steps()) {
            line.mark_step(mask, step);
        }
    }
    return mask;
}

PixelMask capsule_by_distance(Point from, Point to, std::int32_t width)
{
    // Doubled coordinates: the test point of pixel (x, y) is (2x + o, 2y + o),
    // the segment runs from 2 from to 2 to, and 4 d^2 <= w^2 becomes D^2 <= w^2
    // for the doubled distance D.
    const Int128 o = width % 2 == 0 ? 1 : 0;
    const Int128 dx = 2 * (Int128{to.x} - from.x);
    const Int128 dy = 2 * (Int128{to.y} - from.y);
    const Int128 length_squared = dx * dx + dy * dy;
    const Int128 width_squared = Int128{width} * width;
    PixelMask mask;
    for (int y = 0; y < Picture::kHeight; ++y) {
        for (int x = 0; x < Picture::kWidth; ++x) {
            const Int128 ux = 2 * (Int128{x} - from.x) + o;
            const Int128 uy = 2 * (Int128{y} - from.y) + o;
            const Int128 vx = 2 * (Int128{x} - to.x) + o;
            const Int128 vy = 2 * (Int128{y} - to.y) + o;
            const Int128 dot = ux * dx + uy * dy;
            bool within;
            if (dot <= 0) {
                within = ux * ux + uy * uy <= width_squared;
            } else if (dot >= length_squared) {
                within = vx * vx + vy * vy <= width_squared;
            } else {
                // D^2 = cross^2 / length^2, with both halved to stay in range.
                const Int128 cross = (dx / 2) * uy - (dy / 2) * ux;
                within = cross * cross <= width_squared * (length_squared / 4);
            }
            if (within) {
                mask.mark(x, y);
            }
        }
    }
    return mask;
}

}  // namespace zelva::picture::testing
