#include "turtle/draw_pass.h"

#include "turtle/internal/run_loop.h"
#include "turtle/internal/work_source.h"

#include <utility>

namespace zelva::turtle {

RunSummary draw_pass(std::int32_t command_count, TextSource& source, Canvas& canvas,
                     const MoveLimitQuery& move_limit, const AfterMoveHook& after_move)
{
    PlainReader reader(source);
    Turtle turtle(reader, canvas, after_move);
    turtle.start();
    LoopProgress progress;
    run_loop(turtle, command_count, move_limit, progress);
    return turtle.summary(command_count, progress.words);
}

RunSummary draw_pass(std::int32_t command_count, const std::string& work_file, Canvas& canvas,
                     const MoveLimitQuery& move_limit, const AfterMoveHook& after_move)
{
    return draw_pass(NormalizedWork{command_count, work_file, nullptr}, canvas, move_limit, after_move);
}

RunSummary draw_pass(NormalizedWork work, Canvas& canvas, const MoveLimitQuery& move_limit,
                     const AfterMoveHook& after_move)
{
    const std::int32_t command_count = work.command_count;
    WorkText text(std::move(work));
    return draw_pass(command_count, text.source(), canvas, move_limit, after_move);
}

}  // namespace zelva::turtle
