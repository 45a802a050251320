/*
 * Records a solid line while the picture still holds its starting point, then draws it.
 */
#include "svg_canvas.h"

namespace zelva::render {

void SvgCanvas::line_to(std::int32_t x, std::int32_t y)
{
    const picture::Pen& pen = picture_.pen();
    if (pen.style == PenStyle::solid) file_.line(picture_.pen_position(), {x, y}, pen);
    next_.line_to(x, y);
}

}  // namespace zelva::render
