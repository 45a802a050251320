#pragma once
// A line with the pen that draws it, and the rule that tells a thin line
// from a wide one. The pen itself is base/pen.h's.

#include "base/pen.h"
#include "base/point.h"

#include <cstdint>

namespace zelva::picture {

using Pen = zelva::Pen;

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
