#pragma once
// The input of the fuzz targets that make whole runs: the move limit as four
// bytes, little-endian (missing bytes read as 0), then the command file,
// written where the run's request finds it.

#include "support/scratch_dir.h"
#include "turtle/run.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelva::fuzz {

struct RunInput {
    std::int32_t move_limit = 0;
    std::string_view command_file;
    // Reads the command file from `folder`, writes the work file there.
    turtle::RunRequest request;
};

inline RunInput run_input(const std::uint8_t* data, std::size_t size,
                          const test_support::ScratchFolder& folder)
{
    const std::size_t limit_size = std::min<std::size_t>(size, 4);
    std::uint32_t limit = 0;
    for (std::size_t i = 0; i < limit_size; ++i)
        limit |= std::uint32_t{data[i]} << (8 * i);
    RunInput input;
    input.move_limit = static_cast<std::int32_t>(limit);
    input.command_file = {reinterpret_cast<const char*>(data) + limit_size, size - limit_size};
    input.request.command_file = folder.path("command.txt");
    input.request.work_file = folder.path("data.txt");
    input.request.move_limit = [move_limit = input.move_limit] { return move_limit; };
    test_support::write_file(input.request.command_file, input.command_file);
    return input;
}

}  // namespace zelva::fuzz
