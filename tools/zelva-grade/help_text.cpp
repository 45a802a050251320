/*
 * Puts together what --help prints: the synopsis shared with the wrong command line's message,
 * then the options and the exit statuses. The numbers come from the constants the options
 * themselves use, so a changed default or limit shows here by itself.
 */
#include "grade/help_text.h"

#include "base/defaults.h"
#include "grade/options.h"

namespace zelva::grade {

// The leading std::string makes every + a string concatenation; two plain literals could not be
// added. Each inserted number is followed by a bracket and a line end, so a longer number widens
// its own line only. The exit statuses are written out by hand and have to follow the constants in
// main.cpp.
std::string help_text()
{
    // The options line up at column 23; each explanation ends before column 80.
    return std::string(kUsage)
        + "\n"
          "Draws TARGET and each ATTEMPT (a command file, or a folder whose *.txt\n"
          "files are attempts) as zelva-render does, and tells for each attempt\n"
          "whether it drew the same picture, the same lines, or where it first\n"
          "departs from the target, one line each on standard output:\n"
          "ATTEMPT:LINE:COLUMN: differs from the target at move N: ...\n"
          "\n"
          "  --move-limit N     stop both runs after N forward moves, N a whole\n"
          "                     decimal number (default "
        + std::to_string(kDefaultMoveLimit)
        + ")\n"
          "  --tolerance PIXELS an attempt with other lines whose picture differs in\n"
          "                     at most PIXELS pixels is close, not differing\n"
          "                     (default 0, at most "
        + std::to_string(kMostTolerance)
        + ")\n"
          "  --report DIR       also write DIR/index.html, a page of every attempt with\n"
          "                     its pictures, and DIR/results.csv and results.json\n"
          "  -h, --help         print this help and exit\n"
          "  --version          print the version and exit\n"
          "\n"
          "Exit status: 0 when every attempt is the same picture, the same lines or\n"
          "close, 1 when any differs or failed, 2 for a wrong command line or a\n"
          "target that cannot be drawn. More: man zelva-grade\n";
}

}  // namespace zelva::grade
