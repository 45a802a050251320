#pragma once
// A run's end as the renderer's trace prints it, "end commands C words W
// moves M heading H x X y Y", and how GoogleTest prints it and a turtle's
// state in a failure: as the trace would, rather than as their bytes.

#include "turtle/run.h"

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

namespace zelva::test_support {

struct EndLine {
    std::int32_t commands = 0;
    std::int32_t words = 0;
    std::int32_t moves = 0;
    std::int32_t heading = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const EndLine&, const EndLine&) = default;
};

inline EndLine end_line(std::int32_t commands, const turtle::TurtleState& state)
{
    return {commands, state.words, state.moves, state.heading, state.x, state.y};
}

inline EndLine end_line(const turtle::Run& run)
{
    return end_line(run.command_count(), run.state());
}

// The figures of the trace's last line that starts with "end ".
inline EndLine parse_end_line(const std::string& trace)
{
    std::istringstream words(trace.substr(trace.rfind("end ")));
    std::string name;
    EndLine end;
    words >> name >> name >> end.commands >> name >> end.words >> name >> end.moves >> name >> end.heading
        >> name >> end.x >> name >> end.y;
    return end;
}

inline void PrintTo(const EndLine& end, std::ostream* os)
{
    *os << "commands " << end.commands << " words " << end.words << " moves " << end.moves << " heading "
        << end.heading << " x " << end.x << " y " << end.y;
}

}  // namespace zelva::test_support

namespace zelva::turtle {

inline void PrintTo(const TurtleState& state, std::ostream* os)
{
    *os << "x " << state.x << " y " << state.y << " heading " << state.heading << " pen "
        << (state.pen.style == PenStyle::solid ? "solid" : "clear") << " width " << state.pen.width
        << " color " << state.pen.color << " moves " << state.moves << " words " << state.words
        << " argument " << state.argument << " rgb " << state.red << ' ' << state.green << ' ' << state.blue
        << " word " << state.word;
}

}  // namespace zelva::turtle
