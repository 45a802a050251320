// Whole drawing runs onto the real picture. Input: the move limit as four
// bytes, little-endian, then the command file. A run must end, count what it
// did consistently, and stop only for one of its two reasons.

#include "check.h"
#include "picture/picture.h"
#include "run/drawing_run.h"
#include "run/picture_canvas.h"
#include "support/scratch_dir.h"
#include "text_rules_model.h"
#include "turtle/wrapping.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using namespace zelva;

// Passes every call on to the picture, checking the pass's side of the
// canvas contract and counting the lines.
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
    void line_to(std::int32_t x, std::int32_t y) override
    {
        ++lines_;
        inner_.line_to(x, y);
    }

    std::int32_t lines() const { return lines_; }

private:
    turtle::Canvas& inner_;
    std::int32_t lines_ = 0;
};

std::int32_t count_closers(std::string_view command_file)
{
    const std::string kept = fuzz::after_text_rules(command_file);
    return static_cast<std::int32_t>(std::count(kept.begin(), kept.end(), ')'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One folder for the whole process, removed at its normal exit.
    static const test_support::ScratchFolder scratch("zelva-fuzz");
    std::uint8_t limit_bytes[4] = {};
    std::memcpy(limit_bytes, data, std::min<std::size_t>(size, 4));
    const auto move_limit = static_cast<std::int32_t>(limit_bytes[0] | limit_bytes[1] << 8 | limit_bytes[2] << 16
                                                      | static_cast<std::uint32_t>(limit_bytes[3]) << 24);
    const std::string_view command_file(reinterpret_cast<const char*>(data) + std::min<std::size_t>(size, 4),
                                        size - std::min<std::size_t>(size, 4));

    run::RunRequest request;
    request.command_file = scratch.path("command.txt");
    request.work_file = scratch.path("data.txt");
    request.move_limit = [move_limit] { return move_limit; };
    std::int32_t hook_calls = 0;
    request.after_move = [&hook_calls] { ++hook_calls; };
    test_support::write_file(request.command_file, command_file);

    // One picture for the whole process: making a new one each time costs
    // more than most runs. The pixels left by earlier runs change nothing a
    // run does; the pen is reset so every run starts alike.
    static picture::Picture picture;
    picture.set_style(PenStyle::solid);
    picture.set_width(1);
    picture.set_color(kBlack);
    run::PictureCanvas picture_canvas(picture);
    CheckingCanvas canvas(picture_canvas);
    const turtle::RunSummary end = run::drawing_run(request, canvas);

    ZELVA_CHECK(end.commands == count_closers(command_file));
    ZELVA_CHECK(end.moves == canvas.lines() && end.moves == hook_calls);
    ZELVA_CHECK(end.moves >= 0 && end.moves <= std::max(move_limit, 0));
    ZELVA_CHECK(end.words >= 0 && end.words <= std::max(end.commands, 0));
    // A run that did not reach its move limit ran out of commands.
    if (end.moves < move_limit) ZELVA_CHECK(end.words == std::max(end.commands, 0));
    // The pen position follows the turtle.
    const zelva::Point turtle_point{turtle::wrap_add(end.x, kPictureCentre), turtle::wrap_add(end.y, kPictureCentre)};
    ZELVA_CHECK(picture.pen_position() == turtle_point);
    return 0;
}
