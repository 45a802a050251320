#include "run/drawing_run.h"

#include <utility>

namespace zelva::run {

DrawPass plain_draw_pass(const RunRequest& request)
{
    return [&request](turtle::NormalizedWork work, turtle::Canvas& canvas) {
        return turtle::draw_pass(std::move(work), canvas, request.move_limit, request.after_move);
    };
}

turtle::PendingWork normalize_request(const RunRequest& request)
{
    if (!request.work_file) return turtle::PendingWork(turtle::normalize_to_unnamed_file(request.command_file));
    return turtle::normalize_with_rename_pending(request.command_file, *request.work_file);
}

turtle::RunSummary drawing_run(const RunRequest& request, turtle::Canvas& canvas)
{
    return drawing_run(request, canvas, plain_draw_pass(request));
}

turtle::RunSummary drawing_run(const RunRequest& request, turtle::Canvas& canvas, const DrawPass& pass)
{
    // The draw pass reads the file normalization wrote through the handle it
    // kept: by name it could be another run's, renamed into place meanwhile.
    turtle::PendingWork pending = normalize_request(request);
    pending.put_in_place();
    return pass(pending.take_work(), canvas);
}

}  // namespace zelva::run
