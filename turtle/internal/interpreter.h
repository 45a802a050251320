#pragma once
// The interpreter inside a run (turtle/run.h): the turtle, which carries out
// the command each word selects; the loop, written once for every way of
// driving it; and the reads, which plug into the loop. The turtle takes the
// observer of its reads (turtle/internal/reading.h) as a template parameter,
// so that the plain reads, which observe nothing, cost nothing for being
// plugged in: a run calls its reads once per advance, never per command, and
// the loop inside is compiled with the observer's hooks inlined.

#include "base/defaults.h"
#include "base/file_ptr.h"
#include "turtle/canvas.h"
#include "turtle/forward_move.h"
#include "turtle/internal/reading.h"
#include "turtle/internal/side_by_side.h"
#include "turtle/normalize.h"
#include "turtle/run.h"
#include "turtle/text_source.h"
#include "turtle/wrapping.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace zelva::turtle {

// Everything a run keeps between two advances, in one place that never
// moves while the run lives.
struct Run::Inside {
    // Normalizes, and puts the work file in place unless asked to wait.
    Inside(RunRequest run_request, Canvas& run_canvas);

    RunRequest request;
    Canvas& canvas;
    std::unique_ptr<SideBySide> team;  // null: the run keeps to the calling thread
    PendingWork work;
    FilePtr text_file;  // null when nothing is to be read
    TextSource text;
    std::unique_ptr<Reads> reads;
    TurtleState state;
    CommandStep last_step;
    bool ended = false;
};

// Why the loop returned.
enum class LoopStop { move_limit, command_count, paused };

// No pause: no count can pass this.
inline constexpr std::int32_t kNoPause = std::numeric_limits<std::int32_t>::max();

// Where the caller wants the loop to pause: once the moves or the words
// have reached these counts, whichever comes first.
struct LoopGoal {
    std::int32_t pause_at_moves = kNoPause;
    std::int32_t pause_at_words = kNoPause;
};

// How the loop returned, for the reads that report how a run ended.
struct LoopEnd {
    LoopStop stop = LoopStop::paused;
    std::int32_t move_limit = 0;  // as last asked
};

class Reads {
public:
    virtual ~Reads() = default;

    // Runs the loop of `run` until it stops or reaches `goal`. With `step`,
    // the caller asks for one command, whose reads go there.
    virtual LoopStop run(Run::Inside& run, LoopGoal goal, CommandStep* step) = 0;

    // Whether the run may go on from a snapshot: not where the reads keep
    // state of their own from command to command.
    virtual bool resumable() const { return true; }
};

// Records a word read into the command's step: the word from `from` (after
// the white space) to where the read stopped.
inline void record_word(CommandStep& step, std::uint64_t from, const TextSource& text, bool read,
                        int first_byte)
{
    step.span = {from, text.offset()};
    step.word_read = read;
    step.letter = first_byte;
}

// Records a number read that took `taken` (after the white space) into the
// command's step; the span grows over whatever the read took.
inline void record_number(CommandStep& step, std::int32_t value, bool read, TextSpan taken)
{
    if (taken.to > taken.from) step.span.to = taken.to;
    if (step.number_count < static_cast<int>(step.numbers.size())) {
        step.numbers[static_cast<std::size_t>(step.number_count++)] = {value, read, taken};
    }
}

// The observer of a command stepped with the plain reads: records where
// each read began and ended and what each number read left.
class StepRecord : public NoObserver {
public:
    explicit StepRecord(CommandStep& step) : step_(step) {}

    void word_starts(TextSource& text) { from_ = text.offset(); }
    void word_read(TextSource& text, bool read, int first_byte)
    {
        record_word(step_, from_, text, read, first_byte);
    }
    void number_starts(TextSource& text) { from_ = text.offset(); }
    void number_read(TextSource& text, Cell, std::int32_t value, const NumberRead& number)
    {
        record_number(step_, value, number.read, {from_, text.offset()});
    }

private:
    CommandStep& step_;
    std::uint64_t from_ = 0;  // where the read began
};

// What the loop asks of its source beside the reads: whether a command is
// to be read from it, and the move a forward command makes. The work text
// always has one (at its end a read fails), and moves as forward_move()
// does; the reading ahead (turtle/internal/read_ahead.h) has what it read
// ahead, and carries the moves' estimates.
constexpr bool has_command(const TextSource&)
{
    return true;
}

inline TurtlePoint moved_forward(TextSource&, TurtlePoint from, std::int32_t heading, std::int32_t n)
{
    return forward_move(from, heading, n);
}

// The turtle of one run: reads the work text (or what was read of it
// ahead) and carries out the command each word selects, its reads seen by
// `Observer` (NoObserver for the plain reads). Works on its own copy of the
// state, which the compiler keeps in registers across the canvas's calls;
// state() hands it back.
template <typename Observer, typename Source = TextSource>
class Turtle {
public:
    Turtle(Source& text, Observer& observer, Canvas& canvas, const AfterMoveHook& after_move,
           const TurtleState& state)
        : text_(text),
          observer_(observer),
          canvas_(canvas),
          after_move_(after_move),
          state_(state)
    {}

    // Reads one word and carries out the command its first byte selects.
    void step()
    {
        const bool read = read_word(text_, state_.word, observer_);
        observer_.word_read(text_, read, state_.word);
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
    void read_into(std::int32_t& cell, Cell which)
    {
        const NumberRead number = read_number(text_, cell, observer_);
        observer_.number_read(text_, which, cell, number);
    }

    void turn_left()
    {
        read_into(state_.argument, Cell::argument);
        state_.heading = wrap_sub(state_.heading, state_.argument);
    }

    void turn_right()
    {
        read_into(state_.argument, Cell::argument);
        state_.heading = wrap_add(state_.heading, state_.argument);
    }

    // Calls the pen even when the number read failed.
    void set_pen()
    {
        read_into(state_.argument, Cell::argument);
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
        read_into(state_.argument, Cell::argument);
        const TurtlePoint to = moved_forward(text_, {state_.x, state_.y}, state_.heading, state_.argument);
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
        read_into(state_.red, Cell::red);
        read_into(state_.green, Cell::green);
        read_into(state_.blue, Cell::blue);
        state_.red = std::clamp(state_.red, 0, 255);
        state_.green = std::clamp(state_.green, 0, 255);
        state_.blue = std::clamp(state_.blue, 0, 255);
        state_.pen.color = static_cast<Color>(state_.red + 256 * state_.green + 65536 * state_.blue);
        canvas_.set_color(state_.pen.color);
    }

    Source& text_;
    Observer& observer_;
    Canvas& canvas_;
    const AfterMoveHook& after_move_;
    TurtleState state_;
};

// The loop of a run, reading `source`, its reads seen by `observer`. Before
// every command it asks for the move limit and stops once the move count
// has reached it, then stops once the command count's words are read; a run
// that reaches the limit so ends right after the move that did. The pause
// comes after both tests and before the next command, so a loop called
// again goes on exactly as if it had never returned: its next turn asks for
// the move limit, as this one would have. A source with no command left
// pauses the loop before it asks. The run's state is handed back when the
// loop returns, and lost when an exception leaves it.
template <typename Observer, typename Source>
LoopEnd run_loop(Run::Inside& run, Source& source, Observer& observer, LoopGoal goal)
{
    const MoveLimitQuery& move_limit_query = run.request.move_limit;
    const std::int32_t command_count = run.work.command_count();
    Turtle<Observer, Source> turtle(source, observer, run.canvas, run.request.after_move, run.state);
    LoopEnd end;
    for (;;) {
        if (!has_command(source)) break;
        end.move_limit = move_limit_query();
        if (turtle.moves() >= end.move_limit) {
            end.stop = LoopStop::move_limit;
            break;
        }
        if (turtle.words() >= command_count) {
            end.stop = LoopStop::command_count;
            break;
        }
        if (turtle.moves() >= goal.pause_at_moves || turtle.words() >= goal.pause_at_words) break;
        turtle.step();
    }
    run.state = turtle.state();
    return end;
}

// The loop reading the run's work text.
template <typename Observer>
LoopEnd run_loop(Run::Inside& run, Observer& observer, LoopGoal goal)
{
    return run_loop(run, run.text, observer, goal);
}

}  // namespace zelva::turtle
