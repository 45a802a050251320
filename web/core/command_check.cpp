#include "web/command_check.h"

#include "run/checked_run.h"
#include "turtle/canvas.h"

namespace zelva::web {
namespace {

class NullCanvas final : public turtle::Canvas {
public:
    void set_style(PenStyle) override {}
    void set_width(std::int32_t) override {}
    void set_color(Color) override {}
    void move_to(std::int32_t, std::int32_t) override {}
    void line_to(std::int32_t, std::int32_t) override {}
};

}  // namespace

CheckReport check_command_file(const std::string& command_file, const std::string& work_file,
                               std::int32_t move_limit, std::size_t max_shown)
{
    run::RunRequest request;
    request.command_file = command_file;
    request.work_file = work_file;
    request.move_limit = [move_limit] { return move_limit; };

    CheckReport report;
    NullCanvas canvas;
    run::checked_drawing_run(request, canvas, [&](const run::Diagnostic& diagnostic) {
        ++report.total;
        if (report.shown == max_shown) return;
        ++report.shown;
        report.findings += std::to_string(diagnostic.line) + '\t' + std::to_string(diagnostic.column) + '\t' +
                           diagnostic.text + '\n';
    });
    return report;
}

}  // namespace zelva::web
