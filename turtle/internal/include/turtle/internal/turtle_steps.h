#pragma once
// The turtle of one drawing run: the command each word selects, carried out
// on the run's state. The reader is a template parameter so that the plain
// pass reads with nothing in between, and a stepped or checked pass can
// watch every read.

#include "base/defaults.h"
#include "turtle/canvas.h"
#include "turtle/draw_pass.h"
#include "turtle/forward_move.h"
#include "turtle/internal/reading.h"
#include "turtle/turtle_state.h"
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

// Works on its own copy of the state, which the compiler keeps in
// registers across the canvas's calls; state() hands it back.
template <typename Reader>
class Turtle {
public:
    Turtle(Reader& reader, Canvas& canvas, const AfterMoveHook& after_move, const TurtleState& state)
        : reader_(reader),
          canvas_(canvas),
          after_move_(after_move),
          state_(state)
    {}

    // Reads one word and carries out the command its first byte selects.
    void step()
    {
        reader_.word(state_.word);
        switch (state_.word) {
        case 'l': turn_left(); break;
        case 'r': turn_right(); break;
        case 'p': set_pen(); break;
        case 'f': forward(); break;
        case 'c': set_color(); break;
        default: break;
        }
        ++state_.words;
    }

    const TurtleState& state() const { return state_; }
    std::int32_t moves() const { return state_.moves; }
    std::int32_t words() const { return state_.words; }

private:
    void turn_left()
    {
        reader_.number(state_.argument, Slot::argument);
        state_.heading = wrap_sub(state_.heading, state_.argument);
    }

    void turn_right()
    {
        reader_.number(state_.argument, Slot::argument);
        state_.heading = wrap_add(state_.heading, state_.argument);
    }

    // Calls the pen even when the number read failed.
    void set_pen()
    {
        reader_.number(state_.argument, Slot::argument);
        if (state_.argument <= 0) {
            state_.pen.style = PenStyle::clear;
            canvas_.set_style(PenStyle::clear);
            return;
        }
        state_.pen.style = PenStyle::solid;
        state_.pen.width = state_.argument;
        canvas_.set_style(PenStyle::solid);
        canvas_.set_width(state_.argument);
    }

    void forward()
    {
        reader_.number(state_.argument, Slot::argument);
        const TurtlePoint to = forward_move({state_.x, state_.y}, state_.heading, state_.argument);
        state_.x = to.x;
        state_.y = to.y;
        canvas_.line_to(wrap_add(to.x, kPictureCentre), wrap_add(to.y, kPictureCentre));
        ++state_.moves;
        after_move_();
    }

    // Blue starts at 0 in every "c"; red and green keep what the last one left.
    void set_color()
    {
        state_.blue = 0;
        reader_.number(state_.red, Slot::red);
        reader_.number(state_.green, Slot::green);
        reader_.number(state_.blue, Slot::blue);
        state_.red = std::clamp(state_.red, 0, 255);
        state_.green = std::clamp(state_.green, 0, 255);
        state_.blue = std::clamp(state_.blue, 0, 255);
        state_.pen.color = static_cast<Color>(state_.red + 256 * state_.green + 65536 * state_.blue);
        canvas_.set_color(state_.pen.color);
    }

    Reader& reader_;
    Canvas& canvas_;
    const AfterMoveHook& after_move_;
    TurtleState state_;
};

}  // namespace zelva::turtle
