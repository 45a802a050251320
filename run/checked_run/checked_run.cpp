#include "run/checked_run.h"

#include "base/file_ptr.h"
#include "turtle/checked_draw_pass.h"
#include "turtle/command_file_positions.h"

#include <filesystem>
#include <utility>

namespace zelva::run {

turtle::RunSummary checked_run(const RunRequest& request, const DiagnosticSink& report,
                               const RunWithPass& run)
{
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(request.command_file, ignored)) {
        // A missing file is normalization's error to report.
        if (std::filesystem::exists(request.command_file, ignored))
            report({0, 0, "not a regular file: it cannot be read twice, so it is not checked"});
        return run(plain_draw_pass(request));
    }
    // Opened before normalization, so it keeps the bytes normalization read
    // even when the work file it writes replaces the command file.
    const FilePtr again(std::fopen(request.command_file.c_str(), "rb"));
    if (!again) return run(plain_draw_pass(request));
    turtle::CommandFilePositions positions(again.get());

    const auto report_finding = [&](const turtle::Finding& finding) {
        const turtle::FilePosition at = positions.locate(finding.offset);
        report({at.line, at.column, finding.text});
    };
    const DrawPass pass = [&](turtle::NormalizedWork work, turtle::Canvas& canvas) {
        return turtle::checked_draw_pass(std::move(work), canvas, request.move_limit, request.after_move,
                                         report_finding);
    };
    const turtle::RunSummary summary = run(pass);
    if (const auto ctrl_z = positions.ctrl_z_with_bytes_after())
        report({ctrl_z->line, ctrl_z->column, "Ctrl-Z ends the input here: the bytes after it are not read"});
    return summary;
}

turtle::RunSummary checked_drawing_run(const RunRequest& request, turtle::Canvas& canvas,
                                       const DiagnosticSink& report)
{
    return checked_run(request, report,
                       [&](const DrawPass& pass) { return drawing_run(request, canvas, pass); });
}

}  // namespace zelva::run
