#pragma once
// The command line of zelva-render:
//   zelva-render [--check] [--format FORMAT] [--move-limit N] [--output PICTURE] [--trace]
//                [--work-file PATH] COMMAND_FILE

#include "base/defaults.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zelva::render {

inline constexpr const char* kUsage =
    "usage: zelva-render [--check] [--format bmp|svg] [--move-limit N] [--output PICTURE] [--trace] "
    "[--work-file PATH] COMMAND_FILE";

// How --output saves the picture.
enum class OutputFormat { bmp, svg };

struct Options {
    std::string command_file;
    std::string work_file = kWorkFileName;
    std::string output;  // empty: the picture is not saved
    std::string format;  // empty: chosen by the output's name
    std::int32_t move_limit = kDefaultMoveLimit;
    bool trace = false;
    bool check = false;
};

// --format when given, else by the output's extension: ".svg" (any case)
// gives SVG, anything else BMP.
OutputFormat output_format(const Options& options);

// What parsing the command line came to: options to run with, or an exit
// code (after --help or --version has printed, or a usage error).
struct Parsed {
    std::optional<Options> options;
    int exit_code = 0;
};

Parsed parse_command_line(int argc, char** argv);

// A whole decimal 32-bit number with an optional sign; nothing else.
std::optional<std::int32_t> parse_move_limit(const std::string& text);

}  // namespace zelva::render
