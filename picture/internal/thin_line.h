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

// The page's core is linked whole (link-time optimized), where the picture's
// line_to was the thin line's only caller in use and so had it inlined; the
// move map's drawing is a second caller, which cost the page's plain run some
// 8% until the line is inlined into every caller there. Only for that
// build: g++ without link-time optimization cannot inline across files, and
// refuses the attribute where it cannot.
#ifdef __EMSCRIPTEN__
__attribute__((always_inline))
#endif
void draw_thin_line(const PixelGrid& grid, Point from, Point to, std::uint32_t value);

}  // namespace zelva::picture
