#include "run_checker.h"

#include "characters.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace zelva::turtle {
namespace {

bool is_digit(char byte)
{
    return byte >= '0' && byte <= '9';
}

// A word that reads as a number where a command was expected.
bool looks_like_number(const std::string& word)
{
    // An empty word gives a NUL here, which is no digit. A sign counts only with a digit after it:
    // "-5" looks like a number, "-" and "-x" do not.
    if (is_digit(word[0])) return true;
    return (word[0] == '-' || word[0] == '+') && word.size() > 1 && is_digit(word[1]);
}

// The bytes in double quotes, those outside printable ASCII as \xNN, and
// "..." before the closing quote when more of them follow.
std::string quoted(std::string_view bytes, bool cut)
{
    return "\"" + escaped_bytes(bytes) + (cut ? "...\"" : "\"");
}

// Optional sign, then decimal digits, or "0x" and hexadecimal ones.
bool plain_number(std::string_view text)
{
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char byte) {
            return kDigitWorth[static_cast<unsigned char>(byte)] < 16;
        });
    }
    return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

bool is_capital_command(int first_byte)
{
    return first_byte == 'L' || first_byte == 'R' || first_byte == 'P' || first_byte == 'F'
        || first_byte == 'C';
}

std::string quoted(const WordSeen& word)
{
    return quoted(word.shown, word.cut);
}

const char* cell_name(Cell cell)
{
    switch (cell) {
    case Cell::red: return "red";
    case Cell::green: return "green";
    case Cell::blue: return "blue";
    case Cell::argument: break;
    }
    return "argument";
}

// The number as written: its sign and the value of its digits. Built by
// appending: GCC 12 at -O3 takes `"-" + std::to_string(...)`, which inserts
// at the front of the temporary, for an overlapping copy (-Wrestrict, a
// false positive of its own inlined std::string code).
std::string written_value(const NumberSeen& number)
{
    std::string text = number.negative ? "-" : "";
    text += std::to_string(number.digits_value);
    return text;
}

std::string times(std::int32_t n)
{
    return n == 1 ? "once" : std::to_string(n) + " times";
}

std::string words(std::int32_t n)
{
    return std::to_string(n) + (n == 1 ? " word" : " words");
}

// What the author of a number with bytes glued to it most likely meant: a
// leading 0 makes "08" octal, "0x" makes "0x1G" hexadecimal, and anything
// else, "1.5" or "10px", is not a whole number at all.
std::string kind_of_number(std::string_view written, std::string_view rest)
{
    if (written.starts_with('-') || written.starts_with('+')) written.remove_prefix(1);
    const char next = rest.empty() ? '\0' : rest.front();
    // A digit in some base: what a reader of hexadecimal would go on with.
    const bool alphanumeric = kDigitWorth[static_cast<unsigned char>(next)] < 36;
    if ((written.starts_with("0x") || written.starts_with("0X")) && alphanumeric) {
        return "a hexadecimal number";
    }
    if (written.starts_with('0') && (next == '8' || next == '9')) return "an octal number (it starts with 0)";
    return "a whole number";
}

}  // namespace

void RunChecker::add(std::uint64_t offset, std::string text)
{
    pending_.push_back({offset, std::move(text)});
}

void RunChecker::add_slip(Finding finding)
{
    slips_.push_back(std::move(finding));
}

void RunChecker::flush()
{
    // The common case: nothing to report.
    if (pending_.empty() && slips_.empty()) return;
    // At one place, the account of the reads comes before the slip.
    pending_.insert(pending_.end(), std::make_move_iterator(slips_.begin()),
                    std::make_move_iterator(slips_.end()));
    slips_.clear();
    // What goes after a byte comes after what stands at it.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Finding& a, const Finding& b) {
        return a.offset < b.offset || (a.offset == b.offset && !a.after && b.after);
    });
    for (const Finding& finding : pending_)
        report_(finding);
    pending_.clear();
}

std::string RunChecker::command_name() const
{
    return quoted(std::string(1, static_cast<char>(command_byte_)), false);
}

void RunChecker::stray_closers(const StrayClosers& strays)
{
    if (strays.count == 0) return;
    if (strays.count == 1) {
        add(strays.offset, "extra \")\": it closes no command, but counts as one");
        return;
    }
    add(strays.offset,
        std::to_string(strays.count)
            + " extra \")\" in a row: they close no command, but each counts as one");
}

// A number's glued bytes are always what the next read starts at: a word
// read takes them as its word.
bool RunChecker::before_word(int first_byte, const WordSeen& word)
{
    stray_closers(word.strays);
    if (!glued_) return false;
    glued_rest(word.shown, word.cut,
               is_command(first_byte) ? "is read as the next command" : "is read as a word and skipped");
    return true;
}

// A word that is not a command's one letter: kept, to be named later, and
// looked at for slips.
void RunChecker::unusual_word(int first_byte, const WordSeen& word, bool rest_of_number)
{
    command_word_ = word.shown;
    if (!is_command(first_byte)) no_command(word, rest_of_number);
    word_slips(first_byte, word);
}

void RunChecker::no_command(const WordSeen& word, bool rest_of_number)
{
    ++non_commands_;
    // Its number's finding already says what becomes of it.
    if (rest_of_number) return;
    if (looks_like_number(word.shown)) {
        add(word.offset,
            "number " + quoted(word) + " stands where a command should: it is read as a word and skipped");
        return;
    }
    add(word.offset, quoted(word) + " is no command: the word is skipped");
}

void RunChecker::input_ended(const WordSeen& failed_read)
{
    stray_closers(failed_read.strays);
    flush();
    ++repeats_;
}

void RunChecker::check_number(Cell cell, std::int32_t after, const NumberSeen& number)
{
    // After the end of the input every read fails; the end is reported once.
    if (repeats_ > 0) return;
    stray_closers(number.strays);
    // A number read that takes anything takes what the last number left.
    if (glued_ && number.end > number.offset) {
        bool cut = false;
        const std::string rest = number.written(cut);
        glued_rest(rest, cut, std::string("is read as ") + cell_name(cell));
    }
    if (!number.read) {
        check_failed_read(cell, after);
        return;
    }
    check_value(cell, after, number);
    if (misreadable_octal(number) && !number.overflow && !number.wrapped) {
        add_slip({.offset = number.offset, .text = octal_text(number, after), .severity = Severity::note});
    }
    if (number.glued) number_glued(cell, after, number);
}

void RunChecker::check_failed_read(Cell cell, std::int32_t after)
{
    const std::string value = std::to_string(after);
    switch (cell) {
    case Cell::argument:
        add(command_offset_, command_name() + " finds no number: it takes the previous argument, " + value);
        return;
    case Cell::blue: add(command_offset_, command_name() + " finds no blue value: blue is 0"); return;
    case Cell::red:
    case Cell::green:
        add(command_offset_,
            command_name() + " finds no " + cell_name(cell) + " value: " + cell_name(cell) + " stays "
                + value);
        return;
    }
}

void RunChecker::check_value(Cell cell, std::int32_t after, const NumberSeen& number)
{
    std::string text;
    if (number.overflow) {
        text = "number too long for 64 bits: it reads as " + std::to_string(after)
            + " and its remaining digits are read next";
    } else if (number.wrapped) {
        text = "number too long for 64 bits: its digits wrap around and it reads as " + std::to_string(after);
    } else if (!fits_32_bits(number)) {
        text = "number " + written_value(number) + " does not fit in 32 bits: it wraps to "
            + std::to_string(after);
    }
    const bool colour = cell != Cell::argument;
    if (colour && (after < 0 || after > 255)) {
        const std::string clamped = std::string(cell_name(cell)) + " " + std::to_string(after)
            + " is clamped to " + (after < 0 ? "0" : "255");
        text = text.empty() ? clamped : text + ", and " + clamped;
    }
    if (!text.empty()) add(number.offset, std::move(text));
}

void RunChecker::number_glued(Cell cell, std::int32_t after, const NumberSeen& number)
{
    const std::string value = std::to_string(after);
    bool cut = false;
    glued_
        = GluedNumber{.offset = number.offset,
                      .written = number.written(cut),
                      .number_length = number.end - number.offset,
                      .command = command_name(),
                      .value = cell == Cell::argument ? value : std::string(cell_name(cell)) + " " + value};
}

// Reported at the number, once `rest`, the bytes glued to it, have become
// what `becomes` says.
void RunChecker::glued_rest(const std::string& rest, bool cut, const std::string& becomes)
{
    const GluedNumber& glued = *glued_;
    // The number's own bytes, unless the shown bytes end within it.
    const bool number_shown = glued.number_length <= glued.written.size();
    const std::string written
        = number_shown ? glued.written.substr(0, glued.number_length) + rest : glued.written;
    add(glued.offset,
        quoted(written, cut || !number_shown) + " is not " + kind_of_number(glued.written, rest) + ": "
            + glued.command + " reads " + glued.value + ", and the rest " + quoted(rest, cut) + " "
            + becomes);
    glued_.reset();
}

void RunChecker::report_next_word(const RunEnd& end, const WordSeen& next)
{
    if (end.by_move_limit) {
        report_({next.offset,
                 "not run: the move limit (" + std::to_string(end.move_limit)
                     + ") ends the run before this command"});
        return;
    }
    const std::string why = non_commands_ == 0
        ? "every word read was a command"
        : std::to_string(non_commands_) + " of the " + std::to_string(end.words) + " words read "
            + (non_commands_ == 1 ? "was" : "were") + " no command";
    report_({next.offset,
             "never read: the command count (" + std::to_string(end.command_count)
                 + ") is used up before this word; " + why});
}

void RunChecker::report_run_end(const RunEnd& end, TextSource& rest, LineWatch& lines,
                                std::span<const NumberSeen> numbers)
{
    if (repeats_ > 0) {
        flush();
        const std::string count = std::to_string(end.command_count);
        const std::int32_t read = end.words - repeats_;
        if (read == 0) {
            report_({rest.offset(), "the input has no word, but the command count is " + count});
            return;
        }
        report_({rest.offset(),
                 "the input ends after " + words(read) + ", but the command count is " + count
                     + ": the last word " + command_name() + " is taken again " + times(repeats_)});
        return;
    }
    int first_byte = kNoWord;
    WordSeen next;
    const bool found = read_word(rest, first_byte, WordWatch(lines, next));
    // Past the run's end only the next word is looked at, to say why it
    // never ran; when the command count ended the run, the extra ")" before
    // that word are reported too, as each raised the count without closing
    // a command.
    if (!end.by_move_limit) stray_closers(next.strays);
    if (found && follows_on_its_line(first_byte, next)) missing_closer(next, numbers);
    if (glued_) {
        // The next word is the glued rest, and its finding says it all.
        glued_rest(next.shown, next.cut,
                   end.by_move_limit ? "is never read: the move limit (" + std::to_string(end.move_limit)
                           + ") ends the run before it"
                                     : std::string("is never read"));
    } else {
        flush();
        if (found) report_next_word(end, next);
    }
    if (!found) return;
    word_slips(first_byte, next);
    // A last command that the count leaves out for want of its ")".
    if (!end.by_move_limit && is_command(first_byte) && !follows_on_its_line(first_byte, next)) {
        unclosed_at_end(next, rest);
    }
    flush();
}

void RunChecker::run_ended(const RunEnd& end, TextSource& rest, LineWatch& lines,
                           std::span<const NumberSeen> numbers)
{
    report_run_end(end, rest, lines, numbers);
    // Known only now: no forward move was made with the pen visible.
    if (first_move_ && !drawn_) report_({*first_move_, nothing_drawn_text()});
}

void RunChecker::move_made(std::uint64_t offset)
{
    if (pen_visible_) {
        drawn_ = true;
        return;
    }
    if (!first_move_) first_move_ = offset;
}

// At the last byte the command before `word` took, or, where its numbers
// took none, at the byte before `word`: after its "(".
void RunChecker::missing_closer(const WordSeen& word, std::span<const NumberSeen> numbers)
{
    std::uint64_t last = word.offset - 1;
    for (const NumberSeen& number : numbers) {
        if (number.end > number.offset) last = number.end - 1;
    }
    const std::string command
        = command_one_byte_ ? std::string(1, static_cast<char>(command_byte_)) : command_word_;
    add_slip({.offset = last, .text = missing_closer_text(command, numbers), .after = true});
}

// `next` is the command word the count left unread; it is followed by its
// "(" and, up to the end of the text, by what reads as its numbers alone.
void RunChecker::unclosed_at_end(const WordSeen& next, TextSource& rest)
{
    if (next.cut || rest.peek() != ' ') return;
    std::string numbers;
    std::string part;  // the number being read
    std::uint64_t last = rest.offset();  // of the "(", until a number's bytes
    const auto part_ends = [&] {
        if (part.empty()) return true;
        if (!plain_number(part)) return false;
        numbers += (numbers.empty() ? "" : ",") + part;
        part.clear();
        return true;
    };
    for (int byte = rest.peek(); byte != TextSource::kEnd; byte = rest.peek()) {
        if (byte == '\n') return;
        if (!is_white_space(byte)) {
            if (part.size() == kShownBytes) return;
            part += static_cast<char>(byte);
            last = rest.offset();
        } else if (!part_ends()) {
            return;
        }
        rest.advance();
    }
    if (!part_ends()) return;
    add_slip({.offset = last, .text = missing_closer_text(next.shown, numbers), .after = true});
}

// What the word shows of a learner's slip: the byte-order mark at the
// start of the file, a capital command letter, characters outside ASCII,
// commands written without parentheses.
void RunChecker::word_slips(int first_byte, const WordSeen& word)
{
    const bool byte_order_mark = word.offset == 0 && word.shown.starts_with(kByteOrderMark);
    if (byte_order_mark) add_slip({.offset = word.offset, .text = byte_order_mark_text()});
    if (is_capital_command(first_byte))
        add_slip({.offset = word.offset, .text = lower_case_text(first_byte)});
    const bool non_ascii = std::any_of(word.shown.begin(), word.shown.end(),
                                       [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
    if (non_ascii && !byte_order_mark) {
        if (auto text = characters_finding(word.shown, word.cut, is_command(first_byte))) {
            add_slip({.offset = word.offset, .text = std::move(*text)});
        }
    }
    if (!word.has_bare_commands()) return;
    for (const BareCommand& command : word.bare.commands())
        add_slip({.offset = command.offset, .text = bare_command_text(command)});
}

}  // namespace zelva::turtle
