#include "run/checked_run.h"

#include "base/file_ptr.h"
#include "turtle/checked_draw_pass.h"
#include "turtle/command_file_positions.h"

#include <filesystem>
#include <utility>

namespace zelva::run {
namespace {

// Makes the run `run_with(pass)` with the checked pass, or `plain()` where
// the command file cannot be checked, and reports the findings as it goes.
template <typename PlainRun, typename RunWithPass>
turtle::RunSummary checked(const RunRequest& request, const DiagnosticSink& report, PlainRun plain,
                           RunWithPass run_with)
{
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(request.command_file, ignored)) {
        // A missing file is normalization's error to report.
        if (std::filesystem::exists(request.command_file, ignored))
            report({0, 0, "not a regular file: it cannot be read twice, so it is not checked"});
        return plain();
    }
    // Opened before normalization, so it keeps the bytes normalization read
    // even when the work file it writes replaces the command file.
    const FilePtr again(std::fopen(request.command_file.c_str(), "rb"));
    if (!again) return plain();
    turtle::CommandFilePositions positions(again.get());

    const auto report_finding = [&](const turtle::Finding& finding) {
        const turtle::FilePosition at = positions.locate(finding.offset);
        report({at.line, at.column, finding.text});
    };
    const DrawPass pass = [&](turtle::NormalizedWork work, turtle::Canvas& canvas) {
        return turtle::checked_draw_pass(std::move(work), canvas, request.move_limit, request.after_move,
                                         report_finding);
    };
    const turtle::RunSummary summary = run_with(pass);
    if (const auto ctrl_z = positions.ctrl_z_with_bytes_after())
        report({ctrl_z->line, ctrl_z->column, "Ctrl-Z ends the input here: the bytes after it are not read"});
    return summary;
}

}  // namespace

turtle::RunSummary checked_drawing_run(const RunRequest& request, turtle::Canvas& canvas,
                                       const DiagnosticSink& report)
{
    return checked(
        request, report, [&] { return drawing_run(request, canvas); },
        [&](const DrawPass& pass) { return drawing_run(request, canvas, pass); });
}

turtle::RunSummary checked_parallel_drawing_run(const RunRequest& request, picture::Picture& picture,
                                                const ParallelSettings& settings, const DiagnosticSink& report)
{
    return checked(
        request, report, [&] { return parallel_drawing_run(request, picture, settings); },
        [&](const DrawPass& pass) { return parallel_drawing_run(request, picture, settings, pass); });
}

}  // namespace zelva::run
