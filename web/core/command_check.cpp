#include "web/command_check.h"

#include "run/checked_run.h"
#include "turtle/no_canvas.h"

namespace zelva::web {

CheckReport check_command_file(const std::string& command_file, const std::string& work_file,
                               std::int32_t move_limit, std::size_t max_shown)
{
    run::RunRequest request;
    request.command_file = command_file;
    request.work_file = work_file;
    request.move_limit = [move_limit] { return move_limit; };

    CheckReport report;
    turtle::NoCanvas canvas;
    run::checked_drawing_run(request, canvas, [&](const run::Diagnostic& diagnostic) {
        ++report.total;
        if (report.shown == max_shown) return;
        ++report.shown;
        report.findings += std::to_string(diagnostic.line) + '\t' + std::to_string(diagnostic.column) + '\t'
            + diagnostic.text + '\n';
    });
    return report;
}

}  // namespace zelva::web
