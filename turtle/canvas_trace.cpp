/*
 * Builds the text of each canvas call, a verb and then its values, as in "moveto 10 -5"; the
 * strings carry no line end.
 */
#include "turtle/canvas_trace.h"

#include <cinttypes>
#include <cstdio>

namespace zelva::turtle {
namespace {

std::string point_call(const char* verb, std::int32_t x, std::int32_t y)
{
    return std::string(verb) + ' ' + std::to_string(x) + ' ' + std::to_string(y);
}

}  // namespace

std::string style_call(PenStyle style)
{
    // Any style other than solid reads as clear.
    return style == PenStyle::solid ? "style solid" : "style clear";
}

std::string width_call(std::int32_t width)
{
    return "width " + std::to_string(width);
}

std::string color_call(Color color)
{
    // The sample text sizes the buffer: eight hexadecimal digits hold any 32-bit value, and sizeof
    // counts the closing null.
    char text[sizeof "color 0x00000000"];
    std::snprintf(text, sizeof text, "color 0x%08" PRIX32, color);
    return text;
}

std::string move_call(std::int32_t x, std::int32_t y)
{
    return point_call("moveto", x, y);
}

std::string line_call(std::int32_t x, std::int32_t y)
{
    return point_call("lineto", x, y);
}

}  // namespace zelva::turtle
