#include "web/page_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <utility>

namespace zelva::web {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Bounds of a slice: long enough that looking at the clock costs nothing,
// short enough that a slice of slow moves (wide pens) stays within a frame.
constexpr std::int32_t kMinSliceMoves = 16;
constexpr std::int32_t kMaxSliceMoves = 1 << 16;

}  // namespace

PageSession::PageSession()
{
    picture_.blank_at_start();
    picture_.set_repaint_request([this] { changed_ = true; });
}

void PageSession::start_run(const std::string& command_file, const std::string& work_file)
{
    pass_.reset();
    positions_.reset();
    command_.reset();
    timeline_ = RunTimeline{};
    // Opened before normalization, which may replace it, and kept open
    // after the page lets its name go.
    command_file_.reset(std::fopen(command_file.c_str(), "rb"));

    run::RunRequest request;
    request.command_file = command_file;
    request.work_file = work_file;
    request.move_limit
        = [this] { return replaying_ ? std::numeric_limits<std::int32_t>::max() : move_limit_; };
    request.pen_at_start = picture_.pen();
    pass_ = std::make_unique<run::SteppedRun>(request, canvas_);

    if (command_file_) positions_ = std::make_unique<turtle::CommandFilePositions>(command_file_.get());
    timeline_.start(most_moves());
    lines_.reserve_more(static_cast<std::size_t>(most_moves()));
    last_move_ = 0;
    keep_point(nullptr);
}

std::int32_t PageSession::most_moves() const
{
    // Each word read makes at most one move, and the limit stops the run.
    return std::max(std::min(move_limit_, pass_->summary().commands), 0);
}

void PageSession::before_advance()
{
    if (!rewound()) return;
    const std::int32_t moves = pass_->state().moves;
    timeline_.forget_after(moves);
    last_move_ = moves;
}

void PageSession::after_advance(const turtle::CommandStep* command)
{
    const std::int32_t moves = pass_->state().moves;
    last_move_ = std::max(last_move_, moves);
    if (timeline_on() && timeline_.wants(moves)) keep_point(command);
}

void PageSession::keep_point(const turtle::CommandStep* command)
{
    timeline_.keep({.moves = pass_->state().moves,
                    .pass = pass_->snapshot(),
                    .last = command ? *command : turtle::CommandStep{},
                    .picture = picture_,
                    .lines = lines_.mark()});
}

bool PageSession::draw_for(double budget_ms)
{
    if (!running()) return true;
    before_advance();
    command_.reset();
    const Clock::time_point start = Clock::now();
    for (;;) {
        const std::int32_t moves = pass_->state().moves;
        const std::int32_t to_point = timeline_on() ? timeline_.next_wanted(moves) - moves : kMaxSliceMoves;
        const Clock::time_point slice_start = Clock::now();
        if (to_point <= slice_moves_) {
            // The move a point belongs at is stepped to, so that the point
            // knows the command that made it.
            pass_->run_moves(to_point - 1);
            if (!step_move()) after_advance(nullptr);
        } else {
            pass_->run_moves(slice_moves_);
            after_advance(nullptr);
            const double slice_ms = Milliseconds(Clock::now() - slice_start).count();
            // Keeps each slice between a sixteenth and a quarter of the budget.
            if (slice_ms < budget_ms / 16) slice_moves_ = std::min(slice_moves_ * 2, kMaxSliceMoves);
            if (slice_ms > budget_ms / 4) slice_moves_ = std::max(slice_moves_ / 2, kMinSliceMoves);
        }
        if (!running() || Milliseconds(Clock::now() - start).count() >= budget_ms) break;
    }
    // The step to a point is the slice's own: a slice names no command.
    command_.reset();
    return !running();
}

bool PageSession::step()
{
    if (!running()) return false;
    before_advance();
    const bool ran = pass_->step();
    if (ran) command_ = pass_->last_step();
    after_advance(ran ? &pass_->last_step() : nullptr);
    return ran;
}

bool PageSession::step_move()
{
    if (!running()) return false;
    const std::int32_t moves = pass_->state().moves;
    bool ran = false;
    while (pass_->state().moves == moves && step())
        ran = true;
    return ran;
}

void PageSession::show_move(std::int32_t moves)
{
    if (!pass_ || !timeline_on()) return;
    moves = std::clamp(moves, 0, last_move_);
    const RunTimeline::Point& point = timeline_.at_or_before(moves);
    picture_ = point.picture;
    lines_.truncate(point.lines);
    pass_->resume(point.pass);
    command_.reset();
    if (point.moves > 0) command_ = point.last;
    changed_ = true;
    if (moves == point.moves) return;
    // The run goes where it went before: moves up to the last one made were
    // all below the limit when they were made.
    replaying_ = true;
    try {
        pass_->run_moves(moves - point.moves - 1);
        while (pass_->state().moves < moves && pass_->step()) {}
        command_ = pass_->last_step();
    } catch (...) {
        replaying_ = false;
        throw;
    }
    replaying_ = false;
}

RunView PageSession::view()
{
    RunView view;
    view.pen = picture_.pen();
    if (!pass_) return view;
    view.has_run = true;
    view.summary = pass_->summary();
    view.ended = pass_->ended();
    if (timeline_on()) view.last_shown_move = last_move_;
    if (command_) {
        view.command = command_;
        if (positions_) view.span = positions_->span(command_->span);
    }
    return view;
}

void PageSession::clear()
{
    picture_.clear();
    lines_.clear();
    timeline_ = RunTimeline{};
}

bool PageSession::take_changed()
{
    return std::exchange(changed_, false);
}

}  // namespace zelva::web
