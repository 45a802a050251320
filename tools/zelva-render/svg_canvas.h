#pragma once
// A canvas that writes every line drawn with a solid pen to an SVG file
// before passing the call on. It keeps its own pen and pen position, which
// follow the picture's as long as it sees every call the picture does.

#include "picture/pen.h"
#include "picture/svg_file.h"
#include "turtle/canvas.h"

namespace zelva::render {

class SvgCanvas final : public turtle::Canvas {
public:
    // `pen` is the picture's pen when the run starts.
    SvgCanvas(picture::SvgFile& file, const picture::Pen& pen, turtle::Canvas& next)
        : file_(file), pen_(pen), next_(next) {}

    void set_style(PenStyle style) override;
    void set_width(std::int32_t width) override;
    void set_color(Color color) override;
    void move_to(std::int32_t x, std::int32_t y) override;
    void line_to(std::int32_t x, std::int32_t y) override;

private:
    picture::SvgFile& file_;
    picture::Pen pen_;
    Point position_;
    turtle::Canvas& next_;
};

}  // namespace zelva::render
