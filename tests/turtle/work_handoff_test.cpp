// The drawing pass draws the work file its own normalization pass wrote,
// whatever the work file's name stands for by the time it starts: another
// run in the same folder may have renamed its own work file into place.

#include "support/named_case.h"
#include "support/recording_canvas.h"
#include "support/scratch_dir.h"
#include "turtle/draw_pass.h"
#include "turtle/normalize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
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

RunSummary draw(NormalizedWork work, test_support::RecordingCanvas& canvas)
{
    return draw_pass(
        std::move(work), canvas, [] { return 1000; }, [] {});
}

struct Meddling {
    const char* name;
    std::function<void()> between_passes;
};

class WorkHandoff : public ::testing::TestWithParam<Meddling> {
protected:
    test_support::ScratchDir scratch_;
    test_support::RecordingCanvas canvas_;
};

TEST_P(WorkHandoff, DrawsTheWorkFileItsOwnNormalizationWrote)
{
    write_file("soubor.txt", "p(1)f(100)");
    NormalizedWork work = normalize_for_drawing("soubor.txt", "data.txt");
    GetParam().between_passes();

    const RunSummary end = draw(std::move(work), canvas_);

    EXPECT_EQ(canvas_.lines(), Lines{"lineto 350 250"});
    EXPECT_EQ(end.words, 2);
    EXPECT_EQ(end.y, -100);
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
    const RunSummary end = draw(normalize_for_drawing("soubor.txt", "/dev/null"), canvas);
    EXPECT_EQ(canvas.lines(), Lines{});
    EXPECT_EQ(end.words, 2);
}

// Bytes written into a pipe are gone once read: the drawing pass opens the
// pipe again and draws what its next writer sends, by the text rules.
TEST(PipeWorkFile, IsReadAgainByNameByTheTextRules)
{
    const test_support::ScratchDir scratch;
    write_file("soubor.txt", "p(1)f(100)");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);

    // Holding a reading end open lets normalization write without waiting.
    const int normalization_reader = open("pipe", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(normalization_reader, 0);
    NormalizedWork work = normalize_for_drawing("soubor.txt", "pipe");
    std::string normalized(64, '\0');
    normalized.resize(std::max<ssize_t>(read(normalization_reader, normalized.data(), normalized.size()), 0));
    close(normalization_reader);

    // The next writer waits for the drawing pass to open the pipe.
    std::thread next_writer([] {
        write_file("pipe",
                   "p 1\r\nf 1\r5\x1A"
                   "0\r\n");
    });
    test_support::RecordingCanvas canvas;
    const RunSummary end = draw(std::move(work), canvas);
    // Should the pass never have opened the pipe, this lets the writer finish.
    const int late_reader = open("pipe", O_RDONLY | O_NONBLOCK);
    next_writer.join();
    close(late_reader);

    EXPECT_EQ(normalized, "p 1\r\nf 100\r\n");
    // The carriage return goes, joining "1" and "5"; the Ctrl-Z ends the input.
    EXPECT_EQ(canvas.lines(), Lines{"lineto 350 335"});
    EXPECT_EQ(end.words, 2);
}

}  // namespace
}  // namespace zelva::turtle
