#pragma once
// One drawing run, as the draw button and the command-line renderer make it:
// normalize the command file into the work file, then draw the work file.

#include "base/defaults.h"
#include "turtle/canvas.h"
#include "turtle/draw_pass.h"

#include <string>

namespace zelva::run {

struct RunRequest {
    std::string command_file;
    std::string work_file = kWorkFileName;
    turtle::MoveLimitQuery move_limit;
    turtle::MessageHook message_hook = [] {};
};

// Errors of either pass leave here as exceptions whose what() is for the user.
turtle::RunSummary drawing_run(const RunRequest& request, turtle::Canvas& canvas);

}  // namespace zelva::run
