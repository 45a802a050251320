#pragma once
// The turtle of one drawing run: its state and the command each word
// selects. The reader is a template parameter so that the plain pass reads
// with nothing in between, and the checked pass can watch every read.

#include "base/defaults.h"
#include "turtle/canvas.h"
#include "turtle/draw_pass.h"
#include "turtle/forward_move.h"
#include "turtle/word_reader.h"
#include "turtle/wrapping.h"

#include <algorithm>
#include <cstdint>

namespace zelva::turtle {

// Which value a number read is for.
enum class Slot { argument, red, green, blue };

// The reader of the plain pass.
class PlainReader {
public:
    explicit PlainReader(TextSource& source) : source_(source) {}
    void word(int& first_byte) { read_word(source_, first_byte); }
    void number(std::int32_t& cell, Slot) { read_number(source_, cell); }

private:
    TextSource& source_;
};

template <typename Reader>
class Turtle {
public:
    Turtle(Reader& reader, Canvas& canvas, const AfterMoveHook& after_move)
        : reader_(reader), canvas_(canvas), after_move_(after_move) {}

    void start()
    {
        canvas_.set_style(PenStyle::clear);
        canvas_.move_to(kPictureCentre, kPictureCentre);
    }

    // Reads one word and carries out the command its first byte selects.
    void step()
    {
        reader_.word(word_);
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
        reader_.number(argument_, Slot::argument);
        heading_ = wrap_sub(heading_, argument_);
    }

    void turn_right()
    {
        reader_.number(argument_, Slot::argument);
        heading_ = wrap_add(heading_, argument_);
    }

    // Calls the pen even when the number read failed.
    void set_pen()
    {
        reader_.number(argument_, Slot::argument);
        if (argument_ <= 0) {
            canvas_.set_style(PenStyle::clear);
            return;
        }
        canvas_.set_style(PenStyle::solid);
        canvas_.set_width(argument_);
    }

    void forward()
    {
        reader_.number(argument_, Slot::argument);
        position_ = forward_move(position_, heading_, argument_);
        canvas_.line_to(wrap_add(position_.x, kPictureCentre), wrap_add(position_.y, kPictureCentre));
        ++moves_;
        after_move_();
    }

    // Blue starts at 0 in every "c"; red and green keep what the last one left.
    void set_color()
    {
        blue_ = 0;
        reader_.number(red_, Slot::red);
        reader_.number(green_, Slot::green);
        reader_.number(blue_, Slot::blue);
        red_ = std::clamp(red_, 0, 255);
        green_ = std::clamp(green_, 0, 255);
        blue_ = std::clamp(blue_, 0, 255);
        canvas_.set_color(static_cast<Color>(red_ + 256 * green_ + 65536 * blue_));
    }

    Reader& reader_;
    Canvas& canvas_;
    const AfterMoveHook& after_move_;

    TurtlePoint position_;
    std::int32_t heading_ = -90;
    std::int32_t argument_ = 0;
    std::int32_t red_ = 0;
    std::int32_t green_ = 0;
    std::int32_t blue_ = 0;
    int word_ = kNoWord;
    std::int32_t moves_ = 0;
};

}  // namespace zelva::turtle
