// The command file's check as a library: where the renderer cannot take it.

#include "support/recording_canvas.h"
#include "support/scratch_dir.h"
#include "turtle/command_file_check.h"
#include "turtle/run.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace zelva::turtle {
namespace {

using test_support::read_file;
using test_support::write_file;

// zelva-render refuses a work file that is the command file, but the run
// takes one, as the window's does: normalization replaces the command file
// only once it has read it whole, and the positions still come from the
// bytes it read.
TEST(CommandFileCheck, CommandFileThatIsTheWorkFile)
{
    const test_support::ScratchDir scratch;
    write_file("data.txt", "p(1)\n  q(2)");
    RunRequest request;
    request.command_file = "data.txt";
    request.work_file = "data.txt";
    request.move_limit = [] { return 1000; };
    test_support::RecordingCanvas canvas;
    std::vector<std::tuple<std::uint64_t, std::uint64_t, std::string>> found;

    CommandFileCheck check(request.command_file, [&](const Diagnostic& diagnostic) {
        found.emplace_back(diagnostic.line, diagnostic.column, diagnostic.text);
    });
    request.reads = check.reads();
    turtle::Run run(request, canvas);
    run.run_to_end();
    check.finish();

    EXPECT_EQ(read_file("data.txt"), "p 1\r\nq 2\r\n");
    using Found = decltype(found)::value_type;
    EXPECT_EQ(found,
              (decltype(found){
                  Found{2, 3, "\"q\" is no command: the word is skipped"},
                  Found{2, 5,
                        "never read: the command count (2) is used up before this word; "
                        "1 of the 2 words read was no command"},
              }));
}

}  // namespace
}  // namespace zelva::turtle
