#pragma once
// The calls of zelva-render --trace for a command file, its lines before
// the end line, from a run that starts as zelva-render's: what an
// exercise's link holds of its target (turtle/trace_replay.h reads them
// back).

#include <cstdint>
#include <string>

namespace zelva::web {

// The work file is unnamed, as zelva-render's; throws the run's errors.
std::string trace_calls(const std::string& command_file, std::int32_t move_limit);

}  // namespace zelva::web
