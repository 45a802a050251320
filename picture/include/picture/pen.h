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
    std::int32_t width = 1;  // never negative; 0 and 1 both draw one pixel wide
    Color color = kBlack;
};

// A line with the pen that draws it, for drawing without the picture's pen.
struct PenLine {
    Point from;
    Point to;
    Pen pen;
};

}  // namespace zelva::picture
