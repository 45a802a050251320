#pragma once
// Which moves of a run an animation shows: a range of the run's forward
// moves and a pace. Each frame is the picture right after its move, the
// picture `zelva-render --move-limit k` saves for move k.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelva::run {

// The pace when none is chosen: this many frames, or one after every move
// of a shorter range.
inline constexpr std::int32_t kDefaultFrames = 100;
// No animation has more frames.
inline constexpr std::int32_t kMostFrames = 10000;

struct FrameChoice {
    // The range: after move `from` up to move `to`; none for `to`, or a
    // move past the run's end, is the end.
    std::int32_t from = 0;
    std::optional<std::int32_t> to;
    // The pace, at most one of them above 0. moves_per_frame: a frame after
    // every this many moves from `from`, and one at `to`. frames: this many,
    // after the moves from + round(i (to - from) / frames) for i = 1 to
    // frames, halves rounded up.
    std::int32_t moves_per_frame = 0;
    std::int32_t frames = 0;
    // With `from` 0: a first frame before the first move as well.
    bool start_frame = false;
};

// A choice that the run cannot give: what() says why, in words that name
// no option (the front end names the choice at fault).
class FramePlanError : public std::runtime_error {
public:
    enum class Fault { from, to, pace, start_frame };

    FramePlanError(Fault fault, const std::string& reason) : std::runtime_error(reason), fault_(fault) {}
    Fault fault() const { return fault_; }

private:
    Fault fault_;
};

// The moves after which the frames come, rising, for a run of `run_moves`
// forward moves. Throws FramePlanError for a range that starts at or after
// the run's end (but for the start frame alone of a run with no move), a
// `to` not after `from`, a pace of both kinds, more frames than the range
// has moves, more than kMostFrames frames, or a start frame after move 0.
std::vector<std::int32_t> frame_moves(const FrameChoice& choice, std::int32_t run_moves);

}  // namespace zelva::run
