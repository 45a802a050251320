#pragma once
// How a stepped pass reads and runs its loop. The pass calls its engine once
// per advance, never per command, so the loop inside is the plain pass's
// own, with its reader inlined: the plain reads cost nothing more for being
// driven in steps, and the checked pass's reads live in a target of their
// own that makes its own engine.

#include "turtle/internal/run_loop.h"
#include "turtle/stepped_pass.h"
#include "turtle/turtle_state.h"

#include <memory>

namespace zelva::turtle {

class PassEngine {
public:
    virtual ~PassEngine() = default;

    // Runs the loop on `state` until it stops or reaches `goal`. With
    // `step`, the caller asks for one command, whose reads go there.
    virtual LoopStop run(TurtleState& state, LoopGoal goal, CommandStep* step) = 0;

    // Whether the run may go on from a snapshot: not where the engine keeps
    // state of its own from command to command.
    virtual bool resumable() const { return true; }
};

// The plain reads.
std::unique_ptr<PassEngine> make_plain_engine(const PassContext& context);

// The loop with `reader`, on a copy of `state` that the compiler may keep
// in registers, handed back when the loop returns. `move_limit` is left as
// last fetched.
template <typename Reader>
LoopStop run_turtle(Reader& reader, const PassContext& context, TurtleState& state, LoopGoal goal,
                    std::int32_t& move_limit)
{
    Turtle<Reader> turtle(reader, context.canvas, context.after_move, state);
    const LoopStop stop = run_loop(turtle, context.command_count, context.move_limit, move_limit, goal);
    state = turtle.state();
    return stop;
}

}  // namespace zelva::turtle
