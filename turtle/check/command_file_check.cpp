#include "turtle/command_file_check.h"

#include "base/file_ptr.h"
#include "turtle/checked_reads.h"
#include "turtle/command_file_positions.h"

#include <filesystem>
#include <utility>

namespace zelva::turtle {

// The command file opened a second time, read in step with the findings.
struct CommandFileCheck::Positions {
    explicit Positions(FilePtr opened) : file(std::move(opened)), locate(file.get()) {}
    FilePtr file;
    CommandFilePositions locate;
};

CommandFileCheck::CommandFileCheck(const std::string& command_file, DiagnosticSink report)
    : report_(std::move(report))
{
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

CommandFileCheck::~CommandFileCheck() = default;

ReadsMaker CommandFileCheck::reads()
{
    if (!positions_) return nullptr;
    return checked_reads([this](const Finding& finding) {
        const FilePosition at = positions_->locate.locate(finding.offset);
        // A byte that reaches the work text is never a line feed: the place
        // after it is on its line.
        const std::uint64_t column = finding.after ? at.column + 1 : at.column;
        report_({at.line, column, finding.text, finding.severity});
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

}  // namespace zelva::turtle
