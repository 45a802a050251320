#pragma once
// Turns what the checked reads read into findings: words that are no
// command, numbers that fail, wrap, get clamped or have bytes glued to them,
// ")" that close no command, and why the run ended before the commands did;
// and beside them, in a learner's words, the likely slip and its fix
// (slips.h): a run that draws nothing, a command without its parentheses or
// its ")", a byte-order mark, a capital letter, characters outside ASCII,
// an octal number.

#include "read_watch.h"
#include "slips.h"
#include "turtle/checked_reads.h"
#include "turtle/internal/interpreter.h"
#include "turtle/text_source.h"

#include <cstdint>
#include <optional>
#include <span>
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
    // check then costs a few comparisons per read. `numbers` are those the
    // last command read.
    void word_read(int first_byte, const WordSeen& word, std::span<const NumberSeen> numbers)
    {
        const bool rest_of_number = (word.strays.count != 0 || glued_) && before_word(first_byte, word);
        if (follows_on_its_line(first_byte, word)) missing_closer(word, numbers);
        if (!pending_.empty() || !slips_.empty()) flush();
        command_offset_ = word.offset;
        command_byte_ = first_byte;
        command_line_ = word.line;
        command_one_byte_ = word.one_byte();
        if (first_byte == 'f' && !drawn_) move_made(word.offset);
        // The common case: a command's one letter.
        if (command_one_byte_ && is_command(first_byte)) return;
        unusual_word(first_byte, word, rest_of_number);
    }

    // A word read found the end of the input: the last word is taken again.
    void input_ended(const WordSeen& failed_read);

    // `after` is the cell's value after the read.
    void number_read(Cell cell, std::int32_t after, const NumberSeen& number)
    {
        // A "p" that finds no number takes the argument before it.
        if (command_byte_ == 'p') pen_visible_ = after > 0;
        const bool plain = number.read && !number.overflow && !number.wrapped && !number.glued
            && fits_32_bits(number) && (cell == Cell::argument || (after >= 0 && after <= 255))
            && number.strays.count == 0 && !glued_ && !misreadable_octal(number);
        if (!plain) check_number(cell, after, number);
    }
    // `rest` is the work text where the run stopped reading, `lines` the
    // reads' watch over it, `numbers` those the last command read.
    void run_ended(const RunEnd& end, TextSource& rest, LineWatch& lines,
                   std::span<const NumberSeen> numbers);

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
    // A slip's finding, which follows the others at its place.
    void add_slip(Finding finding);
    void flush();
    void check_failed_read(Cell cell, std::int32_t after);
    void check_value(Cell cell, std::int32_t after, const NumberSeen& number);
    void stray_closers(const StrayClosers& strays);
    void number_glued(Cell cell, std::int32_t after, const NumberSeen& number);
    void glued_rest(const std::string& rest, bool cut, const std::string& becomes);
    void report_next_word(const RunEnd& end, const WordSeen& next);
    void report_run_end(const RunEnd& end, TextSource& rest, LineWatch& lines,
                        std::span<const NumberSeen> numbers);

    // A command word on the line of the command before it: no ")" ended
    // that one.
    bool follows_on_its_line(int first_byte, const WordSeen& word) const
    {
        return word.line == command_line_ && is_command(first_byte) && is_command(command_byte_);
    }
    void unusual_word(int first_byte, const WordSeen& word, bool rest_of_number);
    void missing_closer(const WordSeen& word, std::span<const NumberSeen> numbers);
    void unclosed_at_end(const WordSeen& next, TextSource& rest);
    void move_made(std::uint64_t offset);
    void word_slips(int first_byte, const WordSeen& word);

    const FindingSink& report_;
    // The findings of the current command, put in file order before they go:
    // a failed read is reported at its command, before that command's numbers.
    std::vector<Finding> pending_;
    std::vector<Finding> slips_;  // the current command's slips, which join them then
    // The last word read: where it starts and its first byte, which alone
    // selects the command.
    std::uint64_t command_offset_ = 0;
    int command_byte_ = kNoWord;
    std::uint64_t command_line_ = 0;  // the line ends before it
    bool command_one_byte_ = false;
    std::string command_word_;  // its first bytes, kept where it is longer than one
    // Whether a forward move was made with the pen visible, and where the
    // first forward move was made while none had been.
    bool pen_visible_ = false;
    bool drawn_ = false;
    std::optional<std::uint64_t> first_move_;
    std::int32_t non_commands_ = 0;
    std::int32_t repeats_ = 0;  // words taken again after the end of the input
    std::optional<GluedNumber> glued_;
};

}  // namespace zelva::turtle
