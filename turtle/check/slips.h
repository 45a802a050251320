#pragma once
// The texts of the findings that name a learner's likely slip and its fix,
// beside the exact account of the reads that the other findings give: a
// pen never made visible, commands without their parentheses or their ")",
// a byte-order mark, capital letters, octal numbers.

#include "bare_commands.h"
#include "read_watch.h"

#include <span>
#include <string>
#include <string_view>

namespace zelva::turtle {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The bytes as the findings show them: printable ASCII as it is, but for
// '"' and '\\', every other byte as \xNN.
std::string escaped_bytes(std::string_view bytes);

std::string nothing_drawn_text();
std::string bare_command_text(const BareCommand& command);
// The command `word` and the numbers it read, of which a ")" seems to be missing after the last.
std::string missing_closer_text(std::string_view word, std::span<const NumberSeen> numbers);
// The same where the text ends in the command `word` and the bytes of its numbers, `numbers`.
std::string missing_closer_text(std::string_view word, std::string_view numbers);
std::string lower_case_text(int first_byte);
std::string byte_order_mark_text();

// A number read in base 8 whose value is not that of its digits in base
// 10: 010 is 8. Not 00 to 07, whose values are the same in both.
inline bool misreadable_octal(const NumberRead& number)
{
    return number.read && number.base == 8 && number.digits_value >= 8;
}
// Its note; `number` was read whole (neither overflow nor wrapped).
std::string octal_text(const NumberSeen& number, std::int32_t value);

}  // namespace zelva::turtle
