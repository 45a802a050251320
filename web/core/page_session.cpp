#include "page_session.h"

#include <algorithm>
#include <chrono>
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
    run::RunRequest request;
    request.command_file = command_file;
    request.work_file = work_file;
    request.move_limit = [this] { return move_limit_; };
    request.pen_at_start = picture_.pen();
    pass_ = std::make_unique<run::SteppedRun>(request, canvas_);
    summary_ = pass_->summary();
}

bool PageSession::draw_for(double budget_ms)
{
    if (!running()) return true;
    const Clock::time_point start = Clock::now();
    for (;;) {
        const Clock::time_point slice_start = Clock::now();
        const bool ended = pass_->run_moves(slice_moves_);
        const double slice_ms = Milliseconds(Clock::now() - slice_start).count();
        // Keeps each slice between a sixteenth and a quarter of the budget.
        if (slice_ms < budget_ms / 16) slice_moves_ = std::min(slice_moves_ * 2, kMaxSliceMoves);
        if (slice_ms > budget_ms / 4) slice_moves_ = std::max(slice_moves_ / 2, kMinSliceMoves);
        if (ended || Milliseconds(Clock::now() - start).count() >= budget_ms) break;
    }
    summary_ = pass_->summary();
    if (pass_->ended()) pass_.reset();
    return !running();
}

void PageSession::clear()
{
    picture_.clear();
    lines_.clear();
}

bool PageSession::take_changed() { return std::exchange(changed_, false); }

}  // namespace zelva::web
