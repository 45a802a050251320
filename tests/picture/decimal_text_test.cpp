// The SVG writer's numbers: three places at most, rounded from the exact
// binary value with ties to even, as the C library's "%.3f" rounds.

#include "picture/svg/internal/decimal_text.h"
#include "support/named_case.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace zelva::picture {
namespace {

using test_support::PrintTo;

struct DecimalCase {
    const char* name;
    double value;
    const char* text;
};

class DecimalText : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalText, RoundsToThreePlacesWithoutTrailingZeros)
{
    EXPECT_EQ(decimal_text(GetParam().value), GetParam().text);
}

// The exact binary values, from a decimal expansion of each double.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalText,
    ::testing::Values(
        DecimalCase{"Zero", 0.0, "0"}, DecimalCase{"NegativeZero", -0.0, "0"},
        DecimalCase{"Whole", 12.0, "12"}, DecimalCase{"Half", 0.5, "0.5"},
        DecimalCase{"ThreePlaces", -3.125, "-3.125"}, DecimalCase{"TwoPlaces", 700.25, "700.25"},
        DecimalCase{"TieDownToEven", 1.0625, "1.062"}, DecimalCase{"TieUpToEven", 1.1875, "1.188"},
        DecimalCase{"NegativeTieToEven", -2.0625, "-2.062"},
        // 0.0005 is stored a little above the half, 1.0005 a little below.
        DecimalCase{"JustAboveHalf", 0.0005, "0.001"}, DecimalCase{"JustBelowHalf", 1.0005, "1"},
        DecimalCase{"CarryIntoUnits", 0.9995, "1"}, DecimalCase{"CarryIntoHundreds", 699.9995, "700"},
        DecimalCase{"NegativeRoundsToZero", -0.0004, "0"}, DecimalCase{"Smallest", 5e-324, "0"},
        DecimalCase{"Large", 2147483647.5, "2147483647.5"}),
    [](const auto& info) { return info.param.name; });

// The C library's "%.3f" in the C locale, without its trailing zeros.
std::string printf_text(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string digits = text;
    while (digits.back() == '0')
        digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    return digits == "-0" ? "0" : digits;
}

TEST(DecimalText, AgreesWithPrintfOverTheWritersRange)
{
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> coordinate(-3e9, 3e9);
    std::uniform_int_distribution<int> sixteenths(-20000, 20000);
    int differences = 0;
    for (int i = 0; i < 200000; ++i) {
        // Arbitrary coordinates, and multiples of 1/16 with their ties.
        for (const double value : {coordinate(random), sixteenths(random) / 16.0}) {
            if (decimal_text(value) != printf_text(value) && differences++ < 5) {
                ADD_FAILURE() << value << ": " << decimal_text(value) << " against " << printf_text(value);
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace zelva::picture
