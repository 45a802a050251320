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
    run_.reset();
    last_clear_.reset();
    move_map_.reset();
    positions_.reset();
    command_.reset();
    timeline_ = RunTimeline{};
    // Opened before normalization, which may replace it, and kept open
    // after the page lets its name go.
    command_file_.reset(std::fopen(command_file.c_str(), "rb"));

    turtle::RunRequest request;
    request.command_file = command_file;
    request.work_file = work_file;
    request.move_limit
        = [this] { return replaying_ ? std::numeric_limits<std::int32_t>::max() : move_limit_; };
    request.pen_at_start = picture_.pen();
    run_.emplace(request, routed_);
    start_ = run_->snapshot();
    start_pen_ = picture_.pen();
    start_position_ = picture_.pen_position();

    if (command_file_) positions_ = std::make_unique<turtle::CommandFilePositions>(command_file_.get());
    timeline_.start(most_moves());
    lines_.reserve_more(static_cast<std::size_t>(most_moves()));
    last_move_ = 0;
    keep_snapshot(nullptr);
}

std::int32_t PageSession::most_moves() const
{
    // Each word read makes at most one move, and the limit stops the run.
    return std::max(std::min(move_limit_, run_->command_count()), 0);
}

void PageSession::before_advance()
{
    if (!rewound()) return;
    const std::int32_t moves = run_->state().moves;
    timeline_.forget_after(moves);
    last_move_ = moves;
    // A map drawn past here drew moves the run now makes another way.
    if (move_map_ && move_map_->moves && *move_map_->moves > moves) move_map_->moves.reset();
}

void PageSession::after_advance(const turtle::CommandStep* command)
{
    const std::int32_t moves = run_->state().moves;
    last_move_ = std::max(last_move_, moves);
    if (timeline_on() && timeline_.wants(moves)) keep_snapshot(command);
}

void PageSession::keep_snapshot(const turtle::CommandStep* command)
{
    timeline_.keep({.moves = run_->state().moves,
                    .run = run_->snapshot(),
                    .last = command ? *command : turtle::CommandStep{},
                    .picture = picture_,
                    .lines = lines_.snapshot()});
}

bool PageSession::draw_for(double budget_ms)
{
    if (!running()) return true;
    before_advance();
    command_.reset();
    const Clock::time_point start = Clock::now();
    for (;;) {
        const std::int32_t moves = run_->state().moves;
        const std::int32_t to_snapshot
            = timeline_on() ? timeline_.next_wanted(moves) - moves : kMaxSliceMoves;
        const Clock::time_point slice_start = Clock::now();
        if (to_snapshot <= slice_moves_) {
            // The move a snapshot belongs at is stepped to, so that the
            // snapshot knows the command that made it.
            run_->run_moves(to_snapshot - 1);
            if (!step_move()) after_advance(nullptr);
        } else {
            run_->run_moves(slice_moves_);
            after_advance(nullptr);
            const double slice_ms = Milliseconds(Clock::now() - slice_start).count();
            // Keeps each slice between a sixteenth and a quarter of the budget.
            if (slice_ms < budget_ms / 16) slice_moves_ = std::min(slice_moves_ * 2, kMaxSliceMoves);
            if (slice_ms > budget_ms / 4) slice_moves_ = std::max(slice_moves_ / 2, kMinSliceMoves);
        }
        if (!running() || Milliseconds(Clock::now() - start).count() >= budget_ms) break;
    }
    // The step to a snapshot is the slice's own: a slice names no command.
    command_.reset();
    return !running();
}

bool PageSession::step()
{
    if (!running()) return false;
    before_advance();
    const bool ran = run_->step();
    if (ran) command_ = run_->last_step();
    after_advance(ran ? &run_->last_step() : nullptr);
    return ran;
}

bool PageSession::step_move()
{
    if (!running()) return false;
    const std::int32_t moves = run_->state().moves;
    bool ran = false;
    while (run_->state().moves == moves && step())
        ran = true;
    return ran;
}

void PageSession::show_move(std::int32_t moves)
{
    if (!run_ || !timeline_on()) return;
    moves = std::clamp(moves, 0, last_move_);
    const RunTimeline::Snapshot& kept = timeline_.at_or_before(moves);
    picture_ = kept.picture;
    lines_.truncate(kept.lines);
    run_->resume(kept.run);
    command_.reset();
    if (kept.moves > 0) command_ = kept.last;
    changed_ = true;
    if (moves == kept.moves) return;
    // The run goes where it went before: moves up to the last one made were
    // all below the limit when they were made.
    replaying_ = true;
    try {
        run_->run_moves(moves - kept.moves - 1);
        while (run_->state().moves < moves && run_->step()) {}
        command_ = run_->last_step();
    } catch (...) {
        replaying_ = false;
        throw;
    }
    replaying_ = false;
}

SessionView PageSession::view()
{
    SessionView view;
    view.pen = picture_.pen();
    if (!run_) return view;
    view.has_run = true;
    view.commands = run_->command_count();
    view.state = run_->state();
    view.ended = run_->ended();
    if (timeline_on()) view.last_shown_move = last_move_;
    if (!command_) return view;
    view.command = command_;
    if (positions_) locate_spans(view);
    return view;
}

void PageSession::locate_spans(SessionView& view)
{
    // The first byte of a span, then its last: in the order of their bytes,
    // as the positions go back only by reading the command file again from
    // an earlier place.
    const auto start_of = [this](turtle::TextSpan span) { return positions_->locate(span.from); };
    const auto end_of = [this](turtle::TextSpan span, const turtle::FilePosition& start) {
        return span.to > span.from ? positions_->locate(span.to - 1).offset + 1 : start.offset;
    };
    const turtle::CommandStep& command = *command_;
    const turtle::FilePosition start = start_of(command.span);
    for (int i = 0; i < command.number_count; ++i) {
        const turtle::TextSpan number = command.numbers[static_cast<std::size_t>(i)].span;
        turtle::FileSpan& located = view.number_spans[static_cast<std::size_t>(i)];
        located.start = start_of(number);
        located.to = end_of(number, located.start);
    }
    view.span = turtle::FileSpan{start, end_of(command.span, start)};
}

void PageSession::clear()
{
    picture_.clear();
    lines_.clear();
    timeline_ = RunTimeline{};
    if (!run_) return;
    const turtle::TurtleState state = run_->state();
    last_clear_ = ClearPoint{state.moves, state.words, picture_.pen()};
    move_map_.reset();
}

bool PageSession::take_changed()
{
    return std::exchange(changed_, false);
}

}  // namespace zelva::web
