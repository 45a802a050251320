/*
 * Each canvas call becomes one line of text on out_ and then goes on unchanged to next_, so the
 * trace shows a call ahead of whatever the next canvas does with it.
 */
#include "trace_canvas.h"

#include "turtle/canvas_trace.h"

namespace zelva::render {

void TraceCanvas::print(const std::string& call)
{
    std::fputs(call.c_str(), out_);
    // fputs writes the text alone, without a line end.
    std::fputc('\n', out_);
}

void TraceCanvas::set_style(PenStyle style)
{
    print(turtle::style_call(style));
    next_.set_style(style);
}

void TraceCanvas::set_width(std::int32_t width)
{
    print(turtle::width_call(width));
    next_.set_width(width);
}

void TraceCanvas::set_color(Color color)
{
    print(turtle::color_call(color));
    next_.set_color(color);
}

void TraceCanvas::move_to(std::int32_t x, std::int32_t y)
{
    print(turtle::move_call(x, y));
    next_.move_to(x, y);
}

void TraceCanvas::line_to(std::int32_t x, std::int32_t y)
{
    print(turtle::line_call(x, y));
    next_.line_to(x, y);
}

}  // namespace zelva::render
