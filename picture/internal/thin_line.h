#pragma once
// The one-pixel-wide line drawn by pens of width 0 and 1.
//
// Pixel rule: a line of n = max(|dx|, |dy|) steps sets, for each step i from
// 0 to n - 1, the pixel i along the longer axis (the x axis when |dx| = |dy|)
// and i * minor / n along the other, rounded to the nearest pixel with exact
// halves rounded away from the start. So the start pixel is set, the end pixel
// is not, a zero-length line sets nothing, and mirroring a line in either axis
// or in a diagonal mirrors its pixels.
//
// Only the steps that land inside the grid (and its row window) are visited,
// whatever the coordinates, and they set exactly the pixels the whole line
// would.

#include "picture/internal/pixel_grid.h"
#include "picture/pen_line.h"

#include <cstdint>

namespace zelva::picture {

void draw_thin_line(const PixelGrid& grid, Point from, Point to, std::uint32_t value);

}  // namespace zelva::picture
