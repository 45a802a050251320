// Renders started together in one folder share one work file name.
// Each must still draw its own command file: the work file another render
// renames into place a moment later is none of its business.

#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace zelva::render {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::TemporaryFile;
using test_support::write_file;

constexpr int kRenders = 4;
constexpr int kRounds = 40;

// One zelva-render started in the background, its output going to files
// outside the folder under test.
class BackgroundRender {
public:
    explicit BackgroundRender(const std::string& command_file)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out_.path().c_str(), O_WRONLY | O_TRUNC, 0);
        posix_spawn_file_actions_addopen(&actions, 2, err_.path().c_str(), O_WRONLY | O_TRUNC, 0);
        std::vector<std::string> words = test_support::render_launch_words();
        for (const char* argument : {"--trace", "--work-file", "data.txt"})
            words.push_back(argument);
        words.push_back(command_file);
        std::vector<char*> arguments;
        for (std::string& word : words)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);
        started_ = posix_spawn(&pid_, arguments[0], &actions, nullptr, arguments.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }

    // A test that stops early still waits, so no render outlives its folder.
    ~BackgroundRender()
    {
        if (started_) waitpid(pid_, nullptr, 0);
    }

    BackgroundRender(const BackgroundRender&) = delete;
    BackgroundRender& operator=(const BackgroundRender&) = delete;

    // Waits for the render to end.
    test_support::RenderOutcome outcome()
    {
        int status = 0;
        if (!started_ || waitpid(pid_, &status, 0) != pid_) return {};
        started_ = false;
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out_.path()), read_file(err_.path())};
    }

private:
    TemporaryFile out_;
    TemporaryFile err_;
    pid_t pid_ = -1;
    bool started_ = false;
};

// Render i goes straight up by its own distance, so a trace shows whose
// command file was drawn.
int distance_of(int render)
{
    return 10 * (render + 1);
}

std::string command_file_of(int render)
{
    return "c" + std::to_string(render) + ".txt";
}

std::string expected_trace_of(int render)
{
    const int distance = distance_of(render);
    return "style clear\nmoveto 350 350\nstyle solid\nwidth 1\nlineto 350 " + std::to_string(350 - distance)
        + "\nend commands 2 words 2 moves 1 heading -90 x 0 y " + std::to_string(-distance) + "\n";
}

TEST(SideBySideRenders, EachDrawsItsOwnCommandFile)
{
    const test_support::ScratchDir scratch;
    for (int render = 0; render < kRenders; ++render)
        write_file(command_file_of(render), "p(1)f(" + std::to_string(distance_of(render)) + ")");

    for (int round = 0; round < kRounds; ++round) {
        std::array<std::unique_ptr<BackgroundRender>, kRenders> renders;
        for (int render = 0; render < kRenders; ++render)
            renders[render] = std::make_unique<BackgroundRender>(command_file_of(render));
        for (int render = 0; render < kRenders; ++render) {
            const test_support::RenderOutcome outcome = renders[render]->outcome();
            ASSERT_EQ(outcome.exit_code, 0)
                << "round " << round << ", render " << render << ": " << outcome.err;
            ASSERT_EQ(outcome.out, expected_trace_of(render)) << "round " << round << ", render " << render;
        }
    }

    // Whoever renamed last left its complete work file, and no one left a
    // temporary file behind.
    std::set<std::string> names;
    std::set<std::string> expected_names = {"data.txt"};
    std::set<std::string> work_files;
    for (int render = 0; render < kRenders; ++render) {
        expected_names.insert(command_file_of(render));
        work_files.insert("p 1\r\nf " + std::to_string(distance_of(render)) + "\r\n");
    }
    for (const auto& entry : fs::directory_iterator(scratch.path()))
        names.insert(entry.path().filename());
    EXPECT_EQ(names, expected_names);
    EXPECT_TRUE(work_files.contains(read_file("data.txt"))) << read_file("data.txt");
}

}  // namespace
}  // namespace zelva::render
