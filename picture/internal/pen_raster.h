#pragma once
// A pen's line into a grid of values, by the rasterizer its width calls for:
// the one-pixel line (thin_line.h) or the wide stroke (wide_line.h). What
// the picture draws its lines with, and what draws them into any other grid
// that must hold exactly the picture's pixels (the move map).

#include "picture/internal/pixel_grid.h"
#include "picture/internal/thin_line.h"
#include "picture/internal/wide_line.h"
#include "picture/pen_line.h"

#include <cstdint>

namespace zelva::picture {

inline void draw_pen_line(const PixelGrid& grid, Point from, Point to, std::int32_t width,
                          std::uint32_t value)
{
    if (draws_one_pixel_wide(width)) {
        draw_thin_line(grid, from, to, value);
    } else {
        draw_wide_line(grid, from, to, width, value);
    }
}

}  // namespace zelva::picture
