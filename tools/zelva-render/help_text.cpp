#include "render/help_text.h"

#include "base/defaults.h"
#include "render/options.h"

namespace zelva::render {

std::string help_text()
{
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
          "                     line on standard error: FILE:LINE:COLUMN: warning: TEXT;\n"
          "                     the run and its outputs stay as they are\n"
          "  --move-limit N     stop after N forward moves, N a whole decimal number\n"
          "                     (default "
        + std::to_string(kDefaultMoveLimit)
        + ")\n"
          "  --output PICTURE   save the picture: as PNG when PICTURE ends in .png, as\n"
          "                     SVG when it ends in .svg (in any case), else as BMP\n"
          "  --format FORMAT    save as FORMAT whatever PICTURE's name: bmp (32-bit\n"
          "                     BMP), png (8-bit RGB PNG) or svg (the lines as SVG 1.1)\n"
          "  --trace            print every pen and drawing call, then a summary line\n"
          "  --work-file PATH   keep the normalized command file as PATH; without it\n"
          "                     the work file is a temporary one that leaves nothing\n"
          "  --threads N        threads drawing the picture, 1 to "
        + std::to_string(kMaxThreads)
        + "; by default one for\n"
          "                     each CPU the process may use (its affinity mask and\n"
          "                     its cgroup's CPU quota); --trace and SVG output always\n"
          "                     draw on one\n"
          "  -h, --help         print this help and exit\n"
          "  --version          print the version and exit\n"
          "\n"
          "Exit status: 0 when the run is done, 1 when it failed (the reason is on\n"
          "standard error), 2 for a wrong command line. More: man zelva-render\n";
}

}  // namespace zelva::render
