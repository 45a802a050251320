#pragma once
// A drawing run that also reports what looks like a mistake in the command
// file, each at its line and column there. The run itself, the work file
// and the picture are exactly those of drawing_run.

#include "picture/picture.h"
#include "run/drawing_run.h"
#include "run/parallel_run.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zelva::run {

struct Diagnostic {
    std::uint64_t line = 0;  // 0: about the file as a whole
    std::uint64_t column = 0;
    std::string text;
};

// Called in the order of the command file.
using DiagnosticSink = std::function<void(const Diagnostic&)>;

// Positions need the command file read a second time, so only a regular
// file is checked; for any other, one diagnostic says so and the run is
// drawing_run's.
turtle::RunSummary checked_drawing_run(const RunRequest& request, turtle::Canvas& canvas,
                                       const DiagnosticSink& report);

// The same with the picture drawn on several threads, as parallel_drawing_run
// draws it; the findings come from the one thread that reads.
turtle::RunSummary checked_parallel_drawing_run(const RunRequest& request, picture::Picture& picture,
                                                const ParallelSettings& settings, const DiagnosticSink& report);

}  // namespace zelva::run
