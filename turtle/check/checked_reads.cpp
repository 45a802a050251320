#include "turtle/checked_reads.h"

#include "run_checker.h"
#include "turtle/internal/interpreter.h"

#include <utility>

namespace zelva::turtle {
namespace {

// The observer of the checked reads: reads as the plain reads do, and tells
// the checker what each read met; asked for a step, it also records it.
class CheckedReader : public WordWatch {
public:
    CheckedReader(LineWatch& lines, WordSeen& seen, CommandNumbers& numbers, RunChecker& checker,
                  CommandStep* step)
        : WordWatch(lines, seen),
          numbers_(numbers),
          checker_(checker),
          step_(step)
    {}

    void word_read(TextSource& text, bool read, int first_byte)
    {
        if (step_) record_word(*step_, seen_.offset, text, read, first_byte);
        if (!read) {
            checker_.input_ended(seen_);
        } else {
            checker_.word_read(first_byte, seen_, numbers_.read());
        }
        numbers_.clear();
    }

    void number_starts(TextSource& text)
    {
        number_ = &numbers_.next();
        *number_ = NumberSeen{};
        number_->start(text, lines_);
    }

    void number_read(TextSource& text, Cell which, std::int32_t value, const NumberRead& number)
    {
        number_->finish(text, number);
        if (step_) record_number(*step_, value, number_->read, {number_->offset, number_->end});
        checker_.number_read(which, value, *number_);
    }

private:
    CommandNumbers& numbers_;
    RunChecker& checker_;
    CommandStep* step_;
    NumberSeen* number_ = nullptr;  // the number being read
};

class CheckedReads final : public Reads {
public:
    explicit CheckedReads(FindingSink report) : report_(std::move(report)), checker_(report_) {}

    LoopStop run(Run::Inside& run, LoopGoal goal, CommandStep* step) override
    {
        CheckedReader reader(lines_, seen_, numbers_, checker_, step);
        const LoopEnd end = run_loop(run, reader, goal);
        if (end.stop != LoopStop::paused) {
            checker_.run_ended({.by_move_limit = end.stop == LoopStop::move_limit,
                                .move_limit = end.move_limit,
                                .command_count = run.work.command_count(),
                                .words = run.state.words},
                               run.text, lines_, numbers_.read());
        }
        return end.stop;
    }

    bool resumable() const override { return false; }

private:
    FindingSink report_;
    RunChecker checker_;  // reports through report_, declared before it
    LineWatch lines_;
    WordSeen seen_;  // kept between words, so its text needs no new storage each time
    CommandNumbers numbers_;  // the last command's, kept across a pause
};

}  // namespace

ReadsMaker checked_reads(FindingSink report)
{
    return [report = std::move(report)]() -> std::unique_ptr<Reads> {
        return std::make_unique<CheckedReads>(report);
    };
}

}  // namespace zelva::turtle
