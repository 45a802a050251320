// The functions the page calls (web/binding.h), built natively and called
// as web/page/core.js calls them: the pictures, SVG documents, states and
// messages they give are zelva-render's for the same command file and move
// limit. Each test draws in sessions of its own.

#include "rendered_run.h"
#include "support/bmp_pixels.h"
#include "support/end_line.h"
#include "support/named_case.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"
#include "web/binding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelva::web {
namespace {

using test_support::PrintTo;
using test_support::write_file;

constexpr std::int32_t kDefaultLimit = 1000000;
constexpr const char* kCommandFile = "soubor.txt";
constexpr const char* kWorkFile = "data.txt";

struct ChangedArea {
    AreaRecord area;
    std::vector<std::uint8_t> rgba;
};

struct SessionFree {
    void operator()(ZelvaSession* session) const { zelva_session_free(session); }
};
using SessionHandle = std::unique_ptr<ZelvaSession, SessionFree>;

// A session, called as core.js calls it: the one place that knows how.
class Session {
public:
    ZelvaSession* handle() const { return handle_.get(); }
    std::string error() const { return zelva_error_text(handle()); }

    // Writes `text` as the command file and starts a run on it limited to
    // `limit`; the command file goes once the run started, as the page's
    // does.
    Status start_run(const std::string& text, std::int32_t limit = kDefaultLimit,
                     const char* command_file = kCommandFile, const char* work_file = kWorkFile)
    {
        write_file(command_file, text);
        zelva_set_move_limit(handle(), limit);
        const Status status = zelva_start_run(handle(), command_file, work_file);
        std::filesystem::remove(command_file);
        return status;
    }

    // Draws in slices until the run ends, as the instant speed does.
    void draw_to_end()
    {
        do {
            ASSERT_EQ(zelva_draw_for(handle(), 5), Status::done) << error();
        } while (!view().ended);
    }

    ViewRecord view() const
    {
        ViewRecord view;
        EXPECT_EQ(zelva_view(handle(), &view), Status::done) << error();
        return view;
    }

    std::string exported() const
    {
        const auto* data = reinterpret_cast<const char*>(zelva_exported_data(handle()));
        return {data, zelva_exported_size(handle())};
    }

    std::string bmp() const
    {
        EXPECT_EQ(zelva_export_bmp(handle()), Status::done) << error();
        return exported();
    }

    std::string svg() const
    {
        EXPECT_EQ(zelva_export_svg(handle()), Status::done) << error();
        return exported();
    }

    std::optional<ChangedArea> changed_area() const
    {
        ChangedArea changed;
        const std::uint8_t* bytes = zelva_changed_area(handle(), &changed.area);
        if (!bytes) return std::nullopt;
        changed.rgba.assign(bytes, bytes + std::size_t{4} * changed.area.width * changed.area.height);
        return changed;
    }

private:
    SessionHandle handle_{zelva_session_new()};
};

test_support::EndLine end_of(const ViewRecord& view)
{
    return {view.commands, view.words, view.moves, view.heading, view.x, view.y};
}

// The text of `from`..`to` of `text`.
std::string bytes_of(const std::string& text, std::uint32_t from, std::uint32_t to)
{
    return text.substr(from, to - from);
}

// zelva-render's run of `text` limited to `moves`, its picture as FILE.
RenderedRun render_text(const std::string& text, std::int32_t moves, const std::string& file = "rendered.bmp")
{
    write_file("rendered.txt", text);
    return render_limited("rendered.txt", moves, file);
}

std::string rendered_svg(const std::string& text, std::int32_t moves)
{
    return render_text(text, moves, "rendered.svg").picture;
}

// Both pictures as BMP bytes; on a difference, names its first pixel
// rather than printing 2 MB.
void expect_same_bmp(const std::string& actual, const std::string& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    if (actual == expected) return;
    const auto at = static_cast<std::size_t>(
        std::mismatch(actual.begin(), actual.end(), expected.begin()).first - actual.begin());
    const std::size_t pixel = (at - std::min(at, test_support::kBmpHeaderBytes)) / 4;
    ADD_FAILURE() << "the BMP bytes differ from byte " << at << " on, at pixel ("
                  << pixel % test_support::kBmpSide << ", "
                  << test_support::kBmpSide - 1 - pixel / test_support::kBmpSide << ")";
}

// The page's picture and lines against zelva-render's run of `text`
// limited to `moves`; with the run's figures too when the page's run
// stands where the renderer's stopped.
enum class Figures { compared, not_compared };

void expect_as_rendered(const Session& session, const std::string& text, std::int32_t moves,
                        Figures figures = Figures::compared)
{
    SCOPED_TRACE("as zelva-render --move-limit " + std::to_string(moves));
    const RenderedRun rendered = render_text(text, moves);
    expect_same_bmp(session.bmp(), rendered.picture);
    EXPECT_EQ(session.svg(), rendered_svg(text, moves));
    if (figures == Figures::compared) {
        EXPECT_EQ(end_of(session.view()), rendered.end);
    }
}

class Binding : public ::testing::Test {
protected:
    test_support::ScratchDir scratch_;
    Session page_;
};

// A pen that changes width and colour, turns of every size, moves past the
// picture's edge.
const std::string kDrawing = "p(3) f(100) r(45) c(255,0,0) f(120) p(1) r(100) f(400)\n"
                             "c(0,128,255) l(33) f(250) p(0) f(60) p(6) r(77) f(90)";

TEST_F(Binding, DrawnToTheEndAsTheRendererDrawsIt)
{
    ASSERT_EQ(page_.start_run(kDrawing), Status::done) << page_.error();
    page_.draw_to_end();
    expect_as_rendered(page_, kDrawing, kDefaultLimit);
    const ViewRecord view = page_.view();
    EXPECT_TRUE(view.has_run);
    EXPECT_TRUE(view.ended);
    EXPECT_TRUE(view.has_last_shown_move);
    EXPECT_EQ(view.last_shown_move, view.moves);
    // Slices name no command.
    EXPECT_FALSE(view.has_command);
    // The pen the next line draws with: the last "p(6)" and colour.
    EXPECT_TRUE(view.pen_solid);
    EXPECT_EQ(view.pen_width, 6);
    EXPECT_EQ(view.pen_colour, 0xFF8000u);
}

TEST_F(Binding, StopsAtTheMoveLimit)
{
    ASSERT_EQ(page_.start_run(kDrawing, 3), Status::done) << page_.error();
    page_.draw_to_end();
    expect_as_rendered(page_, kDrawing, 3);
    EXPECT_EQ(page_.view().moves, 3);
}

// Each step runs the next command and names it: its bytes, where it starts,
// the numbers it read (the cells as read, before a colour's clamping) and
// the bytes each read took; the picture is the renderer's up to the moves
// the commands so far made.
TEST_F(Binding, StepsOneCommandAtATime)
{
    const std::string text = "p(2) f(1 0)\nr(90) c(255,0,0x1FF) f(20) f(30)";
    struct Step {
        std::string command;
        std::uint32_t line;
        std::uint32_t column;
        std::int32_t moves;
        std::vector<std::int32_t> numbers;
        std::vector<std::string> written;
    };
    const std::vector<Step> steps{
        {"p(2)", 1, 1, 0, {2}, {"2"}},     {"f(1 0)", 1, 6, 1, {10}, {"1 0"}},
        {"r(90)", 2, 1, 1, {90}, {"90"}},  {"c(255,0,0x1FF)", 2, 7, 1, {255, 0, 511}, {"255", "0", "0x1FF"}},
        {"f(20)", 2, 22, 2, {20}, {"20"}}, {"f(30)", 2, 28, 3, {30}, {"30"}},
    };
    ASSERT_EQ(page_.start_run(text), Status::done) << page_.error();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1) + ", " + step.command);
        ASSERT_EQ(zelva_step(page_.handle()), Status::done) << page_.error();
        const ViewRecord view = page_.view();
        ASSERT_TRUE(view.has_command);
        ASSERT_TRUE(view.has_span);
        EXPECT_EQ(bytes_of(text, view.from, view.to), step.command);
        EXPECT_TRUE(view.word_read);
        EXPECT_EQ(view.line, step.line);
        EXPECT_EQ(view.column, step.column);
        ASSERT_EQ(view.number_count, static_cast<std::int32_t>(step.numbers.size()));
        for (std::size_t n = 0; n < step.numbers.size(); ++n) {
            SCOPED_TRACE("number " + std::to_string(n + 1));
            EXPECT_EQ(view.number_values[n], step.numbers[n]);
            EXPECT_TRUE(view.numbers_read[n]);
            EXPECT_EQ(bytes_of(text, view.number_from[n], view.number_to[n]), step.written[n]);
        }
        EXPECT_EQ(view.words, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(view.moves, step.moves);
        // The renderer stops right after its last move, before the
        // commands that follow it.
        expect_as_rendered(page_, text, step.moves, Figures::not_compared);
    }
    ASSERT_EQ(zelva_step(page_.handle()), Status::done) << page_.error();
    EXPECT_EQ(page_.view().words, static_cast<std::int32_t>(steps.size()));
    EXPECT_TRUE(page_.view().ended);
}

// A number read that takes nothing leaves its cell, and takes no bytes but
// the sign it found.
TEST_F(Binding, StepNamesANumberReadThatTookNothing)
{
    const std::string text = "f(-)) f(5)";
    ASSERT_EQ(page_.start_run(text), Status::done) << page_.error();
    ASSERT_EQ(zelva_step(page_.handle()), Status::done) << page_.error();
    const ViewRecord view = page_.view();
    ASSERT_EQ(view.number_count, 1);
    EXPECT_FALSE(view.numbers_read[0]);
    EXPECT_EQ(view.number_values[0], 0);
    EXPECT_EQ(bytes_of(text, view.number_from[0], view.number_to[0]), "-");
}

// Each step to a move runs the commands up to the next forward move.
TEST_F(Binding, StepsToTheNextMove)
{
    const std::string text = "p(2) f(10)\nr(90) c(255,0,0) f(20) f(30) r(5)";
    ASSERT_EQ(page_.start_run(text), Status::done) << page_.error();
    const std::vector<std::pair<std::string, std::int32_t>> moves{{"f(10)", 1}, {"f(20)", 2}, {"f(30)", 3}};
    for (const auto& [made_by, k] : moves) {
        ASSERT_EQ(zelva_step_move(page_.handle()), Status::done) << page_.error();
        const ViewRecord view = page_.view();
        EXPECT_EQ(bytes_of(text, view.from, view.to), made_by);
        expect_as_rendered(page_, text, k);
    }
    // The last turn makes no move, and then the run has ended.
    ASSERT_EQ(zelva_step_move(page_.handle()), Status::done);
    EXPECT_EQ(page_.view().words, 7);
    EXPECT_TRUE(page_.view().ended);
    ASSERT_EQ(zelva_step_move(page_.handle()), Status::done);
    EXPECT_EQ(page_.view().words, 7);
}

// Shown again at an earlier move, the page is the renderer's run limited to
// that move, its SVG too; played on from there, the whole run's.
TEST_F(Binding, ShowsAnEarlierMoveAndPlaysOn)
{
    const std::string text = "p(1) f(50) c(255,0,0) r(90) f(50) c(0,0,255) r(90) f(50)";
    ASSERT_EQ(page_.start_run(text), Status::done) << page_.error();
    page_.draw_to_end();
    for (const std::int32_t k : {1, 0, 2, 3}) {
        ASSERT_EQ(zelva_show_move(page_.handle(), k), Status::done) << page_.error();
        expect_as_rendered(page_, text, k);
        const ViewRecord view = page_.view();
        EXPECT_EQ(view.last_shown_move, 3);
        EXPECT_EQ(view.has_command, k > 0) << "at move " << k;
        if (k > 0) {
            EXPECT_EQ(text[view.from], 'f') << "at move " << k;
        }
    }
    ASSERT_EQ(zelva_show_move(page_.handle(), 1), Status::done) << page_.error();
    page_.draw_to_end();
    expect_as_rendered(page_, text, kDefaultLimit);
}

// Clear: the picture white, the pen solid, width 0 and black, the lines and
// the moves to show gone, as before any run.
TEST_F(Binding, ClearBlanksThePictureAndForgetsTheRun)
{
    ASSERT_EQ(page_.start_run(kDrawing), Status::done) << page_.error();
    page_.draw_to_end();
    zelva_clear(page_.handle());
    expect_same_bmp(page_.bmp(), render_text("", kDefaultLimit).picture);
    EXPECT_EQ(page_.svg(), rendered_svg("", kDefaultLimit));
    const ViewRecord view = page_.view();
    EXPECT_TRUE(view.pen_solid);
    EXPECT_EQ(view.pen_width, 0);
    EXPECT_EQ(view.pen_colour, 0u);
    EXPECT_FALSE(view.has_last_shown_move);
    // Nothing is left to show.
    ASSERT_EQ(zelva_show_move(page_.handle(), 2), Status::done) << page_.error();
    expect_same_bmp(page_.bmp(), render_text("", kDefaultLimit).picture);
}

// What the canvas is sent after a run: the rectangle around every pixel the
// run changed, as ImageData bytes (red, green, blue, 255) of the
// renderer's pixels; then nothing until the picture changes again.
TEST_F(Binding, SendsTheCanvasThePixelsTheRunChanged)
{
    // The blank picture, sent first.
    page_.changed_area();
    ASSERT_EQ(page_.start_run(kDrawing), Status::done) << page_.error();
    page_.draw_to_end();
    const std::string drawn = render_text(kDrawing, kDefaultLimit).picture;
    int left = test_support::kBmpSide, top = test_support::kBmpSide, right = -1, bottom = -1;
    for (int y = 0; y < test_support::kBmpSide; ++y) {
        for (int x = 0; x < test_support::kBmpSide; ++x) {
            if (test_support::bmp_rgb_at(drawn, x, y) == 0xFFFFFF) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    ASSERT_GE(bottom, 0);
    const std::optional<ChangedArea> changed = page_.changed_area();
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->area.x, left);
    EXPECT_EQ(changed->area.y, top);
    ASSERT_EQ(changed->area.width, right - left + 1);
    ASSERT_EQ(changed->area.height, bottom - top + 1);
    std::vector<std::uint8_t> expected;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const std::uint32_t rgb = test_support::bmp_rgb_at(drawn, x, y);
            expected.insert(expected.end(),
                            {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                             static_cast<std::uint8_t>(rgb), 255});
        }
    }
    EXPECT_TRUE(changed->rgba == expected);
    EXPECT_FALSE(page_.changed_area().has_value());
}

struct FailedStart {
    const char* name;
    const char* command_file;
    const char* work_file;
};

class BindingFailedStart : public Binding, public ::testing::WithParamInterface<FailedStart> {};

// A run that cannot start: status failed and the renderer's own message, no
// run under way, and the picture as it was.
TEST_P(BindingFailedStart, SaysWhyAsTheRendererDoes)
{
    const FailedStart& start = GetParam();
    write_file("drawing.txt", "f(10)");
    std::filesystem::create_directory("folder");
    zelva_set_move_limit(page_.handle(), kDefaultLimit);
    EXPECT_EQ(zelva_start_run(page_.handle(), start.command_file, start.work_file), Status::failed);
    const auto rendered
        = test_support::run_render({"--work-file", start.work_file, "--output", "r.bmp", start.command_file});
    EXPECT_EQ(rendered.exit_code, 1);
    EXPECT_EQ("zelva-render: " + page_.error() + "\n", rendered.err);
    EXPECT_EQ(zelva_runs_started(page_.handle()), 1);
    EXPECT_FALSE(page_.view().has_run);
    EXPECT_EQ(zelva_step(page_.handle()), Status::done);
    EXPECT_EQ(zelva_draw_for(page_.handle(), 5), Status::done);
    EXPECT_EQ(page_.view().words, 0);
    expect_same_bmp(page_.bmp(), render_text("", kDefaultLimit).picture);
}

INSTANTIATE_TEST_SUITE_P(Table, BindingFailedStart,
                         ::testing::Values(FailedStart{"MissingCommandFile", "missing.txt", kWorkFile},
                                           FailedStart{"CommandFileAFolder", "folder", kWorkFile},
                                           FailedStart{"WorkFileInAMissingFolder", "drawing.txt",
                                                       "missing/data.txt"}),
                         [](const auto& info) { return info.param.name; });

// The findings of zelva-render --check, warnings and notes, one "LINE TAB
// COLUMN TAB SEVERITY TAB TEXT" a line, the first `max_shown` of them, and
// the count of all.
TEST_F(Binding, ChecksAsTheRendererChecks)
{
    const std::string text = "p(1) f(050) f(08)) F(10)) f() c(300,0,0x1FF) f(99999999999) q";
    write_file("checked.txt", text);
    const auto rendered = test_support::run_render({"--check", "--move-limit", "4", "checked.txt"});
    ASSERT_EQ(rendered.exit_code, 0) << rendered.err;
    std::string expected;
    std::uint32_t count = 0;
    const std::string prefix = "checked.txt:";
    for (std::size_t at = 0; at < rendered.err.size(); ++count) {
        const std::size_t end = rendered.err.find('\n', at) + 1;
        std::string line = rendered.err.substr(at, end - at);
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        line.erase(0, prefix.size());
        // LINE:COLUMN: SEVERITY: TEXT
        const std::size_t colon = line.find(':');
        const std::size_t severity = line.find(": ") + 2;
        const std::size_t text_at = line.find(": ", severity) + 2;
        expected += line.substr(0, colon) + '\t' + line.substr(colon + 1, severity - 2 - colon - 1) + '\t'
            + line.substr(severity, text_at - 2 - severity) + '\t' + line.substr(text_at);
        at = end;
    }
    ASSERT_NE(expected.find("\tnote\t"), std::string::npos) << expected;
    ASSERT_NE(expected.find("\twarning\t"), std::string::npos) << expected;
    ASSERT_GE(count, 4u);

    CheckRecord counts;
    ASSERT_EQ(zelva_check(page_.handle(), "checked.txt", "check-data.txt", 4, 100, &counts), Status::done)
        << page_.error();
    EXPECT_EQ(page_.exported(), expected);
    EXPECT_EQ(counts.total, count);
    ASSERT_EQ(zelva_check(page_.handle(), "checked.txt", "check-data.txt", 4, 2, &counts), Status::done)
        << page_.error();
    const std::size_t two_lines = expected.find('\n', expected.find('\n') + 1) + 1;
    EXPECT_EQ(page_.exported(), expected.substr(0, two_lines));
    EXPECT_EQ(counts.total, count);
    EXPECT_FALSE(page_.view().has_run);
}

// A session beside another, as the warm-up's beside the page's: drawing,
// clearing and ending it leaves the other's picture, lines, run and what
// its canvas was sent as they were. The warm-up's drawing makes the moves
// it was asked for.
TEST_F(Binding, SessionsLeaveOneAnotherAsTheyWere)
{
    ASSERT_EQ(page_.start_run(kDrawing, 4), Status::done) << page_.error();
    page_.draw_to_end();
    ASSERT_EQ(zelva_show_move(page_.handle(), 2), Status::done) << page_.error();
    page_.changed_area();
    const std::string bmp = page_.bmp();
    const std::string svg = page_.svg();
    const ViewRecord before = page_.view();

    {
        Session warm_up;
        ASSERT_EQ(zelva_export_warm_up_drawing(warm_up.handle(), 300), Status::done) << warm_up.error();
        const std::string drawing = warm_up.exported();
        ASSERT_EQ(warm_up.start_run(drawing, 300, "warm-up.txt", "warm-up-data.txt"), Status::done)
            << warm_up.error();
        do {
            ASSERT_EQ(zelva_draw_for(warm_up.handle(), 1), Status::done) << warm_up.error();
            warm_up.changed_area();
        } while (!warm_up.view().ended);
        EXPECT_EQ(warm_up.view().moves, 300);
        zelva_clear(warm_up.handle());
    }

    EXPECT_FALSE(page_.changed_area().has_value());
    EXPECT_TRUE(page_.bmp() == bmp);
    EXPECT_EQ(page_.svg(), svg);
    const ViewRecord after = page_.view();
    EXPECT_EQ(end_of(after), end_of(before));
    EXPECT_EQ(after.last_shown_move, 4);
    EXPECT_EQ(after.ended, before.ended);
    EXPECT_EQ(zelva_runs_started(page_.handle()), 1);
    // The run goes on from the move shown, to the page's own limit.
    zelva_set_move_limit(page_.handle(), 4);
    page_.draw_to_end();
    expect_as_rendered(page_, kDrawing, 4);
}

// A grading's pictures through the binding, against zelva-render's
// pictures of the target and the attempt: the target's whole and as ink
// alone (white transparent, the rest opaque); the differences as ink alone,
// only where the two pictures differ, in the colour of how they differ.
TEST_F(Binding, ExportsTheGradingsPicturesOfItsTargetAndItsLastAttempt)
{
    const std::string target = "p(2) c(0,0,160) f(100) r(90) f(100)";
    const std::string attempt = "p(2) c(0,0,160) f(100) r(90) c(255,0,0) f(60)";
    write_file("target.txt", target);
    ASSERT_EQ(zelva_export_trace(page_.handle(), "target.txt", kDefaultLimit), Status::done) << page_.error();
    write_file("target-trace.txt", page_.exported());
    ASSERT_EQ(zelva_set_target(page_.handle(), "target-trace.txt"), Status::done) << page_.error();
    write_file("attempt.txt", attempt);
    GradeRecord grade;
    ASSERT_EQ(zelva_grade(page_.handle(), "attempt.txt", "attempt.txt", kDefaultLimit, 0, &grade),
              Status::done)
        << page_.error();
    EXPECT_TRUE(grade.has_verdict);

    const auto picture = [&](PictureKind kind) {
        PictureRecord size;
        EXPECT_EQ(zelva_export_grading_picture(page_.handle(), kind, false, &size), Status::done)
            << page_.error();
        EXPECT_EQ(size.width, test_support::kBmpSide);
        return page_.exported();
    };
    const std::string target_bmp = render_text(target, kDefaultLimit, "target.bmp").picture;
    const std::string attempt_bmp = render_text(attempt, kDefaultLimit, "attempt.bmp").picture;
    const std::string whole = picture(PictureKind::target);
    const std::string ink = picture(PictureKind::target_ink);
    const std::string differences = picture(PictureKind::difference_ink);
    // RGBA as 0xRRGGBB and its alpha.
    const auto rgb = [](const std::string& rgba, std::size_t i) {
        const auto byte
            = [&](std::size_t k) { return std::uint32_t{static_cast<unsigned char>(rgba[4 * i + k])}; };
        return byte(0) << 16 | byte(1) << 8 | byte(2);
    };
    const auto alpha
        = [](const std::string& rgba, std::size_t i) { return static_cast<unsigned char>(rgba[4 * i + 3]); };
    std::size_t differing = 0;
    for (int y = 0; y < test_support::kBmpSide; ++y) {
        for (int x = 0; x < test_support::kBmpSide; ++x) {
            const std::size_t i
                = static_cast<std::size_t>(y) * test_support::kBmpSide + static_cast<std::size_t>(x);
            const std::uint32_t wanted = test_support::bmp_rgb_at(target_bmp, x, y);
            const std::uint32_t drawn = test_support::bmp_rgb_at(attempt_bmp, x, y);
            ASSERT_EQ(rgb(whole, i), wanted) << x << ", " << y;
            ASSERT_EQ(alpha(whole, i), 255);
            ASSERT_EQ(alpha(ink, i), wanted == 0xFFFFFF ? 0 : 255) << x << ", " << y;
            if (wanted != 0xFFFFFF) {
                ASSERT_EQ(rgb(ink, i), wanted);
            }
            ASSERT_EQ(alpha(differences, i), wanted == drawn ? 0 : 255) << x << ", " << y;
            if (wanted == drawn) continue;
            ++differing;
            // Missing ink vermillion, extra ink blue, the wrong colour bluish green.
            const std::uint32_t expected = drawn == 0xFFFFFF ? 0xD55E00
                : wanted == 0xFFFFFF                         ? 0x0072B2
                                                             : 0x009E73;
            ASSERT_EQ(rgb(differences, i), expected) << x << ", " << y;
        }
    }
    EXPECT_EQ(differing, std::size_t{grade.missing} + grade.extra + grade.wrong_colour);
    EXPECT_GT(grade.missing, 0u);
    EXPECT_GT(grade.wrong_colour, 0u);

    PictureRecord with_legend;
    ASSERT_EQ(zelva_export_grading_picture(page_.handle(), PictureKind::differences, false, &with_legend),
              Status::done);
    EXPECT_EQ(with_legend.height, test_support::kBmpSide + 40);
    PictureRecord thumbnail;
    ASSERT_EQ(zelva_export_grading_picture(page_.handle(), PictureKind::attempt, true, &thumbnail),
              Status::done);
    EXPECT_EQ(thumbnail.width, 175);
    EXPECT_EQ(page_.exported().size(), std::size_t{175} * 175 * 4);
}

// ---- animations

struct AnimationCase {
    const char* name;
    bool apng;
    std::vector<std::string> options;  // zelva-render's for the same choice
    AnimationRecord choice;
};

AnimationRecord animation_record(bool apng)
{
    AnimationRecord record;
    record.apng = apng;
    record.frame_time = 5;
    return record;
}

// More than 255 colours, one a move: the GIF is encoded again with the
// reduced ones.
std::string many_colours()
{
    std::string text = "p(1)\n";
    for (int i = 0; i < 300; ++i)
        text += "c(" + std::to_string(i % 256) + "," + std::to_string(i / 256 * 90) + ",40) f(3) r(1)\n";
    return text;
}

// Encodes the session's animation in slices as the page's worker does,
// one frame each (a budget of 0); the progress after each slice goes to
// `seen`.
Status encode_animation(const Session& session, std::vector<ProgressRecord>& seen)
{
    for (;;) {
        ProgressRecord progress;
        const Status status = zelva_animation_encode(session.handle(), 0, &progress);
        if (status == Status::failed) return status;
        seen.push_back(progress);
        if (progress.finished) return status;
    }
}

std::string rendered_animation(const std::string& text, const std::vector<std::string>& options, bool apng,
                               std::int32_t limit = kDefaultLimit)
{
    write_file("animated.txt", text);
    const std::string file = apng ? "rendered.png" : "rendered.gif";
    std::vector<std::string> arguments = {"--move-limit", std::to_string(limit), "--animate", file};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back("animated.txt");
    const auto outcome = test_support::run_render(arguments);
    if (outcome.exit_code != 0) throw std::runtime_error("zelva-render --animate failed: " + outcome.err);
    return test_support::read_file(file);
}

class BindingAnimation : public Binding, public ::testing::WithParamInterface<AnimationCase> {};

// The animation, made a frame a slice on a run of its own, is zelva-render
// --animate's file byte for byte, its progress counting every frame; the
// session's own picture and run stay as they were.
TEST_P(BindingAnimation, IsTheRenderersFileAndLeavesTheSessionsRun)
{
    const AnimationCase& animation = GetParam();
    const std::string text
        = std::string(animation.name).starts_with("ManyColours") ? many_colours() : kDrawing;
    ASSERT_EQ(page_.start_run(kDrawing, 4), Status::done) << page_.error();
    page_.draw_to_end();
    const std::string bmp = page_.bmp();
    const ViewRecord before = page_.view();

    write_file("animation.txt", text);
    ASSERT_EQ(
        zelva_animation_start(page_.handle(), "animation.txt", "animation-data.txt", 290, &animation.choice),
        Status::done)
        << page_.error();
    std::vector<ProgressRecord> seen;
    ASSERT_EQ(encode_animation(page_, seen), Status::done) << page_.error();

    EXPECT_TRUE(page_.exported() == rendered_animation(text, animation.options, animation.apng, 290))
        << "the bytes differ from zelva-render --animate's";
    const ProgressRecord& last = seen.back();
    EXPECT_EQ(last.frames_done, last.frames_total);
    EXPECT_EQ(seen.front().frames_done, 1u);
    EXPECT_EQ(last.reducing_colours, animation.name == std::string("ManyColoursGif"));
    EXPECT_TRUE(page_.bmp() == bmp);
    EXPECT_EQ(end_of(page_.view()), end_of(before));
}

AnimationCase animation_case(const char* name, bool apng, std::vector<std::string> options,
                             void (*choose)(AnimationRecord&))
{
    AnimationRecord record = animation_record(apng);
    choose(record);
    return {name, apng, std::move(options), record};
}

INSTANTIATE_TEST_SUITE_P(
    Table, BindingAnimation,
    ::testing::Values(animation_case("WholeRunGif", false, {}, [](AnimationRecord&) {}),
                      animation_case("WholeRunApng", true, {}, [](AnimationRecord&) {}),
                      animation_case("RangeEveryTwoMovesWithTurtle", false,
                                     {"--from", "2", "--to", "7", "--moves-per-frame", "2", "--turtle"},
                                     [](AnimationRecord& r) {
                                         r.from = 2;
                                         r.has_to = true;
                                         r.to = 7;
                                         r.moves_per_frame = 2;
                                         r.turtle = true;
                                     }),
                      animation_case("ThreeFramesSlowWithStartFrame", true,
                                     {"--frames", "3", "--frame-time", "40", "--start-frame"},
                                     [](AnimationRecord& r) {
                                         r.frames = 3;
                                         r.frame_time = 40;
                                         r.start_frame = true;
                                     }),
                      animation_case("ManyColoursGif", false, {"--frames", "30"},
                                     [](AnimationRecord& r) { r.frames = 30; }),
                      animation_case("ManyColoursApng", true, {"--frames", "30"},
                                     [](AnimationRecord& r) { r.frames = 30; })),
    [](const auto& info) { return info.param.name; });

struct RefusedAnimation {
    const char* name;
    void (*choose)(AnimationRecord&);
    const char* error_start;  // the page's field at fault
};

class BindingRefusedAnimation : public Binding, public ::testing::WithParamInterface<RefusedAnimation> {};

// A choice the run cannot give fails at the start, naming the page's field;
// nothing is left to encode.
TEST_P(BindingRefusedAnimation, NamesTheFieldAtFault)
{
    write_file("animation.txt", kDrawing);
    AnimationRecord choice = animation_record(false);
    GetParam().choose(choice);
    ASSERT_EQ(
        zelva_animation_start(page_.handle(), "animation.txt", "animation-data.txt", kDefaultLimit, &choice),
        Status::failed);
    EXPECT_TRUE(page_.error().starts_with(GetParam().error_start)) << page_.error();
    ProgressRecord progress;
    EXPECT_EQ(zelva_animation_encode(page_.handle(), 5, &progress), Status::failed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BindingRefusedAnimation,
    ::testing::Values(
        RefusedAnimation{"FromAtTheEnd", [](AnimationRecord& r) { r.from = 9; }, "From move: "},
        RefusedAnimation{"ToBeforeFrom",
                         [](AnimationRecord& r) {
                             r.from = 3;
                             r.has_to = true;
                             r.to = 2;
                         },
                         "To move: "},
        RefusedAnimation{"MoreFramesThanMoves", [](AnimationRecord& r) { r.frames = 50; }, "Pace: "},
        RefusedAnimation{"BothPaces",
                         [](AnimationRecord& r) {
                             r.frames = 2;
                             r.moves_per_frame = 2;
                         },
                         "Pace: "},
        RefusedAnimation{"FrameTimeTooShort", [](AnimationRecord& r) { r.frame_time = 1; }, "Frame time: "}),
    [](const auto& info) { return info.param.name; });

// Given up halfway, the animation is gone: nothing more to encode, and the
// export is what it was.
TEST_F(Binding, AnimationGivenUpLeavesNothing)
{
    write_file("animation.txt", kDrawing);
    const AnimationRecord choice = animation_record(true);
    ASSERT_EQ(
        zelva_animation_start(page_.handle(), "animation.txt", "animation-data.txt", kDefaultLimit, &choice),
        Status::done)
        << page_.error();
    ProgressRecord progress;
    ASSERT_EQ(zelva_animation_encode(page_.handle(), 0, &progress), Status::done);
    EXPECT_FALSE(progress.finished);
    zelva_animation_cancel(page_.handle());
    EXPECT_EQ(zelva_animation_encode(page_.handle(), 5, &progress), Status::failed);
    EXPECT_EQ(zelva_exported_size(page_.handle()), 0u);
}

}  // namespace
}  // namespace zelva::web
