/*
 * Judges an attempt's drawing against a target's, cheapest test first. compare() counts the pixels
 * that differ and stops when there are none; otherwise it takes or builds both line sets and walks
 * them side by side, sending what one side lacks to one of two Listings that write straight into
 * the Comparison. Equal sets settle the verdict there; if they differ, the pixel total is held
 * against the tolerance and first_departure() reads the lines again in drawing order. The walk
 * relies on both sets being sorted the same way.
 */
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

// The lines of one kind that differ: all counted, the first few listed.
class Listing {
public:
    // Keeps references, so the vector and the count must outlive the Listing.
    Listing(std::vector<TurtleLine>& lines, std::size_t& count, std::size_t most)
        : lines_(lines),
          count_(count),
          most_(most)
    {}

    void add(const StraightLine& line, std::int32_t t0, std::int32_t t1)
    {
        // The count rises even when the list is full: with `most_` 2 and five differences, the
        // count ends at 5 and the vector holds 2.
        if (count_++ >= most_) return;
        lines_.push_back(
            {turtle_point(line.point_at(t0)), turtle_point(line.point_at(t1)), line.width, line.color});
    }
    void add_dot(const Dot& dot)
    {
        if (count_++ >= most_) return;
        const Point at = turtle_point(dot.at);
        lines_.push_back({at, at, dot.width, dot.color});
    }

private:
    std::vector<TurtleLine>& lines_;
    std::size_t& count_;
    std::size_t most_;
};

// The parts of `spans` that `others` (on the same straight line) leave
// out; both are sorted and their spans apart.
void add_left_out(const StraightLine& line, std::span<const Span> spans, std::span<const Span> others,
                  Listing& out)
{
    // Shared by all of `spans`: another span that ends before this one starts cannot reach a later
    // one either, so `o` never goes back.
    std::size_t o = 0;
    for (const Span& span : spans) {
        // Start of the part not yet accounted for. For span 0..10 against 2..4 and 6..12, 0..2 and
        // 4..6 are added, then `from` is 12 and no tail is left.
        std::int32_t from = span.t0;
        while (o < others.size() && others[o].t1 <= from)
            ++o;
        // Walks with `i` and leaves `o` in place, since one span may reach into the next of
        // `spans`: 3..20 covers the end of 0..5 and all of 10..15.
        for (std::size_t i = o; i < others.size() && others[i].t0 < span.t1; ++i) {
            if (others[i].t0 > from) out.add(line, from, others[i].t0);
            from = std::max(from, others[i].t1);
        }
        if (from < span.t1) out.add(line, from, span.t1);
    }
}

void add_whole(const StraightLine& line, std::span<const Span> spans, Listing& out)
{
    for (const Span& span : spans)
        out.add(line, span.t0, span.t1);
}

// The dots of `dots` that `other` has not, neither as a dot nor under a line.
void add_dots_left_out(std::span<const Dot> dots, const Parts& other, Listing& out)
{
    std::vector<Dot> only;
    // Needs both dot lists sorted by the same order. Equal dots drop out here, so only the rest
    // are looked up under lines.
    std::set_difference(dots.begin(), dots.end(), other.dots.begin(), other.dots.end(),
                        std::back_inserter(only));
    const std::vector<bool> covered = other.covers(only);
    for (std::size_t i = 0; i < only.size(); ++i)
        if (!covered[i]) out.add_dot(only[i]);
}

// What each set has that the other has not, walking both in their one order.
void add_differences(const Parts& target, const Parts& attempt, Listing& missing, Listing& extra)
{
    std::size_t t = 0;
    std::size_t a = 0;
    while (t < target.lines.size() || a < attempt.lines.size()) {
        std::strong_ordering order = std::strong_ordering::equal;
        if (t == target.lines.size()) {
            // A side that has run out ranks after the other, so the other's remaining lines are
            // added whole.
            order = std::strong_ordering::greater;
        } else if (a == attempt.lines.size()) {
            order = std::strong_ordering::less;
        } else {
            // The hash leads the order and the geometry decides ties, so two different lines that
            // share a hash are not taken for one.
            order = target.lines[t].hash <=> attempt.lines[a].hash;
            if (order == 0) order = target.straight(t) <=> attempt.straight(a);
        }
        if (order < 0) {
            add_whole(target.straight(t), target.spans_of(t), missing);
            ++t;
        } else if (order > 0) {
            add_whole(attempt.straight(a), attempt.spans_of(a), extra);
            ++a;
        } else {
            const StraightLine line = target.straight(t);
            // The same straight line on both sides still needs comparing both ways: target 0..10
            // and attempt 5..15 give 0..5 missing and 10..15 extra.
            add_left_out(line, target.spans_of(t), attempt.spans_of(a), missing);
            add_left_out(line, attempt.spans_of(a), target.spans_of(t), extra);
            ++t;
            ++a;
        }
    }
    // Dots come after all the lines, so a listing already filled by lines only counts them.
    add_dots_left_out(target.dots, attempt, missing);
    add_dots_left_out(attempt.dots, target, extra);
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
    // Reached only by a value that is none of the enumerators.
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
        // The two pixels differ here, so at most one of them is blank and exactly one counter goes
        // up.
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

Comparison compare(const ComparedDrawing& target, const ComparedDrawing& attempt,
                   const CompareSettings& settings)
{
    Comparison comparison;
    comparison.ink = count_ink(target.drawing.pixels, attempt.drawing.pixels);
    // The defaults of Comparison already say same_picture with nothing listed.
    if (comparison.ink.total() == 0) return comparison;

    // Declared out here so that a set built below lives as long as the references to it.
    std::optional<LineSet> built_target;
    std::optional<LineSet> built_attempt;
    const LineSet& target_set = target.lines ? *target.lines : built_target.emplace(target.drawing.lines);
    const LineSet& attempt_set
        = attempt.lines ? *attempt.lines : built_attempt.emplace(attempt.drawing.lines);
    Listing missing(comparison.missing_lines, comparison.missing_line_count, settings.listed_lines);
    Listing extra(comparison.extra_lines, comparison.extra_line_count, settings.listed_lines);
    add_differences(target_set.parts(), attempt_set.parts(), missing, extra);
    // Tests the counts, not the vectors, which stay empty when `listed_lines` is 0 even if lines
    // differ.
    if (comparison.missing_line_count == 0 && comparison.extra_line_count == 0) {
        comparison.verdict = Verdict::same_lines;
        return comparison;
    }
    // The tolerance is inclusive: with 40, 40 differing pixels are close and 41 differ. The total
    // is above 0 here, so a tolerance of 0 can only give differs.
    comparison.verdict = comparison.ink.total() <= settings.tolerance ? Verdict::close : Verdict::differs;
    comparison.departure = first_departure(target.drawing.lines, attempt.drawing.lines);
    return comparison;
}

}  // namespace zelva::run
