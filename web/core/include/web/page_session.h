#pragma once
// What the page keeps between two of its handlers, as the window does: the
// picture with its pen, the lines drawn on it since the last Clear, and the
// run, which the page advances as its learner watches: a slice at a time
// between frames, a command or a forward move at a time, or back and forth
// through the moves already made. Between two advances the page may change
// the move limit (it counts from the next command), clear the picture or
// save it.

#include "picture/move_map.h"
#include "picture/picture.h"
#include "run/move_map_canvas.h"
#include "turtle/command_file_positions.h"
#include "turtle/no_canvas.h"
#include "turtle/run.h"
#include "web/line_log.h"
#include "web/logging_canvas.h"
#include "web/routed_canvas.h"
#include "web/run_timeline.h"

#include "base/file_ptr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zelva::web {

// What the page shows of its session: the run's state for the panel, the
// command just run for the editor's highlight, and how far the timeline goes.
struct SessionView {
    std::int32_t commands = 0;  // the run's command count
    turtle::TurtleState state;  // where the run stands
    Pen pen;  // the picture's: what the next line draws with
    // The last move that can be shown; none once a Clear has blanked the
    // pictures the run was drawn on.
    std::optional<std::int32_t> last_shown_move;
    bool has_run = false;
    bool ended = false;
    // The command just run, when it is known: after a step or a jump to a
    // move, not after a slice.
    std::optional<turtle::CommandStep> command;
    // Its bytes in the command file, and those each of its number reads
    // took; none where the command file could not be read again.
    std::optional<turtle::FileSpan> span;
    std::array<turtle::FileSpan, 3> number_spans{};
};

class PageSession {
public:
    // The picture as the window has it once it is shown: blanked at start-up.
    PageSession();

    // Makes a run on the picture, its command file normalized into the work
    // file; the FileError of either file leaves here. The command file is
    // kept open, for the spans of the run's commands. A run under way is the
    // caller's to refuse.
    void start_run(const std::string& command_file, const std::string& work_file);
    // The value the run's move-limit query answers from now on.
    void set_move_limit(std::int32_t limit) { move_limit_ = limit; }
    // Draws on for about `budget_ms` milliseconds, in slices sized to fit;
    // true once the run has ended (or when there is none).
    bool draw_for(double budget_ms);
    // One command; false when the run had ended or ends before it.
    bool step();
    // Commands until a forward move is made or the run ends; false when no
    // command ran.
    bool step_move();
    // Shows the run as it stood right after move `moves` (clamped to those
    // made), picture and all; going on from there goes on from that move.
    // Does nothing without a timeline.
    void show_move(std::int32_t moves);

    bool running() const { return run_ && !run_->ended(); }
    SessionView view();

    // The Clear button: pen solid, width 0, black; the picture white. The
    // pictures of the run so far are gone, and with them its timeline.
    void clear();

    // The last forward move up to the move the run stands at, and after the
    // last Clear, whose line set pixel (x, y) of the picture; 0 for none, and
    // for a point off the picture. The first call goes through the run again from its
    // start to draw its move map, and later ones go on from where that
    // stopped, so a plain run never draws one.
    std::int32_t move_at(int x, int y);
    // The drawing in words (turtle/drawing_text.h), of the moves after the
    // last Clear up to the move the run stands at, each with the pen the
    // picture drew it with: zelva-render --describe's text for a run drawn
    // to its end on a picture blanked before it. Goes through the run again.
    std::string description();

    const picture::Picture& picture() const { return picture_; }
    const LineLog& lines() const { return lines_; }
    // Whether the pixels changed since the last call.
    bool take_changed();

private:
    // Before an advance: going on from a move shown goes another way.
    void before_advance();
    // After an advance: the timeline keeps the run where it wants a snapshot.
    void after_advance(const turtle::CommandStep* command);
    void keep_snapshot(const turtle::CommandStep* command);
    std::int32_t most_moves() const;
    // The command's span and its numbers' in the command file.
    void locate_spans(SessionView& view);
    bool timeline_on() const { return !timeline_.empty(); }
    // A move before the furthest is shown: going on forgets what came after.
    bool rewound() const { return run_ && run_->state().moves < last_move_; }
    // Goes through the run again from `from` up to move `moves` on
    // `canvas` in place of the picture, then puts it back where it stood.
    // `each_move(before, after)` sees the state around every forward move
    // (nullptr: none is looked at); from the run's start, `at_clear(pen)` is
    // called where the last Clear blanked the picture. Returns the run's
    // snapshot at `moves`, to go on from later.
    template <typename EachMove, typename AtClear>
    turtle::RunSnapshot go_through_again(turtle::Canvas& canvas, const turtle::RunSnapshot& from,
                                         std::int32_t moves, EachMove each_move, AtClear at_clear);
    void bring_move_map_up();

    // Where the last Clear came during the run: after `words` words, of
    // which `moves` made forward moves; the picture's pen from there on.
    struct ClearPoint {
        std::int32_t moves = 0;
        std::int32_t words = 0;
        Pen pen;
    };
    // Which move drew each pixel, made when first asked for: the run gone
    // through again up to `moves` on its canvas, the run's snapshot there.
    struct MoveMapState {
        picture::MoveMap map;
        turtle::NoCanvas nothing;
        std::optional<run::MoveMapCanvas> canvas;
        std::optional<std::int32_t> moves;
        turtle::RunSnapshot run;
    };

    picture::Picture picture_;
    LineLog lines_;
    LoggingCanvas canvas_{picture_, lines_};
    RoutedCanvas routed_{canvas_};
    std::int32_t move_limit_ = 0;
    // While a move is shown again, the run goes where it went before,
    // whatever the limit says now.
    bool replaying_ = false;
    // The last run, kept after it ended so that its moves can be shown.
    std::optional<turtle::Run> run_;
    FilePtr command_file_;
    std::unique_ptr<turtle::CommandFilePositions> positions_;
    // Empty without a run, and after a Clear blanked its pictures.
    RunTimeline timeline_;
    std::int32_t last_move_ = 0;  // the furthest move the run has made
    std::optional<turtle::CommandStep> command_;
    bool changed_ = true;
    // The run as it started, with the picture's pen and pen position then,
    // for going through it again.
    turtle::RunSnapshot start_;
    Pen start_pen_;
    Point start_position_;
    std::optional<ClearPoint> last_clear_;
    // Some 2 MB: made only when first asked for.
    std::unique_ptr<MoveMapState> move_map_;
    // Forward moves per slice, adapted to how long they take.
    std::int32_t slice_moves_ = 256;
};

}  // namespace zelva::web
