#pragma once
// A canvas that writes every line drawn with a solid pen to an SVG file
// before passing the call on to the picture's canvas. The pen and the pen
// position the line is drawn with are the picture's own.

#include "picture/picture.h"
#include "picture/svg_file.h"
#include "turtle/canvas.h"

namespace zelva::render {

class SvgCanvas final : public turtle::Canvas {
public:
    // `next` draws on `picture`.
    SvgCanvas(picture::SvgFile& file, const picture::Picture& picture, turtle::Canvas& next)
        : file_(file),
          picture_(picture),
          next_(next)
    {}

    void set_style(PenStyle style) override { next_.set_style(style); }
    void set_width(std::int32_t width) override { next_.set_width(width); }
    void set_color(Color color) override { next_.set_color(color); }
    void move_to(std::int32_t x, std::int32_t y) override { next_.move_to(x, y); }
    void line_to(std::int32_t x, std::int32_t y) override;

private:
    picture::SvgFile& file_;
    const picture::Picture& picture_;
    turtle::Canvas& next_;
};

}  // namespace zelva::render
