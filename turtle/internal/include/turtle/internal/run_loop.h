#pragma once
// The main loop of a drawing pass, written once for the plain pass, the
// checked pass and the pass made in slices. Before every command it fetches
// the move limit and stops once the move count has reached it, then stops
// once the command count's words are read; a run that reaches the limit so
// ends right after the move that did.

#include "turtle/draw_pass.h"
#include "turtle/internal/turtle_steps.h"

#include <cstdint>
#include <limits>

namespace zelva::turtle {

// Why the loop returned.
enum class LoopStop { move_limit, command_count, paused };

// What the loop keeps between two calls of the same run.
struct LoopProgress {
    std::int32_t words = 0;
    std::int32_t move_limit = 0;  // as last fetched
};

// No pause: the move count can never pass the limit, which is at most this.
inline constexpr std::int32_t kNoPause = std::numeric_limits<std::int32_t>::max();

// Runs commands until one of the two tests ends the run, or, with
// `pause_at_moves`, until that many forward moves have been made in all.
// The pause comes after both tests and before the next command, so a loop
// called again goes on exactly as if it had never returned: its next turn
// fetches the move limit, as this one would have.
template <typename Reader>
LoopStop run_loop(Turtle<Reader>& turtle, std::int32_t command_count, const MoveLimitQuery& move_limit,
                  LoopProgress& progress, std::int32_t pause_at_moves = kNoPause)
{
    for (;;) {
        progress.move_limit = move_limit();
        if (turtle.moves() >= progress.move_limit) return LoopStop::move_limit;
        if (progress.words >= command_count) return LoopStop::command_count;
        if (turtle.moves() >= pause_at_moves) return LoopStop::paused;
        turtle.step();
        ++progress.words;
    }
}

}  // namespace zelva::turtle
