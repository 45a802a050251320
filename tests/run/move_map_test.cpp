// The move map against an oracle of its own: a copy of the command file with
// a colour of its own before every forward move, the colour's 24 bits the
// move's number, drawn by zelva-render. The final colour of a pixel names
// the last move that set it; a pixel left white was set by none. Every pixel
// of the map is held against it, and some by hand as well.

#include "base/defaults.h"
#include "picture/move_map.h"
#include "picture/picture.h"
#include "run/move_map_canvas.h"
#include "run/picture_canvas.h"
#include "support/bmp_pixels.h"
#include "support/named_case.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"
#include "turtle/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zelva::run {
namespace {

using test_support::PrintTo;
using test_support::read_file;
using test_support::write_file;

// The colour command that names move `move`: red its lowest byte, then
// green, then blue.
std::string colour_naming(std::uint32_t move)
{
    return "c(" + std::to_string(move & 0xFF) + "," + std::to_string(move >> 8 & 0xFF) + ","
        + std::to_string(move >> 16 & 0xFF) + ")";
}

// The command file with a colour before every "f(": the files here write
// every forward move so, and nothing else so.
std::string colour_coded(const std::string& commands)
{
    std::string coded;
    std::uint32_t moves = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands.compare(i, 2, "f(") == 0) coded += colour_naming(++moves);
        coded += commands[i];
    }
    return coded;
}

// The move the oracle's pixel names; 0 for white.
std::uint32_t move_named(std::uint32_t rgb)
{
    if (rgb == 0xFFFFFF) return picture::MoveMap::kNoMove;
    return (rgb >> 16 & 0xFF) | (rgb >> 8 & 0xFF) << 8 | (rgb & 0xFF) << 16;
}

// The run of `command_file` on a blanked picture, with its move map.
picture::MoveMap map_of_run(const std::string& command_file)
{
    picture::Picture picture;
    picture.blank_at_start();
    picture::MoveMap map;
    PictureCanvas picture_canvas(picture);
    MoveMapCanvas canvas(map, picture_canvas, picture.pen(), picture.pen_position());
    turtle::RunRequest request;
    request.command_file = command_file;
    request.work_file = std::nullopt;
    request.move_limit = [] { return kDefaultMoveLimit; };
    turtle::Run run(request, canvas);
    run.run_to_end();
    return map;
}

// The pixels whose move is not the one the oracle's BMP names; the first
// few are reported.
std::int64_t pixels_not_as_oracle(const picture::MoveMap& map, const std::string& oracle)
{
    std::int64_t differing = 0;
    for (int y = 0; y < picture::MoveMap::kHeight; ++y) {
        for (int x = 0; x < picture::MoveMap::kWidth; ++x) {
            const std::uint32_t expected = move_named(test_support::bmp_rgb_at(oracle, x, y));
            if (map.move_at(x, y) != expected && differing++ < 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): move " << map.move_at(x, y)
                              << ", the oracle " << expected;
            }
        }
    }
    return differing;
}

// A pixel of the picture and the move found there, worked out by hand.
struct Probe {
    int x;
    int y;
    std::uint32_t move;
};

struct Drawing {
    const char* name;
    std::string commands;  // or, with example set, the example file's name
    bool example = false;
    std::vector<Probe> probes;
};

class MoveMapOracle : public ::testing::TestWithParam<Drawing> {
protected:
    test_support::ScratchDir scratch_;
};

TEST_P(MoveMapOracle, EveryPixelNamesTheLastMoveThatSetIt)
{
    const Drawing& drawing = GetParam();
    const std::string commands = drawing.example
        ? read_file(std::string(ZELVA_EXAMPLES) + "/" + drawing.commands)
        : drawing.commands;
    write_file("c.txt", commands);
    write_file("coded.txt", colour_coded(commands));
    ASSERT_EQ(test_support::run_render({"--output", "coded.bmp", "coded.txt"}).exit_code, 0);
    const std::string oracle = read_file("coded.bmp");
    ASSERT_EQ(oracle.size(), 1960054u);

    const picture::MoveMap map = map_of_run("c.txt");
    EXPECT_EQ(pixels_not_as_oracle(map, oracle), 0);
    EXPECT_GT(std::ranges::count_if(map.moves(), [](std::uint32_t move) { return move != 0; }), 0);
    for (const Probe& probe : drawing.probes)
        EXPECT_EQ(map.move_at(probe.x, probe.y), probe.move) << "(" << probe.x << ", " << probe.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Table, MoveMapOracle,
    ::testing::Values(
        // A line sets its start pixel and not its end: each corner is the
        // next line's.
        Drawing{"Square",
                "p(1) f(100) r(90) f(100) r(90) f(100) r(90) f(100)",
                false,
                {{350, 350, 1}, {350, 250, 2}, {450, 250, 3}, {450, 350, 4}, {350, 300, 1}, {400, 300, 0}}},
        // A wide line across another, and invisible moves over it that set
        // nothing: where they cross the later line is found.
        Drawing{"CrossingWideLines",
                "p(5) f(50) p(0) r(180) f(25) l(90) f(-30) p(5) f(60)",
                false,
                {{350, 325, 4}, {350, 310, 1}, {340, 325, 4}, {350, 330, 1}, {360, 340, 0}, {352, 320, 1}}},
        // Trigonometric moves, one pixel wide and wider, a line left
        // outside the picture and one back into it.
        Drawing{"SlantedAndOutside",
                "p(1) r(30) f(200) p(7) r(100) f(150) p(2) l(45) f(900) r(170) f(900) p(1) r(77) f(300)",
                false,
                {}},
        Drawing{"Star", "star.txt", true, {}}, Drawing{"Spiral", "spiral.txt", true, {}},
        Drawing{"Koch", "koch.txt", true, {}}, Drawing{"EveryCommand", "every_command.txt", true, {}}),
    [](const auto& info) { return info.param.name; });

#ifdef ZELVA_MILLION_MOVES
// Move numbers past 16 bits, and a million lines crossing one another.
TEST(MoveMapMillion, EveryPixelNamesTheLastMoveThatSetIt)
{
    const test_support::ScratchDir scratch;
    const std::string commands = read_file(ZELVA_MILLION_MOVES);
    write_file("coded.txt", colour_coded(commands));
    ASSERT_EQ(test_support::run_render({"--output", "coded.bmp", "coded.txt"}).exit_code, 0);
    const std::string oracle = read_file("coded.bmp");
    const picture::MoveMap map = map_of_run(ZELVA_MILLION_MOVES);
    EXPECT_EQ(pixels_not_as_oracle(map, oracle), 0);
    const std::uint32_t latest = std::ranges::max(map.moves());
    EXPECT_GT(latest, 0xFFFFu);
}
#endif

}  // namespace
}  // namespace zelva::run
