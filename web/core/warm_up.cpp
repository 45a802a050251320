#include "web/warm_up.h"

#include "web/page_session.h"

#include "base/file_ptr.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

namespace zelva::web {

std::string warm_up_commands(int moves)
{
    std::string text = "p(1)\n";
    for (int move = 0; move < moves; ++move) {
        if (move % 64 == 0) {
            text += "c(" + std::to_string(move * 7 % 256) + "," + std::to_string(move * 13 % 256) + "," +
                    std::to_string(move * 29 % 256) + ")\n";
        }
        // Turns of every size, so that the moves take the general way.
        text += (move % 2 == 0 ? "l(" : "r(") + std::to_string(move * 37 % 23 + 1) + ") f(" +
                std::to_string(2 + move % 5) + ")\n";
    }
    return text;
}

namespace {

// Removes the files it names when it goes, however the warm-up ends.
struct FilesGone {
    const std::string& command_file;
    const std::string& work_file;
    ~FilesGone()
    {
        std::remove(command_file.c_str());
        std::remove(work_file.c_str());
    }
};

}  // namespace

void warm_up(const std::string& command_file, const std::string& work_file, int moves, int runs)
{
    const FilesGone gone{command_file, work_file};
    const std::string commands = warm_up_commands(moves);
    {
        // stdio, as the rest of the core writes: iostreams would add a third
        // to the core's size.
        const FilePtr file(std::fopen(command_file.c_str(), "wb"));
        if (!file || std::fwrite(commands.data(), 1, commands.size(), file.get()) != commands.size())
            throw std::runtime_error("the warm-up's command file cannot be written");
    }
    for (int run = 0; run < runs; ++run) {
        PageSession session;
        session.set_move_limit(std::numeric_limits<std::int32_t>::max());
        session.start_run(command_file, work_file);
        while (!session.draw_for(std::numeric_limits<double>::infinity())) {
        }
    }
}

}  // namespace zelva::web
