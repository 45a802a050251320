#include "turtle/record_drawing.h"

namespace zelva::turtle {

void record_drawing(Run& run, Drawing& drawing)
{
    TurtleState before = run.state();
    for (;;) {
        // The run pauses right after each move, before the next command, so
        // the state holds the move's heading, length and pen.
        const bool ended = run.run_moves(1);
        const TurtleState after = run.state();
        if (after.moves != before.moves) {
            drawing.add({after.moves,
                         {before.x, before.y},
                         {after.x, after.y},
                         after.heading,
                         after.argument,
                         after.pen});
        }
        if (ended) return;
        before = after;
    }
}

}  // namespace zelva::turtle
