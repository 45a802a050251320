#pragma once
// The command line of zelva-grade (kUsage in grade/help_text.h): a target,
// the attempts to grade against it (files, and folders whose *.txt files
// are attempts), the move limit of both, the tolerance, and the report's
// folder.

#include "base/defaults.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelva::grade {

// The most pixels a tolerance can allow: every pixel of the picture.
inline constexpr std::int64_t kMostTolerance = std::int64_t{kPictureWidth} * kPictureHeight;

struct Options {
    std::string target;
    std::vector<std::string> attempts;  // as given: files and folders
    std::int32_t move_limit = kDefaultMoveLimit;
    std::uint64_t tolerance = 0;
    std::optional<std::string> report;  // the report's folder
};

// What parsing the command line came to: options to grade with, or an exit
// code after --help or --version has printed (0), or after a wrong command
// line (2), which prints "zelva-grade: <reason>" and the usage on standard
// error.
struct Parsed {
    std::optional<Options> options;
    int exit_code = 0;
};

Parsed parse_command_line(int argc, char** argv);

}  // namespace zelva::grade
