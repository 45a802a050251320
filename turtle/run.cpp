#include "turtle/run.h"

#include "turtle/internal/interpreter.h"
#include "turtle/internal/read_ahead.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace zelva::turtle {
namespace {

// A run taken to its end reads ahead where it has four threads or more.
// Reading ahead is more work in all than reading in order (the commands
// are recorded, gone through for their estimates and again by the loop),
// and it pays only with two helpers beside the loop and a thread that
// draws: on three threads it takes the drawing's and costs time, on the
// million-move example 54 ms against 48 ms reading in order (bench/
// threads.sh), on two CPUs most of all.
constexpr int kThreadsToReadAhead = 4;

bool reads_ahead(const Run::Inside& run, LoopGoal goal)
{
    return run.request.threads >= kThreadsToReadAhead && goal.pause_at_moves == kNoPause
        && goal.pause_at_words == kNoPause;
}

// No more chunks are read or estimated at once than are read ahead, and
// the loop takes one while it waits for the next: more helpers would find
// nothing to do.
ReadAheadSettings read_ahead_settings(const Run::Inside& run)
{
    ReadAheadSettings settings;
    settings.helpers = std::min(run.request.threads, static_cast<int>(settings.chunks_ahead)) - 1;
    return settings;
}

// Normalization is bound by the writing of the work file from about four
// threads on: more only wake and wait.
constexpr int kMostNormalizingThreads = 4;

// The reads unless the request names others.
class PlainReads final : public Reads {
public:
    LoopStop run(Run::Inside& run, LoopGoal goal, CommandStep* step) override
    {
        if (step) {
            StepRecord record(*step);
            return run_loop(run, record, goal).stop;
        }
        if (reads_ahead(run, goal)) return run_loop_reading_ahead(run, goal, read_ahead_settings(run)).stop;
        NoObserver nothing;
        return run_loop(run, nothing, goal).stop;
    }
};

PendingWork normalized(const RunRequest& request, SideBySide* team)
{
    PendingWork work = normalize(request.command_file, request.work_file, team);
    if (!request.rename_work_file_later) work.put_in_place();
    return work;
}

// `count` more than `now`, held at kNoPause, which no count can pass.
std::int32_t pause_point(std::int32_t now, std::int32_t count)
{
    const std::int64_t point = std::int64_t{now} + std::max(count, 0);
    return static_cast<std::int32_t>(std::min<std::int64_t>(point, kNoPause));
}

}  // namespace

Run::Inside::Inside(RunRequest run_request, Canvas& run_canvas)
    : request(std::move(run_request)),
      canvas(run_canvas),
      team(request.threads > 1
               ? std::make_unique<SideBySide>(std::min(request.threads, kMostNormalizingThreads))
               : nullptr),
      work(normalized(request, team.get())),
      text_file(work.take_text_file()),
      text(text_file ? TextSource(text_file.get()) : TextSource(std::string_view{})),
      reads(request.reads ? request.reads() : std::make_unique<PlainReads>())
{
    state.pen = request.pen_at_start;
    state.pen.style = PenStyle::clear;
    canvas.set_style(PenStyle::clear);
    canvas.move_to(kPictureCentre, kPictureCentre);
}

Run::Run(RunRequest request, Canvas& canvas) : inside_(std::make_unique<Inside>(std::move(request), canvas))
{}

Run::Run(Run&&) noexcept = default;
Run& Run::operator=(Run&&) noexcept = default;
Run::~Run() = default;

void Run::advance(std::int32_t pause_at_moves, std::int32_t pause_at_words, CommandStep* step)
{
    Inside& run = *inside_;
    if (run.ended) return;
    try {
        run.ended = run.reads->run(run, {pause_at_moves, pause_at_words}, step) != LoopStop::paused;
    } catch (...) {
        // The turtle's state is lost with the loop: nothing can go on.
        run.ended = true;
        throw;
    }
}

bool Run::step()
{
    Inside& run = *inside_;
    const std::int32_t words_before = run.state.words;
    CommandStep step;
    advance(kNoPause, pause_point(words_before, 1), &step);
    if (run.state.words == words_before) return false;
    // The command's ")" is the line end right after what it read.
    if (run.text.offset() == step.span.to && run.text.peek() == '\n') ++step.span.to;
    step.after = run.state;
    run.last_step = step;
    return true;
}

bool Run::run_moves(std::int32_t moves)
{
    advance(pause_point(inside_->state.moves, moves), kNoPause, nullptr);
    return inside_->ended;
}

void Run::run_to_end()
{
    advance(kNoPause, kNoPause, nullptr);
}

bool Run::ended() const
{
    return inside_->ended;
}

std::int32_t Run::command_count() const
{
    return inside_->work.command_count();
}

TurtleState Run::state() const
{
    return inside_->state;
}

const CommandStep& Run::last_step() const
{
    return inside_->last_step;
}

RunSnapshot Run::snapshot() const
{
    return {inside_->state, inside_->text.snapshot(), inside_->ended};
}

void Run::resume(const RunSnapshot& snapshot)
{
    Inside& run = *inside_;
    if (!run.reads->resumable()) throw std::logic_error("these reads cannot go on from a snapshot");
    run.text.seek(snapshot.reading);
    run.state = snapshot.state;
    run.ended = snapshot.ended;
    run.last_step = CommandStep{};
    run.last_step.after = snapshot.state;
}

void Run::put_work_file_in_place()
{
    inside_->work.put_in_place();
}

}  // namespace zelva::turtle
