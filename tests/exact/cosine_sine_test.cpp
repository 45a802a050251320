#include "exact/cosine_sine.h"

#include "exact/heading_angle.h"
#include "exact/wide_int.h"
#include "print_extended.h"
#include "trig_cases.h"

#include <gtest/gtest.h>

#include <bit>

namespace zelva::exact {
namespace trig_cases {

// Names the case in test output by its heading.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << "heading " << c.heading;
}

}  // namespace trig_cases

namespace {

using trig_cases::Case;
using trig_cases::Rounded;

Extended as_extended(const Rounded& rounded)
{
    return {rounded.negative, rounded.exponent, rounded.significand};
}

// A value in units of 2^-64, floored; the values here are at most 1.
Int128 in_units(const Rounded& value)
{
    const int shift = value.exponent + 64;
    const Int128 units = shift >= 0 ? static_cast<Int128>(value.significand) << shift
                                    : static_cast<Int128>(shift > -64 ? value.significand >> -shift : 0);
    return value.negative ? -units : units;
}

Int128 in_units(const FixedEstimate& value)
{
    return value.negative ? -static_cast<Int128>(value.magnitude) : static_cast<Int128>(value.magnitude);
}

class CosineSineTable : public ::testing::TestWithParam<Case> {};

TEST_P(CosineSineTable, AngleIsTheMovesDoubleRounding)
{
    EXPECT_EQ(std::bit_cast<std::uint64_t>(heading_angle(GetParam().heading)), GetParam().angle_bits);
}

TEST_P(CosineSineTable, RoundsCorrectlyToExtended)
{
    const double angle = std::bit_cast<double>(GetParam().angle_bits);
    const CosineSine found = cosine_sine(angle);
    EXPECT_EQ(found.cosine, as_extended(GetParam().cosine));
    EXPECT_EQ(found.sine, as_extended(GetParam().sine));
    // Settled by a precision whose error bound is proven, not by the fallback.
    EXPECT_NE(record_cosine_sine(angle).limbs, 0);
}

// The table's values are within half a unit of the true ones and lose below
// one more to the floor: an estimate within kEstimateErrorUnits - 2 of them
// is within its bound of the truth.
TEST_P(CosineSineTable, EstimateKeepsItsBound)
{
    const CosineSineEstimate estimate = estimate_cosine_sine(std::bit_cast<double>(GetParam().angle_bits));
    const auto within_bound = [](const FixedEstimate& found, const Rounded& expected) {
        const Int128 difference = in_units(found) - in_units(expected);
        const Int128 allowed = static_cast<Int128>(kEstimateErrorUnits) - 2;
        return difference <= allowed && difference >= -allowed;
    };
    EXPECT_TRUE(within_bound(estimate.cosine, GetParam().cosine));
    EXPECT_TRUE(within_bound(estimate.sine, GetParam().sine));
}

INSTANTIATE_TEST_SUITE_P(Offline, CosineSineTable, ::testing::ValuesIn(trig_cases::kCases));

TEST(CosineSine, ZeroAngleIsExact)
{
    const CosineSine found = cosine_sine(0.0);
    EXPECT_EQ(found.cosine, (Extended{false, -63, 0x8000000000000000}));
    EXPECT_EQ(found.sine, Extended{});
}

}  // namespace
}  // namespace zelva::exact
