#include "turtle/checked_draw_pass.h"

#include "run_checker.h"
#include "turtle/internal/run_loop.h"
#include "turtle/internal/work_source.h"

#include <utility>

namespace zelva::turtle {
namespace {

// The reader of the checked pass: reads as the plain one does and tells the
// checker what it read.
class CheckedReader {
public:
    CheckedReader(TextSource& source, LineWatch& lines, RunChecker& checker)
        : source_(source), lines_(lines), checker_(checker) {}

    void word(int& first_byte)
    {
        if (!read_word(source_, first_byte, seen_, lines_)) {
            checker_.input_ended(seen_);
            return;
        }
        checker_.word_read(first_byte, seen_);
    }

    void number(std::int32_t& cell, Slot slot)
    {
        const NumberSeen seen = read_number_seen(source_, cell, lines_);
        checker_.number_read(slot, cell, seen);
    }

private:
    TextSource& source_;
    LineWatch& lines_;
    RunChecker& checker_;
    WordSeen seen_;  // kept between words, so its text needs no new storage each time
};

}  // namespace

RunSummary checked_draw_pass(std::int32_t command_count, TextSource& source, Canvas& canvas,
                             const MoveLimitQuery& move_limit, const AfterMoveHook& after_move,
                             const FindingSink& report)
{
    RunChecker checker(report);
    LineWatch lines;
    CheckedReader reader(source, lines, checker);
    Turtle turtle(reader, canvas, after_move);
    turtle.start();
    LoopProgress progress;
    const LoopStop stop = run_loop(turtle, command_count, move_limit, progress);
    checker.run_ended({.by_move_limit = stop == LoopStop::move_limit,
                       .move_limit = progress.move_limit,
                       .command_count = command_count,
                       .words = progress.words},
                      source, lines);
    return turtle.summary(command_count, progress.words);
}

RunSummary checked_draw_pass(NormalizedWork work, Canvas& canvas, const MoveLimitQuery& move_limit,
                             const AfterMoveHook& after_move, const FindingSink& report)
{
    const std::int32_t command_count = work.command_count;
    WorkText text(std::move(work));
    return checked_draw_pass(command_count, text.source(), canvas, move_limit, after_move, report);
}

}  // namespace zelva::turtle
