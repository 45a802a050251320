// The first departure: the runs' lines paired stroke by stroke, straight
// runs of one pen read as one stroke; which line of each side it names.

#include "run/comparison.h"
#include "support/named_case.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zelva::run {
namespace {

using test_support::PrintTo;

// Needs only to differ from kBlack: the OtherColour case rests on the two being unequal.
constexpr Color kRed = 0x0000FF;

// Picture points; the departure names turtle points, 350 less.
DrawnLine line(std::int32_t move, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
               std::int32_t width = 1, Color color = kBlack)
{
    // The move comes first in the arguments but last in the DrawnLine. Y grows downwards, so
    // line(1, 0, 0, 0, -100) goes up, from (350, 350) to (350, 250).
    return {{x0 + 350, y0 + 350}, {x1 + 350, y1 + 350}, width, color, move};
}

// Both lists hold their lines in drawing order, and that order counts: OtherOrder has the corner's
// two sides swapped and departs at once.
struct DepartureCase {
    const char* name;
    std::vector<DrawnLine> target;
    std::vector<DrawnLine> attempt;
    // The moves the departure names; none for no departure at all.
    std::optional<std::pair<std::optional<std::int32_t>, std::optional<std::int32_t>>> moves;
};

class FirstDeparture : public ::testing::TestWithParam<DepartureCase> {};

// Checks only which moves are named; the points, width and colour a departure carries are checked
// by NamesBothLinesInTurtlePoints.
TEST_P(FirstDeparture, NamesTheseMoves)
{
    const std::optional<Departure> departure = first_departure(GetParam().target, GetParam().attempt);
    // Stops the test on a mismatch, so that below this line both optionals are full or both are
    // empty, and reading *moves is defined.
    ASSERT_EQ(departure.has_value(), GetParam().moves.has_value());
    if (!departure) return;
    // The attempt's move stands first here, the reverse of the argument order of first_departure:
    // Moves{3, 2} is the attempt's move 3 against the target's move 2.
    const auto [attempt_move, target_move] = *GetParam().moves;
    // A side that has run out of lines has no entry, which must match a std::nullopt in the table,
    // as for the target in GoesOn.
    EXPECT_EQ(departure->attempt ? std::optional(departure->attempt->move) : std::nullopt, attempt_move);
    EXPECT_EQ(departure->target ? std::optional(departure->target->move) : std::nullopt, target_move);
}

using Moves = std::pair<std::optional<std::int32_t>, std::optional<std::int32_t>>;
// Up 100, then right 100: the turn makes these two strokes, each of a single line, with moves 1
// and 2.
const std::vector<DrawnLine> kCorner = {line(1, 0, 0, 0, -100), line(2, 0, -100, 100, -100)};

// Where strokes part decides the line named. In GoesPastTheTargetsStroke the attempt's move 2 runs
// from -50 to -120, past the target's end at -100, giving {2, 1}. In EndsShortInsideItsSecondLine
// the attempt stops at -70, within the target's move 2 (-50 to -100), giving {1, 2}. Stopping at
// exactly -50 uses up the target's first line, so the next two are named, {2, 2}. Going on
// straight past the target's end still names the target's last line, {3, 2}, while a new stroke
// after it has no partner. A zero-length line is skipped at width 1 but counts as a dot at width
// 3.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstDeparture,
    ::testing::Values(
        DepartureCase{"SameLinesSameOrder", kCorner, kCorner, std::nullopt},
        DepartureCase{"NoLinesEitherSide", {}, {}, std::nullopt},
        DepartureCase{"HalvesPairWithTheWhole",
                      kCorner,
                      {line(1, 0, 0, 0, -50), line(2, 0, -50, 0, -100), line(3, 0, -100, 100, -100)},
                      std::nullopt},
        DepartureCase{"WholePairsWithHalves",
                      {line(1, 0, 0, 0, -50), line(2, 0, -50, 0, -100)},
                      {line(1, 0, 0, 0, -100)},
                      std::nullopt},
        DepartureCase{"MistakeAfterHalves",
                      kCorner,
                      {line(1, 0, 0, 0, -50), line(2, 0, -50, 0, -100), line(3, 0, -100, 101, -100)},
                      Moves{3, 2}},
        DepartureCase{"OtherColour", kCorner, {line(1, 0, 0, 0, -100, 1, kRed), kCorner[1]}, Moves{1, 1}},
        DepartureCase{"OtherWidth", kCorner, {line(1, 0, 0, 0, -100, 2), kCorner[1]}, Moves{1, 1}},
        DepartureCase{
            "StartsElsewhere", kCorner, {line(1, 0, 0, 0, -100), line(2, 0, -99, 100, -99)}, Moves{2, 2}},
        DepartureCase{
            "TurnsOtherwise", kCorner, {line(1, 0, 0, 0, -100), line(2, 0, -100, 100, -98)}, Moves{2, 2}},
        DepartureCase{
            "OtherOrder", kCorner, {line(1, 0, -100, 100, -100), line(2, 0, 0, 0, -100)}, Moves{1, 1}},
        DepartureCase{"BackwardsIsAnotherStroke",
                      kCorner,
                      {line(1, 0, -100, 0, 0), line(2, 0, -100, 100, -100)},
                      Moves{1, 1}},
        DepartureCase{"GoesPastTheTargetsStroke",
                      kCorner,
                      {line(1, 0, 0, 0, -50), line(2, 0, -50, 0, -120), line(3, 0, -120, 100, -120)},
                      Moves{2, 1}},
        DepartureCase{
            "EndsShortInsideALine", kCorner, {line(1, 0, 0, 0, -60), line(2, 0, -60, 100, -60)}, Moves{1, 1}},
        DepartureCase{"EndsShortInsideItsSecondLine",
                      {line(1, 0, 0, 0, -50), line(2, 0, -50, 0, -100)},
                      {line(1, 0, 0, 0, -70), line(2, 0, -70, 10, -70)},
                      Moves{1, 2}},
        DepartureCase{"EndsWhereATargetLineEndsThenTurns",
                      {line(1, 0, 0, 0, -50), line(2, 0, -50, 0, -100), line(3, 0, -100, 9, -100)},
                      {line(1, 0, 0, 0, -50), line(2, 0, -50, 7, -50)},
                      Moves{2, 2}},
        DepartureCase{"StopsEarly", kCorner, {kCorner[0]}, Moves{std::nullopt, 2}},
        DepartureCase{"StopsEarlyWithinAStroke",
                      {line(1, 0, 0, 0, -50), line(2, 0, -50, 0, -100)},
                      {line(1, 0, 0, 0, -50)},
                      Moves{std::nullopt, 2}},
        DepartureCase{"DrawsNothing", kCorner, {}, Moves{std::nullopt, 1}},
        DepartureCase{"GoesOn",
                      kCorner,
                      {kCorner[0], kCorner[1], line(3, 100, -100, 100, 0)},
                      Moves{3, std::nullopt}},
        DepartureCase{"GoesOnStraight",
                      kCorner,
                      {kCorner[0], line(2, 0, -100, 100, -100), line(3, 100, -100, 150, -100)},
                      Moves{3, 2}},
        DepartureCase{"LinesThatDrawNothingAreSkipped",
                      kCorner,
                      {line(1, 5, 5, 5, 5), line(2, 0, 0, 0, -100), line(4, 0, -100, 0, -100, 0),
                       line(5, 0, -100, 100, -100)},
                      std::nullopt},
        DepartureCase{"NumbersTheMovesThatDrew",
                      kCorner,
                      {line(2, 0, 0, 0, -100), line(7, 0, -100, 100, -101)},
                      Moves{7, 2}},
        DepartureCase{"SameDots", {line(1, 5, 5, 5, 5, 3)}, {line(4, 5, 5, 5, 5, 3)}, std::nullopt},
        DepartureCase{"DotElsewhere", {line(1, 5, 5, 5, 5, 3)}, {line(1, 5, 6, 5, 6, 3)}, Moves{1, 1}},
        DepartureCase{"DotForALine", {line(1, 5, 5, 5, 6, 3)}, {line(1, 5, 5, 5, 5, 3)}, Moves{1, 1}}));

// GoogleTest registers the table above as Table/FirstDeparture, so this plain test can use the
// same suite name without the fixture.
TEST(FirstDeparture, NamesBothLinesInTurtlePoints)
{
    // The first lines are equal, so the departure falls on the second, which differs in end point,
    // width and colour at once.
    const std::optional<Departure> departure
        = first_departure(kCorner, std::vector{kCorner[0], line(2, 0, -100, 100, -98, 2, kRed)});
    // Both sides must be present before either is dereferenced below.
    ASSERT_TRUE(departure && departure->attempt && departure->target);
    // The attempt's line was stored as (350, 250) to (450, 252); taking 350 from each coordinate
    // gives back the numbers passed to line().
    EXPECT_EQ(departure->attempt->line, (TurtleLine{{0, -100}, {100, -98}, 2, kRed}));
    EXPECT_EQ(departure->target->line, (TurtleLine{{0, -100}, {100, -100}, 1, kBlack}));
}

}  // namespace
}  // namespace zelva::run
