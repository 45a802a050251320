#include "trace_canvas.h"

#include <cinttypes>

namespace zelva::render {

void TraceCanvas::set_style(PenStyle style)
{
    std::fputs(style == PenStyle::solid ? "style solid\n" : "style clear\n", out_);
    next_.set_style(style);
}

void TraceCanvas::set_width(std::int32_t width)
{
    std::fprintf(out_, "width %" PRId32 "\n", width);
    next_.set_width(width);
}

void TraceCanvas::set_color(Color color)
{
    std::fprintf(out_, "color 0x%08" PRIX32 "\n", color);
    next_.set_color(color);
}

void TraceCanvas::move_to(std::int32_t x, std::int32_t y)
{
    std::fprintf(out_, "moveto %" PRId32 " %" PRId32 "\n", x, y);
    next_.move_to(x, y);
}

void TraceCanvas::line_to(std::int32_t x, std::int32_t y)
{
    std::fprintf(out_, "lineto %" PRId32 " %" PRId32 "\n", x, y);
    next_.line_to(x, y);
}

}  // namespace zelva::render
