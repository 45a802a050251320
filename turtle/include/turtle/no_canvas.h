#pragma once
// A canvas that draws nothing, for a run whose findings alone are wanted.

#include "turtle/canvas.h"

namespace zelva::turtle {

class NoCanvas final : public Canvas {
public:
    void set_style(PenStyle) override {}
    void set_width(std::int32_t) override {}
    void set_color(Color) override {}
    void move_to(std::int32_t, std::int32_t) override {}
    void line_to(std::int32_t, std::int32_t) override {}
};

}  // namespace zelva::turtle
