#pragma once
// The reader of a pass stepped one command at a time: reads exactly as the
// plain reader does, and records where each read began and ended and what
// each number read left.

#include "turtle/internal/reading.h"
#include "turtle/internal/turtle_steps.h"
#include "turtle/turtle_state.h"

namespace zelva::turtle {

// Records a number read that began at `from` (after the white space) into
// the command's step; the span grows over whatever the read took.
inline void record_number(CommandStep& step, std::int32_t value, bool read, TextSpan taken)
{
    if (taken.to > taken.from) step.span.to = taken.to;
    if (step.number_count < static_cast<int>(step.numbers.size())) {
        step.numbers[static_cast<std::size_t>(step.number_count++)] = {value, read, taken};
    }
}

class StepReader {
public:
    StepReader(TextSource& source, CommandStep& step) : source_(source), step_(step) {}

    void word(int& first_byte)
    {
        skip_white_space(source_);
        step_.span.from = source_.offset();
        step_.word_read = read_word(source_, first_byte);
        step_.span.to = source_.offset();
        step_.letter = first_byte;
    }

    void number(std::int32_t& cell, Slot)
    {
        skip_white_space(source_);
        const std::uint64_t from = source_.offset();
        const bool read = read_number_here(source_, cell).read;
        record_number(step_, cell, read, {from, source_.offset()});
    }

private:
    TextSource& source_;
    CommandStep& step_;
};

}  // namespace zelva::turtle
