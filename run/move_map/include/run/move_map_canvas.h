#pragma once
// A canvas that keeps the move map (picture/move_map.h) of the run's lines
// and passes every call on to the next canvas: the picture's, for a map
// kept beside the picture as it is drawn, or turtle::NoCanvas, for a map
// made afresh by running the run again. Each line goes into the map
// numbered by the forward move that draws it, with the pen and the pen
// position the picture draws it with, which this canvas follows: they are
// the picture's as the canvas is made, and after a Clear, which changes the
// picture's pen behind the run's back, the front end says so.

#include "base/pen.h"
#include "base/point.h"
#include "picture/move_map.h"
#include "turtle/canvas.h"

#include <cstdint>

namespace zelva::run {

class MoveMapCanvas final : public turtle::Canvas {
public:
    // `moves_made`: the moves the run has made before this canvas's first
    // line; 0 for a run that starts on it.
    MoveMapCanvas(picture::MoveMap& map, turtle::Canvas& next, const Pen& pen, Point position,
                  std::int32_t moves_made = 0)
        : map_(map),
          next_(next),
          pen_(pen),
          position_(position),
          moves_(moves_made)
    {}

    // For a run that goes on from a snapshot taken after `moves` moves.
    void set_moves_made(std::int32_t moves) { moves_ = moves; }
    // The picture's pen changed by more than the run: by a Clear.
    void set_pen(const Pen& pen) { pen_ = pen; }

    void set_style(PenStyle style) override
    {
        pen_.style = style;
        next_.set_style(style);
    }
    void set_width(std::int32_t width) override
    {
        pen_.width = width;
        next_.set_width(width);
    }
    void set_color(Color color) override { next_.set_color(color); }
    void move_to(std::int32_t x, std::int32_t y) override
    {
        position_ = {x, y};
        next_.move_to(x, y);
    }
    // A run calls it once for each forward move.
    void line_to(std::int32_t x, std::int32_t y) override
    {
        ++moves_;
        map_.draw({position_, {x, y}, pen_}, static_cast<std::uint32_t>(moves_));
        position_ = {x, y};
        next_.line_to(x, y);
    }

private:
    picture::MoveMap& map_;
    turtle::Canvas& next_;
    Pen pen_;
    Point position_;
    std::int32_t moves_;
};

}  // namespace zelva::run
