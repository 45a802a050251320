#include "turtle/draw_pass.h"

#include "base/defaults.h"
#include "input_file.h"
#include "turtle/forward_move.h"
#include "turtle/word_reader.h"
#include "turtle/wrapping.h"

#include <algorithm>

namespace zelva::turtle {

namespace {

// The state of one run; nothing of it outlives the run.
class Turtle {
public:
    Turtle(TextSource& source, Canvas& canvas, const MessageHook& message_hook)
        : source_(source), canvas_(canvas), message_hook_(message_hook) {}

    void start()
    {
        canvas_.set_style(PenStyle::clear);
        canvas_.move_to(kPictureCentre, kPictureCentre);
    }

    // Reads one word and carries out the command its first byte selects.
    void step()
    {
        read_word(source_, word_);
        switch (word_) {
        case 'l': turn_left(); break;
        case 'r': turn_right(); break;
        case 'p': set_pen(); break;
        case 'f': forward(); break;
        case 'c': set_color(); break;
        default: break;
        }
    }

    RunSummary summary(std::int32_t command_count, std::int32_t words) const
    {
        return {command_count, words, moves_, heading_, position_.x, position_.y};
    }

    std::int32_t moves() const { return moves_; }

private:
    void turn_left()
    {
        read_number(source_, argument_);
        heading_ = wrap_sub(heading_, argument_);
    }

    void turn_right()
    {
        read_number(source_, argument_);
        heading_ = wrap_add(heading_, argument_);
    }

    // Calls the pen even when the number read failed.
    void set_pen()
    {
        read_number(source_, argument_);
        if (argument_ <= 0) {
            canvas_.set_style(PenStyle::clear);
            return;
        }
        canvas_.set_style(PenStyle::solid);
        canvas_.set_width(argument_);
    }

    void forward()
    {
        read_number(source_, argument_);
        position_ = forward_move(position_, heading_, argument_);
        canvas_.line_to(wrap_add(position_.x, kPictureCentre), wrap_add(position_.y, kPictureCentre));
        ++moves_;
        message_hook_();
    }

    // Blue starts at 0 in every "c"; red and green keep what the last one left.
    void set_color()
    {
        blue_ = 0;
        read_number(source_, red_);
        read_number(source_, green_);
        read_number(source_, blue_);
        red_ = std::clamp(red_, 0, 255);
        green_ = std::clamp(green_, 0, 255);
        blue_ = std::clamp(blue_, 0, 255);
        canvas_.set_color(static_cast<Color>(red_ + 256 * green_ + 65536 * blue_));
    }

    TextSource& source_;
    Canvas& canvas_;
    const MessageHook& message_hook_;

    TurtlePoint position_;
    std::int32_t heading_ = -90;
    std::int32_t argument_ = 0;
    std::int32_t red_ = 0;
    std::int32_t green_ = 0;
    std::int32_t blue_ = 0;
    int word_ = kNoWord;
    std::int32_t moves_ = 0;
};

}  // namespace

RunSummary draw_pass(std::int32_t command_count, TextSource& source, Canvas& canvas,
                     const MoveLimitQuery& move_limit, const MessageHook& message_hook)
{
    Turtle turtle(source, canvas, message_hook);
    turtle.start();
    std::int32_t words = 0;
    // The move limit is asked first, at every turn, so a run that reaches it
    // ends right after the move that did.
    while (turtle.moves() < move_limit() && words < command_count) {
        turtle.step();
        ++words;
    }
    return turtle.summary(command_count, words);
}

RunSummary draw_pass(std::int32_t command_count, const std::string& work_file, Canvas& canvas,
                     const MoveLimitQuery& move_limit, const MessageHook& message_hook)
{
    // Nothing is read with a count of 0 or below: the file need not be there.
    if (command_count <= 0) {
        TextSource nothing(std::string_view{});
        return draw_pass(command_count, nothing, canvas, move_limit, message_hook);
    }
    const FilePtr file = open_for_reading(work_file);
    TextSource source(file.get());
    return draw_pass(command_count, source, canvas, move_limit, message_hook);
}

RunSummary draw_pass(NormalizedWork work, Canvas& canvas, const MoveLimitQuery& move_limit,
                     const MessageHook& message_hook)
{
    if (!work.written) return draw_pass(work.command_count, work.work_file, canvas, move_limit, message_hook);
    TextSource source(work.written.get());
    return draw_pass(work.command_count, source, canvas, move_limit, message_hook);
}

}  // namespace zelva::turtle
