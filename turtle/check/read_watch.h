#pragma once
// What the checked reads learn of each read, for the findings. They are
// read_word and read_number themselves, observed (turtle/internal/reading.h),
// so they read exactly as the plain reads do.

#include "bare_commands.h"
#include "turtle/internal/reading.h"
#include "turtle/text_source.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zelva::turtle {

// How many bytes of a word or number the findings show.
inline constexpr std::size_t kShownBytes = 24;

// Line ends skipped before a read whose lines held nothing but white space:
// each comes from a ")" that closes no command. Those of one read stand
// together in the command file, with nothing but layout between them.
struct StrayClosers {
    std::uint64_t offset = 0;  // of the first
    std::uint32_t count = 0;
};

// Watches the white space skipped before each read and keeps track of
// whether the line being read holds anything else: every byte that is not
// white space is taken by some read, on the line it stands on. Inline: every
// checked read starts here.
class LineWatch {
public:
    void white_space(const TextSource& source, int byte)
    {
        // A line feed reaches the work text only as the end of a line, from a ")".
        if (byte != '\n') return;
        ++line_ends_;
        if (!line_has_text_ && strays_.count++ == 0) strays_.offset = source.offset();
        line_has_text_ = false;
    }

    // The line ends skipped so far: two reads with the same count stand on
    // one line of the work text, with no ")" between them.
    std::uint64_t line_ends() const { return line_ends_; }

    // The white space before a read is skipped: the stray closers in it.
    StrayClosers read_starts(TextSource& source)
    {
        if (source.peek() != TextSource::kEnd) line_has_text_ = true;
        const StrayClosers strays = strays_;
        strays_ = {};
        return strays;
    }

private:
    bool line_has_text_ = false;
    std::uint64_t line_ends_ = 0;
    StrayClosers strays_;  // of the white space being skipped
};

// What the checked reads learn of a word: where it starts in the source
// (TextSource::offset) and its first bytes, to name it.
struct WordSeen {
    std::uint64_t offset = 0;
    std::uint64_t line = 0;  // the line ends before it (LineWatch::line_ends)
    std::string shown;  // at most kShownBytes of the word
    bool cut = false;  // the word is longer than `shown`
    // The commands in it written without parentheses; a word of one byte
    // holds none, and is not scanned.
    BareCommandScan bare;
    StrayClosers strays;

    bool one_byte() const { return shown.size() == 1; }
    bool has_bare_commands() const { return !one_byte() && bare.any(); }
};

// The observer of a checked word read: what read_word meets goes to `seen`.
// On failure only `strays` is set.
class WordWatch : public NoObserver {
public:
    WordWatch(LineWatch& lines, WordSeen& seen) : lines_(lines), seen_(seen) {}

    void white_space(const TextSource& text, int byte) { lines_.white_space(text, byte); }
    void word_starts(TextSource& text)
    {
        seen_.strays = lines_.read_starts(text);
        seen_.offset = text.offset();
        seen_.line = lines_.line_ends();
        seen_.shown.clear();
        seen_.cut = false;
    }
    // Inlined even where the compiler would rather not: every byte of every
    // checked word comes here.
    [[gnu::always_inline]] void word_byte(int byte)
    {
        if (!seen_.shown.empty()) [[unlikely]]
            scan_for_bare_commands(byte);
        if (seen_.shown.size() < kShownBytes) {
            seen_.shown += static_cast<char>(byte);
        } else {
            seen_.cut = true;
        }
    }

protected:
    LineWatch& lines_;
    WordSeen& seen_;

private:
    // From the second byte on, as a command's one letter is the common word.
    void scan_for_bare_commands(int byte);
};

// What the checked reads learn of a number read.
struct NumberSeen : NumberRead {
    std::uint64_t offset = 0;  // where the number starts, after the white space
    std::uint64_t end = 0;  // just past the last byte it took
    // Digits were taken, the 64-bit rule did not stop them, and what stops
    // the read is neither white space nor the end: the bytes from `end` on
    // are read next, as a word or the next number.
    bool glued = false;
    // The first bytes from `offset` on, as they stood before the read:
    // copied for every read, which costs less than finding where they end
    // (written() does that) or keeping them in a string.
    std::array<char, kShownBytes> first_bytes;
    std::size_t first_length = 0;  // short where the source's chunk or input ends
    StrayClosers strays;

    // The white space before the number is skipped: where it starts, and
    // the first bytes from there on; only those already delivered, so
    // nothing is consumed.
    void start(TextSource& text, LineWatch& lines)
    {
        strays = lines.read_starts(text);
        offset = text.offset();
        const auto bytes = text.available();
        first_length = std::min(bytes.size(), kShownBytes);
        std::copy_n(bytes.data(), first_length, first_bytes.data());
    }

    // The read is done: what it made of the bytes, and what stopped it.
    void finish(TextSource& text, const NumberRead& number)
    {
        static_cast<NumberRead&>(*this) = number;
        end = text.offset();
        const int next = text.peek();
        glued = read && !overflow && next != TextSource::kEnd && !is_white_space(next);
    }

    // The number as written, with what is glued to it: the bytes up to white
    // space, a NUL or the end. `cut`: all kShownBytes are shown, and more
    // may follow.
    std::string written(bool& cut) const;
};

// The numbers a command read, kept until the next word is read: a command
// reads three at most.
class CommandNumbers {
public:
    // A word was read, or the input ended: the next command's reads begin.
    void clear() { count_ = 0; }
    // The next number read's place.
    NumberSeen& next() { return seen_[count_++]; }
    std::span<const NumberSeen> read() const { return {seen_.data(), count_}; }

private:
    std::array<NumberSeen, 3> seen_;
    std::size_t count_ = 0;
};

}  // namespace zelva::turtle
