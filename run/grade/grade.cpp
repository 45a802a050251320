/*
 * Fills a Grade from an attempt's drawing and the target's, counting differing pixels first so
 * that equal pictures are compared without building a line set.
 */
#include "run/grade.h"

#include <utility>

namespace zelva::grade {

void grade_attempt(GradedTarget& target, run::RunDrawing& attempt, std::uint64_t tolerance, Grade& grade)
{
    const run::DrawingView drawn = attempt.view();
    const run::DrawingView wanted = target.drawing();
    std::optional<run::LineSet> lines;
    if (run::count_ink(wanted.pixels, drawn.pixels).total() > 0) {
        // Must come before the attempt's set is built: a target that overrides it can then build
        // its own set meanwhile.
        target.want_lines();
        lines.emplace(drawn.lines);
    }
    run::Comparison comparison
        = run::compare({wanted, lines ? &target.lines() : nullptr}, {drawn, lines ? &*lines : nullptr},
                       {.tolerance = tolerance, .listed_lines = kListedLines});
    grade.verdict = comparison.verdict;
    grade.ink = comparison.ink;
    grade.departure = comparison.departure;
    grade.missing_line_count = comparison.missing_line_count;
    grade.extra_line_count = comparison.extra_line_count;
    grade.missing_lines = std::move(comparison.missing_lines);
    grade.extra_lines = std::move(comparison.extra_lines);
    // An attempt that stops early departs without a move of its own, so it has no command to look
    // up.
    if (grade.departure && grade.departure->attempt) {
        grade.command = attempt.command_of_move(grade.departure->attempt->move);
    }
}

}  // namespace zelva::grade
