#pragma once
// A drawing run that also reports what looks like a mistake in the command
// file, each at its line and column there. The run itself, the work file
// and the picture are exactly those of the run without the check.

#include "run/drawing_run.h"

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

// A drawing run of the request with the pass it is given: drawing_run on a
// canvas, or the run in bands on a picture.
using RunWithPass = std::function<turtle::RunSummary(const DrawPass& pass)>;

// Makes `run` with the checked pass. Positions need the command file read a
// second time, so only a regular file is checked; for any other, one
// diagnostic says so and `run` gets the plain pass.
turtle::RunSummary checked_run(const RunRequest& request, const DiagnosticSink& report,
                               const RunWithPass& run);

// checked_run of drawing_run on `canvas`.
turtle::RunSummary checked_drawing_run(const RunRequest& request, turtle::Canvas& canvas,
                                       const DiagnosticSink& report);

}  // namespace zelva::run
