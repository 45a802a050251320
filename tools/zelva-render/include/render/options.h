#pragma once
// The command line of zelva-render (kUsage in render/help_text.h). The
// picture is saved only with --output: as a PNG file when its name ends in
// ".png", as SVG when it ends in ".svg" (any case), as a BMP file otherwise,
// or as --format says. The work file is kept only with --work-file. With
// --animate, the run's frames are saved instead, as a GIF when the name
// ends in ".gif", as an animated PNG when it ends in ".png" or ".apng".

#include "base/defaults.h"
#include "run/animation_run.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zelva::render {

// The most drawing threads --threads takes.
inline constexpr int kMaxThreads = 256;

// How --output saves the picture.
enum class PictureFormat { bmp, png, svg };

struct Options {
    std::string command_file;
    std::optional<std::string> work_file;  // none: an unnamed temporary file
    std::string output;  // empty: the picture is not saved
    PictureFormat output_format = PictureFormat::bmp;
    std::int32_t move_limit = kDefaultMoveLimit;
    bool trace = false;
    bool check = false;
    bool describe = false;
    int threads = 0;  // threads drawing the picture; 0: one for each CPU the process may use
    std::string animation;  // empty: no animation is saved
    run::AnimationFormat animation_format = run::AnimationFormat::gif;
    run::AnimationChoice animation_choice;
};

// What parsing the command line came to: options to run with, or an exit
// code after --help or --version has printed (0), or after a wrong command
// line (2), which prints "zelva-render: <reason>" and the usage on standard
// error.
struct Parsed {
    std::optional<Options> options;
    int exit_code = 0;
};

Parsed parse_command_line(int argc, char** argv);

}  // namespace zelva::render
