#include "turtle/stepped_pass.h"

#include "base/defaults.h"
#include "turtle/internal/pass_engine.h"
#include "turtle/internal/work_source.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zelva::turtle {
namespace {

// `count` more than `now`, held at kNoPause, which no count can pass.
std::int32_t pause_point(std::int32_t now, std::int32_t count)
{
    // Added in 64 bits so the sum cannot overflow: 2147483000 plus 1000 is 2147484000, held at
    // 2147483647. A negative count adds nothing.
    const std::int64_t point = std::int64_t{now} + std::max(count, 0);
    return static_cast<std::int32_t>(std::min<std::int64_t>(point, kNoPause));
}

}  // namespace

// Everything a run keeps between two advances, in one place that never
// moves: the context and the engine hold references into it.
struct SteppedPass::Run {
    // Reads `work`, or else the caller's `given` text.
    Run(NormalizedWork* work, TextSource* given, std::int32_t count, Canvas& canvas, PassSettings settings)
        : own_text(work ? std::make_unique<WorkText>(std::move(*work)) : nullptr),
          command_count(count),
          move_limit(std::move(settings.move_limit)),
          after_move(std::move(settings.after_move)),
          context{own_text ? own_text->source() : *given, canvas, move_limit, after_move, command_count},
          engine(settings.engine ? settings.engine(context) : make_plain_engine(context))
    {
        state.pen = settings.pen_at_start;
        state.pen.style = PenStyle::clear;
        canvas.set_style(PenStyle::clear);
        canvas.move_to(kPictureCentre, kPictureCentre);
    }

    // Members are built in this order: the context refers to the text, limit and hook above it,
    // and the engine is made from the context.
    std::unique_ptr<WorkText> own_text;
    std::int32_t command_count;
    MoveLimitQuery move_limit;
    AfterMoveHook after_move;
    PassContext context;
    std::unique_ptr<PassEngine> engine;
    TurtleState state;
    CommandStep last_step;
    bool ended = false;
};

SteppedPass::SteppedPass(NormalizedWork work, Canvas& canvas, PassSettings settings)
{
    const std::int32_t count = work.command_count;
    run_ = std::make_unique<Run>(&work, nullptr, count, canvas, std::move(settings));
}

SteppedPass::SteppedPass(std::int32_t command_count, TextSource& source, Canvas& canvas,
                         PassSettings settings)
    : run_(std::make_unique<Run>(nullptr, &source, command_count, canvas, std::move(settings)))
{}

SteppedPass::SteppedPass(SteppedPass&&) noexcept = default;
SteppedPass& SteppedPass::operator=(SteppedPass&&) noexcept = default;
SteppedPass::~SteppedPass() = default;

void SteppedPass::advance(std::int32_t pause_at_moves, std::int32_t pause_at_words, CommandStep* step)
{
    if (run_->ended) return;
    LoopStop stop = LoopStop::paused;
    try {
        stop = run_->engine->run(run_->state, {pause_at_moves, pause_at_words}, step);
    } catch (...) {
        // The turtle's state is lost with the loop: nothing can go on.
        run_->ended = true;
        throw;
    }
    run_->ended = stop != LoopStop::paused;
}

bool SteppedPass::step()
{
    const std::int32_t words_before = run_->state.words;
    CommandStep step;
    advance(kNoPause, pause_point(words_before, 1), &step);
    // No new word: the run had ended already, or the move limit or command count ended it now.
    // last_step keeps the previous command.
    if (run_->state.words == words_before) return false;
    // The command's ")" is the line end right after what it read.
    TextSource& source = run_->context.source;
    // A number read that skips white space but takes nothing leaves the source beyond span.to; the
    // next byte then does not adjoin the command, so the span stays.
    if (source.offset() == step.span.to && source.peek() == '\n') ++step.span.to;
    step.after = run_->state;
    run_->last_step = step;
    return true;
}

bool SteppedPass::run_moves(std::int32_t moves)
{
    // With 0 or fewer moves the loop pauses before any command, yet its end tests come first and
    // may still end the run.
    advance(pause_point(run_->state.moves, moves), kNoPause, nullptr);
    return run_->ended;
}

void SteppedPass::run_to_end()
{
    advance(kNoPause, kNoPause, nullptr);
}

bool SteppedPass::ended() const
{
    return run_->ended;
}

const CommandStep& SteppedPass::last_step() const
{
    return run_->last_step;
}

TurtleState SteppedPass::state() const
{
    return run_->state;
}

RunSummary SteppedPass::summary() const
{
    const TurtleState& state = run_->state;
    return {run_->command_count, state.words, state.moves, state.heading, state.x, state.y};
}

PassSnapshot SteppedPass::snapshot() const
{
    return {run_->state, run_->context.source.mark(), run_->ended};
}

void SteppedPass::resume(const PassSnapshot& snapshot)
{
    // Tested before anything changes, so a refusal leaves the run as it was.
    if (!run_->engine->resumable()) throw std::logic_error("this pass cannot go on from a snapshot");
    run_->context.source.seek(snapshot.reading);
    run_->state = snapshot.state;
    run_->ended = snapshot.ended;
    run_->last_step = CommandStep{};
    run_->last_step.after = snapshot.state;
}

}  // namespace zelva::turtle
