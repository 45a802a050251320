#pragma once
// The canvas of a run whose drawing is to be compared: every call goes on
// to the picture, and each line a solid pen draws is first kept, with the
// pen and the pen position the picture draws it with and the number of the
// forward move that drew it. Every forward move calls line_to once, with a
// clear pen too, so the moves are counted here as the run counts them.

#include "picture/picture.h"
#include "run/drawn_line.h"
#include "turtle/canvas.h"

#include <vector>

namespace zelva::run {

class DrawingCanvas final : public turtle::Canvas {
public:
    // Both must outlive this; the lines are added to.
    DrawingCanvas(picture::Picture& picture, std::vector<DrawnLine>& lines) : picture_(picture), lines_(lines)
    {}

    void set_style(PenStyle style) override { picture_.set_style(style); }
    void set_width(std::int32_t width) override { picture_.set_width(width); }
    void set_color(Color color) override { picture_.set_color(color); }
    void move_to(std::int32_t x, std::int32_t y) override { picture_.move_to(x, y); }
    void line_to(std::int32_t x, std::int32_t y) override
    {
        ++moves_;
        const picture::Pen& pen = picture_.pen();
        if (pen.style == PenStyle::solid) {
            lines_.push_back({picture_.pen_position(), {x, y}, pen.width, pen.color, moves_});
        }
        picture_.line_to(x, y);
    }

    // The forward moves so far.
    std::int32_t moves() const { return moves_; }

private:
    picture::Picture& picture_;
    std::vector<DrawnLine>& lines_;
    std::int32_t moves_ = 0;
};

}  // namespace zelva::run
