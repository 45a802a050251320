#include "run/drawing_run.h"

#include <utility>

namespace zelva::run {
namespace {

// The pass reads the file normalization wrote through the handle it kept:
// by name it could be another run's, renamed into place meanwhile.
turtle::NormalizedWork work_in_place(const RunRequest& request)
{
    turtle::PendingWork pending = normalize_request(request);
    pending.put_in_place();
    return pending.take_work();
}

}  // namespace

turtle::PassSettings pass_settings(const RunRequest& request)
{
    return {.move_limit = request.move_limit,
            .after_move = request.after_move,
            .pen_at_start = request.pen_at_start,
            .engine = request.reads};
}

SteppedRun::SteppedRun(const RunRequest& request, turtle::Canvas& canvas)
    : turtle::SteppedPass(work_in_place(request), canvas, pass_settings(request))
{}

turtle::PendingWork normalize_request(const RunRequest& request)
{
    if (!request.work_file) {
        return turtle::PendingWork(turtle::normalize_to_unnamed_file(request.command_file));
    }
    return turtle::normalize_with_rename_pending(request.command_file, *request.work_file);
}

turtle::RunSummary drawing_run(const RunRequest& request, turtle::Canvas& canvas)
{
    SteppedRun run(request, canvas);
    run.run_to_end();
    return run.summary();
}

}  // namespace zelva::run
