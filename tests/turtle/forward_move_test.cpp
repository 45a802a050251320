#include "turtle/forward_move.h"

#include "exact/heading_angle.h"
#include "trig_cases.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace zelva::turtle {
namespace {

struct HeadingCase {
    std::int32_t heading;
    std::int32_t n;
    TurtlePoint expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const HeadingCase& c, std::ostream* os)
{
    *os << "heading " << c.heading << " n " << c.n;
}

class ForwardMove : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(ForwardMove, EndsAtThePointTheRoundingsGive)
{
    const HeadingCase& c = GetParam();
    EXPECT_EQ(forward_move({0, 0}, c.heading, c.n), c.expected);
    EXPECT_EQ(trigonometric_move_reference({0, 0}, c.heading, c.n), c.expected);
}

INSTANTIATE_TEST_SUITE_P(FromCentre, ForwardMove,
                         ::testing::Values(HeadingCase{-45, 10, {7, -7}}, HeadingCase{30, 10, {8, 5}},
                                           HeadingCase{45, 10, {7, 7}}, HeadingCase{60, 10, {4, 8}},
                                           HeadingCase{120, 10, {-5, 8}}, HeadingCase{135, 10, {-7, 7}},
                                           HeadingCase{150, 10, {-8, 4}}, HeadingCase{210, 10, {-8, -5}},
                                           HeadingCase{240, 10, {-4, -8}}, HeadingCase{300, 10, {5, -8}},
                                           HeadingCase{1, 100, {99, 1}}, HeadingCase{360, 100, {100, 0}},
                                           HeadingCase{450, 100, {0, 100}}));

// Headings whose angle, were heading * factor rounded straight to a double,
// would be the neighbouring double, with moves long enough that they would
// then end elsewhere; the ends are tests/exact/make_trig_cases.py's.
std::vector<HeadingCase> moves_past_the_first_rounding()
{
    std::vector<HeadingCase> cases;
    for (const exact::trig_cases::Move& move : exact::trig_cases::kLongMoves) {
        cases.push_back({move.heading, move.n, {move.x, move.y}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AngleRoundedTwice, ForwardMove,
                         ::testing::ValuesIn(moves_past_the_first_rounding()));

TEST(ForwardMoveAxes, SevenHeadingsMoveExactly)
{
    const TurtlePoint from{5, 5};
    EXPECT_EQ(forward_move(from, 0, 100), (TurtlePoint{105, 5}));
    EXPECT_EQ(forward_move(from, 90, 100), (TurtlePoint{5, 105}));
    EXPECT_EQ(forward_move(from, -270, 100), (TurtlePoint{5, 105}));
    EXPECT_EQ(forward_move(from, 180, 100), (TurtlePoint{-95, 5}));
    EXPECT_EQ(forward_move(from, -180, 100), (TurtlePoint{-95, 5}));
    EXPECT_EQ(forward_move(from, 270, 100), (TurtlePoint{5, -95}));
    EXPECT_EQ(forward_move(from, -90, 100), (TurtlePoint{5, -95}));
}

TEST(ForwardMoveAxes, HeadingOf360IsNotAnAxis)
{
    // The sine of the double just below 2 pi is a tiny negative number.
    EXPECT_EQ(forward_move({0, 5}, 360, 100), (TurtlePoint{100, 4}));
    EXPECT_EQ(forward_move({0, 0}, 360, 100), (TurtlePoint{100, 0}));
    EXPECT_EQ(forward_move({0, -5}, 360, 100), (TurtlePoint{100, -5}));
}

TEST(ForwardMoveAxes, FarFromZeroTheSumRoundsOntoTheCoordinate)
{
    // Near 2^31 the extended sum's last place is 2^-33, so the sine's
    // -2.449e-16 at heading 360 vanishes in the rounding and the coordinate
    // stays; near 5 it does not, and the truncation takes one off.
    EXPECT_EQ(forward_move({0, INT32_MAX}, 360, 1), (TurtlePoint{1, INT32_MAX}));
    EXPECT_EQ(forward_move({0, -INT32_MAX}, 360, -1), (TurtlePoint{-1, -INT32_MAX}));
    EXPECT_EQ(forward_move({0, 5}, 360, 1), (TurtlePoint{1, 4}));
}

TEST(ForwardMoveWrap, CoordinatesWrapAt32Bits)
{
    EXPECT_EQ(forward_move({2147483600, 0}, 0, 100).x, -2147483596);
    EXPECT_EQ(forward_move({0, INT32_MIN}, -90, 1).y, INT32_MAX);
    EXPECT_EQ(forward_move({INT32_MIN, 0}, 180, INT32_MIN).x, 0);
}

TEST(ForwardMoveWrap, TrigonometricMoveKeepsLow32BitsOfTheSum)
{
    // 2147483647 + (sqrt(2) / 2) * 2147483647 = 3665983896.28..., worked out
    // by hand to 20 digits; it truncates to 3665983896, whose low 32 bits read
    // as 3665983896 - 2^32 = -628983400. Sine and cosine of 45 degrees agree
    // far closer than the 0.28 that keeps the sum off an integer.
    const TurtlePoint expected{-628983400, -628983400};
    EXPECT_EQ(forward_move({INT32_MAX, INT32_MAX}, 45, INT32_MAX), expected);
    EXPECT_EQ(trigonometric_move_reference({INT32_MAX, INT32_MAX}, 45, INT32_MAX), expected);
}

// pi/3 = 1.04719755119659774615...; the doubles either side of it are
// 1.0471975511965976 and 1.0471975511965979. Sixty degrees must become the
// upper one, whose cosine is just below 0.5, so a move of 10 (or 1000) at
// heading 60 ends one short of the 5 (or 500) exact arithmetic gives.
TEST(DegreesToRadians, AngleOfSixtyDegreesRoundsAbovePiOverThree)
{
    EXPECT_EQ(exact::heading_angle(60), 1.0471975511965979);
    EXPECT_EQ(forward_move({0, 0}, 60, 10).x, 4);
    EXPECT_EQ(forward_move({0, 0}, 60, 1000).x, 499);
    EXPECT_EQ(forward_move({0, 0}, 60, -1000).x, -499);
    EXPECT_EQ(trigonometric_move_reference({0, 0}, 60, 1000).x, 499);
}

bool is_axis(std::int32_t heading)
{
    switch (heading) {
    case 0:
    case 90:
    case 180:
    case 270:
    case -90:
    case -180:
    case -270: return true;
    default: return false;
    }
}

// The fast path must agree with the defining computation everywhere,
// including near-integer sums and huge headings.
TEST(ForwardMoveAgreement, FastPathMatchesReferenceOnRandomMoves)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::int32_t> any;
    std::uniform_int_distribution<std::int32_t> small(-400, 400);
    for (int i = 0; i < 200000; ++i) {
        const bool wide = i % 4 == 0;
        const TurtlePoint from{wide ? any(random) : small(random), wide ? any(random) : small(random)};
        const std::int32_t heading = i % 3 == 0 ? any(random) : small(random) * 9;
        const std::int32_t n = i % 5 == 0 ? any(random) : small(random);
        if (is_axis(heading)) continue;
        ASSERT_EQ(forward_move(from, heading, n), trigonometric_move_reference(from, heading, n))
            << "from (" << from.x << ", " << from.y << ") heading " << heading << " n " << n;
    }
}

// Headings equal modulo 2^20 meet in any table kept by the heading's low
// bits: taken in turn, each must still move by its own angle.
TEST(ForwardMoveAgreement, HeadingsAlikeInTheirLowBitsMoveByTheirOwnAngles)
{
    for (const std::int32_t low : {1, 45, 1023, 1000001}) {
        for (int round = 0; round < 3; ++round) {
            for (std::int32_t k = -5; k <= 5; ++k) {
                const std::int32_t heading = low + k * (1 << 20);
                ASSERT_EQ(forward_move({3, -7}, heading, 1000),
                          trigonometric_move_reference({3, -7}, heading, 1000))
                    << "heading " << heading << " round " << round;
            }
        }
    }
}

// Multiples of 30 put many sums on or next to an integer: cos 60 degrees
// lies just below a half, the sines of multiples of 180 are tiny and their
// cosines round to 1, and far from zero the sum's rounding decides.
TEST(ForwardMoveAgreement, MultiplesOfThirtyMatchReference)
{
    for (std::int32_t turns = -120; turns <= 120; ++turns) {
        for (std::int32_t n : {-300, -2, -1, 1, 2, 7, 100, 300, 1 << 20, INT32_MAX}) {
            for (TurtlePoint from : {TurtlePoint{0, 0}, TurtlePoint{5, 5}, TurtlePoint{-5, -5},
                                     TurtlePoint{INT32_MAX, INT32_MIN + 1}}) {
                const std::int32_t heading = turns * 30;
                if (is_axis(heading)) continue;
                ASSERT_EQ(forward_move(from, heading, n), trigonometric_move_reference(from, heading, n))
                    << "heading " << heading << " n " << n;
            }
        }
    }
}

}  // namespace
}  // namespace zelva::turtle
