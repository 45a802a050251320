#include "web/run_timeline.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zelva::web {

void RunTimeline::start(std::int32_t most_moves)
{
    points_.clear();
    interval_ = kMinInterval;
    const std::int64_t intervals = static_cast<std::int64_t>(kMaxPoints) - 1;
    while (std::int64_t{interval_} * intervals < most_moves)
        interval_ *= 2;
}

bool RunTimeline::wants(std::int32_t moves) const
{
    return moves % interval_ == 0 && (points_.empty() || points_.back().moves < moves);
}

std::int32_t RunTimeline::next_wanted(std::int32_t moves) const
{
    const std::int64_t next = (std::int64_t{moves} / interval_ + 1) * interval_;
    return static_cast<std::int32_t>(std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max()));
}

void RunTimeline::keep(Point point)
{
    if (points_.size() == kMaxPoints) {
        thin_out();
        if (point.moves % interval_ != 0) return;
    }
    points_.push_back(std::move(point));
}

void RunTimeline::thin_out()
{
    interval_ *= 2;
    std::erase_if(points_, [this](const Point& point) { return point.moves % interval_ != 0; });
}

const RunTimeline::Point& RunTimeline::at_or_before(std::int32_t moves) const
{
    const auto after
        = std::upper_bound(points_.begin(), points_.end(), moves,
                           [](std::int32_t wanted, const Point& point) { return wanted < point.moves; });
    return after == points_.begin() ? points_.front() : *std::prev(after);
}

void RunTimeline::forget_after(std::int32_t moves)
{
    std::erase_if(points_, [moves](const Point& point) { return point.moves > moves; });
}

}  // namespace zelva::web
