#include "turtle/sliced_draw_pass.h"

#include "turtle/internal/run_loop.h"
#include "turtle/internal/work_source.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace zelva::turtle {

// Everything a run keeps between two slices, in one place that never moves:
// the reader and the turtle hold references into it.
struct SlicedDrawPass::Run {
    Run(NormalizedWork work, Canvas& canvas, MoveLimitQuery limit, AfterMoveHook hook)
        : command_count(work.command_count), text(std::move(work)), move_limit(std::move(limit)),
          after_move(std::move(hook)), reader(text.source()), turtle(reader, canvas, after_move)
    {
    }

    std::int32_t command_count;
    WorkText text;
    MoveLimitQuery move_limit;
    AfterMoveHook after_move;
    PlainReader reader;
    Turtle<PlainReader> turtle;
    LoopProgress progress;
    bool ended = false;
};

SlicedDrawPass::SlicedDrawPass(NormalizedWork work, Canvas& canvas, MoveLimitQuery move_limit,
                               AfterMoveHook after_move)
    : run_(std::make_unique<Run>(std::move(work), canvas, std::move(move_limit), std::move(after_move)))
{
    run_->turtle.start();
}

SlicedDrawPass::~SlicedDrawPass() = default;

bool SlicedDrawPass::run_moves(std::int32_t moves)
{
    if (run_->ended) return true;
    // The pause point, held below kNoPause: no move count can pass it.
    const std::int64_t pause = std::int64_t{run_->turtle.moves()} + std::max(moves, 0);
    const auto pause_at = static_cast<std::int32_t>(std::min<std::int64_t>(pause, kNoPause));
    const LoopStop stop = run_loop(run_->turtle, run_->command_count, run_->move_limit, run_->progress, pause_at);
    run_->ended = stop != LoopStop::paused;
    return run_->ended;
}

bool SlicedDrawPass::ended() const { return run_->ended; }

RunSummary SlicedDrawPass::summary() const { return run_->turtle.summary(run_->command_count, run_->progress.words); }

}  // namespace zelva::turtle
