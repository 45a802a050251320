/*
 * Runs command files through a Run and checks the canvas calls it makes and the counts, heading
 * and position it ends with. The fixture writes the commands to soubor.txt, builds a request with
 * a move limit and an after-move hook, runs it to the end and returns the end line. The canvas and
 * the hook counter stay in the fixture, so tests read them after the run. The tables cover
 * geometry, missing numbers, move limits and colours, and the single tests pin the order of events
 * and the wrapping of the heading.
 */
#include "support/end_line.h"
#include "support/named_case.h"
#include "support/recording_canvas.h"
#include "support/scratch_dir.h"
#include "turtle/run.h"

#include <gtest/gtest.h>

#include <climits>

namespace zelva::turtle {
namespace {

using Calls = std::vector<std::string>;
using test_support::EndLine;
using test_support::PrintTo;

// A whole run as a press of the draw button makes it: normalized into
// data.txt, then run to its end.
class DrawRun : public ::testing::Test {
protected:
    EndLine run(const std::string& command_file, std::int32_t move_limit = 1000000)
    {
        test_support::write_file("soubor.txt", command_file);
        return run_to_end([=] { return move_limit; }, [this] { ++hooks_; });
    }

    EndLine run_to_end(MoveLimitQuery move_limit, AfterMoveHook after_move)
    {
        RunRequest request;
        request.command_file = "soubor.txt";
        request.move_limit = std::move(move_limit);
        request.after_move = std::move(after_move);
        // The qualifier is needed: testing::Test has a member function named Run, which the plain
        // name would find first inside a fixture.
        turtle::Run run(request, canvas_);
        run.run_to_end();
        return test_support::end_line(run);
    }

    test_support::ScratchDir scratch_;
    test_support::RecordingCanvas canvas_;
    // Counts over the whole test, as canvas_ collects over it: a second run in the same test adds
    // to both.
    int hooks_ = 0;
};

TEST_F(DrawRun, SquareDrawsFourLinesAndCounts)
{
    // The heading starts at -90, which points up, and r adds to it. The sides are drawn at -90, 0,
    // 90 and 180, and the last r(90) leaves 270. The end position is relative to the start, which
    // lies at 350 350 on the canvas, so a closed square ends at 0, 0.
    const EndLine end = run("p(1)f(100)r(90)f(100)r(90)f(100)r(90)f(100)r(90)");
    EXPECT_EQ(canvas_.calls,
              (Calls{"style clear", "moveto 350 350", "style solid", "width 1", "lineto 350 250",
                     "lineto 450 250", "lineto 450 350", "lineto 350 350"}));
    EXPECT_EQ(end, (EndLine{.commands = 9, .words = 9, .moves = 4, .heading = 270, .x = 0, .y = 0}));
    EXPECT_EQ(hooks_, 4);
}

TEST_F(DrawRun, WithoutPenCommandThePenStaysClear)
{
    // A move under a clear pen still reaches the canvas as a lineto; it is the style, not a
    // skipped call, that hides the line.
    run("f(100)r(90)f(100)");
    EXPECT_EQ(canvas_.calls, (Calls{"style clear", "moveto 350 350", "lineto 350 250", "lineto 450 250"}));
}

struct LinesCase {
    const char* name;
    std::string command_file;
    Calls lines;
};

// Adds the parameter through WithParamInterface because TestWithParam would bring in a second
// testing::Test base beside the one from DrawRun.
class DrawRunLines : public DrawRun, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(DrawRunLines, DrawsTheseLines)
{
    run(GetParam().command_file);
    EXPECT_EQ(canvas_.lines(), GetParam().lines);
}

// Positions are cut toward zero relative to the centre, and 350 is added afterwards: f(-50) at
// heading -45 gives x = -35.36, so -35 and then 315, where cutting 314.64 would give 314. The
// number of closing brackets sets how many words run. In f(1,2)r(90) the 2 is taken as a word of
// its own and uses up the place of r(90). In f(08) the read stops at the 8, which likewise becomes
// a word, so the final f(5) is not reached.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawRunLines,
    ::testing::Values(
        LinesCase{"RightByFortyFive", "p(1)r(45)f(10)", {"lineto 357 343"}},
        LinesCase{"HeadingSixty", "p(1)r(150)f(10)", {"lineto 354 358"}},
        LinesCase{"HeadingThreeSixtyFromBelowCentre",
                  "p(1)r(180)f(5)r(270)f(100)",
                  {"lineto 350 355", "lineto 450 354"}},
        LinesCase{"HeadingThreeSixty", "p(1)r(450)f(100)", {"lineto 450 350"}},
        LinesCase{"LeftNinety", "p(1)l(90)f(10)", {"lineto 340 350"}},
        LinesCase{"MinusTwoSeventyIsExact", "p(1)l(180)f(10)", {"lineto 350 360"}},
        LinesCase{"TwoSeventyIsExact", "p(1)r(360)f(10)", {"lineto 350 340"}},
        LinesCase{"NegativeDistance", "p(1)f(-50)", {"lineto 350 400"}},
        LinesCase{"NegativeDistanceDiagonal", "p(1)r(45)f(-50)", {"lineto 315 385"}},
        LinesCase{"UnclosedLastCommandDoesNotRun", "p(1)f(100)r(90)f(50", {"lineto 350 250"}},
        LinesCase{"MissingCloserJoinsCommands", "p(1)f(100r(90)f(50)", {"lineto 350 250"}},
        LinesCase{"ExtraCloserRepeatsLastCommand", "p(1)f(10))", {"lineto 350 340", "lineto 350 330"}},
        LinesCase{"UpperCaseIsNoCommand", "F(100)r(90)f(10)", {}},
        LinesCase{"OnlyFirstByteCounts", "p(1)forward(10)", {"lineto 350 340"}},
        LinesCase{"ExtraNumberUsesAWord", "p(1)f(1,2)r(90)", {"lineto 350 349"}},
        LinesCase{"HexAndOctal", "p(1)f(0x10)f(010)", {"lineto 350 334", "lineto 350 326"}},
        LinesCase{"OctalStopsAtEight", "p(1)f(08)r(90)f(5)", {"lineto 350 350"}},
        LinesCase{"EmptyNumberRepeatsArgument", "p(1)f(10)f()", {"lineto 350 340", "lineto 350 330"}},
        LinesCase{"AllOnesIsMinusOne", "p(1)f(4294967295)", {"lineto 350 351"}}),
    [](const auto& info) { return info.param.name; });

// l, r, p and f read into one shared number cell; a read that finds no digit
// leaves it as it was and the command runs with what is there. "c" has cells
// of its own.
struct CallsCase {
    const char* name;
    std::string command_file;
    Calls calls;
};

class DrawRunSharedNumber : public DrawRun, public ::testing::WithParamInterface<CallsCase> {};

// Compares all the calls, not just the lines, because a pen command shows only in the style and
// width calls.
TEST_P(DrawRunSharedNumber, CommandWithoutNumberRunsWithTheLastOne)
{
    run(GetParam().command_file);
    EXPECT_EQ(canvas_.calls, GetParam().calls);
}

// In p(3)f(1)p()f(1) the second p finds no digit and takes the 1 left by f, so the width becomes
// 1, not 3. In r(180)l()f(10) the l takes back the same 180 and the heading is -90 again. Colour
// numbers go elsewhere: after f(5)c(9,9,9) an empty f() still moves by 5.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawRunSharedNumber,
    ::testing::Values(
        CallsCase{"PenTakesLastForward",
                  "p(3)f(1)p()f(1)",
                  {"style clear", "moveto 350 350", "style solid", "width 3", "lineto 350 349", "style solid",
                   "width 1", "lineto 350 348"}},
        CallsCase{"PenTakesZeroOfLastForwardAndClears",
                  "p(2)f(0)p()f(5)",
                  {"style clear", "moveto 350 350", "style solid", "width 2", "lineto 350 350", "style clear",
                   "lineto 350 345"}},
        CallsCase{"PenTakesLastTurn",
                  "r(90)p()f(10)",
                  {"style clear", "moveto 350 350", "style solid", "width 90", "lineto 360 350"}},
        CallsCase{
            "RightTakesLastForward",
            "p(1)f(90)r()f(10)",
            {"style clear", "moveto 350 350", "style solid", "width 1", "lineto 350 260", "lineto 360 260"}},
        CallsCase{
            "LeftTakesLastForward",
            "p(1)f(90)l()f(10)",
            {"style clear", "moveto 350 350", "style solid", "width 1", "lineto 350 260", "lineto 340 260"}},
        CallsCase{"LeftTakesLastTurn",
                  "p(1)r(180)l()f(10)",
                  {"style clear", "moveto 350 350", "style solid", "width 1", "lineto 350 340"}},
        CallsCase{"ForwardTakesLastPen",
                  "p(7)f()",
                  {"style clear", "moveto 350 350", "style solid", "width 7", "lineto 350 343"}},
        CallsCase{"ColourLeavesTheCellAlone",
                  "p(1)f(5)c(9,9,9)f()",
                  {"style clear", "moveto 350 350", "style solid", "width 1", "lineto 350 345",
                   "color 0x00090909", "lineto 350 340"}}),
    [](const auto& info) { return info.param.name; });

// Every forward move counts against the limit, zero length too, and a limit
// of 0 or below runs nothing at all.
struct LimitCase {
    const char* name;
    std::string command_file;
    std::int32_t limit;
    Calls calls;
    std::int32_t words;
    std::int32_t moves;
};

class DrawRunMoveLimit : public DrawRun, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DrawRunMoveLimit, StopsWhereTheLimitSays)
{
    const LimitCase& c = GetParam();
    const EndLine end = run(c.command_file, c.limit);
    EXPECT_EQ(canvas_.calls, c.calls);
    EXPECT_EQ(end.words, c.words);
    EXPECT_EQ(end.moves, c.moves);
    // Ties the hook to the moves: it runs once for each counted move, zero length included, and
    // not at all when the limit stops the run at the start.
    EXPECT_EQ(hooks_, c.moves);
}

// The opening "style clear" and "moveto 350 350" are sent even when no command may run. In
// ZeroLengthMovesCount the words p, f and f use up the limit of 2, so f(10) draws nothing; in the
// last row f(0) alone reaches the limit of 1 and r(90) is not counted as a word.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawRunMoveLimit,
    ::testing::Values(
        LimitCase{"MinusOneRunsNothing", "p(1)f(10)", -1, {"style clear", "moveto 350 350"}, 0, 0},
        LimitCase{"Int32MinRunsNothing", "p(1)f(10)", INT32_MIN, {"style clear", "moveto 350 350"}, 0, 0},
        LimitCase{
            "ZeroLengthMovesCount",
            "p(1)f(0)f(0)f(10)",
            2,
            {"style clear", "moveto 350 350", "style solid", "width 1", "lineto 350 350", "lineto 350 350"},
            3,
            2},
        LimitCase{"ZeroLengthMoveReachesLimitOfOne",
                  "f(0)r(90)f(10)",
                  1,
                  {"style clear", "moveto 350 350", "lineto 350 350"},
                  1,
                  1}),
    [](const auto& info) { return info.param.name; });

// The hook may clear or save the picture; it must find the line of the move
// that ran it already drawn.
TEST_F(DrawRun, HookRunsAfterTheLineIsDrawn)
{
    test_support::write_file("soubor.txt", "p(1)f(10)r(90)f(0)f(5)");
    Calls last_call_at_hook;
    // Notes the newest canvas call at the moment of each hook. A hook run before its line would
    // see "width 1" first. The repeated "lineto 350 340" belongs to f(0), which draws to the point
    // where the pen already is.
    run_to_end([] { return 1000; }, [&] { last_call_at_hook.push_back(canvas_.calls.back()); });
    EXPECT_EQ(last_call_at_hook, (Calls{"lineto 350 340", "lineto 350 340", "lineto 355 340"}));
}

TEST_F(DrawRun, MoveLimitZeroRunsNoCommand)
{
    const EndLine end = run("p(1)f(10)", 0);
    EXPECT_EQ(canvas_.calls, (Calls{"style clear", "moveto 350 350"}));
    EXPECT_EQ(end.words, 0);
}

TEST_F(DrawRun, MoveLimitStopsRightAfterTheMoveThatReachedIt)
{
    const EndLine end = run("p(1)f(10)f(10)c(255,0,0)f(10)", 2);
    EXPECT_EQ(canvas_.lines(), (Calls{"lineto 350 340", "lineto 350 330"}));
    // The last call must be a line: a colour call here would mean that c(255,0,0) ran after the
    // limit was reached.
    EXPECT_EQ(canvas_.calls.back(), "lineto 350 330");
    EXPECT_EQ(end.moves, 2);
}

// The hook of the first move lowers the limit to 2, so the second move is the last. A run that
// read the limit once at the start would make all four.
TEST_F(DrawRun, MoveLimitIsAskedBeforeEveryCommand)
{
    test_support::write_file("soubor.txt", "p(1)f(1)f(1)f(1)f(1)");
    std::int32_t limit = 1000;
    // Lowering the limit from the hook ends the run before the next command.
    const EndLine end = run_to_end([&] { return limit; }, [&] { limit = 2; });
    EXPECT_EQ(end.moves, 2);
}

TEST_F(DrawRun, UpperCaseWordsAndNumbersUseUpTheCount)
{
    // F is no command, so its number is not read with it and 100 becomes the second word. r(90) is
    // the third and uses up the count of 3, turning the heading from -90 to 0; f(10) is not
    // reached.
    const EndLine end = run("F(100)r(90)f(10)");
    EXPECT_EQ(end.commands, 3);
    EXPECT_EQ(end.words, 3);
    EXPECT_EQ(end.heading, 0);
    EXPECT_EQ(end.moves, 0);
}

TEST_F(DrawRun, ColourIsClampedAndPacked)
{
    // 300 becomes 255 (FF), -5 becomes 0 and 128 stays (80); red goes in the lowest byte and blue
    // in the third.
    run("c(300,-5,128)");
    EXPECT_EQ(canvas_.calls.back(), "color 0x008000FF");
}

// Each part is clamped to 0..255 on its own, then packed as 0x00BBGGRR.
struct ColourCase {
    const char* name;
    std::string command_file;
    const char* color;
};

class DrawRunColour : public DrawRun, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(DrawRunColour, SetsThePackedColour)
{
    run(GetParam().command_file);
    EXPECT_EQ(canvas_.calls.back(), std::string("color ") + GetParam().color);
}

// In the Above and Below rows the two other parts are 7, so a clamp applied to the wrong part, or
// parts packed in the wrong order, changes the expected value.
INSTANTIATE_TEST_SUITE_P(Table, DrawRunColour,
                         ::testing::Values(ColourCase{"InRange", "c(1,2,3)", "0x00030201"},
                                           ColourCase{"AllAtTop", "c(255,255,255)", "0x00FFFFFF"},
                                           ColourCase{"RedAbove", "c(256,7,7)", "0x000707FF"},
                                           ColourCase{"RedBelow", "c(-1,7,7)", "0x00070700"},
                                           ColourCase{"GreenAbove", "c(7,256,7)", "0x0007FF07"},
                                           ColourCase{"GreenBelow", "c(7,-1,7)", "0x00070007"},
                                           ColourCase{"BlueAbove", "c(7,7,256)", "0x00FF0707"},
                                           ColourCase{"BlueBelow", "c(7,7,-1)", "0x00000707"},
                                           ColourCase{"Extremes", "c(-2147483648,2147483647,2147483647)",
                                                      "0x00FFFF00"},
                                           ColourCase{"ExtremesTheOtherWay",
                                                      "c(2147483647,-2147483648,-2147483648)", "0x000000FF"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DrawRun, ColourKeepsRedAndGreenAndResetsBlue)
{
    // c(255) supplies red only. Green stays at 20 (14 in hex) from the colour before, while blue
    // falls back to 0 instead of keeping 30, which gives 0x000014FF.
    run("p(1)c(10,20,30)c(255)f(1)");
    EXPECT_EQ(canvas_.calls,
              (Calls{"style clear", "moveto 350 350", "style solid", "width 1", "color 0x001E140A",
                     "color 0x000014FF", "lineto 350 349"}));
}

TEST_F(DrawRun, RepeatedColourAtEndSetsBlueToZero)
{
    // Two closers make two runs of c. The second finds no numbers, so it keeps red 1 and green 2
    // and drops blue from 3 to 0.
    run("c(1,2,3))");
    EXPECT_EQ(canvas_.calls.back(), "color 0x00000201");
}

TEST_F(DrawRun, PenZeroClearsAndKeepsWidth)
{
    // p(0) sends "style clear" and no width call; the width is set only when p(3) makes the pen
    // solid.
    run("p(0)f(10)p(3)f(10)");
    EXPECT_EQ(canvas_.calls,
              (Calls{"style clear", "moveto 350 350", "style clear", "lineto 350 340", "style solid",
                     "width 3", "lineto 350 330"}));
}

TEST_F(DrawRun, CountOnlyOfClosersRunsEmptyWordsAsNoCommand)
{
    // The three closers give a count of 3 though there is nothing to read. The run still counts
    // three words, but an empty word selects no command, so only the opening calls appear.
    const EndLine end = run(")))");
    EXPECT_EQ(end.words, 3);
    EXPECT_EQ(canvas_.calls, (Calls{"style clear", "moveto 350 350"}));
}

TEST_F(DrawRun, HeadingWrapsAt32Bits)
{
    // From the start at -90, adding 2147483647 gives INT32_MAX - 90, and r(1) and l(1) cancel out.
    // In the second run r(91) goes one past INT32_MAX and lands on INT32_MIN. Each call builds a
    // new Run, so the heading starts at -90 again.
    const EndLine end = run("r(2147483647)r(1)l(1)");
    EXPECT_EQ(end.heading, INT32_MAX - 90);
    EXPECT_EQ(run("r(2147483647)r(91)").heading, INT32_MIN);
}

TEST_F(DrawRun, WordOf255BytesSelectsByFirstByte)
{
    // The f and 254 filler bytes make up the 255; the bracket ends the word, and the 10 behind it
    // must still be read as its number.
    run("p(1)f" + std::string(254, 'x') + "(10)");
    EXPECT_EQ(canvas_.lines(), (Calls{"lineto 350 340"}));
}

}  // namespace
}  // namespace zelva::turtle
