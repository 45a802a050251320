#pragma once
// One drawing run, as the draw button and the command-line renderer make it:
// normalize the command file into the work file, then draw the work file.

#include "base/defaults.h"
#include "turtle/canvas.h"
#include "turtle/draw_pass.h"
#include "turtle/normalize.h"

#include <functional>
#include <optional>
#include <string>

namespace zelva::run {

struct RunRequest {
    std::string command_file;
    // Where the work file is written and left; none: into an unnamed
    // temporary file that goes with the run.
    std::optional<std::string> work_file = kWorkFileName;
    turtle::MoveLimitQuery move_limit;
    turtle::AfterMoveHook after_move = [] {};
};

// The drawing pass a run makes over the work file normalization wrote, on a
// canvas: turtle::draw_pass with the request's move limit and hook, unless a
// caller wants another (the checked pass of zelva-render --check).
using DrawPass = std::function<turtle::RunSummary(turtle::NormalizedWork work, turtle::Canvas& canvas)>;

// Errors of either pass leave here as exceptions whose what() is for the user.
turtle::RunSummary drawing_run(const RunRequest& request, turtle::Canvas& canvas);
turtle::RunSummary drawing_run(const RunRequest& request, turtle::Canvas& canvas, const DrawPass& pass);

// The plain pass of a request.
DrawPass plain_draw_pass(const RunRequest& request);

// The request's normalization, the work file written but not yet put in
// place (turtle::PendingWork); errors as drawing_run's.
turtle::PendingWork normalize_request(const RunRequest& request);

}  // namespace zelva::run
