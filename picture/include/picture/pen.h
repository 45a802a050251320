#pragma once
// The pen of the picture's drawing surface. Its colour always replaces the
// pixel's colour: there is no other mode.

#include "base/color.h"
#include "base/pen_style.h"
#include "base/point.h"

#include <cstdint>

namespace zelva::picture {

struct Pen {
    PenStyle style = PenStyle::solid;
    std::int32_t width = 1;  // never negative
    Color color = kBlack;
};

// Widths 0 and 1 draw the one-pixel line (thin_line.h), wider pens the wide
// stroke with round ends (wide_line.h). Everything that draws a pen's line
// or outline, or describes one, asks here.
constexpr bool draws_one_pixel_wide(std::int32_t width)
{
    return width <= 1;
}

// A line with the pen that draws it, for drawing without the picture's pen.
struct PenLine {
    Point from;
    Point to;
    Pen pen;
};

}  // namespace zelva::picture
