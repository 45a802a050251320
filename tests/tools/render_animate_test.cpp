// zelva-render --animate's command line: what it refuses, before any run.
// The files it writes are decoded frame by frame in animate_test.py.

#include "render/help_text.h"
#include "support/named_case.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

namespace zelva::render {
namespace {

using test_support::PrintTo;

// Splits at white space, so no argument can be empty or hold a blank; "--animate= c.txt" arrives
// as the two arguments "--animate=" and "c.txt", which is how a row gives an empty value. The call
// at the end must stay qualified: the bare name means this function here, which takes no vector.
test_support::RenderOutcome run_render(const std::string& words)
{
    std::vector<std::string> arguments;
    std::istringstream split(words);
    for (std::string word; split >> word;)
        arguments.push_back(word);
    return test_support::run_render(arguments);
}

struct BadArguments {
    const char* name;
    const char* arguments;
    const char* reason;  // the first line of standard error, after "zelva-render: "
};

// GoogleTest builds a new fixture object for each row, so scratch_ is made afresh before the body
// runs. The test relies on that: it counts everything in the current folder, and a file left by an
// earlier row would spoil the count.
class RenderAnimateUsage : public ::testing::TestWithParam<BadArguments> {
protected:
    test_support::ScratchDir scratch_;
};

// The reason comes first, then the usage; nothing runs and nothing is written.
TEST_P(RenderAnimateUsage, ExitsTwoNamingTheFault)
{
    // The command file exists, so the row's options are what gets refused. It is also the single
    // entry that the count at the end allows.
    test_support::write_file("c.txt", "p(1)f(1)f(1)f(1)");
    const test_support::RenderOutcome outcome = run_render(GetParam().arguments);
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.err, "zelva-render: " + std::string(GetParam().reason) + "\n" + kUsage);
    // Walks the current folder up to the end iterator. c.txt makes 1, so an a.gif begun before the
    // refusal, or the p.bmp of the WithOutput row, would make 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
              1);
}

// Numbers are tried right outside their ranges, such as 10001 for 1..10000 and 65536 for 2..65535.
// ToNotAfterFrom gives 3 for both ends, since an equal end is refused too. The name becomes part
// of the test's name, so it must be unique within the table.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderAnimateUsage,
    ::testing::Values(
        BadArguments{"OtherExtension", "--animate a.bmp c.txt",
                     "--animate: a.bmp does not end in .gif, .png or .apng"},
        BadArguments{"EmptyName", "--animate= c.txt", "--animate: no value given"},
        BadArguments{"FromWithoutAnimate", "--from 1 c.txt",
                     "--from: needs --animate, the animation to save"},
        BadArguments{"TurtleWithoutAnimate", "--turtle --output p.bmp c.txt",
                     "--turtle: needs --animate, the animation to save"},
        BadArguments{"WithOutput", "--animate a.gif --output p.bmp c.txt",
                     "--animate: not with --output; save the picture by a run of its own"},
        BadArguments{"WithTrace", "--animate a.gif --trace c.txt",
                     "--animate: not with --trace; trace a run of its own"},
        BadArguments{"WithDescribe", "--animate a.gif --describe c.txt",
                     "--animate: not with --describe; describe a run of its own"},
        BadArguments{"WithCheck", "--animate a.png --check c.txt",
                     "--animate: not with --check; check a run of its own"},
        BadArguments{"NegativeFrom", "--animate a.gif --from -1 c.txt", "--from: -1 is not in 0..2147483647"},
        BadArguments{"ZeroTo", "--animate a.gif --to 0 c.txt", "--to: 0 is not in 1..2147483647"},
        BadArguments{"ToNotAfterFrom", "--animate a.gif --from 3 --to 3 c.txt",
                     "--to: 3 is not after --from 3"},
        BadArguments{"ZeroMovesPerFrame", "--animate a.gif --moves-per-frame 0 c.txt",
                     "--moves-per-frame: 0 is not in 1..2147483647"},
        BadArguments{"ZeroFrames", "--animate a.gif --frames 0 c.txt", "--frames: 0 is not in 1..10000"},
        BadArguments{"TooManyFrames", "--animate a.gif --frames 10001 c.txt",
                     "--frames: 10001 is not in 1..10000"},
        BadArguments{"BothPaces", "--animate a.gif --frames 2 --moves-per-frame 1 c.txt",
                     "--frames: not with --moves-per-frame; choose one pace"},
        BadArguments{"FrameTimeBelowTwo", "--animate a.gif --frame-time 1 c.txt",
                     "--frame-time: 1 is not in 2..65535"},
        BadArguments{"FrameTimeAboveSixteenBits", "--animate a.gif --frame-time 65536 c.txt",
                     "--frame-time: 65536 is not in 2..65535"},
        BadArguments{"StartFrameAfterMoveZero", "--animate a.gif --from 2 --start-frame c.txt",
                     "--start-frame: needs the range to start at move 0, not --from 2"},
        BadArguments{"StartFrameWithValue", "--animate a.gif --start-frame=1 c.txt",
                     "--start-frame: takes no value"}),
    [](const auto& info) { return info.param.name; });

TEST(RenderAnimate, HelpNamesEveryAnimationOption)
{
    const test_support::RenderOutcome help = run_render("--help");
    for (const char* option : {"--animate", "--from", "--to", "--moves-per-frame", "--frames", "--frame-time",
                               "--turtle", "--start-frame"}) {
        // The newline and two blanks in front demand an entry of the option list, not a mention in
        // running text. The blank behind demands the whole name, so a longer option beginning with
        // "--to" would not pass for it.
        EXPECT_NE(help.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace zelva::render
