// A run stepped one command at a time: each command's span in the command
// file and the turtle's state after it, held against the text itself and
// against what zelva-render --trace prints; and snapshots from which the run
// goes on as if it had never stopped.

#include "base/file_ptr.h"
#include "picture/picture.h"
#include "run/picture_canvas.h"
#include "support/end_line.h"
#include "support/named_case.h"
#include "support/recording_canvas.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"
#include "turtle/canvas_trace.h"
#include "turtle/checked_reads.h"
#include "turtle/command_file_positions.h"
#include "turtle/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelva::run {
namespace {

using test_support::EndLine;
using test_support::PrintTo;
using test_support::read_file;
using test_support::write_file;
using turtle::RunRequest;

RunRequest request_for(const std::string& command_file, std::int32_t move_limit = 1000000)
{
    RunRequest request;
    request.command_file = command_file;
    request.move_limit = [move_limit] { return move_limit; };
    return request;
}

// One command as the run stepped it, with the text of its span.
struct Stepped {
    std::string text;
    turtle::FileSpan span;
    turtle::CommandStep step;
};

// Every command of the run, stepped, with the canvas calls of the whole run.
struct RunRecord {
    std::vector<Stepped> commands;
    std::vector<std::string> calls;
    EndLine end;
};

RunRecord step_through(const std::string& command_file)
{
    const std::string bytes = read_file(command_file);
    const FilePtr again(std::fopen(command_file.c_str(), "rb"));
    turtle::CommandFilePositions positions(again.get());
    test_support::RecordingCanvas canvas;
    turtle::Run run(request_for(command_file), canvas);
    RunRecord record;
    while (run.step()) {
        const turtle::FileSpan span = positions.span(run.last_step().span);
        const auto length = static_cast<std::size_t>(span.to - span.start.offset);
        record.commands.push_back({bytes.substr(span.start.offset, length), span, run.last_step()});
        if (record.commands.size() > 100000) throw std::logic_error("the run never ends");
    }
    record.calls = canvas.calls;
    record.end = test_support::end_line(run);
    return record;
}

// The renderer's trace of the run: its calls, and its end line's figures.
struct Trace {
    std::vector<std::string> calls;
    EndLine end;
};

Trace render_trace(const std::string& command_file, std::int32_t move_limit = 1000000)
{
    const auto outcome
        = test_support::run_render({"--trace", "--move-limit", std::to_string(move_limit), command_file});
    if (outcome.exit_code != 0) throw std::runtime_error("zelva-render failed: " + outcome.err);
    Trace trace;
    std::istringstream lines(outcome.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("end ")) trace.calls.push_back(line);
    }
    trace.end = test_support::parse_end_line(outcome.out);
    return trace;
}

// The pen the trace's calls leave, from a blanked picture's.
Pen pen_after_calls(const std::vector<std::string>& calls, std::size_t count)
{
    Pen pen = kBlankedPen;
    for (std::size_t i = 0; i < count; ++i) {
        std::istringstream words(calls[i]);
        std::string verb, value;
        words >> verb >> value;
        if (verb == "style") pen.style = value == "solid" ? PenStyle::solid : PenStyle::clear;
        if (verb == "width") pen.width = std::stoi(value);
        if (verb == "color") pen.color = static_cast<Color>(std::stoul(value, nullptr, 16));
    }
    return pen;
}

// The calls a command makes: "p" one or two, "c" and "f" one, others none.
std::size_t calls_of(const turtle::CommandStep& step)
{
    switch (step.letter) {
    case 'p': return step.after.pen.style == PenStyle::solid ? 2 : 1;
    case 'c':
    case 'f': return 1;
    default: return 0;
    }
}

// After every command: the pen as the renderer's calls up to it leave it,
// the turtle point as its last line ends, and after every forward move the
// whole state as the renderer ends a run limited to that move.
void expect_states_as_traced(const std::string& command_file, const RunRecord& stepped)
{
    const Trace whole = render_trace(command_file);
    ASSERT_EQ(stepped.calls, whole.calls);
    ASSERT_GE(whole.calls.size(), 2u);
    std::size_t calls = 2;  // the start: "style clear", "moveto 350 350"
    for (const Stepped& command : stepped.commands) {
        SCOPED_TRACE("command \"" + command.text + "\" at " + std::to_string(command.span.start.line) + ":"
                     + std::to_string(command.span.start.column));
        const turtle::TurtleState& after = command.step.after;
        calls += calls_of(command.step);
        ASSERT_LE(calls, whole.calls.size());
        EXPECT_EQ(after.pen, pen_after_calls(whole.calls, calls));
        if (command.step.letter != 'f') continue;
        EXPECT_EQ(whole.calls[calls - 1], turtle::line_call(after.x + 350, after.y + 350));
        const Trace limited = render_trace(command_file, after.moves);
        EXPECT_EQ(test_support::end_line(limited.end.commands, after), limited.end);
    }
    EXPECT_EQ(calls, whole.calls.size());
    EXPECT_EQ(stepped.end, whole.end);
}

class RunStepTrace : public ::testing::Test {
protected:
    test_support::ScratchDir scratch_;
};

// Each command of a file without mistakes is a letter and its numbers in
// parentheses, found here by a pattern of its own.
TEST_F(RunStepTrace, EveryCommandExample)
{
    const std::string example = std::string(ZELVA_EXAMPLES) + "/every_command.txt";
    const RunRecord stepped = step_through(example);

    const std::string text = read_file(example);
    const std::regex command(R"([lrpfc]\([^)]*\))");
    std::vector<std::string> expected;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), command);
         match != std::sregex_iterator(); ++match)
        expected.push_back(match->str());
    std::vector<std::string> spans;
    for (const Stepped& step : stepped.commands)
        spans.push_back(step.text);
    EXPECT_EQ(spans, expected);

    expect_states_as_traced(example, stepped);

    // Asked for backwards, the positions read the file again from its start.
    const FilePtr again(std::fopen(example.c_str(), "rb"));
    turtle::CommandFilePositions positions(again.get());
    for (auto command = stepped.commands.rbegin(); command != stepped.commands.rend(); ++command)
        EXPECT_EQ(positions.span(command->step.span), command->span);
}

struct MistakesCase {
    const char* name;
    std::string command_file;
    std::vector<std::string> spans;  // each command's text, in order
};

class RunStepMistakes : public ::testing::TestWithParam<MistakesCase> {
protected:
    test_support::ScratchDir scratch_;
};

// What a command read, where it reads the text otherwise than it looks:
// a word that is no command is only its word, the rest of its command the
// next word; a number stopped by a glued byte ends the span there, and the
// glued bytes are the next word ("px" a pen command whose number read finds
// none); a read that found nothing takes nothing; after the end of the
// input the last word is taken again, at the end, where there is no text.
TEST_P(RunStepMistakes, SpansAndStatesAsTraced)
{
    write_file("soubor.txt", GetParam().command_file);
    const RunRecord stepped = step_through("soubor.txt");
    std::vector<std::string> spans;
    for (const Stepped& step : stepped.commands)
        spans.push_back(step.text);
    EXPECT_EQ(spans, GetParam().spans);
    expect_states_as_traced("soubor.txt", stepped);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunStepMistakes,
    ::testing::Values(MistakesCase{"WordsThatAreNoCommands",
                                   "p(3)\r\n  x(5) c(300,-1,7)\nf(4294967297) f( ) r(90)",
                                   {"p(3)", "x", "5)", "c(300,-1,7)", "f(4294967297)", "f"}},
                      MistakesCase{"GluedBytesBecomeTheNextWord",
                                   "p(1)f(10px)f(08)r(1,2)c(1,2)f(1",
                                   {"p(1)", "f(10", "px", "f(0", "8)"}},
                      MistakesCase{"InputEndsBeforeTheCount",
                                   "p(2) r(45) f(0x10)))\x1a f(5)",
                                   {"p(2)", "r(45)", "f(0x10)", "", ""}},
                      MistakesCase{"NoWordAtAll", "))", {"", ""}}));

// Draws on a picture and records each call, as the renderer's trace does.
class TracedPictureCanvas final : public turtle::Canvas {
public:
    explicit TracedPictureCanvas(picture::Picture& picture) : canvas_(picture) {}
    std::vector<std::string> calls;

    void set_style(PenStyle style) override
    {
        calls.push_back(turtle::style_call(style));
        canvas_.set_style(style);
    }
    void set_width(std::int32_t width) override
    {
        calls.push_back(turtle::width_call(width));
        canvas_.set_width(width);
    }
    void set_color(Color color) override
    {
        calls.push_back(turtle::color_call(color));
        canvas_.set_color(color);
    }
    void move_to(std::int32_t x, std::int32_t y) override
    {
        calls.push_back(turtle::move_call(x, y));
        canvas_.move_to(x, y);
    }
    void line_to(std::int32_t x, std::int32_t y) override
    {
        calls.push_back(turtle::line_call(x, y));
        canvas_.line_to(x, y);
    }

private:
    PictureCanvas canvas_;
};

struct ResumeCase {
    const char* name;
    std::string command_file;
    int commands_before;  // stepped before the snapshot
    std::int32_t moves_after;  // run on before going back to it
};

class RunResume : public ::testing::TestWithParam<ResumeCase> {
protected:
    test_support::ScratchDir scratch_;
};

// Whatever ran after the snapshot is undone with the picture, and the run
// goes on from the snapshot to the very calls, picture and end of a run
// made in one go.
TEST_P(RunResume, GoesOnAsTheRunInOneGo)
{
    write_file("soubor.txt", GetParam().command_file);
    picture::Picture whole_picture;
    whole_picture.blank_at_start();
    TracedPictureCanvas whole(whole_picture);
    turtle::Run in_one_go(request_for("soubor.txt"), whole);
    in_one_go.run_to_end();

    picture::Picture picture;
    picture.blank_at_start();
    TracedPictureCanvas canvas(picture);
    turtle::Run run(request_for("soubor.txt"), canvas);
    for (int i = 0; i < GetParam().commands_before; ++i)
        run.step();
    const turtle::RunSnapshot snapshot = run.snapshot();
    const picture::Picture kept_picture = picture;
    const std::size_t kept_calls = canvas.calls.size();

    run.run_moves(GetParam().moves_after);
    picture = kept_picture;
    canvas.calls.resize(kept_calls);
    run.resume(snapshot);
    EXPECT_EQ(run.state(), snapshot.state);
    run.run_to_end();

    EXPECT_EQ(canvas.calls, whole.calls);
    EXPECT_EQ(run.state(), in_one_go.state());
    EXPECT_TRUE(std::equal(picture.pixels().begin(), picture.pixels().end(), whole_picture.pixels().begin()));
}

// A long file crosses the text source's 64 KiB chunks, and its carriage
// returns (the work file's line ends) make its offsets differ from the
// file's: snapshots at a chunk's end must find their place again.
std::string long_spiral()
{
    std::string text = "p(2)";
    for (int i = 0; i < 12000; ++i)
        text += "c(" + std::to_string(i % 256) + ",40,90)f(" + std::to_string(i % 300) + ")r("
            + std::to_string(59 + i % 7) + ")\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunResume,
    ::testing::Values(ResumeCase{"AtTheStart", "p(3)f(50)r(90)f(50)", 0, 2},
                      ResumeCase{"AfterATurn", "p(3)f(50)r(90)f(50)c(255,0,0)r(45)f(80)", 3, 10},
                      ResumeCase{"BeforeTheLastMove", "p(3)f(50)r(90)f(50)c(255,0,0)r(45)f(80)", 6, 10},
                      ResumeCase{"AfterTheEnd", "p(1)f(10)f(10)", 10, 5},
                      ResumeCase{"AfterTheInputEnded", "p(2)r(30)f(33)))))", 4, 1},
                      ResumeCase{"AfterAFailedRead", "p(1)f(10)f()c(1)f(08)r(5)f(20)", 5, 3},
                      ResumeCase{"InALongFile", long_spiral(), 20000, 3000},
                      ResumeCase{"NearTheEndOfALongFile", long_spiral(), 35990, 100}));

// The position of work offset k, found the slow way: the command file's
// k-th byte that normalization keeps (all but blank, tab, line feed and
// carriage return), lines counted by line feeds, columns by bytes.
turtle::FilePosition kept_byte_position(const std::string& file, std::uint64_t k)
{
    turtle::FilePosition at;
    std::uint64_t kept = 0;
    for (const char c : file) {
        if (c == '\x1A') break;
        const bool dropped = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!dropped && kept++ == k) break;
        ++at.offset;
        at.line += c == '\n';
        at.column = c == '\n' ? 1 : at.column + 1;
    }
    return at;
}

// Offsets in any order, forwards and backwards across the file's 64 KiB
// chunks, and past its end.
TEST(CommandFilePositions, AnyOrderAcrossChunks)
{
    const test_support::ScratchDir scratch;
    std::string file;
    for (int i = 0; i < 30000; ++i)
        file += (i % 3 ? "f( 10 )\t" : "r(5)\r\n");
    file += "\x1A"
            "f(1)";
    write_file("long.txt", file);
    const FilePtr opened(std::fopen("long.txt", "rb"));
    turtle::CommandFilePositions positions(opened.get());
    const std::uint64_t kept_bytes = 10000 * 4 + 20000 * 5;  // "r(5)" and "f(10)"
    for (const std::uint64_t offset :
         {std::uint64_t{70000}, std::uint64_t{3}, kept_bytes - 1, std::uint64_t{150000}, std::uint64_t{65536},
          std::uint64_t{0}, kept_bytes, kept_bytes + 9, std::uint64_t{140001}, std::uint64_t{12}}) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        EXPECT_EQ(positions.locate(offset), kept_byte_position(file, offset));
    }
}

TEST(RunStep, StepAfterTheEndRunsNothing)
{
    const test_support::ScratchDir scratch;
    write_file("soubor.txt", "p(1)f(10)f(10)");
    test_support::RecordingCanvas canvas;
    turtle::Run run(request_for("soubor.txt", 1), canvas);
    EXPECT_TRUE(run.step());
    EXPECT_FALSE(run.ended());
    // The move limit ends the run right after its move.
    EXPECT_TRUE(run.step());
    EXPECT_TRUE(run.ended());
    EXPECT_EQ(run.last_step().letter, 'f');
    EXPECT_FALSE(run.step());
    EXPECT_EQ(run.state().words, 2);
    EXPECT_EQ(canvas.lines(), std::vector<std::string>{"lineto 350 340"});
}

TEST(RunStep, CheckedReadsCannotResume)
{
    const test_support::ScratchDir scratch;
    write_file("soubor.txt", "p(1)f(10)f(10)");
    test_support::RecordingCanvas canvas;
    RunRequest request = request_for("soubor.txt");
    request.reads = turtle::checked_reads([](const turtle::Finding&) {});
    turtle::Run run(request, canvas);
    run.step();
    const turtle::RunSnapshot snapshot = run.snapshot();
    EXPECT_THROW(run.resume(snapshot), std::logic_error);
}

}  // namespace
}  // namespace zelva::run
