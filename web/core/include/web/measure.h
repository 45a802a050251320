#pragma once
// The commands that take the turtle from one point to another, for the
// page's measuring: from `from` facing `heading`, a turn by whole degrees
// and a forward move, as the language makes them (turtle/forward_move.h,
// which truncates toward zero); and where those land more than a pixel
// from the point, as whole degrees often make them, a second turn and move
// that correct them.

#include "turtle/forward_move.h"

#include <cstdint>

namespace zelva::web {

// A turn right by `turn` degrees (left when negative), then `length`
// pixels forward.
struct TurnAndMove {
    std::int32_t turn = 0;
    std::int32_t length = 0;
};

struct Way {
    TurnAndMove first;
    bool corrected = false;
    TurnAndMove second;  // when corrected
    turtle::TurtlePoint lands;  // where the commands take the turtle
};

// One pixel: within it, no second pair is added.
inline constexpr double kNearEnough = 1.0;

Way way_between(turtle::TurtlePoint from, std::int32_t heading, turtle::TurtlePoint to);

}  // namespace zelva::web
