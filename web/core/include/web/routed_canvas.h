#pragma once
// The run's canvas on the page: every call goes on to the canvas it is
// routed to, the picture's while the run draws, and for a while another
// one, while the run goes again from its start to build what the picture
// alone does not tell (which move drew a pixel, the drawing in words)
// without touching the picture.

#include "turtle/canvas.h"

namespace zelva::web {

class RoutedCanvas final : public turtle::Canvas {
public:
    explicit RoutedCanvas(turtle::Canvas& to) : to_(&to) {}

    void route(turtle::Canvas& to) { to_ = &to; }

    void set_style(PenStyle style) override { to_->set_style(style); }
    void set_width(std::int32_t width) override { to_->set_width(width); }
    void set_color(Color color) override { to_->set_color(color); }
    void move_to(std::int32_t x, std::int32_t y) override { to_->move_to(x, y); }
    void line_to(std::int32_t x, std::int32_t y) override { to_->line_to(x, y); }

private:
    turtle::Canvas* to_;
};

}  // namespace zelva::web
