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

// Notes where a read began, after the white space before it.
struct ReadStart : NoObserver {
    std::uint64_t offset = 0;
    void word_starts(TextSource& source) { offset = source.offset(); }
    void number_starts(TextSource& source) { offset = source.offset(); }
};

class StepReader {
public:
    StepReader(TextSource& source, CommandStep& step) : source_(source), step_(step) {}

    void word(int& first_byte)
    {
        ReadStart start;
        step_.word_read = read_word(source_, first_byte, start);
        step_.span = {start.offset, source_.offset()};
        step_.letter = first_byte;
    }

    void number(std::int32_t& cell, Slot)
    {
        ReadStart start;
        const bool read = read_number(source_, cell, start).read;
        record_number(step_, cell, read, {start.offset, source_.offset()});
    }

private:
    TextSource& source_;
    CommandStep& step_;
};

}  // namespace zelva::turtle
