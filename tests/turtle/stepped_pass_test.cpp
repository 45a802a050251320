/*
 * Checks that a SteppedPass advanced in slices matches draw_pass, which goes through the same
 * normalized data in one go. The tests write soubor.txt, call normalize to produce data.txt and a
 * count, and hand both to the pass. normalize has to come before any pass, since the passes read
 * its output. The table test compares canvas calls and summaries; the others change the limit
 * between slices and start with an empty slice.
 */
#include "support/named_case.h"
#include "support/print_run_summary.h"
#include "support/recording_canvas.h"
#include "support/scratch_dir.h"
#include "turtle/draw_pass.h"
#include "turtle/normalize.h"
#include "turtle/stepped_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelva::turtle {
namespace {

using Calls = std::vector<std::string>;
using test_support::PrintTo;

struct SliceCase {
    const char* name;
    std::string command_file;
    std::int32_t move_limit;
};

class SteppedPassSlices : public ::testing::TestWithParam<SliceCase> {
protected:
    // Returns the count that goes with data.txt; the two belong together, so a pass must be given
    // the count from the same call.
    std::int32_t normalized()
    {
        test_support::write_file("soubor.txt", GetParam().command_file);
        return normalize("soubor.txt", "data.txt");
    }

    test_support::ScratchDir scratch_;
};

// Whatever the slices, the run is the one draw_pass makes in one go.
TEST_P(SteppedPassSlices, SlicesAddUpToTheWholeRun)
{
    const std::int32_t limit = GetParam().move_limit;
    // One normalization serves the whole run and all the sliced ones, so a difference between them
    // can only come from the passes.
    const std::int32_t count = normalized();
    test_support::RecordingCanvas whole;
    const RunSummary expected = draw_pass(
        count, "data.txt", whole, [=] { return limit; }, [] {});

    for (const std::int32_t slice : {1, 2, 3, 1000}) {
        SCOPED_TRACE("slices of " + std::to_string(slice));
        test_support::RecordingCanvas sliced;
        SteppedPass pass(NormalizedWork{count, "data.txt", nullptr}, sliced,
                         {.move_limit = [=] { return limit; }});
        int slices = 0;
        // Each turn of the loop is a slice that did not end the run. The rows make at most four
        // moves, so even slices of one stay far below the bound of 100.
        while (!pass.run_moves(slice)) {
            ASSERT_LT(++slices, 100) << "the run never ends";
        }
        // The full call list must match, so a new slice may not send the opening calls or the pen
        // style again.
        EXPECT_EQ(sliced.calls, whole.calls);
        EXPECT_EQ(pass.summary(), expected);
    }
}

// p(1)f(10)))) has five closers for two commands, so f runs four times; the repeats must also work
// when a slice ends between them.
INSTANTIATE_TEST_SUITE_P(
    Table, SteppedPassSlices,
    ::testing::Values(SliceCase{"Square", "p(1)f(100)r(90)f(100)r(90)f(100)r(90)f(100)r(90)", 1000000},
                      SliceCase{"MoveLimitEndsAfterAMove", "p(1)f(10)f(10)c(255,0,0)f(10)", 2},
                      SliceCase{"LastCommandRepeats", "p(1)f(10))))", 1000000},
                      SliceCase{"NoCommands", "", 1000000}, SliceCase{"LimitZeroRunsNothing", "p(1)f(10)", 0},
                      SliceCase{"TurnsAfterTheLastMove", "p(1)r(45)f(10)l(45)p(3)c(1,2,3)", 1000000}));

class SteppedPassLimit : public ::testing::Test {
protected:
    test_support::ScratchDir scratch_;
    test_support::RecordingCanvas canvas_;
};

TEST_F(SteppedPassLimit, ChangeBetweenSlicesCountsFromTheNextCommand)
{
    test_support::write_file("soubor.txt", "p(1)f(10)f(10)f(10)f(10)");
    const std::int32_t count = normalize("soubor.txt", "data.txt");
    std::int32_t limit = 1000000;
    // The limit is captured by reference, so the assignments below take effect in a pass that is
    // already under way.
    SteppedPass pass(NormalizedWork{count, "data.txt", nullptr}, canvas_,
                     {.move_limit = [&] { return limit; }});

    EXPECT_FALSE(pass.run_moves(1));
    limit = 2;
    EXPECT_TRUE(pass.run_moves(1000));
    EXPECT_TRUE(pass.ended());
    EXPECT_EQ(canvas_.lines(), (Calls{"lineto 350 340", "lineto 350 330"}));
    EXPECT_EQ(pass.summary().moves, 2);
    // p and the first f ran in the first slice and one more f in the second: the counts carry on
    // across slices.
    EXPECT_EQ(pass.summary().words, 3);

    // An ended run stays ended and draws nothing more.
    limit = 1000000;
    EXPECT_TRUE(pass.run_moves(1000));
    EXPECT_EQ(canvas_.lines().size(), 2u);
}

TEST_F(SteppedPassLimit, SliceOfNoMovesOnlyStarts)
{
    test_support::write_file("soubor.txt", "p(1)f(10)");
    const std::int32_t count = normalize("soubor.txt", "data.txt");
    SteppedPass pass(NormalizedWork{count, "data.txt", nullptr}, canvas_,
                     {.move_limit = [] { return 1000000; }});
    EXPECT_FALSE(pass.run_moves(0));
    EXPECT_EQ(canvas_.calls, (Calls{"style clear", "moveto 350 350"}));
    // The slice that makes the last move also reports the end; no further empty slice is needed.
    EXPECT_TRUE(pass.run_moves(1));
    EXPECT_EQ(canvas_.lines(), (Calls{"lineto 350 340"}));
}

}  // namespace
}  // namespace zelva::turtle
