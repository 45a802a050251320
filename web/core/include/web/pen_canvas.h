#pragma once
// A canvas that draws nothing and keeps the pen the picture would have
// after the same calls, for a run gone through again to tell each move's
// pen: the run's own state does not know a Clear, which changes the
// picture's pen behind its back (set_pen).

#include "base/pen.h"
#include "turtle/canvas.h"

namespace zelva::web {

class PenCanvas final : public turtle::Canvas {
public:
    explicit PenCanvas(const Pen& pen) : pen_(pen) {}

    const Pen& pen() const { return pen_; }
    void set_pen(const Pen& pen) { pen_ = pen; }

    void set_style(PenStyle style) override { pen_.style = style; }
    void set_width(std::int32_t width) override { pen_.width = width; }
    void set_color(Color color) override { pen_.color = color; }
    void move_to(std::int32_t, std::int32_t) override {}
    void line_to(std::int32_t, std::int32_t) override {}

private:
    Pen pen_;
};

}  // namespace zelva::web
