#include "turtle/draw_pass.h"

#include "input_file.h"
#include "turtle_steps.h"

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
    // Nothing is read with a count of 0 or below: the file need not be there.
    if (command_count <= 0) {
        TextSource nothing(std::string_view{});
        return draw_pass(command_count, nothing, canvas, move_limit, message_hook);
    }
    const FilePtr file = open_for_reading(work_file);
    TextSource source(file.get());
    return draw_pass(command_count, source, canvas, move_limit, message_hook);
}

RunSummary draw_pass(NormalizedWork work, Canvas& canvas, const MoveLimitQuery& move_limit,
                     const MessageHook& message_hook)
{
    if (!work.written) return draw_pass(work.command_count, work.work_file, canvas, move_limit, message_hook);
    TextSource source(work.written.get());
    return draw_pass(work.command_count, source, canvas, move_limit, message_hook);
}

}  // namespace zelva::turtle
