// The page's session as a learner drives it: stepped, drawn in slices,
// shown after any move, and played on from there. Every picture it shows is
// held against zelva-render's own run limited to that move, and every state
// against that run's trace.

#include "rendered_run.h"
#include "support/bmp_pixels.h"
#include "support/end_line.h"
#include "support/named_case.h"
#include "support/scratch_dir.h"
#include "web/page_session.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zelva::web {
namespace {

using test_support::PrintTo;
using test_support::read_file;
using test_support::write_file;

constexpr std::int32_t kDefaultLimit = 1000000;

// The renderer's picture after a run limited to `moves`, as 0xRRGGBB words
// row by row, and its end line's figures.
struct Rendered {
    std::vector<std::uint32_t> rgb;
    test_support::EndLine end;
};

Rendered render(const std::string& command_file, std::int32_t moves)
{
    const RenderedRun run = render_limited(command_file, moves);
    Rendered rendered{.rgb = {}, .end = run.end};
    for (int y = 0; y < test_support::kBmpSide; ++y)
        for (int x = 0; x < test_support::kBmpSide; ++x)
            rendered.rgb.push_back(test_support::bmp_rgb_at(run.picture, x, y));
    return rendered;
}

std::vector<std::uint32_t> rgb_of(const picture::Picture& picture)
{
    std::vector<std::uint32_t> rgb;
    for (const std::uint32_t word : picture.pixels())
        rgb.push_back(word & 0x00FFFFFF);
    return rgb;
}

// The index of the first pixel that differs, or -1.
long first_difference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.size() != b.size()) return 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return -1;
}

void expect_as_rendered(PageSession& session, const std::string& command_file, std::int32_t moves)
{
    SCOPED_TRACE("after move " + std::to_string(moves));
    const Rendered rendered = render(command_file, moves);
    EXPECT_EQ(first_difference(rgb_of(session.picture()), rendered.rgb), -1) << "first differing pixel";
    const SessionView view = session.view();
    EXPECT_EQ(test_support::end_line(view.commands, view.state), rendered.end);
}

// Some 5,000 moves, past several of the timeline's points, with the pen's
// width and colour changing between them.
std::string long_run()
{
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        text += "c(" + std::to_string(i % 256) + "," + std::to_string(i * 7 % 256) + ",90) p("
            + std::to_string(i % 4) + ") f(" + std::to_string(i % 200) + ") r(" + std::to_string(59 + i % 11)
            + ")\n";
    }
    return text;
}

class PageSessionMoves : public ::testing::Test {
protected:
    // The run drawn to its end in slices, as the page's instant speed draws it.
    void draw(const std::string& command_file)
    {
        command_file_ = command_file;
        session_.set_move_limit(kDefaultLimit);
        session_.start_run(command_file_, "data.txt");
        while (!session_.draw_for(5)) {}
    }

    void draw_long_run()
    {
        write_file("long.txt", long_run());
        draw("long.txt");
    }

    test_support::ScratchDir scratch_;
    PageSession session_;
    std::string command_file_;
};

// Any move of a long run, in any order: the picture and the state are the
// renderer's for a run limited to that move.
TEST_F(PageSessionMoves, AnyMoveShowsTheRunLimitedToIt)
{
    draw_long_run();
    const SessionView end = session_.view();
    ASSERT_TRUE(end.last_shown_move.has_value());
    const std::int32_t last = *end.last_shown_move;
    ASSERT_EQ(last, end.state.moves);
    ASSERT_GT(last, 2 * RunTimeline::kMinInterval);

    std::mt19937 random(7);
    std::vector<std::int32_t> moves{
        0, 1, last, RunTimeline::kMinInterval, RunTimeline::kMinInterval - 1, RunTimeline::kMinInterval + 1,
        2};
    for (int i = 0; i < 4; ++i)
        moves.push_back(std::uniform_int_distribution<std::int32_t>(0, last)(random));
    for (const std::int32_t k : moves) {
        session_.show_move(k);
        expect_as_rendered(session_, command_file_, k);
        const SessionView view = session_.view();
        ASSERT_EQ(view.command.has_value(), k > 0) << "after move " << k;
        if (k > 0) {
            EXPECT_EQ(view.command->letter, 'f') << "after move " << k;
        }
    }
}

// The lines kept for SVG follow the timeline back and forth, over and
// between its points: after any move they are those of the renderer's
// SVG of the run limited to it.
TEST_F(PageSessionMoves, ShownMoveSavesTheRenderersSvgLimitedToIt)
{
    draw_long_run();
    const std::int32_t last = *session_.view().last_shown_move;
    const std::int32_t point = RunTimeline::kMinInterval;
    for (const std::int32_t k : {point + 500, 1, point, last, 3 * point + 7, 0, 2 * point, point + 500}) {
        session_.show_move(k);
        const auto outcome = test_support::run_render(
            {"--move-limit", std::to_string(k), "--output", "rendered.svg", command_file_});
        ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
        EXPECT_EQ(session_.lines().svg(700, 700), read_file("rendered.svg")) << "after move " << k;
    }
}

// Where the colour changes and where the first turn is: the steps before a
// move are part of it.
TEST_F(PageSessionMoves, ShownMoveNamesTheCommandThatMadeIt)
{
    write_file("soubor.txt", "p(2) f(10)\nr(90) c(255,0,0) f(20) f(30)");
    draw("soubor.txt");
    const std::string text = read_file("soubor.txt");
    const std::vector<std::string> made_by{"", "f(10)", "f(20)", "f(30)"};
    for (std::int32_t k : {2, 0, 3, 1}) {
        session_.show_move(k);
        expect_as_rendered(session_, command_file_, k);
        const SessionView view = session_.view();
        ASSERT_EQ(view.command.has_value(), k > 0);
        if (k == 0) continue;
        EXPECT_EQ(text.substr(view.span.start.offset, view.span.to - view.span.start.offset),
                  made_by[static_cast<std::size_t>(k)]);
    }
}

// Stepped, shown again earlier, and played on: the run ends with the
// picture of a run made in one go.
TEST_F(PageSessionMoves, PlayedOnAfterShowingAnEarlierMove)
{
    write_file("long.txt", long_run());
    command_file_ = "long.txt";
    session_.set_move_limit(kDefaultLimit);
    session_.start_run(command_file_, "data.txt");
    for (int i = 0; i < 40; ++i)
        session_.step();
    session_.step_move();
    session_.draw_for(1);
    session_.show_move(5);
    expect_as_rendered(session_, command_file_, 5);
    for (int i = 0; i < 3; ++i)
        session_.step_move();
    while (!session_.draw_for(5)) {}
    expect_as_rendered(session_, command_file_, kDefaultLimit);
    EXPECT_EQ(session_.view().last_shown_move, session_.view().state.moves);
}

// A limit lowered after showing an earlier move counts from the next
// command: the run goes on from the move shown and stops at the new limit,
// and the moves beyond it are no longer shown.
TEST_F(PageSessionMoves, LimitLoweredAfterShowingAnEarlierMove)
{
    draw_long_run();
    session_.show_move(100);
    session_.set_move_limit(150);
    while (!session_.draw_for(5)) {}
    expect_as_rendered(session_, command_file_, 150);
    EXPECT_EQ(session_.view().last_shown_move, 150);
}

// A slice of moves names no command, even one that stepped to a point of
// the timeline: the page highlights none while a run goes at once.
TEST_F(PageSessionMoves, SlicesLeaveNoCommandKnown)
{
    write_file("long.txt", long_run());
    session_.set_move_limit(kDefaultLimit);
    session_.start_run("long.txt", "data.txt");
    std::int32_t slices = 0;
    while (!session_.draw_for(0.01)) {
        ++slices;
        ASSERT_FALSE(session_.view().command.has_value())
            << "after " << session_.view().state.moves << " moves";
    }
    EXPECT_FALSE(session_.view().command.has_value());
    EXPECT_GT(slices, 2);
}

TEST_F(PageSessionMoves, ClearEndsTheTimeline)
{
    draw(std::string(ZELVA_EXAMPLES) + "/square.txt");
    session_.clear();
    EXPECT_FALSE(session_.view().last_shown_move.has_value());
    const std::vector<std::uint32_t> blank(700 * 700, 0xFFFFFF);
    session_.show_move(1);
    EXPECT_EQ(first_difference(rgb_of(session_.picture()), blank), -1);
}

}  // namespace
}  // namespace zelva::web
