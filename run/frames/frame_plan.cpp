/*
 * Plans which moves of a run are shown as frames: the number of moves done at each, in increasing
 * order. The range is checked and cut to the run's end first, then the pace gives the number of
 * frames, and these are spread over the range. A choice that cannot be met throws a FramePlanError
 * with its fault.
 */
#include "run/frame_plan.h"

#include <algorithm>

namespace zelva::run {
namespace {

using Fault = FramePlanError::Fault;

std::string moves_text(std::int64_t from, std::int64_t to)
{
    return "moves " + std::to_string(from) + " to " + std::to_string(to);
}

// The number of frames the choice's pace gives over `range` moves.
std::int64_t frame_count(const FrameChoice& choice, std::int64_t from, std::int64_t to)
{
    const std::int64_t range = to - from;
    if (choice.moves_per_frame > 0 && choice.frames > 0) {
        throw FramePlanError(Fault::pace, "a pace is moves per frame or a number of frames, not both");
    }
    // Rounded up, so that a short rest gets its own frame: 10 moves at 3 a frame make 4.
    if (choice.moves_per_frame > 0) return (range + choice.moves_per_frame - 1) / choice.moves_per_frame;
    // No more frames than moves, or two would show the same one.
    if (choice.frames <= 0) return std::min<std::int64_t>(kDefaultFrames, range);
    if (choice.frames > range) {
        throw FramePlanError(Fault::pace,
                             moves_text(from, to) + " give at most " + std::to_string(range) + " frames");
    }
    return choice.frames;
}

}  // namespace

std::vector<std::int32_t> frame_moves(const FrameChoice& choice, std::int32_t run_moves)
{
    if (choice.start_frame && choice.from != 0) {
        throw FramePlanError(Fault::start_frame,
                             "only a range from move 0 has a frame before its first move");
    }
    std::vector<std::int32_t> moves;
    if (choice.start_frame) moves.push_back(0);
    const std::int64_t from = choice.from;
    if (from < 0) throw FramePlanError(Fault::from, "a range starts at move 0 or later");
    // A run with no move has only the start frame to show.
    if (from == 0 && run_moves == 0 && choice.start_frame) return moves;
    if (from >= run_moves) {
        throw FramePlanError(Fault::from, "the run ends at move " + std::to_string(run_moves));
    }
    if (choice.to && *choice.to <= from) {
        throw FramePlanError(Fault::to, "the range must end after its start, move " + std::to_string(from));
    }
    const std::int64_t to = std::min<std::int64_t>(choice.to.value_or(run_moves), run_moves);
    const std::int64_t count = frame_count(choice, from, to);
    // The start frame is not counted here.
    if (count > kMostFrames) {
        throw FramePlanError(Fault::pace,
                             moves_text(from, to) + " would make " + std::to_string(count)
                                 + " frames, more than " + std::to_string(kMostFrames));
    }
    // Both ways end exactly at `to`. Over moves 0 to 10, 3 moves per frame give 3, 6, 9, 10; 4
    // frames give 3, 5, 8, 10, where adding count before dividing by 2 * count rounds to the
    // nearest move, halves up.
    for (std::int64_t i = 1; i <= count; ++i) {
        const std::int64_t after = choice.moves_per_frame > 0
            ? std::min(from + i * choice.moves_per_frame, to)
            : from + (2 * i * (to - from) + count) / (2 * count);
        moves.push_back(static_cast<std::int32_t>(after));
    }
    return moves;
}

}  // namespace zelva::run
