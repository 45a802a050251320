#pragma once
// A drawing made again from its trace (turtle/trace_replay.h): the target
// of an exercise, whose link holds the target's calls rather than its
// commands. Replayed on a picture blanked at start-up, the picture a run of
// zelva-render starts on, its pixels and its lines, numbered by the forward
// moves that drew them, are those of the run the trace was taken from, so
// it is compared exactly as that run's RunDrawing would be.

#include "picture/picture.h"
#include "run/drawn_line.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zelva::run {

class TracedDrawing {
public:
    // Throws turtle::TraceError for a trace that cannot be replayed.
    explicit TracedDrawing(std::string_view trace);

    const picture::Picture& picture() const { return picture_; }
    std::span<const DrawnLine> lines() const { return lines_; }
    DrawingView view() const { return {picture_.pixels(), lines_}; }
    // The forward moves of the run: every line_to call, with a clear pen too.
    std::int32_t moves() const { return moves_; }

private:
    picture::Picture picture_;
    std::vector<DrawnLine> lines_;
    std::int32_t moves_ = 0;
};

}  // namespace zelva::run
