// What the page asks of its run beyond the picture, found by going through
// the run again from its start on a canvas that leaves the picture alone:
// which move drew a pixel (the move map, kept from there) and the drawing
// in words.

#include "web/page_session.h"
#include "web/pen_canvas.h"

#include "turtle/drawing.h"
#include "turtle/drawing_text.h"

#include <cstddef>
#include <type_traits>

namespace zelva::web {

template <typename EachMove, typename AtClear>
turtle::RunSnapshot PageSession::go_through_again(turtle::Canvas& canvas, const turtle::RunSnapshot& from,
                                                  std::int32_t moves, EachMove each_move, AtClear at_clear)
{
    const turtle::RunSnapshot now = run_->snapshot();
    // Back to the run where it stood, on the picture, whatever happens.
    struct Restore {
        PageSession& session;
        const turtle::RunSnapshot& now;
        ~Restore()
        {
            session.run_->resume(now);
            session.routed_.route(session.canvas_);
            session.replaying_ = false;
        }
    } restore{*this, now};
    routed_.route(canvas);
    // The run goes where it went before, whatever the limit says now.
    replaying_ = true;
    run_->resume(from);

    const auto run_to = [&](std::int32_t to) {
        if constexpr (std::is_same_v<EachMove, std::nullptr_t>) {
            run_->run_moves(to - run_->state().moves);
        } else {
            while (run_->state().moves < to) {
                const turtle::TurtleState before = run_->state();
                const bool ended = run_->run_moves(1);
                if (run_->state().moves != before.moves) each_move(before, run_->state());
                if (ended) return;
            }
        }
    };
    if (last_clear_ && &from == &start_) {
        run_to(last_clear_->moves);
        // The commands after that move and before the Clear.
        while (run_->state().words < last_clear_->words && run_->step()) {}
        at_clear(last_clear_->pen);
    }
    run_to(moves);
    return run_->snapshot();
}

void PageSession::bring_move_map_up()
{
    const std::int32_t moves = run_->state().moves;
    MoveMapState& kept = *move_map_;
    if (kept.moves && *kept.moves == moves) return;
    const bool afresh = !kept.moves || *kept.moves > moves;
    if (afresh) {
        kept.map.clear();
        kept.canvas.emplace(kept.map, kept.nothing, start_pen_, start_position_);
    }
    kept.moves.reset();
    kept.run
        = go_through_again(*kept.canvas, afresh ? start_ : kept.run, moves, nullptr, [&kept](const Pen& pen) {
              kept.map.clear();
              kept.canvas->set_pen(pen);
          });
    kept.moves = moves;
}

std::int32_t PageSession::move_at(int x, int y)
{
    if (!run_) return 0;
    if (x < 0 || y < 0 || x >= picture::MoveMap::kWidth || y >= picture::MoveMap::kHeight) return 0;
    if (!move_map_) move_map_ = std::make_unique<MoveMapState>();
    bring_move_map_up();
    return static_cast<std::int32_t>(move_map_->map.move_at(x, y));
}

std::string PageSession::description()
{
    turtle::Drawing drawing;
    if (!run_) return turtle::describe(drawing);
    PenCanvas pen(start_pen_);
    const auto each_move = [&](const turtle::TurtleState& before, const turtle::TurtleState& after) {
        drawing.add({after.moves,
                     {before.x, before.y},
                     {after.x, after.y},
                     after.heading,
                     after.argument,
                     pen.pen()});
    };
    go_through_again(pen, start_, run_->state().moves, each_move, [&](const Pen& cleared) {
        drawing = turtle::Drawing{};
        pen.set_pen(cleared);
    });
    return turtle::describe(drawing);
}

}  // namespace zelva::web
