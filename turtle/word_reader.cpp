#include "turtle/word_reader.h"

#include <array>
#include <limits>

namespace zelva::turtle {

namespace {

constexpr std::array<bool, 256> make_white_space()
{
    std::array<bool, 256> table{};
    for (const unsigned char byte : {' ', '\t', '\n', '\v', '\f', '\r'}) table[byte] = true;
    return table;
}

constexpr std::array<bool, 256> kWhiteSpace = make_white_space();

// Worth of a byte as a digit: 0-9, then a-z / A-Z as 10-35; 36 for the rest.
constexpr std::array<unsigned char, 256> make_digit_worth()
{
    std::array<unsigned char, 256> table{};
    table.fill(36);
    for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<unsigned char>(i);
    for (int i = 0; i < 26; ++i) {
        table['a' + i] = static_cast<unsigned char>(10 + i);
        table['A' + i] = static_cast<unsigned char>(10 + i);
    }
    return table;
}

constexpr std::array<unsigned char, 256> kDigitWorth = make_digit_worth();

bool is_white_space(int byte) { return byte != TextSource::kEnd && kWhiteSpace[byte]; }

void skip_white_space(TextSource& source)
{
    while (is_white_space(source.peek())) source.advance();
}

// The worth of the next byte if it is a digit of `base`, else -1; never consumes.
int peek_digit(TextSource& source, unsigned base)
{
    const int byte = source.peek();
    if (byte == TextSource::kEnd || kDigitWorth[byte] >= base) return -1;
    return kDigitWorth[byte];
}

struct Accumulated {
    std::uint64_t value = 0;
    bool any_digit = false;
    bool overflow = false;
    bool wrapped = false;  // adding a digit carried out of 64 bits
};

// Takes the prefix: "0x"/"0X" gives base 16 with the "0" taken as a digit,
// a lone "0" gives base 8 with the "0" taken, anything else base 10.
unsigned read_base(TextSource& source, Accumulated& number)
{
    if (source.peek() != '0') return 10;
    source.advance();
    number.any_digit = true;
    const int next = source.peek();
    if (next != 'x' && next != 'X') return 8;
    source.advance();
    return 16;
}

void read_digits(TextSource& source, unsigned base, Accumulated& number)
{
    const std::uint64_t last_safe = std::numeric_limits<std::uint64_t>::max() / base;
    for (int digit = peek_digit(source, base); digit >= 0; digit = peek_digit(source, base)) {
        source.advance();
        number.any_digit = true;
        // value × base would not fit in 64 bits: stop right after this digit.
        if (number.value > last_safe) {
            number.overflow = true;
            return;
        }
        number.value = number.value * base + static_cast<unsigned>(digit);
        // value × base fitted; adding the digit may still carry out.
        number.wrapped |= number.value < static_cast<unsigned>(digit);
    }
}

}  // namespace

bool read_word(TextSource& source, int& first_byte)
{
    skip_white_space(source);
    const int first = source.get();
    // End of input: the word stays as it was.
    if (first == TextSource::kEnd) return false;
    first_byte = first;
    for (int byte = source.peek(); byte > 0 && !kWhiteSpace[byte]; byte = source.peek()) source.advance();
    return true;
}

bool read_word(TextSource& source, int& first_byte, WordSeen& seen)
{
    skip_white_space(source);
    seen.offset = source.offset();
    seen.shown.clear();
    seen.cut = false;
    const int first = source.get();
    if (first == TextSource::kEnd) return false;
    first_byte = first;
    seen.shown += static_cast<char>(first);
    for (int byte = source.peek(); byte > 0 && !kWhiteSpace[byte]; byte = source.peek()) {
        source.advance();
        if (seen.shown.size() < WordSeen::kShownBytes) {
            seen.shown += static_cast<char>(byte);
        } else {
            seen.cut = true;
        }
    }
    return true;
}

namespace {

// The number read in its steps; the caller has skipped the white space.
NumberSeen read_number_here(TextSource& source, std::int32_t& cell)
{
    NumberSeen seen;

    const int sign = source.peek();
    seen.negative = sign == '-';
    if (sign == '-' || sign == '+') source.advance();

    Accumulated number;
    const unsigned base = read_base(source, number);
    read_digits(source, base, number);
    seen.magnitude = number.value;
    seen.overflow = number.overflow;
    seen.wrapped = number.wrapped;
    seen.read = number.any_digit;

    // No digit: the cell keeps its value.
    if (!number.any_digit) return seen;

    if (number.overflow) {
        cell = seen.negative ? 0 : -1;
        return seen;
    }
    std::uint32_t low = static_cast<std::uint32_t>(number.value);
    if (seen.negative) low = 0u - low;
    cell = static_cast<std::int32_t>(low);
    return seen;
}

}  // namespace

bool read_number(TextSource& source, std::int32_t& cell)
{
    skip_white_space(source);
    return read_number_here(source, cell).read;
}

NumberSeen read_number_seen(TextSource& source, std::int32_t& cell)
{
    skip_white_space(source);
    const std::uint64_t offset = source.offset();
    NumberSeen seen = read_number_here(source, cell);
    seen.offset = offset;
    return seen;
}

}  // namespace zelva::turtle
