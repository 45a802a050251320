#include "render/options.h"
#include "support/bmp_pixels.h"
#include "support/named_case.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace zelva::render {
namespace {

using testing::read_file;
using testing::write_file;
using testing::PrintTo;

using Outcome = testing::RenderOutcome;

// Runs zelva-render in the current directory with the arguments given as
// words separated by blanks.
Outcome run_render(const std::string& words)
{
    std::vector<std::string> arguments;
    std::istringstream split(words);
    for (std::string word; split >> word;) arguments.push_back(word);
    return testing::run_render(arguments);
}

class Render : public ::testing::Test {
protected:
    testing::ScratchDir scratch_;
};

TEST_F(Render, TracePrintsEveryCallAndTheSummary)
{
    write_file("square.txt", "p(1)f(100)r(90)f(100)r(90)f(100)r(90)f(100)r(90)");
    const Outcome outcome = run_render("--trace square.txt");
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out,
              "style clear\nmoveto 350 350\nstyle solid\nwidth 1\nlineto 350 250\nlineto 450 250\nlineto 450 350\n"
              "lineto 350 350\nend commands 9 words 9 moves 4 heading 270 x 0 y 0\n");
    EXPECT_EQ(read_file("data.txt"), "p 1\r\nf 100\r\nr 90\r\nf 100\r\nr 90\r\nf 100\r\nr 90\r\nf 100\r\nr 90\r\n");
}

TEST_F(Render, TracePrintsColourAsEightHexDigits)
{
    write_file("c.txt", "c(255,0,128)");
    EXPECT_EQ(run_render("--trace c.txt").out,
              "style clear\nmoveto 350 350\ncolor 0x008000FF\nend commands 1 words 1 moves 0 heading -90 x 0 y 0\n");
}

TEST_F(Render, MoveLimitAndWorkFileAreHonoured)
{
    std::filesystem::create_directory("work");
    write_file("c.txt", "p(1)f(10)f(10)f(10)");
    const Outcome outcome = run_render("--trace --move-limit 2 --work-file work/w.txt c.txt");
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_NE(outcome.out.find("end commands 4 words 3 moves 2 heading -90 x 0 y -20\n"), std::string::npos);
    EXPECT_EQ(read_file("work/w.txt"), "p 1\r\nf 10\r\nf 10\r\nf 10\r\n");
    EXPECT_FALSE(std::filesystem::exists("data.txt"));
}

TEST_F(Render, NegativeMoveLimitRunsNoCommand)
{
    write_file("c.txt", "p(1)f(10)");
    EXPECT_NE(run_render("--trace --move-limit=-5 c.txt").out.find("words 0 moves 0"), std::string::npos);
}

TEST_F(Render, OutputIsA32BitBmpOfThePicture)
{
    write_file("c.txt", "p(1)c(255,0,0)f(100)");
    ASSERT_EQ(run_render("--output p.bmp c.txt").exit_code, 0);
    const std::string bmp = read_file("p.bmp");
    ASSERT_EQ(bmp.size(), 1960054u);
    // Pixel (350, 300) is red, (351, 300) white.
    EXPECT_EQ(testing::bmp_rgb_at(bmp, 350, 300), 0xFF0000u);
    EXPECT_EQ(testing::bmp_rgb_at(bmp, 351, 300), 0xFFFFFFu);
}

struct BadArguments {
    const char* name;
    const char* arguments;
};

class RenderUsage : public Render, public ::testing::WithParamInterface<BadArguments> {};

TEST_P(RenderUsage, ExitsTwoWithTheUsageLine)
{
    write_file("c.txt", "f(1)");
    const Outcome outcome = run_render(GetParam().arguments);
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.err, std::string(kUsage) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, RenderUsage,
                         ::testing::Values(BadArguments{"NoCommandFile", ""},
                                           BadArguments{"UnknownOption", "--bogus c.txt"},
                                           BadArguments{"MalformedLimit", "--move-limit 12x c.txt"},
                                           BadArguments{"HexLimit", "--move-limit 0x10 c.txt"},
                                           BadArguments{"LimitAboveInt32", "--move-limit 2147483648 c.txt"},
                                           BadArguments{"EmptyLimit", "--move-limit= c.txt"},
                                           BadArguments{"TwoCommandFiles", "c.txt c.txt"},
                                           BadArguments{"UnknownFormat", "--format gif --output p c.txt"},
                                           BadArguments{"EmptyFormat", "--format= --output p c.txt"},
                                           BadArguments{"FormatWithoutValue", "--output p c.txt --format"},
                                           BadArguments{"FormatWithoutOutput", "--format png c.txt"}),
                         [](const auto& info) { return info.param.name; });

struct RunError {
    const char* name;
    const char* arguments;
    const char* message;
};

class RenderError : public Render, public ::testing::WithParamInterface<RunError> {};

TEST_P(RenderError, ExitsOneWithTheMessage)
{
    write_file("c.txt", "f(1)");
    std::filesystem::create_directory("folder");
    const Outcome outcome = run_render(GetParam().arguments);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.err, std::string("zelva-render: ") + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenderError,
    ::testing::Values(
        RunError{"MissingCommandFile", "missing.txt", "Cannot open file missing.txt: No such file or directory"},
        RunError{"FolderAsCommandFile", "folder", "Cannot open file folder: Is a directory"},
        RunError{"WorkFileInMissingFolder", "--work-file none/data.txt c.txt",
                 "Cannot create file none/data.txt: No such file or directory"},
        RunError{"WorkFileOntoFullDevice", "--work-file /dev/full c.txt",
                 "Cannot write file /dev/full: No space left on device"},
        RunError{"OutputInMissingFolder", "--output none/p.bmp c.txt",
                 "Cannot create file none/p.bmp: No such file or directory"},
        RunError{"OutputOntoFolder", "--output folder c.txt", "Cannot create file folder: Is a directory"},
        RunError{"PngOutputOntoFolder", "--format png --output folder c.txt",
                 "Cannot create file folder: Is a directory"},
        RunError{"OutputOntoFullDevice", "--output /dev/full c.txt",
                 "Cannot write file /dev/full: No space left on device"},
        RunError{"PngOutputOntoFullDevice", "--output /dev/full --format png c.txt",
                 "Cannot write file /dev/full: No space left on device"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Render, HelpAndVersionExitZero)
{
    EXPECT_EQ(run_render("--help").exit_code, 0);
    const Outcome version = run_render("--version");
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_TRUE(version.out.starts_with("zelva-render ")) << version.out;
}

struct LimitText {
    const char* text;
    std::optional<std::int32_t> value;
};

TEST(MoveLimitOption, AcceptsWholeDecimal32BitNumbersOnly)
{
    for (const auto& [text, value] : {LimitText{"0", 0}, LimitText{"+7", 7}, LimitText{"-2147483648", INT32_MIN},
                                      LimitText{"2147483647", INT32_MAX}, LimitText{"2147483648", std::nullopt},
                                      LimitText{"", std::nullopt}, LimitText{"+", std::nullopt},
                                      LimitText{"+-1", std::nullopt}, LimitText{" 1", std::nullopt},
                                      LimitText{"1.0", std::nullopt}}) {
        EXPECT_EQ(parse_move_limit(text), value) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace zelva::render
