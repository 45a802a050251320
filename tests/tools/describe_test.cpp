// zelva-render --describe: the drawing in words. Each expected text is
// worked out from the commands: the points by the language's moves (exact
// along the axes; elsewhere the turtle point plus n times the cosine and
// sine, cut toward zero), the shapes by the rules of turtle/drawing_text.h.

#include "support/named_case.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace zelva {
namespace {

using test_support::PrintTo;
using test_support::read_file;
using test_support::write_file;

// The sentences every description with lines has about its coordinates.
const std::string kCoordinates
    = ", in turtle coordinates: from the centre of the picture, x to the right and y down.";
const std::string kUnits = "Lengths are in pixels, turns in degrees.\n";
const std::string kOutside
    = " Part of the drawing lies outside the picture, which shows x and y from -350 to 349.";

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

struct Drawing {
    const char* name;
    std::string commands;
    std::string description;
};

class Describe : public ::testing::TestWithParam<Drawing> {
protected:
    test_support::ScratchDir scratch_;
};

TEST_P(Describe, PrintsTheDrawingInWords)
{
    write_file("c.txt", GetParam().commands);
    const test_support::RenderOutcome outcome = test_support::run_render({"--describe", "c.txt"});
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Describe,
    ::testing::Values(
        Drawing{
            "Square", "p(1) f(100) r(90) f(100) r(90) f(100) r(90) f(100) r(90)",
            "4 lines in 1 path.\n"
            "All are black (#000000) and 1 pixel wide.\n"
            "They span x from 0 to 100 and y from -100 to 0"
                + kCoordinates + "\n" + kUnits
                + "Path 1, moves 1 to 4: from (0, 0) heading -90 (up), a square with sides of 100, turning "
                  "right 90 at each corner. It closes on its start.\n"},
        // Headings 54, 198, 342 and 486 move by the cosine and sine: the
        // five points are (0, -200), (117, -38), (-73, -99), (117, -160)
        // and (0, 1), one pixel short of the start.
        Drawing{
            "Star", "p(2) c(255,0,0) f(200) r(144) f(200) r(144) f(200) r(144) f(200) r(144) f(200)",
            "5 lines in 1 path.\n"
            "All are red (#ff0000) and 2 pixels wide.\n"
            "They span x from -73 to 117 and y from -200 to 1"
                + kCoordinates + "\n" + kUnits
                + "Path 1, moves 1 to 5: from (0, 0) heading -90 (up), a regular star of 5 points with sides "
                  "of 200, turning right 144 at each point. It ends at (0, 1), 1 pixel down from its "
                  "start.\n"},
        Drawing{"Spiral", "p(1) f(10) r(90) f(20) r(90) f(30) r(90) f(40) r(90) f(50)",
                "5 lines in 1 path.\n"
                "All are black (#000000) and 1 pixel wide.\n"
                "They span x from -20 to 20 and y from -30 to 20"
                    + kCoordinates + "\n" + kUnits
                    + "Path 1, moves 1 to 5: from (0, 0) heading -90 (up), forward 10, right 90, forward 20, "
                      "right "
                      "90, forward 30, right 90, forward 40, right 90, forward 50. It ends at (-20, -30).\n"},
        // The second figure's middle line goes at heading 360, which keeps
        // y = -40 (the sine's tiny negative part is cut off toward zero).
        Drawing{"TwoSeparateFigures",
                "p(1) f(50) r(90) f(50) r(90) f(50) r(90) f(50) r(90)\n"
                "p(0) l(90) f(100)\n"
                "p(3) c(0,128,0) r(90) f(40) r(90) f(40) l(90) f(40)",
                "7 lines in 2 paths.\n"
                "They are in 2 colours: black (#000000) and dark green (#008000). They are 1 and 3 pixels "
                "wide.\n"
                "They span x from -100 to 50 and y from -80 to 0"
                    + kCoordinates + "\n"
                    + "The turtle also made 1 move with an invisible pen, which drew nothing.\n" + kUnits
                    + "Path 1, moves 1 to 4: black (#000000), 1 pixel wide, from (0, 0) heading -90 (up), a "
                      "square "
                      "with sides of 50, turning right 90 at each corner. It closes on its start.\n"
                      "Path 2, moves 6 to 8: dark green (#008000), 3 pixels wide, from (-100, 0) heading 270 "
                      "(up), "
                      "forward 40, right 90, forward 40, left 90, forward 40. It ends at (-60, -80).\n"},
        // The invisible move breaks the chain; the change of width after
        // it starts a path where the last one ended.
        Drawing{
            "InvisibleMoveInsideAPath", "p(1) f(30) p(0) f(20) p(1) f(30) p(2) f(10)",
            "3 lines in 3 paths.\n"
            "All are black (#000000). They are 1 and 2 pixels wide.\n"
            "They span x from 0 to 0 and y from -90 to 0"
                + kCoordinates + "\n"
                + "The turtle also made 1 move with an invisible pen, which drew nothing.\n" + kUnits
                + "Path 1, move 1: black (#000000), 1 pixel wide, from (0, 0) heading -90 (up), forward 30. "
                  "It ends at (0, -30).\n"
                  "Path 2, move 3: black (#000000), 1 pixel wide, from (0, -50) heading -90 (up), forward "
                  "30. "
                  "It ends at (0, -80).\n"
                  "Path 3, move 4: black (#000000), 2 pixels wide, from (0, -80), where path 2 ended, "
                  "heading "
                  "-90 (up), forward 10. It ends at (0, -90).\n"},
        Drawing{
            "FigureLeavingThePicture",
            "p(1) r(90) f(400) r(90) f(400) r(90) f(400) r(90) f(400) p(0) l(270) f(1000) p(1) r(90) f(50)",
            "5 lines in 2 paths.\n"
            "All are black (#000000) and 1 pixel wide.\n"
            "They span x from 0 to 1000 and y from 0 to 400"
                + kCoordinates + kOutside + "\n"
                + "The turtle also made 1 move with an invisible pen, which drew nothing.\n" + kUnits
                + "Path 1, moves 1 to 4: from (0, 0) heading 0 (right), a square with sides of 400, turning "
                  "right 90 at each corner. It closes on its start. Part of it lies outside the picture.\n"
                  "Path 2, move 6: from (1000, 0) heading 90 (down), forward 50. It ends at (1000, 50). It "
                  "lies outside the picture.\n"},
        // Each square ends with l(180): 90 at its last corner and then
        // right 90 on. The last lines of the third and fourth squares go at
        // headings 360 and 450, whose cosine and sine still land on (0, 0)
        // and (0, -30) and (0, 0).
        Drawing{
            "RepeatedSquares", "p(1) " + repeated("f(30) r(90) f(30) r(90) f(30) r(90) f(30) l(180) ", 4),
            "16 lines in 1 path.\n"
            "All are black (#000000) and 1 pixel wide.\n"
            "They span x from -30 to 30 and y from -30 to 30"
                + kCoordinates + "\n" + kUnits
                + "Path 1, moves 1 to 16: from (0, 0) heading -90 (up), 4 squares with sides of 30, turning "
                  "right 90 at each corner, each turned right 90 from the one before. It closes on its "
                  "start.\n"},
        Drawing{
            "RepeatedFigure", "p(1) " + repeated("f(20) r(90) f(20) l(90) ", 3),
            "6 lines in 1 path.\n"
            "All are black (#000000) and 1 pixel wide.\n"
            "They span x from 0 to 60 and y from -60 to 0"
                + kCoordinates + "\n" + kUnits
                + "Path 1, moves 1 to 6: from (0, 0) heading -90 (up), the same 2 lines 3 times, turning "
                  "left "
                  "90 between one and the next: forward 20, right 90, forward 20. It ends at (60, -60).\n"},
        // 400 lines, past the 300 told in full: the summary lists the
        // path's first 20.
        Drawing{
            "SummaryOfManyLines", "p(1) " + repeated(repeated("f(2) ", 100) + "r(90) ", 4),
            "400 lines in 1 path.\n"
            "All are black (#000000) and 1 pixel wide.\n"
            "They span x from 0 to 200 and y from -200 to 0"
                + kCoordinates + "\n"
                + "That is more than 300 lines, so this is a summary: its 1 path follows, with at most its "
                  "first 20 lines. "
                + kUnits + "Path 1, moves 1 to 400: from (0, 0) heading -90 (up), its first 20 lines: "
                + repeated("forward 2, ", 19) + "forward 2, then 380 more. It closes on its start.\n"},
        Drawing{"InvisibleMovesOnly", "f(10) r(90) f(10)",
                "Nothing is drawn: the turtle made 2 moves with an invisible pen.\n"},
        Drawing{"NoMove", "p(1) r(90)", "Nothing is drawn.\n"}),
    [](const auto& info) { return info.param.name; });

// The description changes nothing of the run: the picture is the plain
// run's, byte for byte.
TEST(DescribeRun, SavesThePlainRunsPicture)
{
    const test_support::ScratchDir scratch;
    write_file("c.txt", "p(3) c(10,20,30) f(100) r(135) f(80) p(0) f(20) p(1) l(30) f(70)");
    ASSERT_EQ(test_support::run_render({"--output", "plain.bmp", "c.txt"}).exit_code, 0);
    const test_support::RenderOutcome described
        = test_support::run_render({"--describe", "--output", "described.bmp", "c.txt"});
    EXPECT_EQ(described.exit_code, 0);
    EXPECT_EQ(described.err, "");
    EXPECT_EQ(read_file("described.bmp"), read_file("plain.bmp"));
}

}  // namespace
}  // namespace zelva
