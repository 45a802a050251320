#pragma once
// One drawing run, as the draw button, the command-line renderer and the web
// page make it: normalize the command file into the work file, then draw
// the work file with a pass the front end advances as it needs.

#include "base/defaults.h"
#include "base/pen.h"
#include "turtle/canvas.h"
#include "turtle/draw_pass.h"
#include "turtle/normalize.h"
#include "turtle/stepped_pass.h"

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
    // The pen's width and colour as the run finds them, for the state it
    // reports (turtle::TurtleState::pen).
    Pen pen_at_start = kBlankedPen;
    // Empty: the plain reads; the checked run's (run/checked_run.h) report
    // findings as they go.
    turtle::PassEngineMaker reads;
};

// The pass a request makes over the work its normalization wrote.
turtle::PassSettings pass_settings(const RunRequest& request);

// A drawing run under way: normalized, its work file in place, and its pass
// started on the canvas, which must outlive it. Errors of either pass leave
// here, and from the pass's advances, as exceptions whose what() is for the
// user.
class SteppedRun : public turtle::SteppedPass {
public:
    SteppedRun(const RunRequest& request, turtle::Canvas& canvas);
};

// A run made to its end.
turtle::RunSummary drawing_run(const RunRequest& request, turtle::Canvas& canvas);

// The request's normalization, the work file written but not yet put in
// place (turtle::PendingWork); errors as drawing_run's.
turtle::PendingWork normalize_request(const RunRequest& request);

}  // namespace zelva::run
