#pragma once
// What a run needs of a picture: the pen's style, width and
// colour, and moving or drawing to a picture point (possibly outside it).

#include "base/color.h"
#include "base/pen_style.h"

#include <cstdint>

namespace zelva::turtle {

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void set_style(PenStyle style) = 0;
    // Called with widths above 0 only.
    virtual void set_width(std::int32_t width) = 0;
    virtual void set_color(Color color) = 0;
    virtual void move_to(std::int32_t x, std::int32_t y) = 0;
    virtual void line_to(std::int32_t x, std::int32_t y) = 0;
};

}  // namespace zelva::turtle
