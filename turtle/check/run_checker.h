#pragma once
// Turns what the checked reads read into findings: words that are no
// command, numbers that fail, wrap, get clamped or have bytes glued to them,
// ")" that close no command, and why the run ended before the commands did.

#include "read_watch.h"
#include "turtle/checked_reads.h"
#include "turtle/internal/interpreter.h"
#include "turtle/text_source.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelva::turtle {

// How the run's loop ended.
struct RunEnd {
    bool by_move_limit = false;  // else by the command count
    std::int32_t move_limit = 0;
    std::int32_t command_count = 0;
    std::int32_t words = 0;
};

class RunChecker {
public:
    explicit RunChecker(const FindingSink& report) : report_(report) {}

    // Inline for the common case, a command word or a number that fits: the
    // check then costs a few comparisons per read.
    void word_read(int first_byte, const WordSeen& word)
    {
        const bool rest_of_number = (word.strays.count != 0 || glued_) && before_word(first_byte, word);
        if (!pending_.empty()) flush();
        command_offset_ = word.offset;
        command_byte_ = first_byte;
        if (!is_command(first_byte)) no_command(word, rest_of_number);
    }

    // A word read found the end of the input: the last word is taken again.
    void input_ended(const WordSeen& failed_read);

    // `after` is the cell's value after the read.
    void number_read(Cell cell, std::int32_t after, const NumberSeen& number)
    {
        const bool plain = number.read && !number.overflow && !number.wrapped && !number.glued
            && fits_32_bits(number) && (cell == Cell::argument || (after >= 0 && after <= 255))
            && number.strays.count == 0 && !glued_;
        if (!plain) check_number(cell, after, number);
    }
    // `rest` is the work text where the run stopped reading, `lines` the
    // reads' watch over it.
    void run_ended(const RunEnd& end, TextSource& rest, LineWatch& lines);

    static bool is_command(int first_byte)
    {
        return first_byte == 'l' || first_byte == 'r' || first_byte == 'p' || first_byte == 'f'
            || first_byte == 'c';
    }

    static bool fits_32_bits(const NumberSeen& number)
    {
        return number.digits_value <= (number.negative ? std::uint64_t{1} << 31 : std::uint64_t{0x7FFFFFFF});
    }

private:
    // A number with bytes glued to it, reported once it is known what
    // becomes of them: the next word, the next number, or nothing.
    struct GluedNumber {
        std::uint64_t offset = 0;
        std::string written;
        std::uint64_t number_length = 0;  // bytes of `written` the number took
        std::string command;  // the command's name, quoted
        std::string value;  // what the command read, "red 1" or "1"
    };

    bool before_word(int first_byte, const WordSeen& word);
    void no_command(const WordSeen& word, bool rest_of_number);
    void check_number(Cell cell, std::int32_t after, const NumberSeen& number);
    std::string command_name() const;
    void add(std::uint64_t offset, std::string text);
    void flush();
    void check_failed_read(Cell cell, std::int32_t after);
    void check_value(Cell cell, std::int32_t after, const NumberSeen& number);
    void stray_closers(const StrayClosers& strays);
    void number_glued(Cell cell, std::int32_t after, const NumberSeen& number);
    void glued_rest(const std::string& rest, bool cut, const std::string& becomes);
    void report_next_word(const RunEnd& end, const WordSeen& next);

    const FindingSink& report_;
    // The findings of the current command, put in file order before they go:
    // a failed read is reported at its command, before that command's numbers.
    std::vector<Finding> pending_;
    // The last word read: where it starts and its first byte, which alone
    // selects the command.
    std::uint64_t command_offset_ = 0;
    int command_byte_ = kNoWord;
    std::int32_t non_commands_ = 0;
    std::int32_t repeats_ = 0;  // words taken again after the end of the input
    std::optional<GluedNumber> glued_;
};

}  // namespace zelva::turtle
