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
    friend bool operator==(const PenLine&, const PenLine&) = default;
};

// Whether any pixel of the line can lie in rows first_row..last_row: none
// lies more than half the pen's width above or below the line's ends. When
// the rows are one band of several, most lines are out of it, and this
// spares them the rasterizers' setting up.
constexpr bool may_reach_rows(const PenLine& line, int first_row, int last_row)
{
    const std::int64_t reach = line.pen.width / 2;
    const std::int64_t top = line.from.y < line.to.y ? line.from.y : line.to.y;
    const std::int64_t bottom = line.from.y < line.to.y ? line.to.y : line.from.y;
    return bottom + reach >= first_row && top - reach <= last_row;
}

}  // namespace zelva::picture
