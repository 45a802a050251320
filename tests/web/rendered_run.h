#pragma once
// zelva-render's own run of a command file limited to a number of moves,
// which the page's tests hold what the page shows against: the picture it
// saves (BMP or SVG, by the file's name) and its trace's end line.

#include "support/end_line.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zelva::web {

struct RenderedRun {
    std::string picture;  // the saved file's bytes
    test_support::EndLine end;
};

// Runs in the current directory, where it leaves `picture_file`.
inline RenderedRun render_limited(const std::string& command_file, std::int32_t moves,
                                  const std::string& picture_file = "rendered.bmp")
{
    const auto outcome = test_support::run_render(
        {"--trace", "--move-limit", std::to_string(moves), "--output", picture_file, command_file});
    if (outcome.exit_code != 0) throw std::runtime_error("zelva-render failed: " + outcome.err);
    RenderedRun rendered;
    rendered.picture = test_support::read_file(picture_file);
    rendered.end = test_support::parse_end_line(outcome.out);
    return rendered;
}

}  // namespace zelva::web
