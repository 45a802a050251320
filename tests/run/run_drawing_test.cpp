// A run drawn for comparing: the lines it keeps, numbered by the moves
// that drew them, a picture that is zelva-render's, and the command of any
// move found again, before and after a snapshot.

#include "picture/picture.h"
#include "run/picture_canvas.h"
#include "run/run_drawing.h"
#include "support/scratch_dir.h"
#include "turtle/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelva::run {
namespace {

turtle::RunRequest request_for(const std::string& command_file, std::int32_t move_limit = 1000000)
{
    turtle::RunRequest request;
    request.command_file = command_file;
    request.work_file = std::nullopt;
    request.move_limit = [move_limit] { return move_limit; };
    return request;
}

class DrawingOfARun : public ::testing::Test {
protected:
    std::string file(const std::string& commands)
    {
        const std::string path = scratch_.path("c.txt").string();
        test_support::write_file(path, commands);
        return path;
    }

    test_support::ScratchFolder scratch_;
};

TEST_F(DrawingOfARun, KeepsEachLineASolidPenDrawsWithItsMove)
{
    RunDrawing drawing(request_for(file("p(1)f(10)p(0)f(10)p(3)c(255,0,0)f(0)r(90)f(5)")));
    const std::vector<DrawnLine> expected = {
        {{350, 350}, {350, 340}, 1, kBlack, 1},
        {{350, 330}, {350, 330}, 3, 0x0000FF, 3},
        {{350, 330}, {355, 330}, 3, 0x0000FF, 4},
    };
    EXPECT_EQ(std::vector(drawing.lines().begin(), drawing.lines().end()), expected);
    EXPECT_EQ(drawing.end().moves, 4);
}

TEST_F(DrawingOfARun, DrawsThePictureARunDraws)
{
    const std::string commands = file("p(2) c(0,128,255) f(60) r(120) f(60) r(120) f(60) r(45) p(7) f(200)");
    RunDrawing drawing(request_for(commands, 3));
    picture::Picture picture;
    picture.blank_at_start();
    PictureCanvas canvas(picture);
    turtle::RunRequest request = request_for(commands, 3);
    request.pen_at_start = picture.pen();
    turtle::Run run(request, canvas);
    run.run_to_end();
    EXPECT_TRUE(std::ranges::equal(drawing.picture().pixels(), picture.pixels()));
    EXPECT_EQ(drawing.lines().size(), 3u);
}

TEST_F(DrawingOfARun, FindsTheCommandOfAMoveAgain)
{
    // Move k is the k-th "f", on line k + 1; the last moves lie past the
    // first snapshots.
    constexpr int kMoves = 2 * kSnapshotMoves + 10;
    std::string commands = "p(1)\n";
    for (int k = 1; k <= kMoves; ++k)
        commands += (k % 2 ? "  f( " : "f(") + std::to_string(k % 7) + ")\n";
    RunDrawing drawing(request_for(file(commands)));
    for (const int move : {1, 2, kSnapshotMoves, kSnapshotMoves + 1, 2 * kSnapshotMoves + 3, kMoves, 5}) {
        const MoveCommand command = drawing.command_of_move(move);
        EXPECT_EQ(command.span.start.line, static_cast<std::uint64_t>(move + 1)) << move;
        EXPECT_EQ(command.span.start.column, move % 2 ? 3u : 1u) << move;
        EXPECT_EQ(command.text, (move % 2 ? "f( " : "f(") + std::to_string(move % 7) + ")") << move;
    }
    // Looking again draws nothing more: one line a move, f(0) included.
    EXPECT_EQ(drawing.lines().size(), static_cast<std::size_t>(kMoves));
}

}  // namespace
}  // namespace zelva::run
