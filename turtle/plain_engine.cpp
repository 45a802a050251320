/*
 * Runs a stretch of the drawing loop from the caller's state and returns why it stopped, choosing
 * the reader by whether a step was passed: with one, every read is recorded into it; without, the
 * source is read with no recording.
 */
#include "turtle/internal/pass_engine.h"
#include "turtle/internal/step_reader.h"

namespace zelva::turtle {
namespace {

class PlainEngine final : public PassEngine {
public:
    explicit PlainEngine(const PassContext& context) : context_(context) {}

    LoopStop run(TurtleState& state, LoopGoal goal, CommandStep* step) override
    {
        std::int32_t move_limit = 0;
        if (step) {
            StepReader reader(context_.source, *step);
            return run_turtle(reader, context_, state, goal, move_limit);
        }
        PlainReader reader(context_.source);
        return run_turtle(reader, context_, state, goal, move_limit);
    }

private:
    PassContext context_;
};

}  // namespace

std::unique_ptr<PassEngine> make_plain_engine(const PassContext& context)
{
    return std::make_unique<PlainEngine>(context);
}

}  // namespace zelva::turtle
