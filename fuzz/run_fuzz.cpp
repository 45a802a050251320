// Whole runs, each made four ways that must agree. Input: the move
// limit as four bytes, little-endian, then the command file.
//
// The plain run in one go, onto the real picture, must end, count what it
// did consistently and stop only for one of its two reasons. Against it:
//   - the run with the checked reads makes the same canvas calls and ends
//     in the same state, and its findings' offsets never go down nor past
//     the text;
//   - the run advanced in pieces (a command at a time, slices of moves, or
//     the two mixed; with the plain or the checked reads) makes the same
//     calls and ends the same, each advance keeping its contract; a plain
//     one resumed from a snapshot taken on the way makes again the calls
//     that followed it;
//   - the run drawn in bands (plain or checked reads, any threads, bands
//     and ring sizes, its work file renamed beside the drawing or before,
//     normalized and read ahead on the run's own threads or not)
//     ends in the same state and leaves the same picture, pen and pen
//     position.
// Which way each is made is chosen from the input (input_choices.h).

#include "call_log.h"
#include "check.h"
#include "input_choices.h"
#include "picture/picture.h"
#include "run/banded_picture.h"
#include "run/picture_canvas.h"
#include "run_input.h"
#include "support/scratch_dir.h"
#include "text_rules_model.h"
#include "turtle/checked_reads.h"
#include "turtle/run.h"
#include "turtle/wrapping.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace zelva;
using fuzz::CallLog;
using fuzz::check_same_calls;
using fuzz::InputChoices;

// Checks the run's side of the canvas contract on the way to the picture.
class CheckingCanvas final : public turtle::Canvas {
public:
    explicit CheckingCanvas(turtle::Canvas& inner) : inner_(inner) {}

    void set_style(PenStyle style) override { inner_.set_style(style); }
    void set_width(std::int32_t width) override
    {
        ZELVA_CHECK(width > 0);
        inner_.set_width(width);
    }
    void set_color(Color color) override
    {
        ZELVA_CHECK(color <= 0x00FFFFFF);
        inner_.set_color(color);
    }
    void move_to(std::int32_t x, std::int32_t y) override { inner_.move_to(x, y); }
    void line_to(std::int32_t x, std::int32_t y) override { inner_.line_to(x, y); }

private:
    turtle::Canvas& inner_;
};

std::int32_t count_closers(std::string_view command_file)
{
    const std::string kept = fuzz::after_text_rules(command_file);
    return static_cast<std::int32_t>(std::count(kept.begin(), kept.end(), ')'));
}

using Findings = std::vector<turtle::Finding>;

turtle::ReadsMaker keeping_findings(Findings& findings)
{
    return turtle::checked_reads(
        [&findings](const turtle::Finding& finding) { findings.push_back(finding); });
}

void check_same_findings(const Findings& expected, const Findings& actual)
{
    ZELVA_CHECK(expected.size() == actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].offset == actual[i].offset && expected[i].text == actual[i].text) continue;
        std::fprintf(stderr, "finding %zu: expected at %" PRIu64 " \"%s\", got at %" PRIu64 " \"%s\"\n", i,
                     expected[i].offset, expected[i].text.c_str(), actual[i].offset, actual[i].text.c_str());
        ZELVA_CHECK(expected[i].offset == actual[i].offset && expected[i].text == actual[i].text);
    }
}

// The pictures of the plain and the banded run, made once: a new picture
// costs more than most runs, and so does blanking a whole one. Every run
// starts on white pictures with the pen that blanking leaves; only the box
// the last run may have drawn in is blanked again.
class Pictures {
public:
    picture::Picture one_thread;
    picture::Picture in_bands;

    void start_run()
    {
        for (picture::Picture* picture : {&one_thread, &in_bands}) {
            picture->set_style(PenStyle::solid);
            picture->set_width(0);
            if (drawn_) {
                // A white outline just outside the box, white inside it.
                picture->set_color(kWhite);
                picture->rectangle(
                    static_cast<std::int32_t>(box_[0] - 1), static_cast<std::int32_t>(box_[1] - 1),
                    static_cast<std::int32_t>(box_[2] + 1), static_cast<std::int32_t>(box_[3] + 1));
            }
            picture->set_color(kBlack);
        }
        drawn_ = false;
    }

    // Notes where the plain run's calls may have set pixels: around every
    // line drawn with a solid pen, as far as a wide pen reaches and a pixel
    // more, within the picture.
    void note_calls(const std::vector<fuzz::CanvasCall>& calls)
    {
        bool solid = true;
        std::int64_t width = 0;
        std::int64_t x = 0;
        std::int64_t y = 0;
        for (const fuzz::CanvasCall& call : calls) {
            switch (call.kind) {
            case fuzz::CanvasCall::style: solid = call.a == static_cast<std::int64_t>(PenStyle::solid); break;
            case fuzz::CanvasCall::width: width = call.a; break;
            case fuzz::CanvasCall::color: break;
            case fuzz::CanvasCall::move:
            case fuzz::CanvasCall::line:
                if (call.kind == fuzz::CanvasCall::line && solid) add({x, y, call.a, call.b}, width / 2 + 2);
                x = call.a;
                y = call.b;
            }
        }
    }

private:
    void add(std::array<std::int64_t, 4> line, std::int64_t reach)
    {
        const std::int64_t left = std::max<std::int64_t>(std::min(line[0], line[2]) - reach, 0);
        const std::int64_t top = std::max<std::int64_t>(std::min(line[1], line[3]) - reach, 0);
        const std::int64_t right
            = std::min<std::int64_t>(std::max(line[0], line[2]) + reach, picture::Picture::kWidth - 1);
        const std::int64_t bottom
            = std::min<std::int64_t>(std::max(line[1], line[3]) + reach, picture::Picture::kHeight - 1);
        if (left > right || top > bottom) return;
        if (!drawn_) box_ = {left, top, right, bottom};
        box_ = {std::min(box_[0], left), std::min(box_[1], top), std::max(box_[2], right),
                std::max(box_[3], bottom)};
        drawn_ = true;
    }

    bool drawn_ = false;
    std::array<std::int64_t, 4> box_{};  // left, top, right, bottom
};

// What the plain run in one go did.
struct Reference {
    std::vector<fuzz::CanvasCall> calls;
    turtle::TurtleState state;
};

Reference plain_run(const turtle::RunRequest& request, std::int32_t& hook_calls, picture::Picture& picture,
                    std::string_view command_file, std::int32_t move_limit)
{
    run::PictureCanvas picture_canvas(picture);
    CheckingCanvas checking(picture_canvas);
    CallLog log(&checking);
    turtle::Run plain(request, log);
    plain.run_to_end();
    const turtle::TurtleState end = plain.state();

    ZELVA_CHECK(plain.ended());
    ZELVA_CHECK(plain.command_count() == count_closers(command_file));
    const auto lines = std::count_if(log.calls.begin(), log.calls.end(), [](const fuzz::CanvasCall& call) {
        return call.kind == fuzz::CanvasCall::line;
    });
    ZELVA_CHECK(end.moves == lines && end.moves == hook_calls);
    ZELVA_CHECK(end.moves >= 0 && end.moves <= std::max(move_limit, 0));
    ZELVA_CHECK(end.words >= 0 && end.words <= std::max(plain.command_count(), 0));
    // A run that did not reach its move limit ran out of commands.
    if (end.moves < move_limit) ZELVA_CHECK(end.words == std::max(plain.command_count(), 0));
    // The pen position follows the turtle.
    const zelva::Point turtle_point{turtle::wrap_add(end.x, kPictureCentre),
                                    turtle::wrap_add(end.y, kPictureCentre)};
    ZELVA_CHECK(picture.pen_position() == turtle_point);
    return {std::move(log.calls), end};
}

// The run moved, but never with the pen visible: the calls' model of the
// one finding that may break the order of offsets.
bool moved_without_drawing(const std::vector<fuzz::CanvasCall>& calls)
{
    bool visible = false;
    bool moved = false;
    for (const fuzz::CanvasCall& call : calls) {
        if (call.kind == fuzz::CanvasCall::style)
            visible = call.a == static_cast<std::int64_t>(PenStyle::solid);
        if (call.kind != fuzz::CanvasCall::line) continue;
        if (visible) return false;
        moved = true;
    }
    return moved;
}

void check_checked_reads(turtle::RunRequest request, const Reference& plain, const std::int32_t& hook_calls,
                         std::size_t text_size, Findings& findings)
{
    request.reads = keeping_findings(findings);
    CallLog log;
    turtle::Run checked(request, log);
    checked.run_to_end();
    check_same_calls("checked reads", plain.calls, 0, log.calls, 0);
    ZELVA_CHECK(checked.state() == plain.state);
    ZELVA_CHECK(hook_calls == plain.state.moves);
    // In the order of their offsets, but for the last when the run drew
    // nothing: that finding is made once the run has ended.
    const bool nothing_drawn = moved_without_drawing(plain.calls);
    ZELVA_CHECK(!nothing_drawn || !findings.empty());
    std::uint64_t last = 0;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const turtle::Finding& finding = findings[i];
        const bool in_order = !(nothing_drawn && i + 1 == findings.size());
        ZELVA_CHECK((!in_order || finding.offset >= last) && finding.offset <= text_size);
        ZELVA_CHECK(!finding.text.empty());
        last = finding.offset;
    }
    // Its findings are kept as it goes, which a snapshot does not hold.
    bool refused = false;
    try {
        checked.resume(checked.snapshot());
    } catch (const std::logic_error&) {
        refused = true;
    }
    ZELVA_CHECK(refused);
}

// Runs the run by step() or run_moves(n) until it ends, checking each
// advance against the state before it; maybe takes a snapshot on the way.
struct Snapshot {
    turtle::RunSnapshot taken;
    std::size_t calls = 0;
    std::int32_t hook_calls = 0;
};

void advance_to_end(turtle::Run& run, InputChoices& choices, const CallLog& log,
                    const std::int32_t& hook_calls, std::optional<Snapshot>* snapshot)
{
    enum Plan { commands, slices, mixed };
    const auto plan = static_cast<Plan>(choices.in_range(0, 2));
    while (!run.ended()) {
        if (snapshot && choices.one_in(8)) {
            *snapshot = Snapshot{run.snapshot(), log.calls.size(), hook_calls};
        }
        const turtle::TurtleState before = run.state();
        if (plan == commands || (plan == mixed && choices.one_in(2))) {
            if (run.step()) {
                ZELVA_CHECK(run.state().words == before.words + 1);
                ZELVA_CHECK(run.last_step().after == run.state());
            } else {
                ZELVA_CHECK(run.ended() && run.state() == before);
            }
            continue;
        }
        const auto moves = static_cast<std::int32_t>(
            choices.one_in(16) ? choices.in_range(-2, 0) : choices.in_range(1, choices.pick({1, 3, 50})));
        const bool ended = run.run_moves(moves);
        ZELVA_CHECK(ended == run.ended());
        const std::int32_t made = run.state().moves - before.moves;
        ZELVA_CHECK(made >= 0 && made <= std::max(moves, 0));
        if (!ended) ZELVA_CHECK(made == std::max(moves, 0));
    }
}

void check_stepped_run(turtle::RunRequest request, const Reference& plain, const std::int32_t& hook_calls,
                       const Findings& checked_findings, InputChoices& choices)
{
    const bool checked = choices.one_in(2);
    Findings findings;
    if (checked) request.reads = keeping_findings(findings);
    CallLog log;
    turtle::Run stepped(request, log);
    std::optional<Snapshot> snapshot;
    advance_to_end(stepped, choices, log, hook_calls, checked ? nullptr : &snapshot);
    check_same_calls("stepped run", plain.calls, 0, log.calls, 0);
    ZELVA_CHECK(stepped.state() == plain.state);
    ZELVA_CHECK(hook_calls == plain.state.moves);
    if (checked) check_same_findings(checked_findings, findings);
    if (!snapshot) return;

    // Going on from the snapshot makes again the calls that came after it.
    const std::size_t resumed_at = log.calls.size();
    const std::int32_t hooks_before = hook_calls;
    stepped.resume(snapshot->taken);
    ZELVA_CHECK(stepped.state() == snapshot->taken.state);
    advance_to_end(stepped, choices, log, hook_calls, nullptr);
    check_same_calls("resumed run", plain.calls, snapshot->calls, log.calls, resumed_at);
    ZELVA_CHECK(stepped.state() == plain.state);
    ZELVA_CHECK(hook_calls - hooks_before == plain.state.moves - snapshot->hook_calls);
}

void check_same_pictures(const picture::Picture& expected, const picture::Picture& actual)
{
    const auto want = expected.pixels();
    const auto got = actual.pixels();
    if (std::memcmp(want.data(), got.data(), want.size_bytes()) == 0) return;
    const auto index
        = static_cast<std::size_t>(std::mismatch(want.begin(), want.end(), got.begin()).first - want.begin());
    std::fprintf(stderr, "banded picture: pixel (%zu, %zu) is %08" PRIX32 ", not %08" PRIX32 "\n",
                 index % picture::Picture::kWidth, index / picture::Picture::kWidth, got[index], want[index]);
    ZELVA_CHECK(false);
}

void check_banded_run(turtle::RunRequest request, const picture::Picture& one_thread,
                      picture::Picture& in_bands, const Reference& plain, const std::int32_t& hook_calls,
                      const Findings& checked_findings, InputChoices& choices)
{
    const bool checked = choices.one_in(2);
    Findings findings;
    if (checked) request.reads = keeping_findings(findings);
    const run::BandSettings settings{
        .threads = static_cast<int>(choices.in_range(2, 4)),
        .bands = choices.pick({0, 1, 2, 3, 7, 16}),
        .slots = static_cast<int>(choices.in_range(1, 8)),
        .batch_lines = choices.pick<std::size_t>({1, 2, 3, 17, 4096}),
    };
    request.rename_work_file_later = choices.one_in(2);
    // The run's own threads too, which normalize side by side and read ahead.
    if (choices.one_in(2)) request.threads = settings.threads;
    run::BandedPicture banded(in_bands, settings);
    turtle::Run run(request, banded.canvas());
    banded.run_to_end(run);
    ZELVA_CHECK(run.state() == plain.state);
    ZELVA_CHECK(hook_calls == plain.state.moves);
    check_same_pictures(one_thread, in_bands);
    ZELVA_CHECK(in_bands.pen() == one_thread.pen());
    ZELVA_CHECK(in_bands.pen_position() == one_thread.pen_position());
    if (checked) check_same_findings(checked_findings, findings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One folder for the whole process, removed at its normal exit.
    static const test_support::ScratchFolder scratch("zelva-fuzz");
    const fuzz::RunInput input = fuzz::run_input(data, size, scratch);
    const std::int32_t move_limit = input.move_limit;
    const std::string_view command_file = input.command_file;
    turtle::RunRequest request = input.request;
    InputChoices choices({data, size});

    std::int32_t hook_calls = 0;
    request.after_move = [&hook_calls] { ++hook_calls; };

    static Pictures pictures;
    pictures.start_run();
    const Reference plain = plain_run(request, hook_calls, pictures.one_thread, command_file, move_limit);
    pictures.note_calls(plain.calls);

    Findings findings;
    hook_calls = 0;
    check_checked_reads(request, plain, hook_calls, fuzz::work_text_size(command_file), findings);
    hook_calls = 0;
    check_stepped_run(request, plain, hook_calls, findings, choices);
    hook_calls = 0;
    check_banded_run(request, pictures.one_thread, pictures.in_bands, plain, hook_calls, findings, choices);
    return 0;
}
