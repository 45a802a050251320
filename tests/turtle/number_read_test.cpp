/*
 * Checks how read_number turns text into a 32-bit cell and where it leaves the source. The
 * table-driven test reads one number per row and compares whether a digit was taken, what the cell
 * holds and which byte peek shows next. A second test feeds values that do not fit a signed 32-bit
 * cell and checks which bits survive. Both preset the cell to a marker, and the rows whose read
 * fails expect to find that marker again.
 */
#include "support/named_case.h"
#include "turtle/internal/reading.h"
#include "turtle/text_source.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace zelva::turtle {
namespace {

using test_support::PrintTo;

// No row expects this value from a successful read, so a failing read that writes to the cell
// shows up.
constexpr std::int32_t kUntouched = 777;

struct NumberCase {
    const char* name;
    std::string input;
    bool read;  // did the read take a digit
    std::int32_t cell;  // the cell afterwards (kUntouched when the read failed)
    int next;  // the byte left for the next read, or kEnd
};

class NumberRead : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRead, ReadsValueAndLeavesStoppingByte)
{
    const NumberCase& c = GetParam();
    // The view takes its length from the string, so the NUL in the StopsAtNul row counts as input
    // instead of cutting it short.
    TextSource source{std::string_view(c.input)};
    std::int32_t cell = kUntouched;
    EXPECT_EQ(read_number(source, cell).read, c.read);
    EXPECT_EQ(cell, c.cell);
    EXPECT_EQ(source.peek(), c.next);
}

constexpr int kEnd = TextSource::kEnd;

// A leading 0 selects octal, so 08 reads 0 and leaves the 8. 18446744073709551616 ends by adding 6
// to 18446744073709551610, which wraps to 0. With a further digit, as in 18446744073709551615
// followed by 9876, the value no longer fits: the read takes the 9, puts -1 in the cell and leaves
// the 8. With a minus sign the same overflow gives 0, not the 1 that negating -1 would give.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberRead,
    ::testing::Values(
        NumberCase{"Decimal", "123", true, 123, kEnd},
        NumberCase{"LeadingWhiteSpaceSkipped", " \t\n\v\f123 ", true, 123, ' '},
        NumberCase{"PlusSign", "+5", true, 5, kEnd}, NumberCase{"MinusSign", "-5", true, -5, kEnd},
        NumberCase{"Hex", "0x1f", true, 31, kEnd},
        NumberCase{"HexUpperPrefixAndDigits", "0XAB", true, 171, kEnd},
        NumberCase{"NegativeHex", "-0x10", true, -16, kEnd}, NumberCase{"Octal", "010", true, 8, kEnd},
        NumberCase{"OctalStopsAtEight", "08", true, 0, '8'}, NumberCase{"LoneZero", "0", true, 0, kEnd},
        NumberCase{"HexPrefixWithoutDigitsReadsZero", "0xg", true, 0, 'g'},
        NumberCase{"HexPrefixAtEnd", "0x", true, 0, kEnd},
        NumberCase{"DecimalStopsAtLetter", "12a", true, 12, 'a'},
        NumberCase{"StopsAtNul", std::string("7\0", 2), true, 7, 0},
        NumberCase{"TwoToThe32ReadsZero", "4294967296", true, 0, kEnd},
        NumberCase{"TwoToThe32MinusOneReadsMinusOne", "4294967295", true, -1, kEnd},
        NumberCase{"TwoToThe31WrapsNegative", "2147483648", true, INT32_MIN, kEnd},
        NumberCase{"BelowInt32MinWraps", "-2147483649", true, INT32_MAX, kEnd},
        NumberCase{"Int32Min", "-2147483648", true, INT32_MIN, kEnd},
        NumberCase{"Uint64MaxFits", "18446744073709551615", true, -1, kEnd},
        NumberCase{"Uint64MaxPlusOneWrapsModulo", "18446744073709551616", true, 0, kEnd},
        NumberCase{"OverflowStopsAfterDigit", "184467440737095516159876", true, -1, '8'},
        NumberCase{"OverflowWithMinusReadsZero", "-184467440737095516159", true, 0, kEnd},
        NumberCase{"HexOverflowStopsAfterDigit", "0x1234567890abcdef12", true, -1, '2'},
        NumberCase{"OctalUint64Max", "01777777777777777777777", true, -1, kEnd},
        NumberCase{"NoDigitFails", "x1", false, kUntouched, 'x'},
        NumberCase{"SignWithoutDigitConsumesSign", "-x", false, kUntouched, 'x'},
        NumberCase{"DoubleSignFails", "+-5", false, kUntouched, '-'},
        NumberCase{"BlankAfterSignFails", "- 5", false, kUntouched, ' '},
        NumberCase{"EndOfInputFails", "  ", false, kUntouched, kEnd},
        NumberCase{"LoneSignAtEnd", "-", false, kUntouched, kEnd}),
    [](const auto& info) { return info.param.name; });

// The modular rule: the value modulo 2^64, then its low 32 bits read as a
// signed number. Each expectation is worked out by hand.
TEST(NumberReadModulo, KeepsTheLow32BitsOfTheValue)
{
    // The 2^53 + 1 row catches a value that passes through a double: it would round to 2^53 and
    // leave 0 in the cell instead of 1.
    const struct {
        const char* text;
        std::int32_t cell;
    } cases[] = {
        {"4294967296", 0},  // 2^32
        {"4294967295", -1},  // 2^32 - 1
        {"2147483648", INT32_MIN},  // 2^31
        {"-2147483649", INT32_MAX},  // -(2^31 + 1) + 2^32
        {"4294967297", 1},  // 2^32 + 1
        {"-4294967297", -1},  // -(2^32 + 1) + 2 * 2^32
        {"9007199254740993", 1},  // 2^53 + 1, not a double
        {"12345678901234567890", -350287150},  // 0xAB54A98C'EB1F0AD2, 0xEB1F0AD2 - 2^32
        {"18446744073709551615", -1},  // 2^64 - 1
        {"-18446744073709551615", 1},  // -(2^64 - 1) + 2^64
    };
    for (const auto& c : cases) {
        TextSource source{std::string_view(c.text)};
        std::int32_t cell = kUntouched;
        ASSERT_TRUE(read_number(source, cell).read) << c.text;
        EXPECT_EQ(cell, c.cell) << c.text;
    }
}

}  // namespace
}  // namespace zelva::turtle
