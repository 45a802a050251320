#include "web/measure.h"

#include <cmath>
#include <numbers>

namespace zelva::web {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

double distance(turtle::TurtlePoint a, turtle::TurtlePoint b)
{
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// The turn from `heading` to `towards`, both in whole degrees, between -180
// and 180: the shorter way round, right at a half turn.
std::int32_t turn_between(std::int64_t heading, std::int64_t towards)
{
    std::int64_t turn = (towards - heading) % 360;
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    return static_cast<std::int32_t>(turn);
}

struct Landing {
    TurnAndMove step;
    turtle::TurtlePoint at;
    double miss = 0;
};

// The best turn and move from `from` towards `to` among the whole degrees
// within `degrees` of the exact heading and the lengths within `pixels` of
// the exact distance: the forward move's truncation makes a neighbour land
// nearer now and then.
Landing best_step(turtle::TurtlePoint from, std::int32_t heading, turtle::TurtlePoint to, int degrees,
                  int pixels)
{
    const double exact_heading
        = std::atan2(static_cast<double>(to.y) - from.y, static_cast<double>(to.x) - from.x) * kDegrees;
    const double exact_length = distance(from, to);
    Landing best{{0, 0}, from, exact_length};
    for (int d_heading = -degrees; d_heading <= degrees; ++d_heading) {
        const std::int32_t turn
            = turn_between(heading, static_cast<std::int64_t>(std::lround(exact_heading)) + d_heading);
        for (int d_length = -pixels; d_length <= pixels; ++d_length) {
            const auto length = static_cast<std::int32_t>(std::lround(exact_length)) + d_length;
            if (length < 0) continue;
            const turtle::TurtlePoint at
                = turtle::forward_move(from, static_cast<std::int32_t>(std::int64_t{heading} + turn), length);
            const double miss = distance(at, to);
            if (miss < best.miss) best = {{turn, length}, at, miss};
        }
    }
    return best;
}

}  // namespace

Way way_between(turtle::TurtlePoint from, std::int32_t heading, turtle::TurtlePoint to)
{
    const Landing first = best_step(from, heading, to, 2, 2);
    Way way{first.step, false, {}, first.at};
    if (first.miss <= kNearEnough) return way;
    // What is left is a few pixels: every whole degree is worth trying, as
    // a short move's truncation decides where it lands.
    const std::int32_t facing = static_cast<std::int32_t>(std::int64_t{heading} + first.step.turn);
    const Landing second = best_step(first.at, facing, to, 180, 2);
    if (second.miss >= first.miss) return way;
    way.corrected = true;
    way.second = second.step;
    way.lands = second.at;
    return way;
}

}  // namespace zelva::web
