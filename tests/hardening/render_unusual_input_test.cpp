// Command files at the edges of what a run is given: nothing at all,
// millions of commands, a word of 100 MB, NUL bytes. Each is an ordinary run
// whose summary and work file are known exactly.

#include "base/file_ptr.h"
#include "support/named_case.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace zelva::hardening {
namespace {

namespace fs = std::filesystem;
using test_support::PrintTo;
using test_support::read_file;
using test_support::RenderOutcome;
using test_support::run_render;
using test_support::write_file;

// Writes `prefix`, then `count` copies of `byte`, then `suffix`, without
// holding the whole file in memory.
void write_repeated(const std::string& name, const std::string& prefix, char byte, std::size_t count,
                    const std::string& suffix)
{
    std::FILE* file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string block(1 << 20, byte);
    std::fwrite(prefix.data(), 1, prefix.size(), file);
    for (std::size_t left = count; left > 0; left -= std::min(left, block.size())) {
        std::fwrite(block.data(), 1, std::min(left, block.size()), file);
    }
    std::fwrite(suffix.data(), 1, suffix.size(), file);
    ASSERT_EQ(std::fclose(file), 0);
}

struct UnusualInput {
    const char* name;
    std::string command_file;  // the name given to zelva-render
    std::function<void()> write_command_file;
    std::string trace;  // everything --trace prints
    std::uintmax_t work_file_size;
    std::string work_file_end;  // the work file's last bytes
};

constexpr std::size_t kTenMillion = 10'000'000;
constexpr std::size_t kHundredMegabytes = 100'000'000;

const std::string kStartOfRun = "style clear\nmoveto 350 350\n";
const std::string kTenUp = "style solid\nwidth 1\nlineto 350 340\n";

class UnusualRun : public ::testing::TestWithParam<UnusualInput> {
protected:
    test_support::ScratchDir scratch_;
};

TEST_P(UnusualRun, EndsWithTheKnownSummaryAndWorkFile)
{
    const UnusualInput& input = GetParam();
    write_file("data.txt", "an older, longer work file\r\n");
    input.write_command_file();

    const RenderOutcome outcome = run_render({"--trace", "--work-file", "data.txt", input.command_file});

    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, input.trace);
    ASSERT_EQ(fs::file_size("data.txt"), input.work_file_size);
    const FilePtr work_file(std::fopen("data.txt", "rb"));
    ASSERT_NE(work_file, nullptr);
    std::string end(input.work_file_end.size(), '?');
    std::fseek(work_file.get(), -static_cast<long>(end.size()), SEEK_END);
    EXPECT_EQ(std::fread(end.data(), 1, end.size(), work_file.get()), end.size());
    EXPECT_EQ(end, input.work_file_end);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnusualRun,
    ::testing::Values(
        UnusualInput{"EmptyFile", "c.txt", [] { write_file("c.txt", ""); },
                     kStartOfRun + "end commands 0 words 0 moves 0 heading -90 x 0 y 0\n", 0, ""},
        // Every word read after the first finds only line ends: the run
        // reads ten million words and draws nothing.
        UnusualInput{"TenMillionClosers", "c.txt", [] { write_repeated("c.txt", "", ')', kTenMillion, ""); },
                     kStartOfRun + "end commands 10000000 words 10000000 moves 0 heading -90 x 0 y 0\n",
                     2 * kTenMillion, "\r\n\r\n"},
        // The word is read whole and its first byte selects "f"; the number
        // after it still counts.
        UnusualInput{"HundredMegabyteWord", "c.txt",
                     [] { write_repeated("c.txt", "p(1)f", 'x', kHundredMegabytes, "(10)"); },
                     kStartOfRun + kTenUp + "end commands 2 words 2 moves 1 heading -90 x 0 y -10\n",
                     5 + 1 + kHundredMegabytes + 5, "xxx 10\r\n"},
        // A NUL ends the word before it and begins the next, so the last
        // NUL swallows the "p" and neither command runs.
        UnusualInput{"NulBytes", "c.txt", [] { write_repeated("c.txt", "", '\0', 1 << 20, "p(1)f(10)"); },
                     kStartOfRun + "end commands 2 words 2 moves 0 heading -90 x 0 y 0\n", (1 << 20) + 11,
                     std::string("\0\0p 1\r\nf 10\r\n", 13)}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zelva::hardening
