#pragma once
// A trace read back: the calls that zelva-render --trace prints (and
// turtle/canvas_trace.h words), one a line, made again on a canvas. An
// exercise's link holds its target's drawing so, rather than its commands.
//
// Each line is one call as canvas_trace.h writes it: "style solid" or
// "style clear", "width N" (N from 1), "color 0x00BBGGRR" (eight hex
// digits, the top two 0), "moveto X Y" or "lineto X Y" (32-bit decimal
// integers). Lines end in LF, the last one perhaps not; an empty line is
// allowed only as the text's end. A last line "end ...", as --trace ends
// with, is left out: it says how the run ended, which draws nothing.

#include "turtle/canvas.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace zelva::turtle {

// A line that is no call of a trace; what() names it by its number.
struct TraceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Makes the calls of `trace` on `canvas`, in order; throws TraceError at the
// first line that is none, the calls before it made.
void replay_trace(std::string_view trace, Canvas& canvas);

}  // namespace zelva::turtle
