#pragma once
// The text of each canvas call as one trace line, without its line end.
// zelva-render --trace prints these, and the tests record the same text, so
// a trace in a test reads exactly like the renderer's output.

#include "base/color.h"
#include "base/pen_style.h"

#include <cstdint>
#include <string>

namespace zelva::turtle {

// "style solid" or "style clear".
std::string style_call(PenStyle style);

// "width 3".
std::string width_call(std::int32_t width);

// "color 0x000000FF": eight upper-case hex digits of the 0x00BBGGRR value.
std::string color_call(Color color);

// "moveto -5 350".
std::string move_call(std::int32_t x, std::int32_t y);

// "lineto 350 250".
std::string line_call(std::int32_t x, std::int32_t y);

}  // namespace zelva::turtle
