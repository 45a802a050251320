#pragma once
// The drawing of a run, recorded as the run goes: each forward move with
// the state the run reports after it.

#include "turtle/drawing.h"
#include "turtle/run.h"

namespace zelva::turtle {

// Runs `run` to its end a forward move at a time, adding each move to
// `drawing` with the pen the run's own commands left. The run's canvas sees
// the same calls as from run_to_end(). A front end whose picture's pen is
// changed by more than the run (Clear) adds its moves itself.
void record_drawing(Run& run, Drawing& drawing);

}  // namespace zelva::turtle
