/*
 * Checks how frame_moves turns a range of moves and a pace into the list of moves after which a
 * frame comes. One table holds choices that are accepted, each with its complete list; the other
 * holds choices that are refused, each with the fault and the exact message. Every row is a call
 * of its own that shares no state with the others. The tables meet at kMostFrames: that many
 * frames are accepted, and one more is refused.
 */
#include "run/frame_plan.h"

#include "support/named_case.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelva::run {
namespace {

using test_support::PrintTo;

// Without `to` the range ends where the run ends. A pace of 0 counts as not given, so BothPaces
// needs 1 and 1 to be refused, while 0 and 0 leaves the pace to frame_moves.
FrameChoice choice(std::int32_t from, std::optional<std::int32_t> to, std::int32_t moves_per_frame,
                   std::int32_t frames, bool start_frame)
{
    // The values are matched to the fields by position. The two paces have the same type, so
    // swapping them would still compile and quietly test another choice.
    return {from, to, moves_per_frame, frames, start_frame};
}

struct PlanCase {
    const char* name;
    FrameChoice choice;
    // May be less than the end of the range, which is then cut to it: from 2 to 1000 every 3
    // moves, a run of 7 gives 5, and then 7 because 8 is past the end.
    std::int32_t run_moves;
    std::vector<std::int32_t> moves;
};

class FramePlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(FramePlan, FramesComeAfterTheseMoves)
{
    // Compares whole vectors, so a missing last move, a repeated move or a wrong order fails as
    // well as a wrong number.
    EXPECT_EQ(frame_moves(GetParam().choice, GetParam().run_moves), GetParam().moves);
}

// Expected moves worked out by hand from the rules: every m moves from k1
// and one at k2; or k1 + round(i (k2 - k1) / N), halves up.
INSTANTIATE_TEST_SUITE_P(
    Table, FramePlan,
    ::testing::Values(PlanCase{"ShortRunOneFrameAMove", FrameChoice{}, 4, {1, 2, 3, 4}},
                      PlanCase{"DefaultHundredFrames", FrameChoice{}, 1000,
                               [] {
                                   std::vector<std::int32_t> moves;
                                   // 1000 moves shared by 100 frames lie 10 apart, the last on
                                   // move 1000. The same default choice gives the run of 4 moves
                                   // only 4 frames, since no move gets two.
                                   for (int i = 1; i <= 100; ++i)
                                       moves.push_back(10 * i);
                                   return moves;
                               }()},
                      // 10 / 4 = 2.5 rounds up to 3, 7.5 to 8.
                      PlanCase{"HalvesRoundUp", choice(0, std::nullopt, 0, 4, false), 10, {3, 5, 8, 10}},
                      PlanCase{"ThirdsRoundToNearest", choice(0, std::nullopt, 0, 3, false), 10, {3, 7, 10}},
                      PlanCase{"FramesOverARange", choice(5, 12, 0, 2, false), 100, {9, 12}},
                      PlanCase{"EveryMovesAndTheEnd", choice(10, 25, 4, 0, false), 100, {14, 18, 22, 25}},
                      PlanCase{
                          "EveryMovesEndingOnOne", choice(0, std::nullopt, 5, 0, false), 15, {5, 10, 15}},
                      PlanCase{"EndPastTheRunIsItsEnd", choice(2, 1000, 3, 0, false), 7, {5, 7}},
                      PlanCase{"FramesAsManyAsMoves", choice(3, std::nullopt, 0, 4, false), 7, {4, 5, 6, 7}},
                      PlanCase{"StartFrameFirst", choice(0, std::nullopt, 0, 2, true), 6, {0, 3, 6}},
                      PlanCase{"StartFrameOfARunWithoutMoves", choice(0, std::nullopt, 0, 0, true), 0, {0}},
                      PlanCase{"LastMoveAlone", choice(99, std::nullopt, 0, 0, false), 100, {100}},
                      PlanCase{"MostFrames", choice(0, std::nullopt, 1, 0, false), kMostFrames,
                               [] {
                                   std::vector<std::int32_t> moves;
                                   // One frame a move from move 0 makes exactly kMostFrames
                                   // frames, the largest number accepted.
                                   for (int i = 1; i <= kMostFrames; ++i)
                                       moves.push_back(i);
                                   return moves;
                               }()}),
    [](const auto& info) { return info.param.name; });

// The name becomes part of the test's name, so within a table it must be unique and made of
// characters that GoogleTest allows there.
struct FaultCase {
    const char* name;
    FrameChoice choice;
    std::int32_t run_moves;
    FramePlanError::Fault fault;
    const char* reason;
};

class FramePlanFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FramePlanFault, NamesTheChoiceAndWhy)
{
    try {
        // The result is dropped because only the exception matters. One of another type passes the
        // handler below and fails the test.
        frame_moves(GetParam().choice, GetParam().run_moves);
        FAIL() << "no error";
    } catch (const FramePlanError& error) {
        EXPECT_EQ(error.fault(), GetParam().fault);
        // Compares the characters, not the pointers, so any rewording of a message must be made
        // here too.
        EXPECT_STREQ(error.what(), GetParam().reason);
    }
}

using Fault = FramePlanError::Fault;

// Most rows break one rule each. MoreFramesThanMoves asks for 4 frames where 4 - 1 = 3 moves are
// left. TooManyFrames has 10001 and 10000 written out in its message, so a change of kMostFrames
// must change that text as well.
INSTANTIATE_TEST_SUITE_P(
    Table, FramePlanFault,
    ::testing::Values(FaultCase{"StartAtTheEnd", choice(4, std::nullopt, 0, 0, false), 4, Fault::from,
                                "the run ends at move 4"},
                      FaultCase{"StartPastTheEnd", choice(9, std::nullopt, 0, 0, false), 4, Fault::from,
                                "the run ends at move 4"},
                      FaultCase{"RunWithoutMoves", FrameChoice{}, 0, Fault::from, "the run ends at move 0"},
                      FaultCase{"NegativeStart", choice(-1, std::nullopt, 0, 0, false), 4, Fault::from,
                                "a range starts at move 0 or later"},
                      FaultCase{"EndAtTheStart", choice(2, 2, 0, 0, false), 4, Fault::to,
                                "the range must end after its start, move 2"},
                      FaultCase{"MoreFramesThanMoves", choice(1, 4, 0, 4, false), 10, Fault::pace,
                                "moves 1 to 4 give at most 3 frames"},
                      FaultCase{"BothPaces", choice(0, std::nullopt, 1, 1, false), 10, Fault::pace,
                                "a pace is moves per frame or a number of frames, not both"},
                      FaultCase{"TooManyFrames", choice(0, std::nullopt, 1, 0, false), kMostFrames + 1,
                                Fault::pace, "moves 0 to 10001 would make 10001 frames, more than 10000"},
                      FaultCase{"StartFrameAfterMoveZero", choice(1, std::nullopt, 0, 0, true), 4,
                                Fault::start_frame,
                                "only a range from move 0 has a frame before its first move"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zelva::run
