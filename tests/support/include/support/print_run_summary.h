#pragma once
// How GoogleTest prints a run's end and a turtle's state in a failure: as
// the renderer's trace prints them, rather than as their bytes.

#include "turtle/draw_pass.h"
#include "turtle/turtle_state.h"

#include <ostream>

namespace zelva::turtle {

inline void PrintTo(const RunSummary& end, std::ostream* os)
{
    *os << "commands " << end.commands << " words " << end.words << " moves " << end.moves << " heading "
        << end.heading << " x " << end.x << " y " << end.y;
}

inline void PrintTo(const TurtleState& state, std::ostream* os)
{
    *os << "x " << state.x << " y " << state.y << " heading " << state.heading << " pen "
        << (state.pen.style == PenStyle::solid ? "solid" : "clear") << " width " << state.pen.width
        << " color " << state.pen.color << " moves " << state.moves << " words " << state.words
        << " argument " << state.argument << " rgb " << state.red << ' ' << state.green << ' ' << state.blue
        << " word " << state.word;
}

}  // namespace zelva::turtle
