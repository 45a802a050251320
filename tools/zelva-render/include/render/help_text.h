#pragma once
// The texts zelva-render prints about its command line, written to be read
// in a terminal of 80 columns.

#include <string>

namespace zelva::render {

// The synopsis, printed after the reason for a wrong command line and atop
// the help.
inline constexpr const char* kUsage
    = "usage: zelva-render [--check] [--move-limit N] [--output PICTURE]\n"
      "                    [--format bmp|png|svg] [--trace | --describe]\n"
      "                    [--work-file PATH] [--threads N] COMMAND_FILE\n"
      "       zelva-render --animate FILE [--from K1] [--to K2]\n"
      "                    [--moves-per-frame N | --frames N] [--frame-time T]\n"
      "                    [--turtle] [--start-frame] [--move-limit N]\n"
      "                    [--work-file PATH] COMMAND_FILE\n"
      "       zelva-render --help | --version\n";

// What --help prints: the synopsis, then every option.
std::string help_text();

}  // namespace zelva::render
