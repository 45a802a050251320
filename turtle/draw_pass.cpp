#include "turtle/draw_pass.h"

#include "turtle_steps.h"
#include "work_source.h"

namespace zelva::turtle {

RunSummary draw_pass(std::int32_t command_count, TextSource& source, Canvas& canvas,
                     const MoveLimitQuery& move_limit, const MessageHook& message_hook)
{
    PlainReader reader(source);
    Turtle turtle(reader, canvas, message_hook);
    turtle.start();
    std::int32_t words = 0;
    // The move limit is asked first, at every turn, so a run that reaches it
    // ends right after the move that did.
    while (turtle.moves() < move_limit() && words < command_count) {
        turtle.step();
        ++words;
    }
    return turtle.summary(command_count, words);
}

RunSummary draw_pass(std::int32_t command_count, const std::string& work_file, Canvas& canvas,
                     const MoveLimitQuery& move_limit, const MessageHook& message_hook)
{
    return draw_pass(NormalizedWork{command_count, work_file, nullptr}, canvas, move_limit, message_hook);
}

RunSummary draw_pass(NormalizedWork work, Canvas& canvas, const MoveLimitQuery& move_limit,
                     const MessageHook& message_hook)
{
    return with_work_source(work, [&](TextSource& source) {
        return draw_pass(work.command_count, source, canvas, move_limit, message_hook);
    });
}

}  // namespace zelva::turtle
