// A trace read back: a run's calls, written as zelva-render --trace words
// them, replayed onto a canvas come out as the same calls; a line that is
// no call stops the replay there, named by its number.

#include "support/recording_canvas.h"
#include "support/scratch_dir.h"
#include "turtle/run.h"
#include "turtle/trace_replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelva::turtle {
namespace {

using Calls = std::vector<std::string>;

std::string joined(const Calls& calls)
{
    std::string text;
    for (const std::string& call : calls)
        text += call + "\n";
    return text;
}

Calls replayed(std::string_view trace)
{
    test_support::RecordingCanvas canvas;
    replay_trace(trace, canvas);
    return canvas.calls;
}

TEST(TraceReplay, GivesBackTheCallsOfARun)
{
    // Every kind of call: a clear pen's moves, wide and thin pens, colours,
    // and points far off the picture.
    const test_support::ScratchDir scratch;
    test_support::write_file("soubor.txt",
                             "f(10) p(1) f(100) r(90) c(255,128,1) p(7) f(50) p(0) f(5) p(2) l(45) f(70)"
                             "c(0,0,255) p(1) r(135) f(2147483647) l(90) f(-2147483648)");
    RunRequest request;
    request.command_file = "soubor.txt";
    request.move_limit = [] { return 1000000; };
    test_support::RecordingCanvas canvas;
    turtle::Run run(request, canvas);
    run.run_to_end();
    ASSERT_GT(canvas.calls.size(), 15U);

    EXPECT_EQ(replayed(joined(canvas.calls)), canvas.calls);
    // The last line end may be missing; --trace's end line is left out.
    const std::string trace = joined(canvas.calls);
    EXPECT_EQ(replayed(trace.substr(0, trace.size() - 1)), canvas.calls);
    EXPECT_EQ(replayed(trace + "end commands 18 words 18 moves 8 heading 0 x 5 y 5\n"), canvas.calls);
    EXPECT_EQ(replayed(""), Calls{});
}

TEST(TraceReplay, StopsAtTheFirstLineThatIsNoCall)
{
    for (const std::string bad : {
             "",  // an empty line within the text
             "style dotted",
             "style solid ",
             "width 0",
             "width -3",
             "width 2147483648",
             "width 1.5",
             "color 0x0000FF",
             "color 0x01000000",
             "color 0x0000FFFF0",
             "color 0xGG000000",
             "color 255",
             "moveto 1",
             "moveto 1 2 3",
             "lineto 1  2",
             "lineto +1 2",
             "lineto 2147483648 0",
             "lineto 0x10 0",
             "line to 1 2",
             "end commands 1 words 1 moves 0 heading 0 x 0 y 0",  // not last
             "lineto 1 2\r",
         }) {
        const std::string trace = "style solid\nwidth 3\n" + bad + "\nlineto 5 5\n";
        test_support::RecordingCanvas canvas;
        try {
            replay_trace(trace, canvas);
            ADD_FAILURE() << "replayed: " << bad;
        } catch (const TraceError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("line 3 of the drawing, \"")) << error.what();
        }
        EXPECT_EQ(canvas.calls, (Calls{"style solid", "width 3"})) << bad;
    }
}

TEST(TraceReplay, NamesALongLineByItsStart)
{
    test_support::RecordingCanvas canvas;
    try {
        replay_trace("moveto " + std::string(100, '7'), canvas);
        FAIL();
    } catch (const TraceError& error) {
        EXPECT_STREQ(error.what(),
                     "line 1 of the drawing, \"moveto 777777777777777777777777777777777...\", is no pen or "
                     "drawing call");
    }
}

}  // namespace
}  // namespace zelva::turtle
