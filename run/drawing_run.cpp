#include "drawing_run.h"

#include "normalize.h"

namespace zelva::run {

turtle::RunSummary drawing_run(const RunRequest& request, turtle::Canvas& canvas)
{
    const std::int32_t command_count = turtle::normalize(request.command_file, request.work_file);
    return turtle::draw_pass(command_count, request.work_file, canvas, request.move_limit, request.message_hook);
}

}  // namespace zelva::run
