#pragma once
// Reading the work text as words and integer numbers, written once. A byte
// that stops a read stays in the source for the next read.
//
// Each read tells an observer what it meets, hook by hook; the plain reads
// observe nothing (NoObserver, whose hooks are empty and vanish when
// inlined), the reads of a stepped command note where each read began, and
// the checked reads (turtle/check/read_watch.h) watch the line
// ends and the bytes of each word. Inline: the run's loop takes the reads
// without a call, and keeps only the parts of a number read it uses.

#include "turtle/text_source.h"

#include <array>
#include <cstdint>
#include <limits>

namespace zelva::turtle {

// What one number read took and made of it.
struct NumberRead {
    std::uint64_t digits_value = 0;  // the digits' value, accumulated in 64 bits
    bool negative = false;
    bool read = false;  // a digit was taken: the cell was set
    bool overflow = false;  // the read stopped by the 64-bit rule
    bool wrapped = false;  // a digit's addition carried out of 64 bits
    unsigned base = 10;  // 16 after "0x", 8 after a leading "0"
};

// Which of the turtle's number cells a number is read into.
enum class Cell { argument, red, green, blue };

// What a read shows its observer: an observer has these hooks, and may
// derive from this one and hide those it wants. The first four are called
// by read_word and read_number; the last two by the turtle once a read is
// done (turtle/internal/interpreter.h).
struct NoObserver {
    // A byte of white space, about to be skipped.
    void white_space(const TextSource&, int) {}
    // The white space before a word is skipped: its first byte, or the end
    // of the input, is next.
    void word_starts(TextSource&) {}
    // Each byte of the word, its first included, once taken.
    void word_byte(int) {}
    // The white space before a number is skipped.
    void number_starts(TextSource&) {}
    // The word read, or failed at the end of the input; from the work text
    // or from what was read of it ahead.
    void word_read(auto& /*source*/, bool /*read*/, int /*first_byte*/) {}
    // The number read into the cell `which`, which holds `value` now.
    void number_read(auto& /*source*/, Cell /*which*/, std::int32_t /*value*/, const NumberRead&) {}
};

inline constexpr std::array<bool, 256> kWhiteSpace = [] {
    std::array<bool, 256> table{};
    for (const unsigned char byte : {' ', '\t', '\n', '\v', '\f', '\r'})
        table[byte] = true;
    return table;
}();

// Worth of a byte as a digit: 0-9, then a-z / A-Z as 10-35; 36 for the rest.
inline constexpr std::array<unsigned char, 256> kDigitWorth = [] {
    std::array<unsigned char, 256> table{};
    table.fill(36);
    for (int i = 0; i < 10; ++i)
        table['0' + i] = static_cast<unsigned char>(i);
    for (int i = 0; i < 26; ++i) {
        table['a' + i] = static_cast<unsigned char>(10 + i);
        table['A' + i] = static_cast<unsigned char>(10 + i);
    }
    return table;
}();

// Blank, TAB, LF, VT, FF and CR.
inline bool is_white_space(int byte)
{
    return byte != TextSource::kEnd && kWhiteSpace[byte];
}

// A word goes on up to the next white space, NUL or the end of the input.
inline bool continues_word(int byte)
{
    return byte > 0 && !kWhiteSpace[byte];
}

template <typename Observer>
void skip_white_space(TextSource& source, Observer& observer)
{
    for (int byte = source.peek(); is_white_space(byte); byte = source.peek()) {
        observer.white_space(source, byte);
        source.advance();
    }
}

// Skips white space and reads the word up to the next white space, NUL or
// the end. Only the word's first byte is kept, as it alone selects a
// command; the rest is consumed, however long. At the end of the input the
// read fails and `first_byte` keeps its value.
template <typename Observer = NoObserver>
bool read_word(TextSource& source, int& first_byte, Observer&& observer = {})
{
    skip_white_space(source, observer);
    observer.word_starts(source);
    const int first = source.get();
    if (first == TextSource::kEnd) return false;
    first_byte = first;
    observer.word_byte(first);
    for (int byte = source.peek(); continues_word(byte); byte = source.peek()) {
        source.advance();
        observer.word_byte(byte);
    }
    return true;
}

// The worth of the next byte if it is a digit of `base`, else -1; never consumes.
inline int peek_digit(TextSource& source, unsigned base)
{
    const int byte = source.peek();
    if (byte == TextSource::kEnd || kDigitWorth[byte] >= base) return -1;
    return kDigitWorth[byte];
}

// Takes the prefix: "0x"/"0X" gives base 16 with the "0" taken as a digit,
// a lone "0" gives base 8 with the "0" taken, anything else base 10.
inline unsigned read_base(TextSource& source, NumberRead& number)
{
    if (source.peek() != '0') return 10;
    source.advance();
    number.read = true;
    const int next = source.peek();
    if (next != 'x' && next != 'X') return 8;
    source.advance();
    return 16;
}

inline void read_digits(TextSource& source, unsigned base, NumberRead& number)
{
    const std::uint64_t last_safe = std::numeric_limits<std::uint64_t>::max() / base;
    for (int digit = peek_digit(source, base); digit >= 0; digit = peek_digit(source, base)) {
        source.advance();
        number.read = true;
        // digits_value × base would not fit in 64 bits: stop right after this digit.
        if (number.digits_value > last_safe) {
            number.overflow = true;
            return;
        }
        number.digits_value = number.digits_value * base + static_cast<unsigned>(digit);
        // digits_value × base fitted; adding the digit may still carry out.
        number.wrapped |= number.digits_value < static_cast<unsigned>(digit);
    }
}

// Reads a signed integer: white space, an optional sign, base 16 after "0x",
// base 8 after "0", else base 10. Digits accumulate in 64 bits and the
// result is the low 32 bits, negated after "-". When value * base would no
// longer fit in 64 bits the read stops right after that digit and gives -1
// (0 after "-"); the digits after it stay for the next read. When no digit
// is taken the read fails (`read` is false) and `cell` keeps its value.
template <typename Observer = NoObserver>
NumberRead read_number(TextSource& source, std::int32_t& cell, Observer&& observer = {})
{
    skip_white_space(source, observer);
    observer.number_starts(source);
    NumberRead number;

    const int sign = source.peek();
    number.negative = sign == '-';
    if (sign == '-' || sign == '+') source.advance();

    const unsigned base = read_base(source, number);
    number.base = base;
    read_digits(source, base, number);

    // No digit: the cell keeps its value.
    if (!number.read) return number;

    if (number.overflow) {
        cell = number.negative ? 0 : -1;
        return number;
    }
    std::uint32_t low = static_cast<std::uint32_t>(number.digits_value);
    if (number.negative) low = 0u - low;
    cell = static_cast<std::int32_t>(low);
    return number;
}

}  // namespace zelva::turtle
