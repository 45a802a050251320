#include "web/warm_up.h"

#include "base/file_ptr.h"

#include <cstdio>
#include <stdexcept>

namespace zelva::web {
namespace {

std::string warm_up_commands(int moves)
{
    std::string text = "p(1)\n";
    for (int move = 0; move < moves; ++move) {
        if (move % 64 == 0) {
            text += "c(" + std::to_string(move * 7 % 256) + "," + std::to_string(move * 13 % 256) + ","
                + std::to_string(move * 29 % 256) + ")\n";
        }
        // Turns of every size, so that the moves take the general way, and
        // three for each move: the reading and the normalization must run a
        // while too, without the timeline's pictures that more moves cost.
        text += "l(" + std::to_string(move * 37 % 23 + 1) + ") r(" + std::to_string(move * 11 % 19 + 1)
            + ") l(" + std::to_string(move * 5 % 7) + ") f(" + std::to_string(2 + move % 5) + ")\n";
    }
    return text;
}

}  // namespace

void write_warm_up_file(const std::string& command_file, int moves)
{
    const std::string commands = warm_up_commands(moves);
    // stdio, as the rest of the core writes: iostreams would add a third to
    // the core's size.
    const FilePtr file(std::fopen(command_file.c_str(), "wb"));
    if (!file || std::fwrite(commands.data(), 1, commands.size(), file.get()) != commands.size()) {
        throw std::runtime_error("the warm-up's command file cannot be written");
    }
}

}  // namespace zelva::web
