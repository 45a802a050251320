/*
 * Runs a turtle pass whose reads are also reported to a RunChecker. The maker from checked_reads
 * builds an engine for a context; each run call wraps the source in a CheckedReader, which
 * run_turtle pulls words and numbers through. The checker, the line watch and the last word seen
 * belong to the engine, so they outlast a single call.
 */
#include "turtle/checked_draw_pass.h"

#include "run_checker.h"
#include "turtle/internal/pass_engine.h"
#include "turtle/internal/step_reader.h"

#include <utility>

namespace zelva::turtle {
namespace {

// The reader of the checked pass: reads as the plain one does and tells the
// checker what it read; asked for a step, it also records it.
class CheckedReader {
public:
    CheckedReader(TextSource& source, LineWatch& lines, RunChecker& checker, WordSeen& seen,
                  CommandStep* step)
        : source_(source),
          lines_(lines),
          checker_(checker),
          seen_(seen),
          step_(step)
    {}

    void word(int& first_byte)
    {
        const bool read = read_word(source_, first_byte, WordWatch(lines_, seen_));
        // Recorded before the failure return, so a step whose word read failed still gets its span
        // and letter, with word_read false.
        if (step_) {
            step_->span = {seen_.offset, source_.offset()};
            step_->word_read = read;
            step_->letter = first_byte;
        }
        if (!read) {
            // The checker hears of no new word here: it keeps the last command's byte and offset
            // and counts a repeat.
            checker_.input_ended(seen_);
            return;
        }
        checker_.word_read(first_byte, seen_);
    }

    void number(std::int32_t& cell, Slot slot)
    {
        // The read updates the cell first, because the checker judges the value after the read,
        // which on failure may be an earlier one.
        const NumberSeen seen = read_number_seen(source_, cell, lines_);
        if (step_) record_number(*step_, cell, seen.read, {seen.offset, seen.end});
        checker_.number_read(slot, cell, seen);
    }

private:
    TextSource& source_;
    LineWatch& lines_;
    RunChecker& checker_;
    WordSeen& seen_;
    CommandStep* step_;
};

class CheckedEngine final : public PassEngine {
public:
    CheckedEngine(const PassContext& context, FindingSink report)
        : context_(context),
          report_(std::move(report)),
          checker_(report_)
    {}

    LoopStop run(TurtleState& state, LoopGoal goal, CommandStep* step) override
    {
        // Made anew for each call because the step differs; all else it refers to lives on in the
        // engine.
        CheckedReader reader(context_.source, lines_, checker_, seen_, step);
        std::int32_t move_limit = 0;
        const LoopStop stop = run_turtle(reader, context_, state, goal, move_limit);
        // run_ended reads on in the source to find the next word, so calling it at a pause would
        // take input that the following call still needs, and report an end too early.
        if (stop != LoopStop::paused) {
            checker_.run_ended({.by_move_limit = stop == LoopStop::move_limit,
                                .move_limit = move_limit,
                                .command_count = context_.command_count,
                                .words = state.words},
                               context_.source, lines_);
        }
        return stop;
    }

    bool resumable() const override { return false; }

private:
    PassContext context_;
    FindingSink report_;
    RunChecker checker_;  // reports through report_, declared before it
    LineWatch lines_;
    WordSeen seen_;  // kept between words, so its text needs no new storage each time
};

}  // namespace

PassEngineMaker checked_reads(FindingSink report)
{
    // The capture is const inside the lambda, so every engine gets its own copy of the sink and
    // the maker can be called more than once.
    return [report = std::move(report)](const PassContext& context) -> std::unique_ptr<PassEngine> {
        return std::make_unique<CheckedEngine>(context, report);
    };
}

}  // namespace zelva::turtle
