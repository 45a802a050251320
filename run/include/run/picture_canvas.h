/*
 * Lets a run draw on a picture::Picture through the turtle::Canvas interface, handing each call
 * straight on with its arguments unchanged.
 */
#pragma once
// The run's canvas over the real picture.

#include "picture/picture.h"
#include "turtle/canvas.h"

namespace zelva::run {

class PictureCanvas final : public turtle::Canvas {
public:
    explicit PictureCanvas(picture::Picture& picture) : picture_(picture) {}

    void set_style(PenStyle style) override { picture_.set_style(style); }
    void set_width(std::int32_t width) override { picture_.set_width(width); }
    void set_color(Color color) override { picture_.set_color(color); }
    void move_to(std::int32_t x, std::int32_t y) override { picture_.move_to(x, y); }
    void line_to(std::int32_t x, std::int32_t y) override { picture_.line_to(x, y); }

private:
    // Held by reference, not owned: the picture must outlive this canvas.
    picture::Picture& picture_;
};

}  // namespace zelva::run
