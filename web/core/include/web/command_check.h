#pragma once
// The findings of zelva-render --check for a command file, from a run that
// draws nothing: they depend on the text and the move limit alone.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelva::web {

struct CheckReport {
    // One finding a line, in file order, as web/page_records.h's
    // ZELVA_FINDING_LINE lays it out.
    std::string findings;
    std::size_t shown = 0;
    std::size_t total = 0;  // also those past the first `max_shown`
};

// Writes the work file as a run does; throws its FileError.
CheckReport check_command_file(const std::string& command_file, const std::string& work_file,
                               std::int32_t move_limit, std::size_t max_shown);

}  // namespace zelva::web
