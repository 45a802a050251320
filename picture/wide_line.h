#pragma once
// The stroke drawn by pens of width 2 and more.
//
// Pixel rule: the pixel whose centre (px, py) lies at distance d from the
// segment is set when 4 d^2 <= w^2, that is d <= w / 2 with the edge
// included: a stroke w wide centred on the segment, closed at each end by a
// half-disc of diameter w. A zero-length line sets the disc of diameter w
// round its point.
//
// The rule is decided with exact integer arithmetic for any int32 coordinates
// and width. Each row's run of pixels is computed by the same formula whatever
// part of it lies inside the grid, so clipping never changes an inside pixel;
// the work is one computation per grid row the stroke crosses plus the pixels.

#include "pen.h"
#include "pixel_grid.h"

#include <cstdint>

namespace zelva::picture {

// Width must be at least 2.
void draw_wide_line(const PixelGrid& grid, Point from, Point to, std::int32_t width,
                    std::uint32_t word);

}  // namespace zelva::picture
