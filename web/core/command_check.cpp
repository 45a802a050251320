#include "web/command_check.h"

#include "turtle/command_file_check.h"
#include "turtle/no_canvas.h"
#include "turtle/run.h"
#include "web/page_records.h"

namespace zelva::web {
namespace {

std::string field_text(std::uint64_t number)
{
    return std::to_string(number);
}
std::string field_text(turtle::Severity severity)
{
    return turtle::severity_name(severity);
}
const std::string& field_text(const std::string& text)
{
    return text;
}

// The finding's line of the export, as ZELVA_FINDING_LINE lays it out.
void append_finding(std::string& findings, const turtle::Diagnostic& diagnostic)
{
#define ZELVA_WRITE_FIELD(name) (findings += field_text(diagnostic.name)) += '\t';
    ZELVA_FINDING_LINE(ZELVA_WRITE_FIELD)
#undef ZELVA_WRITE_FIELD
    findings.back() = '\n';
}

}  // namespace

CheckReport check_command_file(const std::string& command_file, const std::string& work_file,
                               std::int32_t move_limit, std::size_t max_shown)
{
    CheckReport report;
    turtle::CommandFileCheck check(command_file, [&](const turtle::Diagnostic& diagnostic) {
        ++report.total;
        if (report.shown == max_shown) return;
        ++report.shown;
        append_finding(report.findings, diagnostic);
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
