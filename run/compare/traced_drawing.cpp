/*
 * Replays a trace onto a blanked picture through a canvas that collects its lines and counts its
 * moves.
 */
#include "run/traced_drawing.h"

#include "run/drawing_canvas.h"
#include "turtle/trace_replay.h"

namespace zelva::run {

TracedDrawing::TracedDrawing(std::string_view trace)
{
    picture_.blank_at_start();
    DrawingCanvas canvas(picture_, lines_);
    turtle::replay_trace(trace, canvas);
    moves_ = canvas.moves();
}

}  // namespace zelva::run
