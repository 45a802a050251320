#include "run/checked_run.h"

#include "base/file_ptr.h"
#include "turtle/checked_draw_pass.h"
#include "turtle/command_file_positions.h"
#include "turtle/normalize.h"

#include <filesystem>
#include <utility>

namespace zelva::run {

turtle::RunSummary checked_drawing_run(const RunRequest& request, turtle::Canvas& canvas,
                                       const DiagnosticSink& report)
{
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(request.command_file, ignored)) {
        // A missing file is normalization's error to report.
        if (std::filesystem::exists(request.command_file, ignored))
            report({0, 0, "not a regular file: it cannot be read twice, so it is not checked"});
        return drawing_run(request, canvas);
    }
    // Opened before normalization, so it keeps the bytes normalization read
    // even when the work file it writes replaces the command file.
    const FilePtr again(std::fopen(request.command_file.c_str(), "rb"));
    if (!again) return drawing_run(request, canvas);
    turtle::CommandFilePositions positions(again.get());

    turtle::NormalizedWork work = turtle::normalize_for_drawing(request.command_file, request.work_file);
    const auto report_finding = [&](const turtle::Finding& finding) {
        const turtle::FilePosition at = positions.locate(finding.offset);
        report({at.line, at.column, finding.text});
    };
    const turtle::RunSummary summary =
        turtle::checked_draw_pass(std::move(work), canvas, request.move_limit, request.message_hook, report_finding);
    if (const auto ctrl_z = positions.ctrl_z_with_bytes_after())
        report({ctrl_z->line, ctrl_z->column, "Ctrl-Z ends the input here: the bytes after it are not read"});
    return summary;
}

}  // namespace zelva::run
