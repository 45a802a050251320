// The first departure: the runs' lines paired stroke by stroke, as
// run/comparison.h tells.

#include "run/compare/internal/line_set_parts.h"
#include "run/comparison.h"

namespace zelva::run {
namespace {

// Whether a line sets any pixel: a zero-length one only with a wide pen.
bool draws(const DrawnLine& line)
{
    return line.from != line.to || set_width(line.width) > 1;
}

bool same_pen(const DrawnLine& a, const DrawnLine& b)
{
    return set_width(a.width) == set_width(b.width) && a.color == b.color;
}

struct Step {
    std::int64_t dx = 0;
    std::int64_t dy = 0;
};

Step step_of(const DrawnLine& line)
{
    return {std::int64_t{line.to.x} - line.from.x, std::int64_t{line.to.y} - line.from.y};
}

// Both of positive length, and pointing the same way.
bool same_direction(Step a, Step b)
{
    if ((a.dx == 0 && a.dy == 0) || (b.dx == 0 && b.dy == 0)) return false;
    const Int128 cross = Int128{a.dx} * b.dy - Int128{a.dy} * b.dx;
    const Int128 dot = Int128{a.dx} * b.dx + Int128{a.dy} * b.dy;
    return cross == 0 && dot > 0;
}

// One run's lines that draw, read stroke by stroke.
class Strokes {
public:
    explicit Strokes(std::span<const DrawnLine> lines) : lines_(lines) {}

    const DrawnLine& operator[](std::size_t i) const { return lines_[i]; }
    // The first line at or after `i` that draws; size() for none.
    std::size_t drawing_from(std::size_t i) const
    {
        while (i < lines_.size() && !draws(lines_[i]))
            ++i;
        return i;
    }
    std::size_t next(std::size_t i) const { return drawing_from(i + 1); }
    std::size_t end() const { return lines_.size(); }

    // The last line of the stroke that starts at line `first`.
    std::size_t stroke_end(std::size_t first) const
    {
        std::size_t last = first;
        for (std::size_t i = next(last); i < end() && goes_on(lines_[last], lines_[i]); i = next(i))
            last = i;
        return last;
    }

private:
    static bool goes_on(const DrawnLine& line, const DrawnLine& next)
    {
        return next.from == line.to && same_pen(line, next) && same_direction(step_of(line), step_of(next));
    }

    std::span<const DrawnLine> lines_;
};

MoveLine move_line(const DrawnLine& line)
{
    return {line.move, {turtle_point(line.from), turtle_point(line.to), set_width(line.width), line.color}};
}

Departure pair(const DrawnLine& attempt, const DrawnLine& target)
{
    return {move_line(attempt), move_line(target)};
}

// How far along a stroke's direction `p` lies from the stroke's start.
std::int64_t along(Step direction, Point start, Point p)
{
    if (direction.dx != 0) return (std::int64_t{p.x} - start.x) * (direction.dx > 0 ? 1 : -1);
    return (std::int64_t{p.y} - start.y) * (direction.dy > 0 ? 1 : -1);
}

}  // namespace

std::optional<Departure> first_departure(std::span<const DrawnLine> target_lines,
                                         std::span<const DrawnLine> attempt_lines)
{
    const Strokes target(target_lines);
    const Strokes attempt(attempt_lines);
    std::size_t t = target.drawing_from(0);
    std::size_t a = attempt.drawing_from(0);
    for (;;) {
        if (a == attempt.end() && t == target.end()) return std::nullopt;
        if (a == attempt.end()) return Departure{std::nullopt, move_line(target[t])};
        if (t == target.end()) return Departure{move_line(attempt[a]), std::nullopt};
        const std::size_t a_last = attempt.stroke_end(a);
        const std::size_t t_last = target.stroke_end(t);
        const Point start = attempt[a].from;
        const Step direction = step_of(attempt[a]);
        const bool in_line = start == target[t].from && same_pen(attempt[a], target[t])
            && same_direction(direction, step_of(target[t]));
        const bool dots = direction.dx == 0 && direction.dy == 0 && attempt[a].to == target[t].to
            && target[t].from == target[t].to && same_pen(attempt[a], target[t]);
        if (!in_line && !dots) return pair(attempt[a], target[t]);
        const std::int64_t length = along(direction, start, target[t_last].to);
        if (dots || along(direction, start, attempt[a_last].to) == length) {
            a = attempt.next(a_last);
            t = target.next(t_last);
            continue;
        }
        for (std::size_t i = a; i <= a_last; i = attempt.next(i))
            if (along(direction, start, attempt[i].to) > length) return pair(attempt[i], target[t_last]);
        // The attempt's stroke ends short, inside the target's line j or at its end.
        const std::int64_t end = along(direction, start, attempt[a_last].to);
        std::size_t j = t;
        while (along(direction, start, target[j].to) < end)
            j = target.next(j);
        if (along(direction, start, target[j].to) > end) return pair(attempt[a_last], target[j]);
        a = attempt.next(a_last);
        t = target.next(j);
    }
}

}  // namespace zelva::run
