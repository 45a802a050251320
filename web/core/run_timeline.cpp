/*
 * Keeps snapshots of a run at multiples of an interval, in rising order of moves, and finds the
 * latest one at or before a given move. When the store is full, the interval doubles and the
 * snapshots that no longer fall on it go.
 */
#include "web/run_timeline.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zelva::web {

void RunTimeline::start(std::int32_t most_moves)
{
    snapshots_.clear();
    interval_ = kMinInterval;
    // Move 0 takes a place too: with 5 places, 4 intervals must reach most_moves.
    const std::int64_t intervals = static_cast<std::int64_t>(kMaxSnapshots) - 1;
    while (std::int64_t{interval_} * intervals < most_moves)
        interval_ *= 2;
}

bool RunTimeline::wants(std::int32_t moves) const
{
    return moves % interval_ == 0 && (snapshots_.empty() || snapshots_.back().moves < moves);
}

std::int32_t RunTimeline::next_wanted(std::int32_t moves) const
{
    // With an interval of 64, 130 moves give (2 + 1) * 64 = 192.
    const std::int64_t next = (std::int64_t{moves} / interval_ + 1) * interval_;
    return static_cast<std::int32_t>(std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max()));
}

void RunTimeline::keep(Snapshot snapshot)
{
    if (snapshots_.size() == kMaxSnapshots) {
        thin_out();
        // A multiple of the old interval need not be one of the doubled.
        if (snapshot.moves % interval_ != 0) return;
    }
    snapshots_.push_back(std::move(snapshot));
}

void RunTimeline::thin_out()
{
    interval_ *= 2;
    std::erase_if(snapshots_, [this](const Snapshot& kept) { return kept.moves % interval_ != 0; });
}

// Needs at least one snapshot; when all are later, the first is returned.
const RunTimeline::Snapshot& RunTimeline::at_or_before(std::int32_t moves) const
{
    const auto after
        = std::upper_bound(snapshots_.begin(), snapshots_.end(), moves,
                           [](std::int32_t wanted, const Snapshot& kept) { return wanted < kept.moves; });
    return after == snapshots_.begin() ? snapshots_.front() : *std::prev(after);
}

void RunTimeline::forget_after(std::int32_t moves)
{
    std::erase_if(snapshots_, [moves](const Snapshot& kept) { return kept.moves > moves; });
}

}  // namespace zelva::web
