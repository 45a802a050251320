#pragma once
// Turns what the checked pass reads into findings: words that are no
// command, numbers that fail, wrap or get clamped, and why the run ended
// before the commands did.

#include "turtle/checked_draw_pass.h"
#include "turtle/text_source.h"
#include "turtle/word_reader.h"
#include "turtle_steps.h"

#include <cstdint>
#include <vector>

namespace zelva::turtle {

// How the pass's loop ended.
struct RunEnd {
    bool by_move_limit = false;  // else by the command count
    std::int32_t move_limit = 0;
    std::int32_t command_count = 0;
    std::int32_t words = 0;
};

class RunChecker {
public:
    explicit RunChecker(const FindingSink& report) : report_(report) {}

    void word_read(int first_byte, const WordSeen& word);
    // A word read found the end of the input: the last word is taken again.
    void input_ended();
    // `after` is the cell's value after the read.
    void number_read(Slot slot, std::int32_t after, const NumberSeen& number);
    // `rest` is the source where the pass stopped reading.
    void run_ended(const RunEnd& end, TextSource& rest);

private:
    void add(std::uint64_t offset, std::string text);
    void flush();
    void check_failed_read(Slot slot, std::int32_t after);
    void check_value(Slot slot, std::int32_t after, const NumberSeen& number);

    const FindingSink& report_;
    // The findings of the current command, put in file order before they go:
    // a failed read is reported at its command, before that command's numbers.
    std::vector<Finding> pending_;
    WordSeen command_;  // the last word read
    std::int32_t non_commands_ = 0;
    std::int32_t repeats_ = 0;  // words taken again after the end of the input
};

}  // namespace zelva::turtle
