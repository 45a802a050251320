/*
 * Words the findings that point at a likely slip. Each function only builds and returns a string;
 * RunChecker decides when a text applies and at which offset it is reported. Input bytes in the
 * missing-closer texts go through escaped_bytes, so control or non-ASCII bytes can't reach the
 * message raw.
 */
#include "slips.h"

#include <cstdio>

namespace zelva::turtle {
namespace {

// The bytes a number read took, as written.
std::string taken_bytes(const NumberSeen& number)
{
    const std::uint64_t taken = number.end - number.offset;
    // The smaller length wins: kept bytes past the number's end stay out, and a number longer than
    // what was kept ends in "...".
    const std::size_t shown
        = taken < number.first_length ? static_cast<std::size_t>(taken) : number.first_length;
    std::string text = escaped_bytes({number.first_bytes.data(), shown});
    return shown < taken ? text + "..." : text;
}

std::string octal_digits(std::uint64_t value)
{
    std::string digits;
    // The body runs before the test, so 0 gives "0" and not an empty string; 8 gives "0", then
    // "10".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 8));
        value /= 8;
    } while (value != 0);
    return digits;
}

}  // namespace

std::string escaped_bytes(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        // Without the cast, a signed char such as 0xEF would be printed sign-extended, as
        // FFFFFFEF.
        const auto byte = static_cast<unsigned char>(c);
        // A space becomes \x20, and a backslash is escaped too, so a \xNN in the result can't be
        // mistaken for input text.
        if (byte > 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            text += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        text += escaped;
    }
    return text;
}

std::string nothing_drawn_text()
{
    return "nothing is drawn: the pen is invisible until p(n) with n above 0; write p(1) before this move";
}

std::string bare_command_text(const BareCommand& command)
{
    if (command.name[0] == 'c') {
        return "a command's numbers go in parentheses, separated by commas: " + command.name + "(r,g,b)";
    }
    return "a command's number goes in parentheses: " + command.name + "(" + command.number + ")";
}

std::string missing_closer_text(std::string_view word, std::span<const NumberSeen> numbers)
{
    std::string taken;
    for (const NumberSeen& number : numbers) {
        // A failed read took no bytes; listing it would leave an empty place after a comma.
        if (number.end == number.offset) continue;
        if (!taken.empty()) taken += ',';
        taken += taken_bytes(number);
    }
    return missing_closer_text(word, taken);
}

std::string missing_closer_text(std::string_view word, std::string_view numbers)
{
    return "a \")\" seems to be missing after " + escaped_bytes(word) + "(" + std::string(numbers);
}

std::string lower_case_text(int first_byte)
{
    const char capital = static_cast<char>(first_byte);
    // Holds for 'A' to 'Z' only, so callers check for a capital first.
    const char small = static_cast<char>(first_byte - 'A' + 'a');
    return std::string("commands are lower-case letters: ") + small + ", not " + capital;
}

std::string byte_order_mark_text()
{
    return "the file starts with a byte-order mark (the bytes EF BB BF), which the run reads as part of the "
           "first "
           "word: save the file as UTF-8 without a byte-order mark";
}

std::string octal_text(const NumberSeen& number, std::int32_t value)
{
    const bool signed_number = number.first_bytes[0] == '-' || number.first_bytes[0] == '+';
    const std::string sign = signed_number ? std::string(1, number.first_bytes[0]) : std::string();
    // For "-010" the value 8 gives digits "10"; 4 bytes less 1 for the sign and 2 for the digits
    // leave 1 zero, so the text says -010 is -8, not -10. A wrapped or overflowed value would
    // break this subtraction.
    const std::string digits = octal_digits(number.digits_value);
    // The leading 0 and any more zeros before the digits that count.
    const std::uint64_t zeros = number.end - number.offset - sign.size() - digits.size();
    const std::string shown_zeros
        = zeros <= kShownBytes ? std::string(static_cast<std::size_t>(zeros), '0') : "0...0";
    const std::string written = sign + shown_zeros + digits;
    return "a leading 0 makes a number octal: " + written + " is " + std::to_string(value) + ", not " + sign
        + digits;
}

}  // namespace zelva::turtle
