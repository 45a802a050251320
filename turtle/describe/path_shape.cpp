#include "path_shape.h"

#include "turtle/wrapping.h"

#include <cstdlib>
#include <numeric>

namespace zelva::turtle {
namespace {

// The turn as the heading it leaves: -180 < turn <= 180.
std::int64_t turn_as_heading_change(std::int32_t turn)
{
    std::int64_t reduced = turn % 360;
    if (reduced > 180) reduced -= 360;
    if (reduced <= -180) reduced += 360;
    return reduced;
}

// The nearest whole number of full turns to `degrees`, halves away from 0.
std::int64_t nearest_full_turns(std::int64_t degrees)
{
    const std::int64_t magnitude = (std::llabs(degrees) + 180) / 360;
    return degrees < 0 ? -magnitude : magnitude;
}

bool near_start(std::int64_t dx, std::int64_t dy)
{
    return std::llabs(dx) <= kNearStart && std::llabs(dy) <= kNearStart;
}

// The shortest run of lines and turns the whole path repeats, if any: every
// line has the length of the line `period` before it, and every turn within
// a repeat the turn `period` before it. The turn into the second repeat is
// the join, which may differ from the path's first (absent) turn.
std::int64_t repeating_period(const Path& path)
{
    const auto& lines = path.lines;
    const auto count = static_cast<std::int64_t>(lines.size());
    for (std::int64_t period = 1; period <= count / 2; ++period) {
        if (count % period != 0) continue;
        bool repeats = true;
        for (std::int64_t i = period; i < count && repeats; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const auto before = static_cast<std::size_t>(i - period);
            repeats = lines[at].length == lines[before].length
                && (i == period || lines[at].turn == lines[before].turn);
        }
        if (repeats) return period;
    }
    return 0;
}

// The figure of the first `period` lines, when it is a regular polygon or
// star drawn once.
std::optional<Regular> regular_repeat(const Path& path, std::int64_t period)
{
    const auto& lines = path.lines;
    for (std::size_t i = 1; i < static_cast<std::size_t>(period); ++i) {
        if (lines[i].length != lines[0].length) return std::nullopt;
        if (i > 1 && lines[i].turn != lines[1].turn) return std::nullopt;
    }
    const TurtlePoint end = lines[static_cast<std::size_t>(period - 1)].to;
    const std::optional<Regular> figure
        = regular_figure(period, lines[0].length, period > 1 ? lines[1].turn : 0,
                         std::int64_t{end.x} - path.start.x, std::int64_t{end.y} - path.start.y);
    if (!figure || figure->times != 1) return std::nullopt;
    return figure;
}

}  // namespace

std::optional<Regular> regular_figure(std::int64_t lines, std::int32_t length, std::int32_t turn,
                                      std::int64_t dx, std::int64_t dy)
{
    if (lines < 3 || length == 0 || !near_start(dx, dy)) return std::nullopt;
    const std::int64_t change = turn_as_heading_change(turn);
    if (change == 0) return std::nullopt;
    const std::int64_t total = lines * change;
    const std::int64_t full_turns = nearest_full_turns(total);
    // Off a whole number of full turns by half a turn's worth or more: the
    // lines only happen to end near their start.
    if (full_turns == 0 || 2 * std::llabs(total - 360 * full_turns) >= std::llabs(change))
        return std::nullopt;
    const std::int64_t times = std::gcd(lines, std::llabs(full_turns));
    const Regular figure{lines / times, std::llabs(full_turns) / times, times};
    // Two sides: a line drawn there and back.
    if (figure.sides < 3) return std::nullopt;
    return figure;
}

std::int64_t end_dx(const Path& path)
{
    return std::int64_t{path.end.x} - path.start.x;
}

std::int64_t end_dy(const Path& path)
{
    return std::int64_t{path.end.y} - path.start.y;
}

PathShape shape_of(const Path& path)
{
    PathShape shape;
    if (path.equal_lengths && path.equal_turns) {
        const std::optional<Regular> figure = regular_figure(path.line_count, path.lines.front().length,
                                                             path.first_turn, end_dx(path), end_dy(path));
        if (figure) {
            shape.kind = ShapeKind::regular;
            shape.regular = *figure;
            return shape;
        }
        if (path.line_count > 1) {
            shape.kind = ShapeKind::same_lines;
            shape.repeats = path.line_count;
            return shape;
        }
    }
    if (!path.complete()) return shape;
    const std::int64_t period = repeating_period(path);
    if (period < 2) return shape;
    shape.period = period;
    shape.repeats = path.line_count / period;
    shape.join_turn = path.lines[static_cast<std::size_t>(period)].turn;
    if (const std::optional<Regular> figure = regular_repeat(path, period)) {
        shape.kind = ShapeKind::repeated_regular;
        shape.regular = *figure;
        shape.corner_turn = path.lines[1].turn;
        shape.turned
            = static_cast<std::int32_t>(turn_as_heading_change(wrap_sub(shape.join_turn, shape.corner_turn)));
        return shape;
    }
    shape.kind = ShapeKind::repeated_figure;
    return shape;
}

}  // namespace zelva::turtle
