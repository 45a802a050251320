#pragma once
// The page's canvas: every call goes on to the picture, and each line drawn
// with a solid pen is first kept in the line log, with the pen and the pen
// position the picture draws it with, as zelva-render's SVG canvas writes it.

#include "picture/picture.h"
#include "turtle/canvas.h"
#include "web/line_log.h"

namespace zelva::web {

class LoggingCanvas final : public turtle::Canvas {
public:
    LoggingCanvas(picture::Picture& picture, LineLog& log) : picture_(picture), log_(log) {}

    void set_style(PenStyle style) override { picture_.set_style(style); }
    void set_width(std::int32_t width) override { picture_.set_width(width); }
    void set_color(Color color) override { picture_.set_color(color); }
    void move_to(std::int32_t x, std::int32_t y) override { picture_.move_to(x, y); }
    void line_to(std::int32_t x, std::int32_t y) override
    {
        const picture::Pen& pen = picture_.pen();
        if (pen.style == PenStyle::solid) log_.add(picture_.pen_position(), {x, y}, pen);
        picture_.line_to(x, y);
    }

private:
    picture::Picture& picture_;
    LineLog& log_;
};

}  // namespace zelva::web
