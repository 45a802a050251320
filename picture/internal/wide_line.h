#pragma once
// The stroke drawn by pens of width 2 and more.
//
// Pixel rule: a pixel is set when its test point lies at a distance d from
// the segment with 4 d^2 <= w^2, that is d <= w / 2 with the edge included:
// a stroke w wide centred on the segment, closed at each end by a half-disc
// of diameter w. A zero-length line sets the disc of diameter w round its
// point.
//
// For odd widths the test point is the pixel's centre, and a horizontal or
// vertical stroke covers its own row or column and (w - 1) / 2 on each side.
// An even width cannot centre on a pixel: with the centre as test point the
// pixels at exactly w / 2 on both sides would count and the stroke would be
// w + 1 across. So for even widths the test point is the pixel's bottom right
// corner, (x + 1/2, y + 1/2): the segment then runs along pixel edges, and
// the extra half pixel goes up and left, w / 2 rows above a horizontal stroke
// and w / 2 - 1 below, whichever way the line is drawn. (No pixel of an odd
// width lies at exactly w / 2, so the test point is the only difference.)
//
// The rule is decided with exact integer arithmetic for any int32 coordinates
// and width. Each row's run of pixels is computed by the same formula whatever
// part of it lies inside the grid (or its row window), so clipping never
// changes an inside pixel; the work is one computation per grid row the stroke
// crosses plus the pixels.

#include "picture/internal/pixel_grid.h"
#include "picture/pen_line.h"

#include <cstdint>

namespace zelva::picture {

// Width must be at least 2.
void draw_wide_line(const PixelGrid& grid, Point from, Point to, std::int32_t width, std::uint32_t value);

}  // namespace zelva::picture
