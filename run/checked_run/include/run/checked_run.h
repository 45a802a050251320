#pragma once
// A drawing run that also reports what looks like a mistake in the command
// file, each at its line and column there. The run itself, the work file
// and the picture are exactly those of the run without the check.

#include "run/drawing_run.h"
#include "turtle/command_file_positions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zelva::run {

struct Diagnostic {
    std::uint64_t line = 0;  // 0: about the file as a whole
    std::uint64_t column = 0;
    std::string text;
};

// Called in the order of the command file.
using DiagnosticSink = std::function<void(const Diagnostic&)>;

// The check of one run's command file. Made before the run, whose request
// takes its reads(), and finished after it. Positions need the command file
// read a second time, so only a regular file is checked: for any other, one
// diagnostic says so and the reads are the plain ones.
class CommandFileCheck {
public:
    // Opens the command file before normalization does, so it keeps the
    // bytes normalization read even when the work file replaces it.
    CommandFileCheck(const std::string& command_file, DiagnosticSink report);
    ~CommandFileCheck();
    CommandFileCheck(const CommandFileCheck&) = delete;
    CommandFileCheck& operator=(const CommandFileCheck&) = delete;

    // For RunRequest::reads; the check must outlive the run.
    turtle::PassEngineMaker reads();
    // What only the whole file shows: a Ctrl-Z with bytes after it.
    void finish();

private:
    struct Positions;
    DiagnosticSink report_;
    std::unique_ptr<Positions> positions_;  // null: not checked
};

// `draw` (a RunRequest to the RunSummary of its run) given the request with
// the check of its command file's reads, which reports to `report`.
template <typename Draw>
turtle::RunSummary with_command_file_check(RunRequest request, const DiagnosticSink& report, const Draw& draw)
{
    CommandFileCheck check(request.command_file, report);
    request.reads = check.reads();
    const turtle::RunSummary summary = draw(request);
    check.finish();
    return summary;
}

// A checked run on `canvas`, made to its end.
turtle::RunSummary checked_drawing_run(const RunRequest& request, turtle::Canvas& canvas,
                                       const DiagnosticSink& report);

}  // namespace zelva::run
