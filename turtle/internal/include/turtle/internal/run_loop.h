#pragma once
// The main loop of a drawing pass, written once for every way of driving
// it. Before every command it fetches the move limit and stops once the move
// count has reached it, then stops once the command count's words are read;
// a run that reaches the limit so ends right after the move that did.

#include "turtle/draw_pass.h"
#include "turtle/internal/turtle_steps.h"

#include <cstdint>
#include <limits>

namespace zelva::turtle {

// Why the loop returned.
enum class LoopStop { move_limit, command_count, paused };

// No pause: no count can pass this.
inline constexpr std::int32_t kNoPause = std::numeric_limits<std::int32_t>::max();

// Where the caller wants the loop to pause: once the moves or the words
// have reached these counts, whichever comes first.
struct LoopGoal {
    std::int32_t pause_at_moves = kNoPause;
    std::int32_t pause_at_words = kNoPause;
};

// Runs commands until one of the two tests ends the run or the goal is
// reached. The pause comes after both tests and before the next command, so
// a loop called again goes on exactly as if it had never returned: its next
// turn fetches the move limit, as this one would have. `move_limit` is
// left as last fetched.
template <typename Reader>
LoopStop run_loop(Turtle<Reader>& turtle, std::int32_t command_count, const MoveLimitQuery& move_limit_query,
                  std::int32_t& move_limit, LoopGoal goal = {})
{
    for (;;) {
        move_limit = move_limit_query();
        if (turtle.moves() >= move_limit) return LoopStop::move_limit;
        if (turtle.words() >= command_count) return LoopStop::command_count;
        if (turtle.moves() >= goal.pause_at_moves || turtle.words() >= goal.pause_at_words) {
            return LoopStop::paused;
        }
        turtle.step();
    }
}

}  // namespace zelva::turtle
