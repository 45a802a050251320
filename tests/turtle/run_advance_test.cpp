/*
 * Checks that a Run advanced by repeated run_moves calls does the same as one taken to its end by
 * run_to_end. The table test makes the whole run first, then repeats it with several slice sizes
 * and compares canvas calls, end line and state. The other tests change the move limit between two
 * slices and ask for a slice of no moves. run_moves returns true once the run has ended, and the
 * loops rely on that to stop.
 */
#include "support/end_line.h"
#include "support/named_case.h"
#include "support/recording_canvas.h"
#include "support/scratch_dir.h"
#include "turtle/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelva::turtle {
namespace {

using Calls = std::vector<std::string>;
using test_support::end_line;
using test_support::PrintTo;

RunRequest request_for(std::int32_t& limit)
{
    RunRequest request;
    request.command_file = "soubor.txt";
    // Captures the caller's variable, not its value, so a later change to it reaches the run. The
    // variable must therefore outlive every Run made from this request.
    request.move_limit = [&limit] { return limit; };
    return request;
}

struct SliceCase {
    const char* name;
    std::string command_file;
    std::int32_t move_limit;
};

class RunSlices : public ::testing::TestWithParam<SliceCase> {
protected:
    test_support::ScratchDir scratch_;
};

// Whatever the slices, the run is the one made to its end in one go.
TEST_P(RunSlices, SlicesAddUpToTheWholeRun)
{
    std::int32_t limit = GetParam().move_limit;
    test_support::write_file("soubor.txt", GetParam().command_file);
    test_support::RecordingCanvas whole;
    turtle::Run in_one_go(request_for(limit), whole);
    in_one_go.run_to_end();

    // With the four moves of Square, 1 stops after each move, 2 divides them evenly, 3 leaves a
    // short last slice and 1000 covers them all at once.
    for (const std::int32_t slice : {1, 2, 3, 1000}) {
        SCOPED_TRACE("slices of " + std::to_string(slice));
        test_support::RecordingCanvas sliced;
        turtle::Run run(request_for(limit), sliced);
        int slices = 0;
        while (!run.run_moves(slice)) {
            // Without this bound a run that keeps returning false would hang the test.
            ASSERT_LT(++slices, 100) << "the run never ends";
        }
        EXPECT_EQ(sliced.calls, whole.calls);
        EXPECT_EQ(end_line(run), end_line(in_one_go));
        EXPECT_EQ(run.state(), in_one_go.state());
    }
}

// TurnsAfterTheLastMove has commands behind its only move; they must still run before the end is
// reported, whatever the slice size.
INSTANTIATE_TEST_SUITE_P(
    Table, RunSlices,
    ::testing::Values(SliceCase{"Square", "p(1)f(100)r(90)f(100)r(90)f(100)r(90)f(100)r(90)", 1000000},
                      SliceCase{"MoveLimitEndsAfterAMove", "p(1)f(10)f(10)c(255,0,0)f(10)", 2},
                      SliceCase{"LastCommandRepeats", "p(1)f(10))))", 1000000},
                      SliceCase{"NoCommands", "", 1000000}, SliceCase{"LimitZeroRunsNothing", "p(1)f(10)", 0},
                      SliceCase{"TurnsAfterTheLastMove", "p(1)r(45)f(10)l(45)p(3)c(1,2,3)", 1000000}));

class RunMoveLimit : public ::testing::Test {
protected:
    test_support::ScratchDir scratch_;
    test_support::RecordingCanvas canvas_;
};

TEST_F(RunMoveLimit, ChangeBetweenSlicesCountsFromTheNextCommand)
{
    test_support::write_file("soubor.txt", "p(1)f(10)f(10)f(10)f(10)");
    std::int32_t limit = 1000000;
    turtle::Run run(request_for(limit), canvas_);

    EXPECT_FALSE(run.run_moves(1));
    limit = 2;
    EXPECT_TRUE(run.run_moves(1000));
    EXPECT_TRUE(run.ended());
    // The limit counts moves over the whole run, not per slice: one was made before the limit fell
    // to 2, so the second slice draws just one more. The words are p, f and f.
    EXPECT_EQ(canvas_.lines(), (Calls{"lineto 350 340", "lineto 350 330"}));
    EXPECT_EQ(run.state().moves, 2);
    EXPECT_EQ(run.state().words, 3);

    // An ended run stays ended and draws nothing more.
    limit = 1000000;
    EXPECT_TRUE(run.run_moves(1000));
    EXPECT_EQ(canvas_.lines().size(), 2u);
}

TEST_F(RunMoveLimit, SliceOfNoMovesOnlyStarts)
{
    test_support::write_file("soubor.txt", "p(1)f(10)");
    std::int32_t limit = 1000000;
    turtle::Run run(request_for(limit), canvas_);
    EXPECT_FALSE(run.run_moves(0));
    // Not even p(1) has run, or "style solid" would follow the opening calls.
    EXPECT_EQ(canvas_.calls, (Calls{"style clear", "moveto 350 350"}));
    EXPECT_TRUE(run.run_moves(1));
    EXPECT_EQ(canvas_.lines(), (Calls{"lineto 350 340"}));
}

}  // namespace
}  // namespace zelva::turtle
