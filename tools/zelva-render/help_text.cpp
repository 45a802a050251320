/*
 * Builds the text that --help prints, as one string: the synopsis shared with the message for a
 * wrong command line, then an explanation of each option and the exit statuses. Sizes, limits and
 * defaults are put in from the constants the program itself uses, so changing a constant changes
 * the help with it. The option names and their explanations are plain text, so a new option has to
 * be added both here and in kUsage.
 */
#include "render/help_text.h"

#include "base/defaults.h"
#include "render/options.h"
#include "run/animation_run.h"

namespace zelva::render {

// The two ways to pace an animation, worked through for moves 0 to 10: --moves-per-frame 4 gives
// frames after moves 4, 8 and 10, the last because K2 gets a frame even when the step misses it.
// By the formula printed below, --frames 3 gives frames after moves 3, 7 and 10, rounded from
// 3.33, 6.67 and 10.
std::string help_text()
{
    // The numbers put in count towards the line width too. With kMaxThreads at 256 the first line
    // on --threads is 78 characters long, so a limit two digits longer would fill all 80 columns;
    // check the line breaks when a constant gains digits. The text below has to start from a
    // std::string, because kUsage is a bare pointer and + cannot join it to a literal. Literals
    // with no + between them are joined by the compiler.
    const std::string size = std::to_string(kPictureWidth) + " x " + std::to_string(kPictureHeight);
    // The options line up at column 23; each explanation ends before column 80.
    return std::string(kUsage)
        + "\n"
          "Draws a turtle command file into a "
        + size
        + " picture, as the Vykreslit\n"
          "button of zelva does, and leaves behind no file but those asked for.\n"
          "\n"
          "  --check            also report likely mistakes in the command file, one a\n"
          "                     line on standard error: FILE:LINE:COLUMN: warning: TEXT,\n"
          "                     and what is easily misread as FILE:LINE:COLUMN: note:\n"
          "                     TEXT; the run, its outputs and the exit status stay as\n"
          "                     they are\n"
          "  --move-limit N     stop after N forward moves, N a whole decimal number\n"
          "                     (default "
        + std::to_string(kDefaultMoveLimit)
        + ")\n"
          "  --output PICTURE   save the picture: as PNG when PICTURE ends in .png, as\n"
          "                     SVG when it ends in .svg (in any case), else as BMP\n"
          "  --format FORMAT    save as FORMAT whatever PICTURE's name: bmp (32-bit\n"
          "                     BMP), png (8-bit RGB PNG) or svg (the lines as SVG 1.1)\n"
          "  --trace            print every pen and drawing call, then a summary line\n"
          "  --describe         print the drawing in words: its lines, colours, widths\n"
          "                     and extent, and each path with its lines and turns\n"
          "                     (not with --trace, which prints there too)\n"
          "  --work-file PATH   keep the normalized command file as PATH; without it\n"
          "                     the work file is a temporary one that leaves nothing\n"
          "  --threads N        threads drawing the picture, 1 to "
        + std::to_string(kMaxThreads)
        + "; by default one for\n"
          "                     each CPU the process may use (its affinity mask and\n"
          "                     its cgroup's CPU quota); --trace, --describe and SVG\n"
          "                     output always draw on one\n"
          "  --animate FILE     save the run's frames instead of a picture: as a GIF when\n"
          "                     FILE ends in .gif, as an animated PNG when it ends in\n"
          "                     .png or .apng; each frame is the picture after its\n"
          "                     move; always drawn on one thread\n"
          "  --from K1          the frames come after moves K1 + 1 onwards (default 0)\n"
          "  --to K2            up to move K2 (default, and at most, the run's end)\n"
          "  --moves-per-frame N\n"
          "                     a frame after every N moves from K1, and one at K2\n"
          "  --frames N         N frames, after the moves K1 + round(i (K2 - K1) / N),\n"
          "                     i = 1 to N; N at most "
        + std::to_string(run::kMostFrames) + " (default " + std::to_string(run::kDefaultFrames)
        + ", or one a move\n"
          "                     when the range has fewer)\n"
          "  --frame-time T     show each frame T hundredths of a second, 2 to "
        + std::to_string(run::kLongestFrameTime)
        + "\n"
          "                     (default "
        + std::to_string(run::kDefaultFrameTime) + "); the last stays at least "
        + std::to_string(run::kHeldFrameTime)
        + "\n"
          "  --turtle           draw the turtle on the frames (never on the picture)\n"
          "  --start-frame      with K1 0, also a first frame before the first move\n"
          "  -h, --help         print this help and exit\n"
          "  --version          print the version and exit\n"
          "\n"
          "Exit status: 0 when the run is done, 1 when it failed (the reason is on\n"
          "standard error), 2 for a wrong command line. More: man zelva-render\n";
}

}  // namespace zelva::render
