// A drawing made again from its trace is the drawing of the run the trace
// was taken from: the same pixels, the same lines numbered by the same
// moves.

#include "run/run_drawing.h"
#include "run/traced_drawing.h"
#include "support/recording_canvas.h"
#include "support/scratch_dir.h"
#include "turtle/run.h"
#include "turtle/trace_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zelva::run {
namespace {

turtle::RunRequest request_for(const std::string& command_file)
{
    turtle::RunRequest request;
    request.command_file = command_file;
    request.work_file = std::nullopt;
    request.move_limit = [] { return 1000000; };
    return request;
}

// The run's calls as zelva-render --trace prints them, the pen at start
// that of a picture blanked at start-up.
std::string trace_of(const std::string& command_file)
{
    picture::Picture picture;
    picture.blank_at_start();
    turtle::RunRequest request = request_for(command_file);
    request.pen_at_start = picture.pen();
    test_support::RecordingCanvas canvas;
    turtle::Run run(request, canvas);
    run.run_to_end();
    std::string trace;
    for (const std::string& call : canvas.calls)
        trace += call + "\n";
    return trace;
}

TEST(TracedDrawing, IsTheDrawingOfTheRunTracedWithItsMoves)
{
    const test_support::ScratchDir scratch;
    // Moves with a clear pen before, between and after the lines; a wide
    // pen's dot; colours; a line far off the picture.
    test_support::write_file("c.txt",
                             "f(20) p(1) f(100) r(72) c(200,10,90) f(100) p(0) f(30) p(5) f(0) r(33) f(80) "
                             "c(0,255,0) p(1) l(150) f(4000) p(0) f(7)");
    RunDrawing run(request_for("c.txt"));
    const TracedDrawing traced(trace_of("c.txt"));
    EXPECT_TRUE(std::ranges::equal(traced.picture().pixels(), run.picture().pixels()));
    EXPECT_TRUE(std::ranges::equal(traced.lines(), run.lines()));
    EXPECT_EQ(traced.moves(), run.end().moves);
    EXPECT_EQ(traced.moves(), 8);
}

TEST(TracedDrawing, OfNoCallIsABlankPicture)
{
    const TracedDrawing traced("");
    picture::Picture blank;
    blank.blank_at_start();
    EXPECT_TRUE(std::ranges::equal(traced.picture().pixels(), blank.pixels()));
    EXPECT_TRUE(traced.lines().empty());
    EXPECT_EQ(traced.moves(), 0);
    EXPECT_THROW(TracedDrawing("lineto 1"), turtle::TraceError);
}

}  // namespace
}  // namespace zelva::run
