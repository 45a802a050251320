#pragma once
// The two layers of a rectangle from corner to corner, right and bottom
// exclusive: the one-pixel border (columns left and right - 1, rows top and
// bottom - 1) and the inside within it. The corners may come in any order;
// a rectangle with no width or height has neither.

#include "picture/internal/pixel_grid.h"
#include "picture/pen_line.h"

#include <cstdint>

namespace zelva::picture {

void fill_rectangle_inside(const PixelGrid& grid, Point corner, Point opposite, std::uint32_t value);

// Width 0 or 1 sets the border pixels; a wider pen strokes each side as a wide
// line between the border's corner pixels.
void draw_rectangle_outline(const PixelGrid& grid, Point corner, Point opposite, std::int32_t width,
                            std::uint32_t value);

}  // namespace zelva::picture
