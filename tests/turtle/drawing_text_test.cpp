// Drawings made of moves given one by one, as a front end that draws more
// than the run's own commands (the page, after a Clear) gives them: what
// only many lines or a pen the run does not set show. The expected texts
// are worked out from the moves by the rules of turtle/drawing_text.h.

#include "turtle/drawing.h"
#include "turtle/drawing_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace zelva::turtle {
namespace {

const std::string kCoordinates
    = ", in turtle coordinates: from the centre of the picture, x to the right and y down.";

Pen pen_of(Color color, std::int32_t width = 1)
{
    return {PenStyle::solid, width, color};
}

// Past 300 lines only the path's counts are left to tell its shape.
TEST(DrawingText, SummaryTellsARegularPolygonFromItsCounts)
{
    constexpr std::array<TurtlePoint, 4> kCorners = {{{0, -50}, {50, -50}, {50, 0}, {0, 0}}};
    Drawing drawing;
    TurtlePoint at;
    for (std::int32_t move = 1; move <= 400; ++move) {
        const TurtlePoint to = kCorners[static_cast<std::size_t>((move - 1) % 4)];
        drawing.add({move, at, to, -90 + 90 * (move - 1), 50, pen_of(kBlack)});
        at = to;
    }
    EXPECT_EQ(
        describe(drawing),
        "400 lines in 1 path.\n"
        "All are black (#000000) and 1 pixel wide.\n"
        "They span x from 0 to 50 and y from -50 to 0"
            + kCoordinates
            + "\n"
              "That is more than 300 lines, so this is a summary: its 1 path follows, with at most its first "
              "20 lines. Lengths are in pixels, turns in degrees.\n"
              "Path 1, moves 1 to 400: from (0, 0) heading -90 (up), a square with sides of 50, drawn 100 "
              "times over, turning right 90 at each corner. It closes on its start.\n");
}

// Ten greys, one after the other, each line a path of its own.
TEST(DrawingText, SummaryNamesTheFirstColoursAndPaths)
{
    Drawing drawing;
    for (std::int32_t move = 1; move <= 400; ++move) {
        const auto grey = static_cast<Color>(25 * ((move - 1) % 10) * 0x010101);
        drawing.add({move, {move - 1, 0}, {move, 0}, 0, 1, pen_of(grey)});
    }
    EXPECT_EQ(
        describe(drawing),
        "400 lines in 400 paths.\n"
        "They are in 10 colours, the first 8 drawn being black (#000000) in 40 lines, black (#191919) in 40 "
        "lines, dark grey (#323232) in 40 lines, dark grey (#4b4b4b) in 40 lines, grey (#646464) in 40 "
        "lines, grey (#7d7d7d) in 40 lines, grey (#969696) in 40 lines and grey (#afafaf) in 40 lines. All "
        "are 1 pixel wide.\n"
        "They span x from 0 to 400 and y from 0 to 0"
            + kCoordinates
            + " Part of the drawing lies outside the picture, which shows x and y from -350 to 349.\n"
              "That is more than 300 lines, so this is a summary: the first 3 of its 400 paths follow, each "
              "with at most its first 20 lines. Lengths are in pixels, turns in degrees.\n"
              "Path 1, move 1: black (#000000), 1 pixel wide, from (0, 0) heading 0 (right), forward 1. It "
              "ends at (1, 0).\n"
              "Path 2, move 2: black (#191919), 1 pixel wide, from (1, 0), where path 1 ended, heading 0 "
              "(right), forward 1. It ends at (2, 0).\n"
              "Path 3, move 3: dark grey (#323232), 1 pixel wide, from (2, 0), where path 2 ended, heading 0 "
              "(right), forward 1. It ends at (3, 0).\n");
}

// The pen after a Clear is 0 wide, which draws as 1: the path goes on.
TEST(DrawingText, WidthsZeroAndOneAreOnePen)
{
    Drawing drawing;
    drawing.add({1, {0, 0}, {10, 0}, 0, 10, pen_of(kBlack, 1)});
    drawing.add({2, {10, 0}, {20, 0}, 0, 10, pen_of(kBlack, 0)});
    EXPECT_EQ(
        describe(drawing),
        "2 lines in 1 path.\n"
        "All are black (#000000) and 1 pixel wide.\n"
        "They span x from 0 to 20 and y from 0 to 0"
            + kCoordinates
            + "\n"
              "Lengths are in pixels, turns in degrees.\n"
              "Path 1, moves 1 to 2: from (0, 0) heading 0 (right), 2 lines of 10, one after the other. It "
              "ends at (20, 0).\n");
}

}  // namespace
}  // namespace zelva::turtle
