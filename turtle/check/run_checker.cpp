/*
 * Turns what the checked reads saw into findings worded for the user. Findings made during the run
 * wait in pending_, and flush() hands them to report_ sorted by offset. Once repeats_ is above
 * zero the input is over: number checks stay silent and run_ended tells how often the last word
 * was taken again. run_ended comes last, because it may take one more word from the source and
 * reports directly.
 */
#include "run_checker.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

namespace zelva::turtle {
namespace {

bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

// A word that reads as a number where a command was expected.
bool looks_like_number(const std::string& word)
{
    // An empty word gives a NUL here, which is no digit. A sign counts only with a digit after it:
    // "-5" looks like a number, "-" and "-x" do not.
    if (is_digit(word[0])) return true;
    return (word[0] == '-' || word[0] == '+') && word.size() > 1 && is_digit(word[1]);
}

// The word in double quotes, bytes outside printable ASCII as \xNN.
std::string quoted(const WordSeen& word)
{
    std::string text = "\"";
    for (const char c : word.shown) {
        const auto byte = static_cast<unsigned char>(c);
        // A quote comes out as \x22 and a backslash as \x5C, so neither can be mistaken for the
        // closing quote or the start of an escape.
        if (byte > 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            text += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        text += escaped;
    }
    return text + (word.cut ? "...\"" : "\"");
}

const char* slot_name(Slot slot)
{
    switch (slot) {
    case Slot::red: return "red";
    case Slot::green: return "green";
    case Slot::blue: return "blue";
    case Slot::argument: break;
    }
    return "argument";
}

// The number as written: its sign and the value of its digits.
std::string written_value(const NumberSeen& number)
{
    return (number.negative ? "-" : "") + std::to_string(number.magnitude);
}

std::string times(std::int32_t n) { return n == 1 ? "once" : std::to_string(n) + " times"; }

std::string words(std::int32_t n) { return std::to_string(n) + (n == 1 ? " word" : " words"); }

}  // namespace

void RunChecker::add(std::uint64_t offset, std::string text)
{
    pending_.push_back({offset, std::move(text)});
}

void RunChecker::flush()
{
    // The common case: nothing to report.
    if (pending_.empty()) return;
    // A failed read is filed at its command's offset and so can come late: a command at 10 with a
    // red of 300 at 14 and no blue adds 14, then 10. Sorting keeps the promise that offsets never
    // decrease, and a stable sort keeps the order of findings at one offset.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
    for (const Finding& finding : pending_) report_(finding);
    pending_.clear();
}

std::string RunChecker::command_name() const
{
    // Goes through quoted() so that an unprintable command byte is escaped like any other.
    WordSeen word;
    word.shown = std::string(1, static_cast<char>(command_byte_));
    return quoted(word);
}

void RunChecker::no_command(const WordSeen& word)
{
    // Counted for run_ended, which explains with it how the command count was used up.
    ++non_commands_;
    if (looks_like_number(word.shown)) {
        add(word.offset, "number " + quoted(word) + " stands where a command should: it is read as a word and skipped");
        return;
    }
    add(word.offset, quoted(word) + " is no command: the word is skipped");
}

void RunChecker::input_ended()
{
    flush();
    // One more for each word read that meets the end.
    ++repeats_;
}

void RunChecker::check_number(Slot slot, std::int32_t after, const NumberSeen& number)
{
    // After the end of the input every read fails; the end is reported once.
    if (repeats_ > 0) return;
    if (!number.read) {
        check_failed_read(slot, after);
        return;
    }
    check_value(slot, after, number);
}

void RunChecker::check_failed_read(Slot slot, std::int32_t after)
{
    // The messages name the value the run goes on with: `after` for the argument, red and green, a
    // fixed 0 for blue.
    const std::string value = std::to_string(after);
    switch (slot) {
    case Slot::argument:
        add(command_offset_, command_name() + " finds no number: it takes the previous argument, " + value);
        return;
    case Slot::blue:
        add(command_offset_, command_name() + " finds no blue value: blue is 0");
        return;
    case Slot::red:
    case Slot::green:
        add(command_offset_, command_name() + " finds no " + slot_name(slot) + " value: " + slot_name(slot)
                                 + " stays " + value);
        return;
    }
}

void RunChecker::check_value(Slot slot, std::int32_t after, const NumberSeen& number)
{
    std::string text;
    // The first case that holds decides the text. Only the last one prints the magnitude, since
    // after an overflow or a wrap it no longer stands for the digits in the file.
    if (number.overflow) {
        text = "number too long for 64 bits: it reads as " + std::to_string(after)
               + " and its remaining digits are read next";
    } else if (number.wrapped) {
        text = "number too long for 64 bits: its digits wrap around and it reads as " + std::to_string(after);
    } else if (!fits_32_bits(number)) {
        text = "number " + written_value(number) + " does not fit in 32 bits: it wraps to " + std::to_string(after);
    }
    const bool colour = slot != Slot::argument;
    // Both faults can meet in one number: a red of 4294967596 wraps to 300, and the finding goes
    // on to say that 300 is clamped to 255.
    if (colour && (after < 0 || after > 255)) {
        const std::string clamped = std::string(slot_name(slot)) + " " + std::to_string(after)
                                    + " is clamped to " + (after < 0 ? "0" : "255");
        text = text.empty() ? clamped : text + ", and " + clamped;
    }
    if (!text.empty()) add(number.offset, std::move(text));
}

void RunChecker::run_ended(const RunEnd& end, TextSource& rest)
{
    // The findings below skip pending_, so those still waiting at lower offsets have to go out
    // first.
    flush();
    const std::string count = std::to_string(end.command_count);
    if (repeats_ > 0) {
        // The total includes the repeats: with 5 words taken and repeats_ at 3, the input itself
        // held 2.
        const std::int32_t read = end.words - repeats_;
        if (read == 0) {
            report_({rest.offset(), "the input has no word, but the command count is " + count});
            return;
        }
        report_({rest.offset(), "the input ends after " + words(read) + ", but the command count is "
                                    + count + ": the last word " + command_name() + " is taken again "
                                    + times(repeats_)});
        return;
    }
    int ignored = kNoWord;
    WordSeen next;
    // With only white space left, the run used the whole input and there is nothing to report.
    if (!read_word(rest, ignored, next)) return;
    if (end.by_move_limit) {
        report_({next.offset, "not run: the move limit (" + std::to_string(end.move_limit)
                                  + ") ends the run before this command"});
        return;
    }
    // A skipped word uses up the command count too, so the non-commands can explain why this word
    // was not reached.
    const std::string why = non_commands_ == 0
                                ? "every word read was a command"
                                : std::to_string(non_commands_) + " of the " + std::to_string(end.words)
                                      + " words read " + (non_commands_ == 1 ? "was" : "were") + " no command";
    report_({next.offset, "never read: the command count (" + count + ") is used up before this word; " + why});
}

}  // namespace zelva::turtle
