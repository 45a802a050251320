#pragma once
// The texts zelva-grade prints about its command line, written to be read
// in a terminal of 80 columns.

#include <string>

namespace zelva::grade {

// The synopsis, printed after the reason for a wrong command line and atop
// the help.
inline constexpr const char* kUsage
    = "usage: zelva-grade [--move-limit N] [--tolerance PIXELS] [--report DIR]\n"
      "                   TARGET ATTEMPT...\n"
      "       zelva-grade --help | --version\n";

// What --help prints: the synopsis, then every option.
std::string help_text();

}  // namespace zelva::grade
