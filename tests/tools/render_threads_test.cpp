// zelva-render --threads N: the output picture, the work file, the printed
// lines and the exit code are the same for every thread count; a bad count
// is a usage error.

#include "render/help_text.h"
#include "support/failing_calls.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zelva::render {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;

struct Result {
    test_support::RenderOutcome outcome;
    std::string picture;
    std::string work_file;
};

// A file the run may not have written: empty when it is not there.
std::string read_if_written(const std::string& name)
{
    return fs::exists(name) ? read_file(name) : std::string();
}

// Runs with the thread count given (none: the default), writing its picture
// and work file under names of its own.
Result render_with(const std::string& threads, std::vector<std::string> arguments)
{
    const std::string tag = threads.empty() ? "default" : threads;
    const std::vector<std::string> own
        = {"--output", "p-" + tag + ".bmp", "--work-file", "w-" + tag + ".txt"};
    arguments.insert(arguments.begin(), own.begin(), own.end());
    if (!threads.empty()) arguments.insert(arguments.begin(), {"--threads", threads});
    Result result{test_support::run_render(arguments), read_if_written("p-" + tag + ".bmp"),
                  read_if_written("w-" + tag + ".txt")};
    // A failed run's message names its own files: name them alike.
    std::string& err = result.outcome.err;
    for (const std::string& name : {"p-" + tag + ".bmp", "w-" + tag + ".txt"}) {
        const std::string neutral = name.substr(0, 2) + "N" + name.substr(name.find('.'));
        for (auto at = err.find(name); at != std::string::npos; at = err.find(name))
            err.replace(at, name.size(), neutral);
    }
    return result;
}

void expect_same(const Result& one, const Result& many)
{
    EXPECT_EQ(one.outcome.exit_code, many.outcome.exit_code);
    EXPECT_EQ(one.outcome.out, many.outcome.out);
    EXPECT_EQ(one.outcome.err, many.outcome.err);
    EXPECT_TRUE(one.picture == many.picture) << "pictures differ";
    EXPECT_TRUE(one.work_file == many.work_file) << "work files differ";
}

void expect_same_on_every_count(const std::vector<std::string>& arguments)
{
    const Result one = render_with("1", arguments);
    for (const std::string threads : {"2", "3", ""}) {
        SCOPED_TRACE("--threads " + (threads.empty() ? std::string("(default)") : threads));
        expect_same(one, render_with(threads, arguments));
    }
}

class RenderThreads : public ::testing::Test {
protected:
    test_support::ScratchDir scratch_;
};

TEST_F(RenderThreads, ExamplesGiveTheSamePictureOnEveryThreadCount)
{
    for (const auto& entry : fs::directory_iterator(fs::path(ZELVA_SOURCE_DIR) / "examples")) {
        SCOPED_TRACE(entry.path().filename().string());
        for (const std::string limit : {"1000000", "0", "3", "-1"}) {
            expect_same_on_every_count({"--move-limit", limit, entry.path().string()});
        }
    }
}

TEST_F(RenderThreads, WidePensColoursAndFarMovesGiveTheSamePicture)
{
    std::string text;
    for (int width = 1; width <= 40; ++width) {
        text += "p(" + std::to_string(width) + ")c(" + std::to_string(width * 6) + ",90,200)f("
            + std::to_string(width * 37 % 500) + ")r(" + std::to_string(91 + width) + ")f(0)";
    }
    text += "p(1)f(2147483647)r(45)f(2000000000)p(700)l(100)f(300)p(0)f(50)p(1)f(1)";
    write_file("mixed.txt", text);
    expect_same_on_every_count({"mixed.txt"});
}

TEST_F(RenderThreads, TraceIsTheSameOnEveryThreadCount)
{
    write_file("square.txt", "p(3)c(9,8,7)f(100)r(90)f(100)p(0)r(90)f(100)r(90)f(100)r(90)");
    expect_same_on_every_count({"--trace", "square.txt"});
}

TEST_F(RenderThreads, ErrorsAreTheSameOnEveryThreadCount)
{
    write_file("c.txt", "p(2)f(100)");
    fs::create_directory("folder");
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"missing.txt"}, {"folder"}, {"--work-file", "none/data.txt", "c.txt"}}) {
        expect_same_on_every_count(arguments);
    }
    // The picture is saved after the threads are done.
    for (const std::string threads : {"1", "2"}) {
        const test_support::RenderOutcome outcome
            = test_support::run_render({"--threads", threads, "--output", "none/p.bmp", "c.txt"});
        EXPECT_EQ(outcome.exit_code, 1);
        EXPECT_EQ(outcome.err, "zelva-render: Cannot create file none/p.bmp: No such file or directory\n");
    }
}

// Failures that no command file brings about, made by the system in the
// middle of a run. The threaded run renames the work file on a thread of its
// own while the drawing starts, and must still end as the one-thread run
// ends when that rename fails. When no thread can start, it renames and
// draws on its own thread.
struct SystemFailure {
    const char* name;
    test_support::FailingCall call;
    const char* failed_call;  // what every threaded run must have made fail
    // Of the one-thread run:
    int exit_code;
    std::string err;
    std::string work_file;
};

TEST_F(RenderThreads, FailuresOfTheSystemEndEveryThreadCountAlike)
{
    if (!test_support::kFailingCallsLibrary) {
        GTEST_SKIP()
            << "zelva-render is linked statically: no library can be preloaded to make its calls fail";
    }
    write_file("c.txt", "p(2)c(200,0,0)f(100)r(90)f(50)");
    const std::string earlier_work = "left by an earlier run\r\n";
    const SystemFailure failures[] = {
        {"work file cannot be renamed into place", test_support::rename_fails_onto(".txt"), "rename", 1,
         "zelva-render: Cannot create file w-N.txt: Input/output error\n", earlier_work},
        {"no thread can start", test_support::thread_start_fails(), "pthread_create", 0, "",
         "p 2\r\nc 200 0 0\r\nf 100\r\nr 90\r\nf 50\r\n"},
    };
    for (const SystemFailure& failure : failures) {
        SCOPED_TRACE(failure.name);
        for (const std::string tag : {"1", "2", "3"})
            write_file("w-" + tag + ".txt", earlier_work);
        const test_support::FailingCallsInChildren failing({failure.call});
        const Result one = render_with("1", {"c.txt"});
        EXPECT_EQ(one.outcome.exit_code, failure.exit_code);
        EXPECT_EQ(one.outcome.err, failure.err);
        EXPECT_EQ(one.work_file, failure.work_file);
        for (const std::string threads : {"2", "3"}) {
            SCOPED_TRACE("--threads " + threads);
            const std::size_t failed_before = failing.failed_calls().size();
            const Result many = render_with(threads, {"c.txt"});
            EXPECT_NE(failing.failed_calls().find(failure.failed_call, failed_before), std::string::npos)
                << "no " << failure.failed_call << " failed";
            expect_same(one, many);
        }
    }
}

// --check reads on the producer thread: the same warnings, in the same order.
TEST_F(RenderThreads, CheckWarningsAreTheSameOnEveryThreadCount)
{
    write_file("mistakes.txt", "p(3)x(5)c(300,-1,7)f(4294967297)f()r(90)\x1a f(10)");
    const Result one = render_with("1", {"--check", "mistakes.txt"});
    ASSERT_NE(one.outcome.err, "");
    expect_same_on_every_count({"--check", "mistakes.txt"});
    write_file("cut.txt", "p(2)f(10)f(10)r(90)f(10)");
    expect_same_on_every_count({"--check", "--move-limit", "2", "cut.txt"});
}

TEST_F(RenderThreads, ACountOutsideOneTo256IsAUsageError)
{
    write_file("c.txt", "f(1)");
    for (const std::string threads : {"0", "-2", "257", "x", ""}) {
        const test_support::RenderOutcome outcome = test_support::run_render({"--threads", threads, "c.txt"});
        EXPECT_EQ(outcome.exit_code, 2) << "--threads '" << threads << "'";
        EXPECT_TRUE(outcome.err.starts_with("zelva-render: --threads: ")) << outcome.err;
        EXPECT_TRUE(outcome.err.ends_with(kUsage)) << outcome.err;
    }
}

// The ends of the range the usage names, 1 and 256, draw the picture.
TEST_F(RenderThreads, CountsOneAnd256AreAccepted)
{
    write_file("c.txt", "p(3)c(10,20,30)f(200)r(120)f(200)r(120)f(200)");
    const Result one = render_with("1", {"c.txt"});
    EXPECT_EQ(one.outcome.exit_code, 0);
    EXPECT_EQ(one.outcome.err, "");
    EXPECT_FALSE(one.picture.empty());
    SCOPED_TRACE("--threads 256");
    expect_same(one, render_with("256", {"c.txt"}));
}

}  // namespace
}  // namespace zelva::render
