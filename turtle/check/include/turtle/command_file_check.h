#pragma once
// The check of a run's command file: what looks like a mistake in it, each
// at its line and column there, from the checked reads' findings. The run
// itself, the work file and the picture are exactly those of the run
// without the check.

#include "turtle/checked_reads.h"
#include "turtle/run.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zelva::turtle {

struct Diagnostic {
    std::uint64_t line = 0;  // 0: about the file as a whole
    std::uint64_t column = 0;
    std::string text;
    Severity severity = Severity::warning;
};

// Called in the order of the command file, but for the finding that nothing
// was drawn, which comes once the run has ended (see FindingSink).
using DiagnosticSink = std::function<void(const Diagnostic&)>;

// The check of one run's command file. Made before the run, whose request
// takes its reads(), and finished once the run has ended:
//
//     CommandFileCheck check(request.command_file, report);
//     request.reads = check.reads();
//     Run run(request, canvas);
//     run.run_to_end();
//     check.finish();
//
// Positions need the command file read a second time, so only a regular
// file is checked: for any other, one diagnostic says so and the reads are
// the plain ones.
class CommandFileCheck {
public:
    // Opens the command file before normalization does, so it keeps the
    // bytes normalization read even when the work file replaces it.
    CommandFileCheck(const std::string& command_file, DiagnosticSink report);
    ~CommandFileCheck();
    CommandFileCheck(const CommandFileCheck&) = delete;
    CommandFileCheck& operator=(const CommandFileCheck&) = delete;

    // For RunRequest::reads; the check must outlive the run.
    ReadsMaker reads();
    // What only the whole file shows: a Ctrl-Z with bytes after it.
    void finish();

private:
    struct Positions;
    DiagnosticSink report_;
    std::unique_ptr<Positions> positions_;  // null: not checked
};

}  // namespace zelva::turtle
