#include "web/command_check.h"

#include "turtle/command_file_check.h"
#include "turtle/no_canvas.h"
#include "turtle/run.h"

namespace zelva::web {

CheckReport check_command_file(const std::string& command_file, const std::string& work_file,
                               std::int32_t move_limit, std::size_t max_shown)
{
    CheckReport report;
    turtle::CommandFileCheck check(command_file, [&](const turtle::Diagnostic& diagnostic) {
        ++report.total;
        if (report.shown == max_shown) return;
        ++report.shown;
        report.findings += std::to_string(diagnostic.line) + '\t' + std::to_string(diagnostic.column) + '\t'
            + diagnostic.text + '\n';
    });
    turtle::RunRequest request;
    request.command_file = command_file;
    request.work_file = work_file;
    request.move_limit = [move_limit] { return move_limit; };
    request.reads = check.reads();

    turtle::NoCanvas canvas;
    turtle::Run run(request, canvas);
    run.run_to_end();
    check.finish();
    return report;
}

}  // namespace zelva::web
