#include "svg_canvas.h"

namespace zelva::render {

void SvgCanvas::set_style(PenStyle style)
{
    pen_.style = style;
    next_.set_style(style);
}

void SvgCanvas::set_width(std::int32_t width)
{
    pen_.width = width;
    next_.set_width(width);
}

void SvgCanvas::set_color(Color color)
{
    pen_.color = color;
    next_.set_color(color);
}

void SvgCanvas::move_to(std::int32_t x, std::int32_t y)
{
    position_ = {x, y};
    next_.move_to(x, y);
}

void SvgCanvas::line_to(std::int32_t x, std::int32_t y)
{
    const Point to{x, y};
    if (pen_.style == PenStyle::solid) file_.line(position_, to, pen_);
    position_ = to;
    next_.line_to(x, y);
}

}  // namespace zelva::render
