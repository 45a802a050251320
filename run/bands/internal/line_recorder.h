#pragma once
// The run's canvas for a picture drawn by other threads: keeps the
// pen and pen position as the picture would, and hands every line the pen
// draws to the band ring instead of drawing it.

#include "picture/picture.h"
#include "run/bands/internal/band_ring.h"
#include "turtle/canvas.h"

namespace zelva::run {

class LineRecorder final : public turtle::Canvas {
public:
    // Starts from the picture's pen and pen position.
    LineRecorder(const picture::Picture& picture, BandRing& ring)
        : pen_(picture.pen()),
          position_(picture.pen_position()),
          ring_(ring)
    {}

    void set_style(PenStyle style) override { pen_.style = style; }
    // As the picture does, a negative width is ignored.
    void set_width(std::int32_t width) override
    {
        if (width >= 0) pen_.width = width;
    }
    void set_color(Color color) override { pen_.color = color; }
    void move_to(std::int32_t x, std::int32_t y) override { position_ = {x, y}; }
    void line_to(std::int32_t x, std::int32_t y) override
    {
        const Point to{x, y};
        // A clear pen sets no pixel: nothing to hand on.
        if (pen_.style == PenStyle::solid) ring_.add({position_, to, pen_});
        position_ = to;
    }

    // Leaves the picture's pen and pen position as the lines left them.
    void hand_pen_to(picture::Picture& picture) const
    {
        picture.set_style(pen_.style);
        picture.set_width(pen_.width);
        picture.set_color(pen_.color);
        picture.move_to(position_.x, position_.y);
    }

private:
    picture::Pen pen_;
    Point position_;
    BandRing& ring_;
};

}  // namespace zelva::run
