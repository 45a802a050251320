/*
 * Checks arithmetic on numbers with 64 significant bits, each a sign, a power of two and an
 * integer significand, together with the splitting and joining of doubles. Tables with results
 * worked by hand come first and pin the ties, carries and edge values. Two random tests then
 * convert operands to the processor's long double with to_x87, let it compute, and bring results
 * back through from_x87 for comparison. Those two skip themselves where kHasX87 is false, so the
 * tables alone must hold the rounding rules there.
 */
#include "exact/extended.h"

#include "exact/double_parts.h"
#include "print_extended.h"
#include "support/named_case.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstring>
#include <limits>
#include <random>

namespace zelva::exact {
namespace {

// The value is significand * 2^exponent with the top bit of the significand set, so 1 is 2^63 *
// 2^-63.
constexpr Extended kOne{false, -63, 0x8000000000000000};
constexpr Extended kOneAndAHalf{false, -63, 0xC000000000000000};

TEST(Extended, ConvertsIntegersExactly)
{
    EXPECT_EQ(Extended::from_int32(0), Extended{});
    EXPECT_EQ(Extended::from_int32(1), kOne);
    EXPECT_EQ(Extended::from_int32(-1), (Extended{true, -63, 0x8000000000000000}));
    EXPECT_EQ(Extended::from_int32(7), (Extended{false, -61, 0xE000000000000000}));
    // INT32_MIN is the edge case: its magnitude 2^31 does not fit an int32, so it cannot simply be
    // negated first. Here it is 2^63 * 2^-32.
    EXPECT_EQ(Extended::from_int32(INT32_MIN), (Extended{true, -32, 0x8000000000000000}));
    EXPECT_EQ(Extended::from_int32(INT32_MAX), (Extended{false, -33, 0xFFFFFFFE00000000}));
}

// Worked by hand from the hexadecimal literals: 0x1.8p0 is 0x18 * 2^-4, and
// a significand of 53 bits means an exponent 52 below the binary point's.
TEST(DoubleParts, SplitsNormalDoubles)
{
    struct Case {
        double value;
        DoubleParts parts;
    };
    const Case cases[] = {
        {1.0, {false, std::uint64_t{1} << 52, -52}},
        {-1.5, {true, std::uint64_t{3} << 51, -52}},
        {0x1.123456789ABCDp-3, {false, 0x1123456789ABCD, -55}},
        {std::numeric_limits<double>::min(), {false, std::uint64_t{1} << 52, -1022 - 52}},
        {std::numeric_limits<double>::max(), {false, (std::uint64_t{1} << 53) - 1, 1023 - 52}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const DoubleParts parts = split_double(c.value);
        EXPECT_EQ(parts.negative, c.parts.negative);
        EXPECT_EQ(parts.significand, c.parts.significand);
        EXPECT_EQ(parts.exponent, c.parts.exponent);
        // The join is given the expected parts, not those just split, so an error in one direction
        // cannot cancel an error in the other.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(joined_double(c.parts)),
                  std::bit_cast<std::uint64_t>(c.value));
    }
}

// One row for both suites below. Nonzero operands are written with the top bit of the significand
// set; zero is Extended{}.
struct ArithmeticCase {
    const char* name;
    Extended a;
    Extended b;
    Extended expected;
};

using test_support::PrintTo;

class ExtendedMultiply : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(ExtendedMultiply, RoundsToNearestTiesToEven)
{
    EXPECT_EQ(multiply(GetParam().a, GetParam().b), GetParam().expected);
}

// Worked by hand: in [1, 2) the last place is 2^-63.
INSTANTIATE_TEST_SUITE_P(Cases, ExtendedMultiply,
                         ::testing::Values(
                             // (1 + 2^-63) * 1.5 = 1.5 + 2^-63 + 2^-64: a tie, to the even 1.5 + 2^-62.
                             ArithmeticCase{"TieUpToEven",
                                            {false, -63, 0x8000000000000001},
                                            kOneAndAHalf,
                                            {false, -63, 0xC000000000000002}},
                             // (1 + 3 * 2^-63) * 1.5 = 1.5 + 4.5 * 2^-63: a tie, to the even 1.5 + 4 * 2^-63.
                             ArithmeticCase{"TieDownToEven",
                                            {false, -63, 0x8000000000000003},
                                            kOneAndAHalf,
                                            {false, -63, 0xC000000000000004}},
                             // (1 + 2^-63)^2 = 1 + 2^-62 + 2^-126: below the midpoint.
                             ArithmeticCase{"BelowMidpoint",
                                            {false, -63, 0x8000000000000001},
                                            {false, -63, 0x8000000000000001},
                                            {false, -63, 0x8000000000000002}},
                             // (-3) * 2^-70 = -3 * 2^-70, and signs multiply.
                             ArithmeticCase{"Signs",
                                            {true, -62, 0xC000000000000000},
                                            {false, -133, 0x8000000000000000},
                                            {true, -132, 0xC000000000000000}}));

class ExtendedAdd : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(ExtendedAdd, RoundsToNearestTiesToEven)
{
    EXPECT_EQ(add(GetParam().a, GetParam().b), GetParam().expected);
    // The swapped order must agree, since aligning the operands depends on which has the larger
    // exponent.
    EXPECT_EQ(add(GetParam().b, GetParam().a), GetParam().expected);
}

// A power 2^k is written with significand 2^63 and exponent k - 63, so 2^-64 has -127 and 2^-300
// has -363. Doubling INT32_MAX keeps the significand and only raises the exponent from -33 to -32.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedAdd,
    ::testing::Values(
        // 1 + 2^-64: a tie, to the even 1.
        ArithmeticCase{"TieToEvenOne", kOne, {false, -127, 0x8000000000000000}, kOne},
        // (1 + 2^-63) + 2^-64: a tie, to the even 1 + 2^-62.
        ArithmeticCase{"TieUpToEven",
                       {false, -63, 0x8000000000000001},
                       {false, -127, 0x8000000000000000},
                       {false, -63, 0x8000000000000002}},
        // 1 - 2^-65: below 1 the last place is 2^-64; a tie between 1 - 2^-64
        // (odd) and 1, carried up into the next binade.
        ArithmeticCase{"TieCarriesIntoOne", kOne, {true, -128, 0x8000000000000000}, kOne},
        // 1 - 2^-65 - 2^-128: the bits shifted out put it below the midpoint.
        ArithmeticCase{"StickyBitsDecideBelowMidpoint",
                       kOne,
                       {true, -128, 0x8000000000000001},
                       {false, -64, 0xFFFFFFFFFFFFFFFF}},
        // 1 - 2^-300 and 1 + 2^-300: far below half a place either way.
        ArithmeticCase{"FarOperandVanishesBelow", kOne, {true, -363, 0x8000000000000000}, kOne},
        ArithmeticCase{"FarOperandVanishesAbove", kOne, {false, -363, 0x8000000000000000}, kOne},
        ArithmeticCase{"ExactCancellationIsZero",
                       {true, -10, 0x8000000000000001},
                       {false, -10, 0x8000000000000001},
                       Extended{}},
        ArithmeticCase{
            "ZeroIsNeutral", Extended{}, {true, -10, 0x8000000000000001}, {true, -10, 0x8000000000000001}},
        // 2147483647 + 2147483647 = 4294967294, exact.
        ArithmeticCase{"IntegersAddExactly",
                       Extended::from_int32(INT32_MAX),
                       Extended::from_int32(INT32_MAX),
                       {false, -32, 0xFFFFFFFE00000000}}));

// A double keeps 53 of the 64 bits, so the low 11 are rounded away: 0x800 is the last place kept
// and 0x400 is half of it. 0xC00 is therefore an odd last place plus a half, and goes up to
// 0x1000, which is 2^-51.
TEST(Extended, RoundsToNearestDoubleTiesToEven)
{
    // 1 + 2^-53: a tie, to the even 1.
    EXPECT_EQ(to_double({false, -63, 0x8000000000000400}), 1.0);
    // 1 + 2^-52 + 2^-53: a tie, to the even 1 + 2^-51.
    EXPECT_EQ(to_double({false, -63, 0x8000000000000C00}), 1.0 + 0x1p-51);
    // 1 + 2^-53 + 2^-63: above the midpoint.
    EXPECT_EQ(to_double({false, -63, 0x8000000000000401}), 1.0 + 0x1p-52);
    // 1 - 2^-64 rounds up into the next binade.
    EXPECT_EQ(to_double({false, -64, 0xFFFFFFFFFFFFFFFF}), 1.0);
    EXPECT_EQ(to_double(Extended::from_int32(-3)), -3.0);
    EXPECT_EQ(to_double(Extended{}), 0.0);
}

TEST(Extended, TruncatesTowardZero)
{
    // 2.75 and -2.75
    EXPECT_EQ(truncate_to_int64({false, -62, 0xB000000000000000}), 2);
    // Rounding down would give -3 here; the fraction has to be dropped from the magnitude before
    // the sign is applied.
    EXPECT_EQ(truncate_to_int64({true, -62, 0xB000000000000000}), -2);
    // 0.75 and 2^-100
    EXPECT_EQ(truncate_to_int64({true, -64, 0xC000000000000000}), 0);
    EXPECT_EQ(truncate_to_int64({false, -163, 0x8000000000000000}), 0);
    // 2^62 and 2^63 - 1 exactly
    EXPECT_EQ(truncate_to_int64({false, -1, 0x8000000000000000}), std::int64_t{1} << 62);
    // The largest int64: 2^64 - 2 halved. A route through double would round it to 2^63, which is
    // out of range.
    EXPECT_EQ(truncate_to_int64({false, -1, 0xFFFFFFFFFFFFFFFE}), INT64_MAX);
    EXPECT_EQ(truncate_to_int64(Extended::from_int32(INT32_MIN)), INT32_MIN);
    EXPECT_EQ(truncate_to_int64(Extended{}), 0);
}

// Where the processor has the x87 80-bit format, its arithmetic is an
// independent reference: random operands, with significands of few bits
// set so that ties and carries are common, must round to the same bits.
#if defined(__x86_64__) || defined(__i386__)
constexpr bool kHasX87 = std::numeric_limits<long double>::digits == 64;
#else
constexpr bool kHasX87 = false;
#endif

// Builds the ten bytes of the x87 format by hand. Its exponent belongs to the top bit of the
// significand while Extended's belongs to the lowest, hence the 63; 16383 is the format's bias.
// For 1, -63 + 63 + 16383 = 0x3FFF, giving the bytes FF 3F. The biased exponent must stay within
// the 15-bit range of normal numbers, which is not checked.
long double to_x87(const Extended& value)
{
    // Zero needs an exponent field of 0, which the sum below would not give.
    if (value.significand == 0) return 0.0L;
    // long double takes up more than ten bytes in memory, so the padding is cleared too.
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &value.significand, 8);
    const int biased = value.exponent + 63 + 16383;
    bytes[8] = static_cast<unsigned char>(biased);
    bytes[9] = static_cast<unsigned char>(biased >> 8 | (value.negative ? 0x80 : 0));
    long double result;
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

// The inverse of to_x87, for zero and normal finite values.
Extended from_x87(long double value)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof bytes);
    Extended result;
    std::memcpy(&result.significand, bytes, 8);
    // Both zeros become Extended{}, the form the arithmetic is expected to return. Going on would
    // give a zero with exponent -16446, or one with a sign.
    if (result.significand == 0) return {};
    result.negative = (bytes[9] & 0x80) != 0;
    result.exponent = ((bytes[9] & 0x7F) << 8 | bytes[8]) - 16383 - 63;
    return result;
}

// Draws normalised, nonzero values with the exponent between two bounds, both included. The seed
// is fixed, so a new object repeats the same sequence and a failure can be reproduced.
class RandomExtended {
public:
    Extended operator()(int low_exponent, int high_exponent)
    {
        std::uint64_t significand = bits_(random_);
        switch (pattern_(random_)) {
        // Only the top four and the lowest four bits survive.
        case 0: significand &= 0xF00000000000000F; break;  // few bits: exact ties
        // Sets bits 4 to 62, so a small addition at the bottom can carry through the whole
        // significand.
        case 1: significand |= 0x7FFFFFFFFFFFFFF0; break;  // many ones: carries
        default: break;
        }
        significand |= std::uint64_t{1} << 63;
        // Braces evaluate their items from left to right, so the sign is drawn before the exponent
        // and the sequence stays fixed.
        return {sign_(random_) == 1,
                std::uniform_int_distribution<std::int32_t>(low_exponent, high_exponent)(random_),
                significand};
    }

private:
    std::mt19937_64 random_{2024};
    std::uniform_int_distribution<std::uint64_t> bits_;
    std::uniform_int_distribution<int> pattern_{0, 2};
    std::uniform_int_distribution<int> sign_{0, 1};
};

TEST(ExtendedAgainstX87, ProductsAndSumsRoundAlike)
{
    if (!kHasX87) GTEST_SKIP() << "no x87 80-bit long double on this processor";
    RandomExtended random;
    for (int i = 0; i < 200000; ++i) {
        // Exponents up to 80 apart reach past the 64-bit significand, so some sums have an operand
        // that only affects rounding. Products stay far from the x87 limits, so neither overflow
        // nor subnormals arise.
        const Extended a = random(-140, -60);
        const Extended b = random(-140, -60);
        ASSERT_EQ(multiply(a, b), from_x87(to_x87(a) * to_x87(b)));
        ASSERT_EQ(add(a, b), from_x87(to_x87(a) + to_x87(b)));
        // There is no separate subtraction under test: adding b with its sign flipped must match
        // the processor's difference.
        ASSERT_EQ(add(a, Extended{!b.negative, b.exponent, b.significand}), from_x87(to_x87(a) - to_x87(b)));
    }
}

TEST(ExtendedAgainstX87, DoublesAndTruncationsAlike)
{
    if (!kHasX87) GTEST_SKIP() << "no x87 80-bit long double on this processor";
    RandomExtended random;
    std::mt19937_64 random_bits(7);
    // Every normal double's bits, either sign.
    std::uniform_int_distribution<std::uint64_t> normal(0x0010000000000000, 0x7FEFFFFFFFFFFFFF);
    for (int i = 0; i < 200000; ++i) {
        // With an exponent of at most -2 the magnitude stays below 2^62, so the cast to int64
        // below is defined. The low end, 2^-37, brings in values that truncate to 0.
        const Extended value = random(-100, -2);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(to_double(value)),
                  std::bit_cast<std::uint64_t>(static_cast<double>(to_x87(value))));
        ASSERT_EQ(truncate_to_int64(value), static_cast<std::int64_t>(to_x87(value)));
        // The distribution leaves the sign bit clear; it is set on even rounds, so signs
        // alternate.
        const auto bits = normal(random_bits) | (i % 2 == 0 ? std::uint64_t{1} << 63 : 0);
        const double d = std::bit_cast<double>(bits);
        const DoubleParts parts = split_double(d);
        // Shifting the 53-bit significand up by 11 sets bit 63, and lowering the exponent by 11
        // keeps the value: 1.0 goes from 2^52 * 2^-52 to 2^63 * 2^-63. Widening a double to long
        // double is exact, so the two must match without rounding.
        ASSERT_EQ((Extended{parts.negative, parts.exponent - 11, parts.significand << 11}),
                  from_x87(static_cast<long double>(d)));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(joined_double(parts)), bits);
    }
}

}  // namespace
}  // namespace zelva::exact
