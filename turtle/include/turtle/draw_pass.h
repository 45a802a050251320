#pragma once
// The drawing pass in one go: reads the work file as words and numbers and
// moves the turtle, turning it ("l", "r"), setting the pen ("p", "c") and
// drawing a line for every forward move ("f"). A SteppedPass run to its end
// (turtle/stepped_pass.h), which a front end that must advance the run in
// steps drives itself.

#include "turtle/canvas.h"
#include "turtle/normalized_work.h"
#include "turtle/text_source.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zelva::turtle {

// Asked before every command; the run stops once the move count reaches it.
using MoveLimitQuery = std::function<std::int32_t()>;
// Run after every forward move.
using AfterMoveHook = std::function<void()>;

// What a run ended with.
struct RunSummary {
    std::int32_t commands = 0;  // the command count the run was given
    std::int32_t words = 0;  // words read
    std::int32_t moves = 0;  // forward moves made
    std::int32_t heading = 0;
    std::int32_t x = 0;  // turtle point, relative to the picture centre
    std::int32_t y = 0;
    friend bool operator==(const RunSummary&, const RunSummary&) = default;
};

// Reads at most `command_count` words from `source`.
RunSummary draw_pass(std::int32_t command_count, TextSource& source, Canvas& canvas,
                     const MoveLimitQuery& move_limit, const AfterMoveHook& after_move);

// Opens the work file by the text rules and runs the pass over it. A work
// file that cannot be opened is a FileError unless nothing is to be read.
RunSummary draw_pass(std::int32_t command_count, const std::string& work_file, Canvas& canvas,
                     const MoveLimitQuery& move_limit, const AfterMoveHook& after_move);

// Runs the pass over the work file that normalization wrote, through the
// handle it kept, which the pass takes over; a device or pipe, of which it
// kept none, is opened by name.
RunSummary draw_pass(NormalizedWork work, Canvas& canvas, const MoveLimitQuery& move_limit,
                     const AfterMoveHook& after_move);

}  // namespace zelva::turtle
