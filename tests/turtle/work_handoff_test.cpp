// A run draws the work file its own normalization wrote, whatever the work
// file's name stands for by the time it reads: another run in the same
// folder may have renamed its own work file into place.

#include "base/file_error.h"
#include "base/replacing_file.h"
#include "support/named_case.h"
#include "support/recording_canvas.h"
#include "support/scratch_dir.h"
#include "turtle/normalize.h"
#include "turtle/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace zelva::turtle {
namespace {

namespace fs = std::filesystem;
using test_support::write_file;
using Lines = std::vector<std::string>;
using test_support::PrintTo;

RunRequest request_for(const std::string& work_file)
{
    RunRequest request;
    request.command_file = "soubor.txt";
    request.work_file = work_file;
    request.move_limit = [] { return 1000; };
    return request;
}

struct Meddling {
    const char* name;
    std::function<void()> before_reading;
};

class WorkHandoff : public ::testing::TestWithParam<Meddling> {
protected:
    test_support::ScratchDir scratch_;
    test_support::RecordingCanvas canvas_;
};

TEST_P(WorkHandoff, DrawsTheWorkFileItsOwnNormalizationWrote)
{
    write_file("soubor.txt", "p(1)f(100)");
    turtle::Run run(request_for("data.txt"), canvas_);
    GetParam().before_reading();

    run.run_to_end();

    EXPECT_EQ(canvas_.lines(), Lines{"lineto 350 250"});
    EXPECT_EQ(run.state().words, 2);
    EXPECT_EQ(run.state().y, -100);
}

INSTANTIATE_TEST_SUITE_P(Table, WorkHandoff,
                         ::testing::Values(Meddling{"AnotherRunRenamesItsWorkFileIntoPlace",
                                                    [] {
                                                        write_file(".other-run.tmp", "p 1\r\nf 7\r\n");
                                                        fs::rename(".other-run.tmp", "data.txt");
                                                    }},
                                           Meddling{"WorkFileRemoved", [] { fs::remove("data.txt"); }}),
                         [](const auto& info) { return info.param.name; });

// A device keeps nothing of what was written to it; reading it again by name
// gives what it gives, here nothing at all.
TEST(DeviceWorkFile, IsReadAgainByName)
{
    const test_support::ScratchDir scratch;
    write_file("soubor.txt", "p(1)f(100)");
    test_support::RecordingCanvas canvas;
    turtle::Run run(request_for("/dev/null"), canvas);
    run.run_to_end();
    EXPECT_EQ(canvas.lines(), Lines{});
    EXPECT_EQ(run.state().words, 2);
}

// Up to `size` bytes from the non-blocking `descriptor`, waiting up to ten
// seconds for them to come.
std::string read_within_seconds(int descriptor, std::size_t size)
{
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (bytes.size() < size && std::chrono::steady_clock::now() < deadline) {
        pollfd wait{descriptor, POLLIN, 0};
        poll(&wait, 1, 10);
        char chunk[64];
        const ssize_t got = read(descriptor, chunk, std::min(sizeof chunk, size - bytes.size()));
        if (got > 0) bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Bytes written into a pipe are gone once read: the run opens the pipe again
// and draws what its next writer sends, by the text rules.
TEST(PipeWorkFile, IsReadAgainByNameByTheTextRules)
{
    const test_support::ScratchDir scratch;
    write_file("soubor.txt", "p(1)f(100)");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const std::string expected = "p 1\r\nf 100\r\n";

    // Holding a reading end open lets normalization write without waiting.
    const int normalization_reader = open("pipe", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(normalization_reader, 0);
    // The next writer takes what normalization wrote, then waits for the run
    // to open the pipe again.
    std::string normalized;
    std::thread next_writer([&] {
        normalized = read_within_seconds(normalization_reader, expected.size());
        close(normalization_reader);
        write_file("pipe",
                   "p 1\r\nf 1\r5\x1A"
                   "0\r\n");
    });
    test_support::RecordingCanvas canvas;
    turtle::Run run(request_for("pipe"), canvas);
    run.run_to_end();
    // Should the run never have opened the pipe, this lets the writer finish.
    const int late_reader = open("pipe", O_RDONLY | O_NONBLOCK);
    next_writer.join();
    close(late_reader);

    EXPECT_EQ(normalized, expected);
    // The carriage return goes, joining "1" and "5"; the Ctrl-Z ends the input.
    EXPECT_EQ(canvas.lines(), Lines{"lineto 350 335"});
    EXPECT_EQ(run.state().words, 2);
}

// What a run reads its work through, once normalization has written it.
TEST(PendingWork, NothingToReadNeedsNoFile)
{
    const test_support::ScratchDir scratch;
    PendingWork work(0, "missing.txt", nullptr, nullptr);
    EXPECT_EQ(work.take_text_file(), nullptr);
}

TEST(PendingWork, MissingWorkFileWithCommandsIsAnError)
{
    const test_support::ScratchDir scratch;
    PendingWork work(1, "missing.txt", nullptr, nullptr);
    EXPECT_THROW(work.take_text_file(), FileError);
}

}  // namespace
}  // namespace zelva::turtle
