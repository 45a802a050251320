#pragma once
// The parts of a forward move (turtle/forward_move.h), for the reading ahead
// (turtle/internal/read_ahead.h), which works out the estimates of a
// chunk's moves side by side with other chunks, before the moves are made
// in order. Used inside the turtle library only: it names the exact
// arithmetic's types.

#include "exact/cosine_sine.h"
#include "turtle/forward_move.h"
#include "turtle/wrapping.h"

#include <cstdint>
#include <optional>

namespace zelva::turtle {

// The move along an axis, exact, for headings 0, 90, 180, 270, -90, -180
// and -270; none for every other heading, which takes the trigonometric move.
inline std::optional<TurtlePoint> axis_move(TurtlePoint from, std::int32_t heading, std::int32_t n)
{
    switch (heading) {
    case 90:
    case -270: return TurtlePoint{from.x, wrap_add(from.y, n)};
    case 180:
    case -180: return TurtlePoint{wrap_sub(from.x, n), from.y};
    case 270:
    case -90: return TurtlePoint{from.x, wrap_sub(from.y, n)};
    case 0: return TurtlePoint{wrap_add(from.x, n), from.y};
    default: return std::nullopt;
    }
}

inline bool moves_along_an_axis(std::int32_t heading)
{
    return axis_move({}, heading, 0).has_value();
}

// The estimate of the heading's cosine and sine, from the calling thread's
// cache of the headings it met lately: any thread may ask.
const exact::CosineSineEstimate& heading_estimate(std::int32_t heading);

// The move for a heading off the axes, from its estimate (heading_estimate()).
TurtlePoint trigonometric_move(TurtlePoint from, std::int32_t heading, std::int32_t n,
                               const exact::CosineSineEstimate& estimate);

}  // namespace zelva::turtle
