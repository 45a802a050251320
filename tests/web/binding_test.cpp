// The functions the page calls (web/core/binding.cpp), built natively and
// called as web/page/core.js calls them: the pictures, SVG documents,
// states and messages they give are zelva-render's for the same command
// file and move limit. The binding keeps one page for the whole process, so
// every test starts by clearing it and taking what its canvas would be sent.

#include "rendered_run.h"
#include "support/bmp_pixels.h"
#include "support/end_line.h"
#include "support/named_case.h"
#include "support/render_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// As binding.cpp defines them.
extern "C" {
const char* zelva_error_text();
int zelva_start_run(const char* command_file, const char* work_file);
void zelva_set_move_limit(std::int32_t limit);
int zelva_draw_for(double budget_ms);
int zelva_step();
int zelva_step_move();
int zelva_show_move(std::int32_t moves);
int zelva_view(std::int32_t* out);
void zelva_clear();
int zelva_warm_up_begin(const char* command_file, std::int32_t moves);
void zelva_warm_up_end(const char* command_file, const char* work_file);
std::uint8_t* zelva_changed_area(std::int32_t* area);
const std::uint8_t* zelva_exported_data();
std::uint32_t zelva_exported_size();
int zelva_export_bmp();
int zelva_export_svg();
int zelva_check(const char* command_file, const char* work_file, std::int32_t move_limit,
                std::uint32_t max_shown, std::uint32_t* total);
}

namespace zelva::web {
namespace {

using test_support::PrintTo;
using test_support::write_file;

constexpr std::int32_t kDefaultLimit = 1000000;
constexpr const char* kCommandFile = "soubor.txt";
constexpr const char* kWorkFile = "data.txt";

// What zelva_view writes, in its order.
struct View {
    test_support::EndLine end;
    bool solid = false;
    std::int32_t width = 0;
    std::int32_t colour = 0;  // 0x00BBGGRR
    std::int32_t last_shown_move = 0;  // -1: none
    std::int32_t run = 0;  // 0 none, 1 under way, 2 ended
    std::int32_t letter = 0;  // -2: no command known
    bool word_read = false;
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::int32_t number_count = 0;
    std::array<std::pair<std::int32_t, bool>, 3> numbers{};
};
constexpr std::size_t kViewFields = 18 + 3 * 2;

struct ChangedArea {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// The page's calls, each as core.js makes it; the one place to change when
// the functions take a session.
namespace page {

// Writes `text` as the command file and starts a run on it limited to
// `limit`; the command file goes once the run started, as the page's does.
int start_run(const std::string& text, std::int32_t limit = kDefaultLimit)
{
    write_file(kCommandFile, text);
    zelva_set_move_limit(limit);
    const int status = zelva_start_run(kCommandFile, kWorkFile);
    std::filesystem::remove(kCommandFile);
    return status;
}

// Draws in slices until the run ends, as the instant speed does.
void draw_to_end()
{
    int status = 0;
    while ((status = zelva_draw_for(5)) == 0) {}
    ASSERT_EQ(status, 1) << zelva_error_text();
}

View view()
{
    // Room past the fields, to see that nothing is written there.
    std::array<std::int32_t, kViewFields + 4> out;
    out.fill(-7777);
    EXPECT_EQ(zelva_view(out.data()), 0) << zelva_error_text();
    EXPECT_TRUE(std::all_of(out.begin() + kViewFields, out.end(), [](std::int32_t v) { return v == -7777; }));
    View view;
    const std::int32_t* in = out.data();
    view.end = {in[0], in[1], in[2], in[3], in[4], in[5]};
    view.solid = in[6] == 1;
    view.width = in[7];
    view.colour = in[8];
    view.last_shown_move = in[9];
    view.run = in[10];
    view.letter = in[11];
    view.word_read = in[12] == 1;
    view.from = in[13];
    view.to = in[14];
    view.line = in[15];
    view.column = in[16];
    view.number_count = in[17];
    for (std::size_t i = 0; i < 3; ++i)
        view.numbers[i] = {in[18 + 2 * i], in[19 + 2 * i] == 1};
    return view;
}

std::string exported()
{
    const auto* data = reinterpret_cast<const char*>(zelva_exported_data());
    return {data, zelva_exported_size()};
}

std::string bmp()
{
    EXPECT_EQ(zelva_export_bmp(), 0) << zelva_error_text();
    return exported();
}

std::string svg()
{
    EXPECT_EQ(zelva_export_svg(), 0) << zelva_error_text();
    return exported();
}

std::optional<ChangedArea> changed_area()
{
    std::array<std::int32_t, 4> area{};
    const std::uint8_t* bytes = zelva_changed_area(area.data());
    if (!bytes) return std::nullopt;
    ChangedArea changed{area[0], area[1], area[2], area[3], {}};
    changed.rgba.assign(bytes, bytes + std::size_t{4} * area[2] * area[3]);
    return changed;
}

}  // namespace page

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

void expect_as_rendered(const std::string& text, std::int32_t moves, Figures figures = Figures::compared)
{
    SCOPED_TRACE("as zelva-render --move-limit " + std::to_string(moves));
    const RenderedRun rendered = render_text(text, moves);
    expect_same_bmp(page::bmp(), rendered.picture);
    EXPECT_EQ(page::svg(), rendered_svg(text, moves));
    if (figures == Figures::compared) {
        EXPECT_EQ(page::view().end, rendered.end);
    }
}

class Binding : public ::testing::Test {
protected:
    void SetUp() override
    {
        zelva_clear();
        page::changed_area();
    }

    test_support::ScratchDir scratch_;
};

// A pen that changes width and colour, turns of every size, moves past the
// picture's edge.
const std::string kDrawing = "p(3) f(100) r(45) c(255,0,0) f(120) p(1) r(100) f(400)\n"
                             "c(0,128,255) l(33) f(250) p(0) f(60) p(6) r(77) f(90)";

TEST_F(Binding, DrawnToTheEndAsTheRendererDrawsIt)
{
    ASSERT_EQ(page::start_run(kDrawing), 0) << zelva_error_text();
    page::draw_to_end();
    expect_as_rendered(kDrawing, kDefaultLimit);
    const View view = page::view();
    EXPECT_EQ(view.run, 2);
    EXPECT_EQ(view.last_shown_move, view.end.moves);
    // Slices name no command.
    EXPECT_EQ(view.letter, -2);
    // The pen the next line draws with: the last "p(6)" and colour.
    EXPECT_TRUE(view.solid);
    EXPECT_EQ(view.width, 6);
    EXPECT_EQ(view.colour, 0xFF8000);
}

TEST_F(Binding, StopsAtTheMoveLimit)
{
    ASSERT_EQ(page::start_run(kDrawing, 3), 0) << zelva_error_text();
    page::draw_to_end();
    expect_as_rendered(kDrawing, 3);
    EXPECT_EQ(page::view().end.moves, 3);
}

// Each step runs the next command and names it: its bytes, where it starts
// and the numbers it read (the cells as read, before a colour's clamping);
// the picture is the renderer's up to the moves the commands so far made.
TEST_F(Binding, StepsOneCommandAtATime)
{
    const std::string text = "p(2) f(10)\nr(90) c(255,0,0x1FF) f(20) f(30)";
    struct Step {
        std::string command;
        std::int32_t line;
        std::int32_t column;
        std::int32_t moves;
        std::vector<std::int32_t> numbers;
    };
    const std::vector<Step> steps{
        {"p(2)", 1, 1, 0, {2}},    {"f(10)", 1, 6, 1, {10}},
        {"r(90)", 2, 1, 1, {90}},  {"c(255,0,0x1FF)", 2, 7, 1, {255, 0, 511}},
        {"f(20)", 2, 22, 2, {20}}, {"f(30)", 2, 28, 3, {30}},
    };
    ASSERT_EQ(page::start_run(text), 0) << zelva_error_text();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1) + ", " + step.command);
        ASSERT_EQ(zelva_step(), 1) << zelva_error_text();
        const View view = page::view();
        EXPECT_EQ(text.substr(view.from, view.to - view.from), step.command);
        EXPECT_EQ(view.letter, step.command[0]);
        EXPECT_TRUE(view.word_read);
        EXPECT_EQ(view.line, step.line);
        EXPECT_EQ(view.column, step.column);
        ASSERT_EQ(view.number_count, static_cast<std::int32_t>(step.numbers.size()));
        for (std::size_t n = 0; n < step.numbers.size(); ++n)
            EXPECT_EQ(view.numbers[n], std::make_pair(step.numbers[n], true)) << "number " << n + 1;
        EXPECT_EQ(view.end.words, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(view.end.moves, step.moves);
        // The renderer stops right after its last move, before the
        // commands that follow it.
        expect_as_rendered(text, step.moves, Figures::not_compared);
    }
    EXPECT_EQ(zelva_step(), 0);
    EXPECT_EQ(page::view().run, 2);
}

// Each step to a move runs the commands up to the next forward move.
TEST_F(Binding, StepsToTheNextMove)
{
    const std::string text = "p(2) f(10)\nr(90) c(255,0,0) f(20) f(30) r(5)";
    ASSERT_EQ(page::start_run(text), 0) << zelva_error_text();
    const std::vector<std::pair<std::string, std::int32_t>> moves{{"f(10)", 1}, {"f(20)", 2}, {"f(30)", 3}};
    for (const auto& [made_by, k] : moves) {
        ASSERT_EQ(zelva_step_move(), 1) << zelva_error_text();
        const View view = page::view();
        EXPECT_EQ(text.substr(view.from, view.to - view.from), made_by);
        expect_as_rendered(text, k);
    }
    // The last turn makes no move, and then the run has ended.
    EXPECT_EQ(zelva_step_move(), 1);
    EXPECT_EQ(zelva_step_move(), 0);
    EXPECT_EQ(page::view().run, 2);
}

// Shown again at an earlier move, the page is the renderer's run limited to
// that move, its SVG too; played on from there, the whole run's.
TEST_F(Binding, ShowsAnEarlierMoveAndPlaysOn)
{
    const std::string text = "p(1) f(50) c(255,0,0) r(90) f(50) c(0,0,255) r(90) f(50)";
    ASSERT_EQ(page::start_run(text), 0) << zelva_error_text();
    page::draw_to_end();
    for (const std::int32_t k : {1, 0, 2, 3}) {
        ASSERT_EQ(zelva_show_move(k), 0) << zelva_error_text();
        expect_as_rendered(text, k);
        const View view = page::view();
        EXPECT_EQ(view.last_shown_move, 3);
        EXPECT_EQ(view.letter, k > 0 ? 'f' : -2) << "at move " << k;
    }
    ASSERT_EQ(zelva_show_move(1), 0) << zelva_error_text();
    page::draw_to_end();
    expect_as_rendered(text, kDefaultLimit);
}

// Clear: the picture white, the pen solid, width 0 and black, the lines and
// the moves to show gone, as before any run.
TEST_F(Binding, ClearBlanksThePictureAndForgetsTheRun)
{
    ASSERT_EQ(page::start_run(kDrawing), 0) << zelva_error_text();
    page::draw_to_end();
    zelva_clear();
    expect_same_bmp(page::bmp(), render_text("", kDefaultLimit).picture);
    EXPECT_EQ(page::svg(), rendered_svg("", kDefaultLimit));
    const View view = page::view();
    EXPECT_TRUE(view.solid);
    EXPECT_EQ(view.width, 0);
    EXPECT_EQ(view.colour, 0);
    EXPECT_EQ(view.last_shown_move, -1);
    // Nothing is left to show.
    ASSERT_EQ(zelva_show_move(2), 0) << zelva_error_text();
    expect_same_bmp(page::bmp(), render_text("", kDefaultLimit).picture);
}

// What the canvas is sent after a run: the rectangle around every pixel the
// run changed, as ImageData bytes (red, green, blue, 255) of the
// renderer's pixels; then nothing until the picture changes again.
TEST_F(Binding, SendsTheCanvasThePixelsTheRunChanged)
{
    ASSERT_EQ(page::start_run(kDrawing), 0) << zelva_error_text();
    page::draw_to_end();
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
    const std::optional<ChangedArea> changed = page::changed_area();
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->x, left);
    EXPECT_EQ(changed->y, top);
    ASSERT_EQ(changed->width, right - left + 1);
    ASSERT_EQ(changed->height, bottom - top + 1);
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
    EXPECT_FALSE(page::changed_area().has_value());
}

struct FailedStart {
    const char* name;
    const char* command_file;
    const char* work_file;
};

class BindingFailedStart : public Binding, public ::testing::WithParamInterface<FailedStart> {};

// A run that cannot start: status -1 and the renderer's own message, no run
// under way, and the picture as it was.
TEST_P(BindingFailedStart, SaysWhyAsTheRendererDoes)
{
    const FailedStart& start = GetParam();
    write_file("drawing.txt", "f(10)");
    std::filesystem::create_directory("folder");
    zelva_set_move_limit(kDefaultLimit);
    EXPECT_EQ(zelva_start_run(start.command_file, start.work_file), -1);
    const std::string message = zelva_error_text();
    const auto rendered
        = test_support::run_render({"--work-file", start.work_file, "--output", "r.bmp", start.command_file});
    EXPECT_EQ(rendered.exit_code, 1);
    EXPECT_EQ("zelva-render: " + message + "\n", rendered.err);
    EXPECT_EQ(page::view().run, 0);
    EXPECT_EQ(zelva_step(), 0);
    EXPECT_EQ(zelva_draw_for(5), 1);
    expect_same_bmp(page::bmp(), render_text("", kDefaultLimit).picture);
}

INSTANTIATE_TEST_SUITE_P(Table, BindingFailedStart,
                         ::testing::Values(FailedStart{"MissingCommandFile", "missing.txt", kWorkFile},
                                           FailedStart{"CommandFileAFolder", "folder", kWorkFile},
                                           FailedStart{"WorkFileInAMissingFolder", "drawing.txt",
                                                       "missing/data.txt"}),
                         [](const auto& info) { return info.param.name; });

// The findings of zelva-render --check, one "LINE TAB COLUMN TAB TEXT" a
// line, the first `max_shown` of them, and the count of all.
TEST_F(Binding, ChecksAsTheRendererChecks)
{
    const std::string text = "p(1) f(08)) F(10)) f() c(300,0,0x1FF) f(99999999999) q";
    write_file("checked.txt", text);
    const auto rendered = test_support::run_render({"--check", "--move-limit", "3", "checked.txt"});
    ASSERT_EQ(rendered.exit_code, 0) << rendered.err;
    std::string expected;
    std::size_t count = 0;
    const std::string prefix = "checked.txt:";
    for (std::size_t at = 0; at < rendered.err.size(); ++count) {
        const std::size_t end = rendered.err.find('\n', at) + 1;
        std::string line = rendered.err.substr(at, end - at);
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        line.erase(0, prefix.size());
        const std::size_t colon = line.find(':');
        const std::size_t warning = line.find(": warning: ");
        expected += line.substr(0, colon) + '\t' + line.substr(colon + 1, warning - colon - 1) + '\t'
            + line.substr(warning + 11);
        at = end;
    }
    ASSERT_GE(count, 4u);

    std::uint32_t total = 0;
    ASSERT_EQ(zelva_check("checked.txt", "check-data.txt", 3, 100, &total), 0) << zelva_error_text();
    EXPECT_EQ(page::exported(), expected);
    EXPECT_EQ(total, count);
    ASSERT_EQ(zelva_check("checked.txt", "check-data.txt", 3, 2, &total), 0) << zelva_error_text();
    const std::size_t two_lines = expected.find('\n', expected.find('\n') + 1) + 1;
    EXPECT_EQ(page::exported(), expected.substr(0, two_lines));
    EXPECT_EQ(total, count);
}

// The warm-up draws on a page of its own: the page's picture, lines, run and
// what its canvas was sent are as they were, and the warm-up's files gone.
TEST_F(Binding, WarmUpLeavesThePageAsItWas)
{
    ASSERT_EQ(page::start_run(kDrawing, 4), 0) << zelva_error_text();
    page::draw_to_end();
    ASSERT_EQ(zelva_show_move(2), 0) << zelva_error_text();
    page::changed_area();
    const std::string bmp = page::bmp();
    const std::string svg = page::svg();
    const View before = page::view();

    ASSERT_EQ(zelva_warm_up_begin("warm-up.txt", 300), 0) << zelva_error_text();
    zelva_set_move_limit(300);
    ASSERT_EQ(zelva_start_run("warm-up.txt", "warm-up-data.txt"), 0) << zelva_error_text();
    while (zelva_draw_for(1) == 0)
        page::changed_area();
    EXPECT_EQ(page::view().end.moves, 300);
    zelva_clear();
    zelva_warm_up_end("warm-up.txt", "warm-up-data.txt");

    EXPECT_FALSE(std::filesystem::exists("warm-up.txt"));
    EXPECT_FALSE(std::filesystem::exists("warm-up-data.txt"));
    EXPECT_FALSE(page::changed_area().has_value());
    EXPECT_TRUE(page::bmp() == bmp);
    EXPECT_EQ(page::svg(), svg);
    const View after = page::view();
    EXPECT_EQ(after.end, before.end);
    EXPECT_EQ(after.last_shown_move, 4);
    EXPECT_EQ(after.run, before.run);
    // The run goes on from the move shown, to the page's own limit.
    zelva_set_move_limit(4);
    page::draw_to_end();
    expect_as_rendered(kDrawing, 4);
}

}  // namespace
}  // namespace zelva::web
