/*
 * Turns the findings of a run's checked reads into diagnostics with a line and column, by locating
 * each offset in a second handle on the command file. The constructor opens that handle, reads()
 * supplies the checking engine maker for the run, and finish() follows the run. They share
 * positions_: while it is null, reads() returns null and finish() does nothing.
 */
#include "run/checked_run.h"

#include "base/file_ptr.h"
#include "turtle/checked_draw_pass.h"

#include <filesystem>
#include <utility>

namespace zelva::run {

// The command file opened a second time, read in step with the findings.
struct CommandFileCheck::Positions {
    explicit Positions(FilePtr opened) : file(std::move(opened)), locate(file.get()) {}
    // Must stay declared before locate, which is initialized from its raw pointer and must not
    // outlive it.
    FilePtr file;
    turtle::CommandFilePositions locate;
};

CommandFileCheck::CommandFileCheck(const std::string& command_file, DiagnosticSink report)
    : report_(std::move(report))
{
    // With an error_code these queries return false instead of throwing, so a path that cannot be
    // examined goes unchecked without a diagnostic.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(command_file, ignored)) {
        // A missing file is normalization's error to report.
        if (std::filesystem::exists(command_file, ignored)) {
            report_({0, 0, "not a regular file: it cannot be read twice, so it is not checked"});
        }
        return;
    }
    FilePtr again(std::fopen(command_file.c_str(), "rb"));
    if (again) positions_ = std::make_unique<Positions>(std::move(again));
}

// Defined here because unique_ptr can only delete Positions where the type is complete.
CommandFileCheck::~CommandFileCheck() = default;

turtle::PassEngineMaker CommandFileCheck::reads()
{
    if (!positions_) return nullptr;
    return turtle::checked_reads([this](const turtle::Finding& finding) {
        const turtle::FilePosition at = positions_->locate.locate(finding.offset);
        report_({at.line, at.column, finding.text});
    });
}

void CommandFileCheck::finish()
{
    if (!positions_) return;
    if (const auto ctrl_z = positions_->locate.ctrl_z_with_bytes_after()) {
        report_(
            {ctrl_z->line, ctrl_z->column, "Ctrl-Z ends the input here: the bytes after it are not read"});
    }
}

turtle::RunSummary checked_drawing_run(const RunRequest& request, turtle::Canvas& canvas,
                                       const DiagnosticSink& report)
{
    // The request is copied on the way, so the caller's own reads stay unchanged.
    return with_command_file_check(
        request, report, [&canvas](const RunRequest& checked) { return drawing_run(checked, canvas); });
}

}  // namespace zelva::run
