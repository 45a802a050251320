#include "drawing_run.h"

#include "normalize.h"

namespace zelva::run {

turtle::RunSummary drawing_run(const RunRequest& request, turtle::Canvas& canvas)
{
    const turtle::NormalizedWork work = turtle::normalize_for_drawing(request.command_file, request.work_file);
    return turtle::draw_pass(work, canvas, request.move_limit, request.message_hook);
}

}  // namespace zelva::run
