#pragma once
// Slow, plainly written versions of the pixel rules, to hold the fast
// rasterizers against. They only record what falls inside the picture.

#include "pixel_mask.h"

#include "picture/pen.h"

#include <cstdint>

namespace zelva::picture::testing {

// The one-pixel line, by walking every step of it. Cost is the line's length.
PixelMask thin_line_by_every_step(Point from, Point to);

// The same pixels, by visiting only the steps whose position along the longer
// axis lies in the picture (no other step can set a pixel). Any coordinates.
PixelMask thin_line_by_inside_steps(Point from, Point to);

// The wide stroke, by the distance of every picture pixel from the segment:
// set when 4 d^2 <= w^2, d measured from the pixel's centre for odd widths and
// from its bottom right corner (x + 1/2, y + 1/2) for even ones. The segment's
// line must pass within 2^29 pixels of the picture, or the squared cross
// product overflows.
PixelMask capsule_by_distance(Point from, Point to, std::int32_t width);

}  // namespace zelva::picture::testing
