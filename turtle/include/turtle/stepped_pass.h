#pragma once
// The drawing pass as an object that its front end advances as it needs: by
// one command, by a number of forward moves, or to the end. However it is
// advanced, the canvas sees the same calls and the run ends the same way as
// in one go: the window runs it to the end, with the after-move hook keeping
// the window alive; a web page runs it a slice of moves between two frames,
// or a command at a time for a learner to watch; the renderer runs it to the
// end with or without the check.
//
// Between two advances the caller may change what the move-limit query
// answers (it counts from the next command) and use the canvas as the
// after-move hook may. After each command stepped, the pass says what that
// command read and where in the text, and the turtle's state after it. A
// snapshot taken between two advances lets the run go on later from there
// exactly as it would have; the picture is the front end's to keep beside
// it.

#include "turtle/canvas.h"
#include "turtle/draw_pass.h"
#include "turtle/normalized_work.h"
#include "turtle/text_source.h"
#include "turtle/turtle_state.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace zelva::turtle {

// What a pass's engine works with; see PassEngineMaker.
struct PassContext {
    TextSource& source;
    Canvas& canvas;
    const MoveLimitQuery& move_limit;
    const AfterMoveHook& after_move;
    std::int32_t command_count = 0;
};

// How a pass reads and runs its loop (turtle/internal/pass_engine.h): the
// plain reads by default; a checked pass's reads from a target of their own
// (turtle/checked_draw_pass.h).
class PassEngine;
using PassEngineMaker = std::function<std::unique_ptr<PassEngine>(const PassContext& context)>;

struct PassSettings {
    MoveLimitQuery move_limit{};
    AfterMoveHook after_move = [] {};
    // The pen's width and colour when the run starts, for the state the pass
    // reports; they draw nothing.
    Pen pen_at_start = kBlankedPen;
    PassEngineMaker engine{};  // empty: the plain reads
};

// Where a run stood after some command; resume() goes on from there.
struct PassSnapshot {
    TurtleState state;
    TextSource::Mark reading;
    bool ended = false;
};

class SteppedPass {
public:
    // Starts the run over the work normalization handed on, as a run starts:
    // the pen made clear and moved to the picture centre. Throws the
    // FileError of a work file that cannot be opened. The canvas must
    // outlive the pass.
    SteppedPass(NormalizedWork work, Canvas& canvas, PassSettings settings);
    // The same over a text the caller keeps, reading at most
    // `command_count` words.
    SteppedPass(std::int32_t command_count, TextSource& source, Canvas& canvas, PassSettings settings);
    SteppedPass(SteppedPass&&) noexcept;
    SteppedPass& operator=(SteppedPass&&) noexcept;
    ~SteppedPass();

    // Runs the next command unless the run ends at the tests before it;
    // true when a command ran, last_step() then telling what it was. The
    // tests after it are made at once, so ended() is true after the last.
    bool step();
    // Runs on until the run ends or `moves` more forward moves have been
    // made (0 or below: none, though the run may still end); true once the
    // run has ended.
    bool run_moves(std::int32_t moves);
    // Runs to the end of the run.
    void run_to_end();

    // A run that has ended, or that a canvas error broke off, stays ended.
    bool ended() const;
    // The command the last step() ran.
    const CommandStep& last_step() const;
    TurtleState state() const;
    // Where the run stands; once it has ended, how it ended.
    RunSummary summary() const;

    PassSnapshot snapshot() const;
    // Goes on from `snapshot`, which this pass took. The canvas is left as
    // it is. Throws std::logic_error for a pass whose engine keeps state of
    // its own that a snapshot does not hold (the checked pass's findings),
    // and std::runtime_error where the work file cannot be read again.
    void resume(const PassSnapshot& snapshot);

private:
    struct Run;
    void advance(std::int32_t pause_at_moves, std::int32_t pause_at_words, CommandStep* step);

    std::unique_ptr<Run> run_;
};

}  // namespace zelva::turtle
