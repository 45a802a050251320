// What the page's session finds by going through its run again: the last
// move that drew each pixel, held against an independent answer (the
// command file with a colour of its own before every forward move, drawn by
// zelva-render limited to the move shown, whose colour at a pixel names the
// move), and the drawing in words, held against zelva-render --describe.
// Both as the timeline goes back and forth and after a Clear mid-run.

#include "support/bmp_pixels.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"
#include "web/page_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

namespace zelva::web {
namespace {

using test_support::read_file;
using test_support::write_file;

constexpr std::int32_t kDefaultLimit = 1000000;
constexpr int kSide = 700;

// Some 2,000 moves of every width from 0 to 5, crossing and overdrawing
// each other, and moves with a clear pen among them.
std::string crossing_run()
{
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        text += "c(" + std::to_string(i % 256) + ",40,90) p(" + std::to_string(i % 6) + ") f("
            + std::to_string(40 + i % 230) + ") r(" + std::to_string(97 + i % 13) + ")\n";
    }
    return text;
}

// "c(R,G,B)" before every "f(" of the text, R, G and B spelling the move's
// number; for a text whose every "f(" is a forward move.
std::string numbered_moves(const std::string& text)
{
    std::string numbered;
    std::int32_t move = 0;
    std::size_t from = 0;
    for (std::size_t at = text.find("f(", from); at != std::string::npos; at = text.find("f(", from)) {
        ++move;
        numbered += text.substr(from, at - from) + "c(" + std::to_string((move >> 16) & 0xFF) + ","
            + std::to_string((move >> 8) & 0xFF) + "," + std::to_string(move & 0xFF) + ") ";
        from = at;
        numbered += "f(";
        from += 2;
    }
    return numbered + text.substr(from);
}

// Which move last set each pixel up to move `moves`, row by row; 0 for none.
std::vector<std::uint32_t> oracle(const std::string& numbered_file, std::int32_t moves)
{
    const auto outcome = test_support::run_render(
        {"--move-limit", std::to_string(moves), "--output", "numbered.bmp", numbered_file});
    if (outcome.exit_code != 0) throw std::runtime_error(outcome.err);
    const std::string bmp = read_file("numbered.bmp");
    std::vector<std::uint32_t> map;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const std::uint32_t rgb = test_support::bmp_rgb_at(bmp, x, y);
            map.push_back(rgb == 0xFFFFFF ? 0 : rgb);
        }
    return map;
}

std::string described(const std::string& command_file, std::int32_t moves)
{
    const auto outcome
        = test_support::run_render({"--describe", "--move-limit", std::to_string(moves), command_file});
    if (outcome.exit_code != 0) throw std::runtime_error(outcome.err);
    return outcome.out;
}

class PageSessionRunAgain : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_file("run.txt", crossing_run());
        write_file("numbered.txt", numbered_moves(crossing_run()));
        session_.set_move_limit(kDefaultLimit);
    }

    void draw()
    {
        session_.start_run("run.txt", "data.txt");
        while (!session_.draw_for(5)) {}
    }

    // Every pixel's move against the oracle's, up to `moves`, moves up to
    // `cleared` left out as a Clear after them blanked their pixels.
    void expect_moves_as_numbered(std::int32_t moves, std::int32_t cleared = 0)
    {
        SCOPED_TRACE("at move " + std::to_string(moves));
        const std::vector<std::uint32_t> expected = oracle("numbered.txt", moves);
        long differing = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                std::uint32_t want = expected[static_cast<std::size_t>(y) * kSide + x];
                if (want <= static_cast<std::uint32_t>(cleared)) want = 0;
                const auto found = static_cast<std::uint32_t>(session_.move_at(x, y));
                if (found != want && differing++ == 0) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): move " << found << ", not " << want;
                }
            }
        EXPECT_EQ(differing, 0) << "pixels whose move differs";
    }

    test_support::ScratchDir scratch_;
    PageSession session_;
};

// The map made at the end, then kept as the timeline goes forward and made
// again as it goes back.
TEST_F(PageSessionRunAgain, EachPixelsMoveIsTheLastThatSetItUpToTheMoveShown)
{
    draw();
    const std::int32_t last = session_.view().state.moves;
    ASSERT_GT(last, 1500);
    expect_moves_as_numbered(last);
    for (const std::int32_t k : {700, 701, 1300, 5, 0, last - 1}) {
        session_.show_move(k);
        expect_moves_as_numbered(k);
    }
}

TEST_F(PageSessionRunAgain, MapGoesOnWithTheRunStepped)
{
    session_.start_run("run.txt", "data.txt");
    for (int i = 0; i < 3; ++i)
        session_.step_move();
    expect_moves_as_numbered(3);
    for (int i = 0; i < 200; ++i)
        session_.step();
    expect_moves_as_numbered(session_.view().state.moves);
}

TEST_F(PageSessionRunAgain, OffThePictureNoMove)
{
    draw();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {700, 5}, {5, 700}})
        EXPECT_EQ(session_.move_at(x, y), 0) << x << ", " << y;
}

// A Clear after ten lines of the file, before a line that sets the pen
// again: the moves after it draw as without it, and those before are gone.
// The run stops at move 30, before later moves overdraw the first ones.
TEST_F(PageSessionRunAgain, AfterAClearMidRunOnlyTheMovesAfterIt)
{
    session_.start_run("run.txt", "data.txt");
    for (int i = 0; i < 40; ++i)
        session_.step();
    const std::int32_t cleared = session_.view().state.moves;
    ASSERT_EQ(cleared, 10);
    session_.clear();
    session_.set_move_limit(30);
    while (!session_.draw_for(5)) {}
    expect_moves_as_numbered(30, cleared);
}

TEST_F(PageSessionRunAgain, DescriptionIsTheRenderersUpToTheMoveShown)
{
    draw();
    const std::int32_t last = session_.view().state.moves;
    EXPECT_EQ(session_.description(), described("run.txt", kDefaultLimit));
    for (const std::int32_t k : {250, 0, 1, 299, 300, 301}) {
        session_.show_move(k);
        EXPECT_EQ(session_.description(), described("run.txt", k)) << "at move " << k;
    }
    // Going through the run again leaves it where it stood.
    EXPECT_EQ(session_.view().state.moves, 301);
    session_.show_move(last);
    EXPECT_EQ(session_.view().state.moves, last);
}

}  // namespace
}  // namespace zelva::web
