#include "run/comparison.h"

#include "base/defaults.h"
#include "run/compare/internal/line_set_parts.h"
#include "turtle/wrapping.h"

#include <algorithm>
#include <iterator>

namespace zelva::run {
namespace {

using Parts = LineSet::Parts;
using Span = Parts::Span;
using Dot = Parts::Dot;

// A blank picture's pixel value (picture::Picture::pixels()).
constexpr std::uint32_t kBlankPixel = 0xFFFFFFFF;

TurtleLine turtle_line(const StraightLine& line, std::int32_t t0, std::int32_t t1)
{
    return {turtle_point(line.point_at(t0)), turtle_point(line.point_at(t1)), line.width, line.color};
}

// The parts of `spans` that `others` (on the same straight line) leave
// out; both are sorted and their spans apart.
void add_left_out(const StraightLine& line, std::span<const Span> spans, std::span<const Span> others,
                  std::vector<TurtleLine>& out)
{
    std::size_t o = 0;
    for (const Span& span : spans) {
        std::int32_t from = span.t0;
        while (o < others.size() && others[o].t1 <= from)
            ++o;
        for (std::size_t i = o; i < others.size() && others[i].t0 < span.t1; ++i) {
            if (others[i].t0 > from) out.push_back(turtle_line(line, from, others[i].t0));
            from = std::max(from, others[i].t1);
        }
        if (from < span.t1) out.push_back(turtle_line(line, from, span.t1));
    }
}

void add_whole(const StraightLine& line, std::span<const Span> spans, std::vector<TurtleLine>& out)
{
    for (const Span& span : spans)
        out.push_back(turtle_line(line, span.t0, span.t1));
}

// The dots of `dots` that `other` has not, neither as a dot nor under a line.
void add_dots_left_out(std::span<const Dot> dots, const Parts& other, std::vector<TurtleLine>& out)
{
    std::vector<Dot> only;
    std::ranges::set_difference(dots, other.dots, std::back_inserter(only));
    const std::vector<bool> covered = other.covers(only);
    for (std::size_t i = 0; i < only.size(); ++i) {
        if (covered[i]) continue;
        const Point at = turtle_point(only[i].at);
        out.push_back({at, at, only[i].width, only[i].color});
    }
}

// What each set has that the other has not, walking both in their one order.
void add_differences(const Parts& target, const Parts& attempt, Comparison& comparison)
{
    std::size_t t = 0;
    std::size_t a = 0;
    while (t < target.lines.size() || a < attempt.lines.size()) {
        std::strong_ordering order = std::strong_ordering::equal;
        if (t == target.lines.size()) {
            order = std::strong_ordering::greater;
        } else if (a == attempt.lines.size()) {
            order = std::strong_ordering::less;
        } else {
            order = target.lines[t].hash <=> attempt.lines[a].hash;
            if (order == 0) order = target.straight(t) <=> attempt.straight(a);
        }
        if (order < 0) {
            add_whole(target.straight(t), target.spans_of(t), comparison.missing_lines);
            ++t;
        } else if (order > 0) {
            add_whole(attempt.straight(a), attempt.spans_of(a), comparison.extra_lines);
            ++a;
        } else {
            const StraightLine line = target.straight(t);
            add_left_out(line, target.spans_of(t), attempt.spans_of(a), comparison.missing_lines);
            add_left_out(line, attempt.spans_of(a), target.spans_of(t), comparison.extra_lines);
            ++t;
            ++a;
        }
    }
    add_dots_left_out(target.dots, attempt, comparison.missing_lines);
    add_dots_left_out(attempt.dots, target, comparison.extra_lines);
}

}  // namespace

std::string_view verdict_name(Verdict verdict)
{
    switch (verdict) {
    case Verdict::same_picture: return "same-picture";
    case Verdict::same_lines: return "same-lines";
    case Verdict::close: return "close";
    case Verdict::differs: return "differs";
    }
    return "differs";
}

Point turtle_point(Point picture_point)
{
    return {turtle::wrap_sub(picture_point.x, kPictureCentre),
            turtle::wrap_sub(picture_point.y, kPictureCentre)};
}

InkCounts count_ink(std::span<const std::uint32_t> target, std::span<const std::uint32_t> attempt)
{
    InkCounts counts;
    const std::size_t size = std::min(target.size(), attempt.size());
    for (std::size_t i = 0; i < size; ++i) {
        if (target[i] == attempt[i]) continue;
        if (attempt[i] == kBlankPixel) {
            ++counts.missing;
        } else if (target[i] == kBlankPixel) {
            ++counts.extra;
        } else {
            ++counts.wrong_colour;
        }
    }
    return counts;
}

Comparison compare(const ComparedDrawing& target, const ComparedDrawing& attempt, std::uint64_t tolerance)
{
    Comparison comparison;
    comparison.ink = count_ink(target.drawing.pixels, attempt.drawing.pixels);
    if (comparison.ink.total() == 0) return comparison;

    std::optional<LineSet> built_target;
    std::optional<LineSet> built_attempt;
    const LineSet& target_set = target.lines ? *target.lines : built_target.emplace(target.drawing.lines);
    const LineSet& attempt_set
        = attempt.lines ? *attempt.lines : built_attempt.emplace(attempt.drawing.lines);
    add_differences(target_set.parts(), attempt_set.parts(), comparison);
    if (comparison.missing_lines.empty() && comparison.extra_lines.empty()) {
        comparison.verdict = Verdict::same_lines;
        return comparison;
    }
    comparison.verdict = comparison.ink.total() <= tolerance ? Verdict::close : Verdict::differs;
    comparison.departure = first_departure(target.drawing.lines, attempt.drawing.lines);
    return comparison;
}

}  // namespace zelva::run
