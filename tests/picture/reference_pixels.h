#pragma once
// The reference line rules (support/raster_reference.h) on the picture's
// grid, for comparing with what the picture drew.

#include "pixel_mask.h"

#include "base/point.h"
#include "support/raster_reference.h"

#include <cstdint>

namespace zelva::picture::test_support {

// The one-pixel line from `from` to `to`, end pixel left out.
inline PixelMask reference_thin_line(Point from, Point to)
{
    PixelMask mask;
    zelva::test_support::mark_thin_line(mask, {from.x, from.y}, {to.x, to.y});
    return mask;
}

// The stroke of a width of 2 or more.
inline PixelMask reference_wide_line(Point from, Point to, std::int32_t width)
{
    PixelMask mask;
    zelva::test_support::mark_wide_line(mask, {from.x, from.y}, {to.x, to.y}, width);
    return mask;
}

}  // namespace zelva::picture::test_support
